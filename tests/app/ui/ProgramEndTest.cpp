#include "KvrTest.h"

#include "GedcomCopies.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

/// The program, once asked to end, ends within this even on a loaded machine; one that keeps
/// running, as the program did when a window refused to close, does not.
constexpr int kEndBoundMs = 10000;
/// The generated file: large enough that its load, a run, the scans and the person list's build
/// still run when the program is asked to end.
constexpr qint64 kFileBytes = 24 << 20;

QByteArray generatedFile() {
    QFile source(kvr::test::sourcePath(QStringLiteral("data/sample.ged")));
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = source.readAll();
    return kvr::bench::buildCopies(bytes, kvr::bench::copiesForSize(bytes, kFileBytes));
}

bool holdsFileNamed(const QString& folder, const QString& name) {
    QDirIterator files(folder, {name}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    return files.hasNext();
}

} // namespace

class ProgramEndTest : public QObject {
    Q_OBJECT
    QByteArray bytes;

private Q_SLOTS:
    void initTestCase() {
        bytes = generatedFile();
        QVERIFY(!bytes.isEmpty());
    }

    // The program started on a file, put into a state and asked to end: it ends with 0 within
    // the bound, its preferences written, the file it had opened as it was and no temporary file
    // of a save left beside it.
    void endsFromEachState_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("by");
        QTest::newRow("idle") << "idle"
                              << "quit";
        QTest::newRow("loading") << "loading"
                                 << "quit";
        QTest::newRow("loading, close box") << "loading"
                                            << "closebox";
        QTest::newRow("run") << "run"
                             << "quit";
        QTest::newRow("run, close box") << "run"
                                        << "closebox";
        QTest::newRow("run, SIGTERM") << "run"
                                      << "sigterm";
        QTest::newRow("show-all") << "showall"
                                  << "quit";
        QTest::newRow("person list's build") << "persons"
                                             << "quit";
        QTest::newRow("anonymisation") << "anonymise"
                                       << "quit";
        QTest::newRow("notice open, SIGTERM") << "notice"
                                              << "sigterm";
        QTest::newRow("save, SIGTERM") << "saving"
                                       << "sigterm";
    }
    void endsFromEachState() {
        QFETCH(QString, state);
        QFETCH(QString, by);
        // Preferences of a start before, with the language chosen: the chooser does not show.
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("Preferences/KVR")));
        QVERIFY(QFile::copy(kvr::test::sourcePath(QStringLiteral("data/i18n/English.txt")),
                            root.filePath(QStringLiteral("Preferences/KVR/language.txt"))));
        const QString preferences = root.filePath(QStringLiteral("Preferences/KVR/KVR.pref"));
        const QByteArray firstPreferences = "25.05.2004\n";
        {
            QFile out(preferences);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(firstPreferences) > 0);
        }
        QTemporaryDir files;
        const QString file = files.filePath(QStringLiteral("family.ged"));
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        }

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("KVR_END_STATE"), state);
        environment.insert(QStringLiteral("KVR_END_BY"), by);
        environment.insert(QStringLiteral("KVR_END_ROOT"), root.path());
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(KVR_END_TRIAL),
                      state == u"idle" ? QStringList() : QStringList{file});
        QVERIFY(program.waitForStarted());
        QByteArray said;
        QElapsedTimer reaching;
        reaching.start();
        while (!said.contains("ending\n") && program.state() == QProcess::Running &&
               !reaching.hasExpired(180000)) {
            program.waitForReadyRead(100);
            said += program.readAllStandardOutput();
        }
        if (!said.contains("ending\n"))
            program.kill();
        QVERIFY2(said.contains("ending\n"), "the state was never reached");

        QElapsedTimer ending;
        ending.start();
        const bool ended = program.waitForFinished(kEndBoundMs);
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        QVERIFY2(ended, qPrintable(QStringLiteral("still running %1 ms after the end was asked")
                                       .arg(ending.elapsed())));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QFile written(preferences);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().size() > firstPreferences.size());
        QVERIFY(!holdsFileNamed(files.path(), QStringLiteral(".kvr-*")));
        QFile kept(file);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QVERIFY(kept.readAll() == bytes);
    }
};

KVR_TEST(ProgramEndTest)
#include "ProgramEndTest.moc"
