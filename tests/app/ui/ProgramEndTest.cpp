#include "EarlierPreferences.h"
#include "KvrTest.h"

#include "GedcomCopies.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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

/// bytes without the header's CHAR line, whose encoding the load then does not recognise, or
/// with blank lines after the header, which the load removes; each with its notice.
QByteArray withLoadNotice(QByteArray bytes, const QString& notice) {
    if (notice == u"unknown encoding")
        return bytes.replace("1 CHAR UTF-8\n", "");
    return bytes.insert(bytes.indexOf("\n0 @") + 1, "\n\n\n");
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

/// How long the main window's end waits at most for a stopped load's worker before it is past
/// the program's end; an end that waits for a held worker takes at least this.
constexpr int kLoadEndWaitMs = 5000;

/// How long the end takes at most with the person list's build held: the end waits for no
/// stopped build, so it ends in milliseconds; an end that waited would take the 30 s the build is
/// held. The bound lies well between, so a loaded machine gives the same verdict.
constexpr int kHeldBuildEndMs = 10000;

/// The program, asked to end, ends within bound with exit 0; one still running is killed.
bool endsWithinTheBound(QProcess& program, int bound = kEndBoundMs) {
    QElapsedTimer ending;
    ending.start();
    const bool ended = program.waitForFinished(bound);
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
        QTest::newRow("loading, the count of its lines") << "loadcount"
                                                         << "quit";
        QTest::newRow("loading, the count of its lines, SIGTERM") << "loadcount"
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
        QTest::newRow("person list's build, SIGTERM") << "persons"
                                                      << "sigterm";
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
        // The save's bytes are made on the interface thread before their write: the end takes
        // their making's next look, and the file stays as it was.
        QTest::newRow("save, the making of its bytes, SIGTERM") << "savebytes"
                                                                << "sigterm";
        QTest::newRow("save, the making of its bytes, SIGHUP") << "savebytes"
                                                               << "sighup";
    }
    void endsFromEachState() {
        QFETCH(QString, state);
        QFETCH(QString, by);
        endsAsked(state, by, bytes, false);
    }

    // The same on one core, where each step of a load is one worker's and the end signal has to
    // wait for the interface thread's turn.
    void endsOnOneCore_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("by");
        QTest::newRow("loading, its read, SIGTERM") << "loadread"
                                                    << "sigterm";
        QTest::newRow("loading, the count of its lines, SIGTERM") << "loadcount"
                                                                  << "sigterm";
        QTest::newRow("loading, its decoding, SIGTERM") << "loaddecode"
                                                        << "sigterm";
        QTest::newRow("person list's build, SIGTERM") << "persons"
                                                      << "sigterm";
        QTest::newRow("save, the making of its bytes, SIGTERM") << "savebytes"
                                                                << "sigterm";
        // The load's last phase and the build after it, their stopped workers then held as the
        // machine starves them: the end waits for neither.
        QTest::newRow("loading, its index, SIGTERM, the stopped worker held") << "loadindexheld"
                                                                              << "sigterm";
        QTest::newRow("loading, its index, close box, the stopped worker held") << "loadindexheld"
                                                                                << "closebox";
        // The view of the loaded file's rows, its last step, is made on the load's worker: the
        // window answers its close box and the end signal meanwhile.
        QTest::newRow("loading, the view of its rows, SIGTERM, the stopped worker held")
            << "loadviewheld"
            << "sigterm";
        QTest::newRow("loading, the view of its rows, close box, the stopped worker held")
            << "loadviewheld"
            << "closebox";
        // The person list's build held on a worker as the end comes: the end leaves it to the
        // end of the process and goes on.
        QTest::newRow("person list's build, SIGTERM, the stopped build held") << "personsheld"
                                                                              << "sigterm";
        QTest::newRow("person list's build, close box, the stopped build held") << "personsheld"
                                                                                << "closebox";
        // A conversion's worker held in its copy's sync to disk, which looks at no stop.
        QTest::newRow("conversion, SIGTERM in a copy's sync, the worker held") << "convertheld"
                                                                               << "sigterm";
        QTest::newRow("conversion, close box in a copy's sync, the worker held") << "convertheld"
                                                                                 << "closebox";
    }
    void endsOnOneCore() {
        QFETCH(QString, state);
        QFETCH(QString, by);
        const int bound = state == u"personsheld"   ? kHeldBuildEndMs
                          : state.endsWith(u"held") ? kLoadEndWaitMs
                                                    : kEndBoundMs;
        endsAsked(state, by, bytes, true, bound);
    }

    // An end signal while the start's dialog is open, before the main window: the dialog
    // closes and the program ends as from any other window, its preferences written.
    void endsFromAStartDialog_data() {
        QTest::addColumn<QByteArray>("languageFile");
        QTest::addColumn<QByteArray>("dialog");
        QTest::addColumn<QString>("by");
        for (const char* by : {"sigterm", "sighup"}) {
            QTest::addRow("the language chooser, %s", by)
                << QByteArray() << QByteArray("Sprachwahl") << QString::fromLatin1(by);
            QTest::addRow("the outdated language file's question, %s", by)
                << QByteArray("Deutsch\nLanguageDate: 2019-01-01\n") << QByteArray("QMessageBox")
                << QString::fromLatin1(by);
        }
    }
    void endsFromAStartDialog() {
        QFETCH(QByteArray, languageFile);
        QFETCH(QByteArray, dialog);
        QFETCH(QString, by);
        // Without a language file the chooser shows; with an outdated one, the question.
        QTemporaryDir root;
        const QString preferences = kvr::test::writeEarlierPreferences(root.path(), "25.05.2004\n");
        QVERIFY(!preferences.isEmpty());
        const QString language = QFileInfo(preferences).absolutePath() + "/language.txt";
        QVERIFY(QFile::remove(language));
        if (!languageFile.isEmpty())
            QVERIFY(writeFile(language, languageFile));

        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QByteArray said;
        QVERIFY(startTrialUntilEnding(program, QProcessEnvironment::systemEnvironment(),
                                      QStringLiteral("startdialog"), by, root.path(), {}, said));
        QVERIFY2(said.contains("dialog " + dialog + '\n'), said.constData());
        QVERIFY(endsWithinTheBound(program));
        QVERIFY(bytesOf(preferences).startsWith("25.05.2004\n"));
        QVERIFY(bytesOf(preferences).size() > qsizetype(sizeof("25.05.2004\n")));
    }

    // An end signal while a notice or a question is open that the main list's typing or a
    // command shows: the emptied line's refusal, however the typing was to be taken in, and the
    // unsaved-changes question of each command that asks it. The end asks the typing nothing
    // more, and the program ends in time, the file as it was.
    void endsWithANoticeOrQuestionOpen_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("by");
        for (const char* by : {"sigterm", "sighup"}) {
            for (const char* way :
                 {"return", "click", "key", "shortcut", "fileopen", "closebox", "quit"})
                QTest::addRow("emptied line refused, by %s, %s", way, by)
                    << "refused" << QString::fromLatin1(way) << QString::fromLatin1(by);
            for (const char* way : {"closebox", "quit", "reload"})
                QTest::addRow("unsaved changes asked by %s, %s", way, by)
                    << "question" << QString::fromLatin1(way) << QString::fromLatin1(by);
        }
    }
    void endsWithANoticeOrQuestionOpen() {
        QFETCH(QString, state);
        QFETCH(QString, way);
        QFETCH(QString, by);
        QFile sample(kvr::test::sourcePath(QStringLiteral("data/sample.ged")));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        const QString wayVariable =
            state == u"refused" ? QStringLiteral("KVR_END_REFUSED_BY") : "KVR_END_ASKED_BY";
        endsAsked(state, by, sample.readAll(), false, kEndBoundMs, {{wayVariable, way}});
    }

    // An end signal while the end writes the preferences (the quit item, the main window's
    // close): the write completes, and nothing is told of a failure.
    void keepsThePreferencesAtASignalInTheirWrite_data() {
        QTest::addColumn<QString>("by");
        QTest::newRow("quit") << "quit";
        QTest::newRow("close box") << "closebox";
    }
    void keepsThePreferencesAtASignalInTheirWrite() {
        QFETCH(QString, by);
        QTemporaryDir root;
        const QByteArray firstPreferences = "25.05.2004\n";
        const QString preferences =
            kvr::test::writeEarlierPreferences(root.path(), firstPreferences);
        QVERIFY(!preferences.isEmpty());

        // A folder of its own for the session's runtime files: Qt says nothing of a missing one.
        QTemporaryDir runtime;
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("KVR_END_PREFERENCES"), QStringLiteral("signalled"));
        QByteArray said;
        QVERIFY(startTrialUntilEnding(program, environment, QStringLiteral("idle"), by, root.path(),
                                      {}, said));
        QVERIFY(endsWithinTheBound(program));
        const QByteArray toldOnStandardError = program.readAllStandardError();
        QVERIFY2(toldOnStandardError.isEmpty(), toldOnStandardError.constData());
        QVERIFY(bytesOf(preferences).size() > firstPreferences.size());
        QVERIFY(!holdsFileNamed(root.path(), QStringLiteral(".kvr-*")));
    }

    // An end signal while a load's own notice is open, on one core and on all: the notice
    // closes, the load puts nothing in place and starts nothing more (the person list's build
    // would run on while the end destroys what it uses), and the program ends in time.
    void endsFromALoadNotice_data() {
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("by");
        QTest::addColumn<bool>("oneCore");
        for (const char* notice : {"unknown encoding", "blank lines"}) {
            for (const char* by : {"sigterm", "sighup"}) {
                for (const bool oneCore : {false, true}) {
                    QTest::addRow("%s, %s%s", notice, by, oneCore ? ", one core" : "")
                        << QString::fromLatin1(notice) << QString::fromLatin1(by) << oneCore;
                }
            }
        }
    }
    void endsFromALoadNotice() {
        QFETCH(QString, notice);
        QFETCH(QString, by);
        QFETCH(bool, oneCore);
        endsAsked(QStringLiteral("loadnotice"), by, withLoadNotice(bytes, notice), oneCore);
    }

    // The preferences file cannot be written: after an end signal its notice waits for nobody,
    // it is told on standard error and in the flow log file, and the program ends; the quit
    // item still shows it, and an end signal while it is open closes it and tells it so.
    void unwritablePreferencesAtTheEnd_data() {
        QTest::addColumn<QString>("by");
        QTest::addColumn<QString>("atNotice");
        QTest::addColumn<bool>("noticeShown");
        QTest::addColumn<bool>("told");
        QTest::newRow("SIGTERM") << "sigterm"
                                 << "close" << false << true;
        QTest::newRow("quit") << "quit"
                              << "close" << true << false;
        QTest::newRow("quit, SIGTERM while its notice is open") << "quit"
                                                                << "sigterm" << true << true;
    }
    void unwritablePreferencesAtTheEnd() {
        QFETCH(QString, by);
        QFETCH(QString, atNotice);
        QFETCH(bool, noticeShown);
        QFETCH(bool, told);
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
        environment.insert(QStringLiteral("KVR_END_AT_NOTICE"), atNotice);
        QByteArray said;
        QVERIFY(startTrialUntilEnding(program, environment, QStringLiteral("idle"), by, root.path(),
                                      {}, said));
        QVERIFY(endsWithinTheBound(program));
        // The notice may have been told before the end was heard of.
        said += program.readAllStandardOutput();
        const QByteArray toldOnStandardError = program.readAllStandardError();
        QCOMPARE(said.contains("notice\n"), noticeShown);
        QCOMPARE(toldOnStandardError.contains(QFile::encodeName(preferences)), told);
        if (told) {
            const QByteArray log =
                bytesOf(root.filePath(QStringLiteral("Desktop/Ablaufprotokoll.TXT")));
            QVERIFY(log.contains(QFile::encodeName(preferences)));
        }
        QCOMPARE(bytesOf(preferences), firstPreferences);
    }

    // The preferences' bytes do not go to their file, as on a full disk, by each way of ending:
    // the old file stays whole, and the program says so in its plain words, that the
    // preferences were not saved and the old ones are kept, with the reason: in a notice when
    // the end came from the window (the quit item, the close box), at once on standard error and
    // in the flow log file after an end signal, which waits for nobody.
    void fullDiskAtTheEnd_data() {
        QTest::addColumn<QString>("by");
        QTest::addColumn<bool>("onScreen");
        QTest::newRow("SIGTERM") << "sigterm" << false;
        QTest::newRow("quit") << "quit" << true;
        QTest::newRow("close box") << "closebox" << true;
    }
    void fullDiskAtTheEnd() {
        QFETCH(QString, by);
        QFETCH(bool, onScreen);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("Desktop")));
        const QByteArray firstPreferences = "25.05.2004\n";
        const QString preferences =
            kvr::test::writeEarlierPreferences(root.path(), firstPreferences);
        QVERIFY(!preferences.isEmpty());

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KVR_END_PREFERENCES"), QStringLiteral("full"));
        QByteArray said;
        QVERIFY(startTrialUntilEnding(program, environment, QStringLiteral("idle"), by, root.path(),
                                      {}, said));
        QVERIFY(endsWithinTheBound(program));
        said += program.readAllStandardOutput();
        const QByteArray told = program.readAllStandardError();
        // The English text of the language chosen before, and the reason with the path.
        const QByteArray plainWords =
            "The preferences could not be saved. The previous preferences are kept.";
        const QByteArray reason = QFile::encodeName(preferences);
        const QByteArray notice = "notice text: " + plainWords + "||";
        QCOMPARE(said.contains(notice) && said.contains(reason), onScreen);
        QCOMPARE(told.contains("Kalvora: " + plainWords) && told.contains(reason), !onScreen);
        for (const QByteArray& words : {said, told})
            QVERIFY2(!words.contains("Preferencessichern"), words.constData());
        if (!onScreen) {
            const QByteArray log =
                bytesOf(root.filePath(QStringLiteral("Desktop/Ablaufprotokoll.TXT")));
            QVERIFY(log.contains(reason));
        }
        QCOMPARE(bytesOf(preferences), firstPreferences);
    }

private:
    /// The program started on a file holding content, put into state and asked to end by by:
    /// it ends with 0 within the bound, without a fault said on its way, its preferences
    /// written, the file it had opened as it was and no temporary file of a save left beside
    /// it; a conversion leaves whole copies only.
    void endsAsked(const QString& state, const QString& by, const QByteArray& content, bool oneCore,
                   int bound = kEndBoundMs, const QList<QPair<QString, QString>>& variables = {}) {
        // Preferences of a start before, with the language chosen: the chooser does not show.
        QTemporaryDir root;
        const QByteArray firstPreferences = "25.05.2004\n";
        const QString preferences =
            kvr::test::writeEarlierPreferences(root.path(), firstPreferences);
        QVERIFY(!preferences.isEmpty());
        QTemporaryDir files;
        const QString file = files.filePath(QStringLiteral("family.ged"));
        QVERIFY(writeFile(file, content));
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
        if (oneCore)
            environment.insert(QStringLiteral("KVR_END_ONE_CORE"), QStringLiteral("1"));
        environment.insert(QStringLiteral("KVR_END_SOURCE"), source);
        environment.insert(QStringLiteral("KVR_END_TARGET"), target);
        for (const auto& [name, value] : variables)
            environment.insert(name, value);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QByteArray said;
        QVERIFY(startTrialUntilEnding(program, environment, state, by, root.path(),
                                      state == u"idle" ? QStringList() : QStringList{file}, said));
        QVERIFY(endsWithinTheBound(program, bound));
        said += program.readAllStandardOutput();
        for (const char* fault :
             {"a part begun after the stop", "a build after the end", "a save part after the end"})
            QVERIFY2(!said.contains(fault), fault);
        QFile written(preferences);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().size() > firstPreferences.size());
        QVERIFY(!holdsFileNamed(files.path(), QStringLiteral(".kvr-*")));
        QVERIFY(bytesOf(file) == content);
        const QStringList partial = partialCopies(target, content);
        QVERIFY2(partial.isEmpty(), qPrintable(partial.join(u' ')));
    }
};

KVR_TEST(ProgramEndTest)
#include "ProgramEndTest.moc"
