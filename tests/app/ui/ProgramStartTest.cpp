#include "EarlierPreferences.h"
#include "KvrTest.h"

#include "core/StartShortage.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

namespace {

/// A program that cannot start ends within this even on a loaded machine; one that waits for a
/// thread that never started does not end at all.
constexpr int kEndBoundMs = 60000;

struct Run {
    bool ended = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

/// The program started, put into state and asked to end by its quit item, with the variables
/// of more besides.
Run runTrial(const QString& root, const QString& state, const QProcessEnvironment& more = {}) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KVR_END_STATE"), state);
    environment.insert(QStringLiteral("KVR_END_BY"), QStringLiteral("quit"));
    environment.insert(QStringLiteral("KVR_END_ROOT"), root);
    environment.insert(more);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KVR_END_TRIAL), QStringList());
    Run run;
    if (!program.waitForStarted())
        return run;
    run.ended = program.waitForFinished(kEndBoundMs);
    if (!run.ended) {
        program.kill();
        program.waitForFinished();
    }
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.out = program.readAllStandardOutput();
    run.err = program.readAllStandardError();
    return run;
}

/// The program started idle and asked to end once started, where the system refuses the
/// refused-th of Qt's thread starts.
Run runRefusing(const QString& root, int refused) {
    QProcessEnvironment refusal;
    refusal.insert(QStringLiteral("KVR_END_REFUSED_QT_START"), QString::number(refused));
    return runTrial(root, QStringLiteral("idle"), refusal);
}

/// The count of Qt's thread starts that the program says it tried before it was asked to end.
int startsTried(const QByteArray& out) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Qt's thread starts: (\\d+)$"),
                           QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(out));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

/// The program started where the system refuses one of Qt's own thread starts, each in turn from
/// the first on, the threads of Qt's shared pool among them (another process took the last
/// place): it ends at once with the start shortage's code, saying that no further thread starts,
/// instead of waiting for good for the thread that never started; once its start is past every
/// refusal, it starts and ends as asked.
class ProgramStartTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void endsWhereQtStartsNoThread() {
        QTemporaryDir root;
        QVERIFY(!kvr::test::writeEarlierPreferences(root.path(), "25.05.2004\n").isEmpty());
        // The pool starts as many threads as the machine runs at once, Qt a few more of its own.
        const int mostStarts = QThread::idealThreadCount() + 64;
        int endedAtStart = 0;
        for (int refused = 1;; ++refused) {
            QVERIFY2(refused <= mostStarts, "the program's start never got past the refusals");
            const Run run = runRefusing(root.path(), refused);
            QVERIFY2(run.ended, qPrintable(QStringLiteral("Qt's thread start %1 refused: the "
                                                          "program is still running")
                                               .arg(refused)));
            if (run.exitCode == kvr::kStartShortageExit) {
                QVERIFY2(run.err.contains(
                             "Kalvora cannot start: the system starts no further thread.\n"),
                         run.err.constData());
                ++endedAtStart;
                continue;
            }
            QVERIFY2(run.exitCode == 0, run.err.constData());
            const int tried = startsTried(run.out);
            QVERIFY2(tried >= 0, run.out.constData());
            if (tried < refused)
                break;
        }
        // Every start of the pool's threads was refused once.
        QVERIFY(endedAtStart >= QThread::idealThreadCount());
    }

    // The start builds the shortage's notice: once no room for a notice's widgets can be had,
    // a notice is told by that one, which makes none, instead of by none at all.
    void startBuildsTheShortageNotice() {
        QTemporaryDir root;
        QVERIFY(!kvr::test::writeEarlierPreferences(root.path(), "25.05.2004\n").isEmpty());
        const Run run = runTrial(root.path(), QStringLiteral("shortagenotice"));
        QVERIFY2(run.ended && run.exitCode == 0, run.err.constData());
        QVERIFY2(run.out.contains("notice\n"), run.out.constData());
    }
};

KVR_TEST(ProgramStartTest)
#include "ProgramStartTest.moc"
