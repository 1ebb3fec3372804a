/*
 * Runs the headless analysis on a small in-memory GEDCOM text and checks the exit code the bench
 * derives from it. Data rows choose whether a check throws, how far the error count is off and how
 * many reports exist. The expected codes rank these: failure gives 3, a differing count 4, a
 * report 5, otherwise 0.
 */
#include "KvrTest.h"

#include "analysis/HeadlessAnalysis.h"
#include "BenchStages.h"
#include "core/Folders.h"
#include "i18n/GermanTexts.h"

#include <QTemporaryDir>

#include <new>

using namespace kvr;

namespace {

qsizetype errorsOf(AnalysisRun& run) {
    qsizetype errors = 0;
    for (const Message& entry : run.Meldung().entriesFrom(0))
        errors += entry.severity == Severity::Error ? 1 : 0;
    return errors;
}

} // namespace

/// The end of a headless run as kvr-bench reports it.
class AnalysisExitCodeTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    void initTestCase() {
        Folders::setRoot(folders.path());
        VariablenUndMethoden::LanguageStringsBelegen();
    }

    void exitCodeOfTheRun_data() {
        QTest::addColumn<bool>("threadThrows");
        QTest::addColumn<qsizetype>("miscounted");
        QTest::addColumn<int>("reports");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("done") << false << qsizetype(0) << 0 << 0;
        QTest::newRow("count differs") << false << qsizetype(1) << 0 << 4;
        QTest::newRow("error report made") << false << qsizetype(0) << 1 << 5;
        QTest::newRow("count differs, report made") << false << qsizetype(1) << 1 << 4;
        QTest::newRow("check thread failed") << true << qsizetype(0) << 0 << 3;
        // Both lower-ranked conditions hold here too, yet 3 must win.
        QTest::newRow("failed, count differs too") << true << qsizetype(1) << 1 << 3;
    }
    void exitCodeOfTheRun() {
        QFETCH(bool, threadThrows);
        QFETCH(qsizetype, miscounted);
        QFETCH(int, reports);
        QFETCH(int, exitCode);
        const QByteArray file = "0 HEAD\n1 SOUR Prog\n1 SUBM @U1@\n1 CHAR UTF-8\n"
                                "0 @U1@ SUBM\n1 NAME Kalvora team\n0 @I1@ INDI\n0 TRLR\n";
        RunChecks checks = RunChecks::standard();
        if (threadThrows)
            checks.records[int(RecordType::INDI)] = [](AnalysisRun&) {
                // The throw sits in the inner function, so it comes when the @I1@ record is
                // checked, not when the check is created.
                return [](qint64, qint64, const QString&) { throw std::bad_alloc(); };
            };
        const auto run = runAnalysisToEnd(indexedRunInput(decodeGedcomBytes(file)), checks);
        QVERIFY(run->finished());
        QCOMPARE(run->failed(), threadThrows);
        // The completion message must be absent exactly when the run failed.
        QCOMPARE(run->Meldung().fetchFrom(0).filter(u"abgeschlossen").isEmpty(), threadThrows);
        // Shifting the run's own error count by 0 or 1 keeps the rows independent of how many
        // errors the checks report.
        QCOMPARE(bench::analysisExitCode(*run, errorsOf(*run) + miscounted, reports), exitCode);
    }
};

KVR_TEST(AnalysisExitCodeTest)
#include "AnalysisExitCodeTest.moc"
