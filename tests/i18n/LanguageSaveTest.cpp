#include "KvrTest.h"
#include "LanguageTestSupport.h"

#include "core/Folders.h"
#include "i18n/LanguageFile.h"

#include <QDir>
#include <QDirIterator>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

using kvr::Folders::Kind;
using VariablenUndMethoden::SprachdateiSichern;

namespace {

const QString kSaveLabel = QStringLiteral("Sprachwahl/SprachdateiSichern");

/// Every file below root, relative to it.
QStringList filesBelow(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(root).relativeFilePath(it.next()));
    files.sort();
    return files;
}

} // namespace

class LanguageSaveTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saveOrder_data() {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("blockers");
        QTest::addColumn<QStringList>("written");
        const QString inKvr = QStringLiteral("Preferences/KVR/language.txt");
        const QString inProgram = QStringLiteral("Program/language.txt");
        QTest::newRow("folder created")
            << QStringList{"Program"} << QStringList{} << QStringList{inKvr};
        QTest::newRow("folder exists")
            << QStringList{"Preferences/KVR", "Program"} << QStringList{} << QStringList{inKvr};
        QTest::newRow("folder name taken by a file")
            << QStringList{"Preferences", "Program"} << QStringList{"Preferences/KVR"}
            << QStringList{"Preferences/KVR", inProgram};
        QTest::newRow("file name taken by a folder")
            << QStringList{"Preferences/KVR/language.txt", "Program"} << QStringList{}
            << QStringList{inProgram};
        QTest::newRow("no place, no temporary file")
            << QStringList{"Preferences", "Temp"} << QStringList{"Preferences/KVR", "Program"}
            << QStringList{"Preferences/KVR", "Program"};
    }
    void saveOrder() {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, blockers);
        QFETCH(QStringList, written);
        kvr::test::LanguageFixture fixture;
        const QDir root(fixture.root.path());
        for (const QString& folder : folders)
            QVERIFY(root.mkpath(folder));
        for (const QString& blocker : blockers)
            QVERIFY(kvr::test::writeFile(root.filePath(blocker), QByteArray()));
        const QString text = QStringLiteral("Deutsch\nLanguageDate: 2022-06-20\n\n"
                                            "LanguageStrings(0)=\"Grüße\"\n");
        SprachdateiSichern(text);
        QCOMPARE(filesBelow(root.path()), written);
        for (const QString& file : written)
            if (!blockers.contains(file))
                QCOMPARE(kvr::test::fileBytes(root.filePath(file)), text.toUtf8());
        QVERIFY(!fixture.reported(kSaveLabel));
    }

    void replacesOldFile() {
        kvr::test::LanguageFixture fixture;
        const QString kvr = kvr::Folders::preferencesKvr();
        QVERIFY(QDir().mkpath(kvr));
        const QString path = kvr + QStringLiteral("/language.txt");
        QVERIFY(kvr::test::writeFile(path, QByteArray(5000, 'x')));
        SprachdateiSichern(QStringLiteral("English\n"));
        QCOMPARE(kvr::test::fileBytes(path), QByteArray("English\n"));
    }

    void failedWriteKeepsOldFile() {
#ifdef Q_OS_LINUX
        kvr::test::LanguageFixture fixture;
        const QString kvr = kvr::Folders::preferencesKvr();
        QVERIFY(QDir().mkpath(kvr));
        const QString path = kvr + QStringLiteral("/language.txt");
        const QByteArray old("Deutsch\nLanguageDate: 2021-03-21\n");
        QVERIFY(kvr::test::writeFile(path, old));

        // A file size limit makes the write fail once the file is open.
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        SprachdateiSichern(QString(100000, u'a'));
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        QVERIFY(fixture.reported(kSaveLabel));
        QCOMPARE(kvr::test::fileBytes(path), old);
#else
        QSKIP("needs a file size limit");
#endif
    }
};

KVR_TEST(LanguageSaveTest)
#include "LanguageSaveTest.moc"
