#include "EarlierPreferences.h"
#include "KvrTest.h"

#include "GedcomCopies.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

/// The program, once asked to end, ends within this even on a loaded machine; one that keeps
/// running, as the program did when a window refused to close, does not.
constexpr int kEndBoundMs = 10000;
/// The generated file: large enough that its load, a run, the scans and the person list's build
/// still run when the program is asked to end.
constexpr qint64 kFileBytes = 24 << 20;
/// The files a conversion goes through, links to the opened file: more than it converts within
/// the bound, so that a conversion the end does not stop keeps the program running past it.
constexpr int kConvertedFiles = 16;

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

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

QByteArray bytesOf(const QString& path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

/// The files in folder that are not whole copies of a UTF-8 file holding bytes: a copy is
/// either not written or written whole.
QStringList partialCopies(const QString& folder, const QByteArray& bytes) {
    QStringList partial;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (bytesOf(path) != bytes)
            partial.append(path);
    }
    return partial;
}

/// Starts the trial program with environment and the state's variables, and reads its standard
/// output until it says that it is asked to end; false, the program killed, when it never does.
/// said gets what it has printed so far, which may go on past "ending".
bool startTrialUntilEnding(QProcess& program, QProcessEnvironment environment, const QString& state,
                           const QString& by, const QString& root, const QStringList& arguments,
                           QByteArray& said) {
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KVR_END_STATE"), state);
    environment.insert(QStringLiteral("KVR_END_BY"), by);
    environment.insert(QStringLiteral("KVR_END_ROOT"), root);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KVR_END_TRIAL), arguments);
    if (!program.waitForStarted())
        return false;
    QElapsedTimer reaching;
    reaching.start();
    while (!said.contains("ending\n") && program.state() == QProcess::Running &&
           !reaching.hasExpired(180000)) {
        program.waitForReadyRead(100);
        said += program.readAllStandardOutput();
    }
    if (said.contains("ending\n"))
        return true;
    program.kill();
    program.waitForFinished();
    return false;
}

/// The program, asked to end, ends within the bound with exit 0; one still running is killed.
bool endsWithinTheBound(QProcess& program) {
    QElapsedTimer ending;
    ending.start();
    const bool ended = program.waitForFinished(kEndBoundMs);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    if (!ended)
        qWarning("still running %lld ms after the end was asked", qint64(ending.elapsed()));
    return ended && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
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
    // of a save left beside it; a conversion leaves whole copies only.
    void endsFromEachState_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("by");
        QTest::newRow("idle") << "idle"
                              << "quit";
        QTest::newRow("loading") << "loading"
                                 << "quit";
        QTest::newRow("loading, close box") << "loading"
                                            << "closebox";
        QTest::newRow("loading, its read") << "loadread"
                                           << "quit";
        QTest::newRow("loading, its read, SIGTERM") << "loadread"
                                                    << "sigterm";
        QTest::newRow("loading, its decoding") << "loaddecode"
                                               << "quit";
        QTest::newRow("loading, its decoding, close box") << "loaddecode"
                                                          << "closebox";
        QTest::newRow("run") << "run"
                             << "quit";
        QTest::newRow("run, close box") << "run"
                                        << "closebox";
        QTest::newRow("run, SIGTERM") << "run"
                                      << "sigterm";
        QTest::newRow("show-all") << "showall"
                                  << "quit";
        QTest::newRow("replace-all") << "replaceall"
                                     << "quit";
        QTest::newRow("replace-all, close box") << "replaceall"
                                                << "closebox";
        QTest::newRow("person list's build") << "persons"
                                             << "quit";
        QTest::newRow("conversion") << "convert"
                                    << "quit";
        QTest::newRow("conversion, SIGTERM") << "convert"
                                             << "sigterm";
        QTest::newRow("conversion, SIGTERM in a copy's write") << "convertwrite"
                                                               << "sigterm";
        QTest::newRow("conversion, quit while its worker holds a file's lines") << "convertwrite"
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
        const QByteArray firstPreferences = "25.05.2004\n";
        const QString preferences =
            kvr::test::writeEarlierPreferences(root.path(), firstPreferences);
        QVERIFY(!preferences.isEmpty());
        QTemporaryDir files;
        const QString file = files.filePath(QStringLiteral("family.ged"));
        QVERIFY(writeFile(file, bytes));
        const QString source = files.filePath(QStringLiteral("source"));
        const QString target = files.filePath(QStringLiteral("target"));
        QVERIFY(QDir().mkpath(source) && QDir().mkpath(target));
        if (state.startsWith(u"convert")) {
            for (int n = 1; n <= kConvertedFiles; ++n) {
                const QString link = QDir(source).filePath(QStringLiteral("family%1.ged").arg(n));
                QVERIFY(::link(QFile::encodeName(file).constData(),
                               QFile::encodeName(link).constData()) == 0);
            }
        }

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KVR_END_SOURCE"), source);
        environment.insert(QStringLiteral("KVR_END_TARGET"), target);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QByteArray said;
        QVERIFY(startTrialUntilEnding(program, environment, state, by, root.path(),
                                      state == u"idle" ? QStringList() : QStringList{file}, said));
        QVERIFY(endsWithinTheBound(program));
        QFile written(preferences);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().size() > firstPreferences.size());
        QVERIFY(!holdsFileNamed(files.path(), QStringLiteral(".kvr-*")));
        QVERIFY(bytesOf(file) == bytes);
        const QStringList partial = partialCopies(target, bytes);
        QVERIFY2(partial.isEmpty(), qPrintable(partial.join(u' ')));
    }

    // The preferences file cannot be written: after an end signal its notice waits for nobody,
    // it is told on standard error and in the flow log file, and the program ends; the quit
    // item still shows it.
    void unwritablePreferencesAtTheEnd_data() {
        QTest::addColumn<QString>("by");
        QTest::addColumn<bool>("noticeShown");
        QTest::newRow("SIGTERM") << "sigterm" << false;
        QTest::newRow("quit") << "quit" << true;
    }
    void unwritablePreferencesAtTheEnd() {
        QFETCH(QString, by);
        QFETCH(bool, noticeShown);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("Preferences/KVR")));
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("Desktop")));
        QVERIFY(QFile::copy(kvr::test::sourcePath(QStringLiteral("data/i18n/English.txt")),
                            root.filePath(QStringLiteral("Preferences/KVR/language.txt"))));
        const QString preferences = root.filePath(QStringLiteral("Preferences/KVR/KVR.pref"));
        const QByteArray firstPreferences = "25.05.2004\n";
        QVERIFY(writeFile(preferences, firstPreferences));

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KVR_END_PREFERENCES"), QStringLiteral("unwritable"));
        QByteArray said;
        QVERIFY(startTrialUntilEnding(program, environment, QStringLiteral("idle"), by, root.path(),
                                      {}, said));
        QVERIFY(endsWithinTheBound(program));
        // The notice may have been told before the end was heard of.
        said += program.readAllStandardOutput();
        const QByteArray told = program.readAllStandardError();
        QCOMPARE(said.contains("notice\n"), noticeShown);
        QCOMPARE(told.contains(QFile::encodeName(preferences)), !noticeShown);
        if (!noticeShown) {
            const QByteArray log =
                bytesOf(root.filePath(QStringLiteral("Desktop/Ablaufprotokoll.TXT")));
            QVERIFY(log.contains(QFile::encodeName(preferences)));
        }
        QCOMPARE(bytesOf(preferences), firstPreferences);
    }
};

KVR_TEST(ProgramEndTest)
#include "ProgramEndTest.moc"
