/*
 * Tests where SprachdateiSichern puts language.txt and what happens when it cannot. Each test lays
 * out Preferences and Program folders below the fixture's root, saves a text, and then compares
 * file contents, the list of files, or both. The KVR folder in the preferences is tried first and
 * the program folder is the fallback. A place that refuses the file leads to a notice to the user,
 * while a write that breaks off leads to a report under a label. The notice handler and the write
 * fault are set for the whole process, so the tests that set them also clear them through scope
 * guards.
 */
#include "KvrTest.h"
#include "LanguageTestSupport.h"
#ifdef Q_OS_LINUX
#include "WriteTargets.h"
#endif

#include "core/Folders.h"
#include "core/Notice.h"
#include "core/SafeFileWrite.h"
#include "core/SystemErrorText.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageFile.h"

#include <QDir>
#include <QDirIterator>
#include <QScopeGuard>

#include <cerrno>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

using kvr::Folders::Kind;
using VariablenUndMethoden::SprachdateiSichern;

namespace {

// Looked up in the fixture's reports. It is expected after a write that breaks off and must be
// absent when a place merely refuses the file.
const QString kSaveLabel = QStringLiteral("Sprachwahl/SprachdateiSichern");

/// Every file below root, relative to it.
QStringList filesBelow(const QString& root) {
    QStringList files;
    // Hidden files are included so that a leftover temporary file with a leading dot would show.
    // Without QDir::System, pipes, sockets and device nodes are not listed, which is why
    // refusedTarget() checks its node separately.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(root).relativeFilePath(it.next()));
    // The iterator promises no order, so the list is sorted; expected lists have to be written in
    // sorted order too.
    files.sort();
    return files;
}

} // namespace

class LanguageSaveTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The column folders is created beforehand, and blockers are empty files standing where a
    // folder is needed. The column written is the complete list of files afterwards, blockers
    // included.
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
        // With a file named KVR the folder cannot be made, so the save moves on to the program
        // folder.
        QTest::newRow("folder name taken by a file")
            << QStringList{"Preferences", "Program"} << QStringList{"Preferences/KVR"}
            << QStringList{"Preferences/KVR", inProgram};
        // Both places are blocked while a Temp folder exists. Nothing new may appear there or
        // elsewhere.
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
        // The umlaut and the ß take two bytes each in UTF-8, so the byte comparison below also
        // checks the encoding.
        const QString text = QStringLiteral("Deutsch\nLanguageDate: 2022-06-20\n\n"
                                            "LanguageStrings(0)=\"Grüße\"\n");
        SprachdateiSichern(text);
        // Comparing the whole list finds a second copy in the other place as well as a temporary
        // file left behind.
        QCOMPARE(filesBelow(root.path()), written);
        for (const QString& file : written)
            if (!blockers.contains(file))
                QCOMPARE(kvr::test::fileBytes(root.filePath(file)), text.toUtf8());
        QVERIFY(!fixture.reported(kSaveLabel));
    }

    // A "language.txt" that is no regular file is left as it is and named with its reason;
    // no other place gets the file, since a start reads the program's folder first.
    void refusedTarget_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("pipe") << "pipe"
                              << "Keine gewöhnliche Datei";
        QTest::newRow("link to a device") << "device"
                                          << "Keine gewöhnliche Datei";
        QTest::newRow("socket") << "socket"
                                << "Keine gewöhnliche Datei";
        QTest::newRow("folder") << "folder"
                                << "Ist ein Ordner";
    }
    void refusedTarget() {
#ifdef Q_OS_LINUX
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        VariablenUndMethoden::LanguageStringsBelegen();
        kvr::test::LanguageFixture fixture;
        const QDir root(fixture.root.path());
        QVERIFY(root.mkpath(QStringLiteral("Preferences/KVR")));
        QVERIFY(root.mkpath(QStringLiteral("Program")));
        const QString path = root.filePath(QStringLiteral("Preferences/KVR/language.txt"));
        const std::optional<kvr::test::WriteTarget> target =
            kvr::test::placeWriteTarget(kind, path, root.path(), QByteArray());
        // No target means that the process could not create this kind of node, for instance for
        // lack of rights; that says nothing about saving, so the row is skipped.
        if (!target)
            QSKIP("the process may not make this kind of file");
        // Taken before the save and compared after it, so a node that was replaced by a new file
        // of the same name would be noticed.
        const QByteArray node = kvr::test::nodeIdentity(target->node);
        const QStringList before = filesBelow(root.path());
        QStringList notices;
        VariablenUndMethoden::setNoticeHandler([&](const QString& text) { notices << text; });
        const auto noHandler = qScopeGuard([] { VariablenUndMethoden::setNoticeHandler({}); });
        SprachdateiSichern(QStringLiteral("English\nLanguageDate: 2022-06-20\n"));
        // Compares the whole list, so a second notice for the program folder would fail here too.
        QCOMPARE(notices, QStringList{reason + QStringLiteral(": ") + path});
        // Read back, as a start does after the chooser, it is refused without a second notice.
        QVERIFY(!VariablenUndMethoden::LoadLanguageProperties(path, QString()));
        QCOMPARE(notices.size(), 1);
        QCOMPARE(filesBelow(root.path()), before);
        QCOMPARE(kvr::test::nodeIdentity(target->node), node);
        QVERIFY(!fixture.reported(kSaveLabel));
#else
        QSKIP("needs pipes, sockets and device nodes");
#endif
    }

    // No place takes the file: the first place's reason is told, once, and nothing is written.
    void refusedEverywhereIsTold_data() {
        QTest::addColumn<QStringList>("blockers");
        // Error number that opening a file is made to fail with; 0 lets the real file system
        // decide, as in the row with blockers.
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only folders")
            << QStringList{} << int(EACCES) << kvr::systemErrorText(EACCES);
        QTest::newRow("KVR is a file, no program folder")
            << QStringList{"Preferences/KVR", "Program"} << 0 << QString();
    }
    void refusedEverywhereIsTold() {
        QFETCH(QStringList, blockers);
        QFETCH(int, refusal);
        QFETCH(QString, reason);
        kvr::test::LanguageFixture fixture;
        const QDir root(fixture.root.path());
        QVERIFY(root.mkpath(QStringLiteral("Preferences")));
        for (const QString& blocker : blockers)
            QVERIFY(kvr::test::writeFile(root.filePath(blocker), QByteArray()));
        // Program is made a folder only in the row without blockers; in the other row a file
        // already has that name.
        if (blockers.isEmpty())
            QVERIFY(root.mkpath(QStringLiteral("Program")));
        // The error is injected when a file is opened, not produced through folder permissions, so
        // the outcome does not depend on the rights of the user running the test. Other steps
        // return 0 and go on normally.
        kvr::setFileWriteFaultForTests([refusal](kvr::FileWriteStep step, const QString&) {
            return step == kvr::FileWriteStep::Open ? refusal : 0;
        });
        // Without this reset, later tests in the same process would find their files refused as
        // well.
        const auto noFault = qScopeGuard([] { kvr::setFileWriteFaultForTests({}); });
        const QStringList before = filesBelow(root.path());
        QStringList notices;
        VariablenUndMethoden::setNoticeHandler([&](const QString& text) { notices << text; });
        const auto noHandler = qScopeGuard([] { VariablenUndMethoden::setNoticeHandler({}); });
        SprachdateiSichern(QStringLiteral("English\nLanguageDate: 2022-06-20\n"));
        QCOMPARE(notices.size(), 1);
        // Both places refuse, but the notice names the one in the preferences, which was tried
        // first.
        QVERIFY2(
            notices.first().endsWith(root.filePath(QStringLiteral("Preferences/KVR/language.txt"))),
            qPrintable(notices.first()));
        QVERIFY(notices.first().startsWith(reason));
        // The same refusal a second time adds no notice: the count stays at 1.
        SprachdateiSichern(QStringLiteral("English\nLanguageDate: 2022-06-20\n"));
        QCOMPARE(notices.size(), 1);
        QCOMPARE(filesBelow(root.path()), before);
        QVERIFY(!fixture.reported(kSaveLabel));
    }

    void replacesOldFile() {
        kvr::test::LanguageFixture fixture;
        // The variable kvr does not get in the way of the namespace: a name followed by :: is
        // looked up among namespaces and types, not variables.
        const QString kvr = kvr::Folders::preferencesKvr();
        QVERIFY(QDir().mkpath(kvr));
        const QString path = kvr + QStringLiteral("/language.txt");
        // The old file is far longer than the new text of 8 bytes, so any old bytes left behind it
        // would show in the comparison.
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
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with an error that the code can handle.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Lowers just the soft limit. The hard limit stays, so the old value can be set again
        // without special rights.
        small.rlim_cur = 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        // 100000 bytes against a limit of 1024: the file can be opened, but the write cannot be
        // completed.
        SprachdateiSichern(QString(100000, u'a'));
        // The limit holds for the whole process and a failing check returns at once, so it is
        // lifted before the checks below.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        QVERIFY(fixture.reported(kSaveLabel));
        // The old text has survived whole, which it could not have done if the file had been
        // emptied or overwritten in place before the write failed.
        QCOMPARE(kvr::test::fileBytes(path), old);
#else
        QSKIP("needs a file size limit");
#endif
    }
};

KVR_TEST(LanguageSaveTest)
#include "LanguageSaveTest.moc"
