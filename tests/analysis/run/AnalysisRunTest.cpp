/*
 * Runs whole analyses over small files and checks how they end: the messages, the closing count,
 * the ready flags and the finished, failed and stopped states. Most tests fill a RunChecks with
 * callbacks that report, stop, throw or wait at a chosen point, pass it with the lines to
 * runToEnd, and inspect the run it returns. Record checks execute on the run's check threads, so
 * the counters and flags they share with a test are atomic. The last tests call create, start and
 * join themselves, to look at a run before its end, at its line table and at a copy that runs
 * short of memory.
 */
#include "KvrTest.h"
#include "RunFixture.h"

#include "analysis/CheckThreads.h"
#include "analysis/run/ThreadRows.h"
#include "checks/GEDCOMStrukturen.h"
#include "core/Folders.h"
#include "core/ReportBuffers.h"
#include "core/ResourceShortage.h"
#include "gedcom/LineOutline.h"
#include "gedcom/LineStore.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <new>
#include <stdexcept>

#ifdef Q_OS_LINUX
#include "AddressSpaceLimit.h"

#include <sys/resource.h>
#endif

using namespace kvr;
using namespace kvr::test;

namespace {

// A message is context, severity and text joined by separators. The closing message leaves the
// first two empty.
const QString kClosing0 = QStringLiteral("|#||#|Analyse mit 0 Hinweisen abgeschlossen.");

bool flowLogHas(const QString& label) {
    auto& state = kvr::reportBuffers();
    // The log is shared with the threads that write to it, so it is read under its mutex.
    std::lock_guard lock(state.reportMutex);
    for (const QString& line : state.Ablaufprotokoll)
        if (line.contains(label))
            return true;
    return false;
}

// Counts the check threads that have set their ready flag: all kThreads after a normal end, 0 when
// the run ends before the threads start.
int readyCount(AnalysisRun& run) {
    int ready = 0;
    for (int row = 0; row < AnalysisRun::kThreads; ++row)
        ready += run.readyFlag(row).load() ? 1 : 0;
    return ready;
}

/// A record check factory whose checks count their calls.
RunChecks::RecordCheckFactory counting(std::shared_ptr<std::atomic<int>> calls) {
    // The factory is called with the run and returns the check. Both lambdas hold the counter by
    // shared pointer, so it lives as long as either of them.
    return [calls](AnalysisRun&) { return [calls](qint64, qint64, const QString&) { ++*calls; }; };
}

/// A checker whose note structure check throws: the record check around it catches the
/// failure and reports it, as a check does when memory runs out.
class ThrowingNoteCheck : public GEDCOMStrukturen {
public:
    using GEDCOMStrukturen::GEDCOMStrukturen;
    qint64 CheckNoteStructure(qint64, qint64, const QString&) override { throw std::bad_alloc(); }
};

} // namespace

class AnalysisRunTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    // Gives the program's folders a temporary root, which QTemporaryDir removes with the test
    // object.
    void initTestCase() { Folders::setRoot(folders.path()); }

    void normalRunEndsWithClosingMessageAndCount() {
        QStringList lines = wellFormedFile();
        // Person and family point at each other, so that the cross-reference check adds no message
        // to the ones counted below.
        lines.insert(8, QStringLiteral("1 FAMS @F1@"));
        lines.insert(9, QStringLiteral("0 @F1@ FAM"));
        lines.insert(10, QStringLiteral("1 HUSB @I1@"));
        RunChecks checks;
        // Two errors and a note from a record check: only the errors are counted.
        checks.records[int(RecordType::INDI)] = [](AnalysisRun& run) {
            return [&run](qint64, qint64 index, const QString& context) {
                // The index counts from 0 and messages number lines from 1, hence index + 1.
                run.Meldung().MeldungHinzu(context, Severity::Error, index + 1, "a");
                run.Meldung().MeldungHinzu(context, Severity::Note, index + 1, "b");
                // A text holding the error severity between separators is no error.
                run.Meldung().MeldungHinzu(context, Severity::Note, index + 1, "x|#|Fehler|#|y");
                run.Meldung().MeldungHinzu(context, Severity::Error, index + 1, "c");
            };
        };
        auto run = runToEnd(lines, checks);
        const QList<Message> entries = run->Meldung().entriesFrom(0);
        // Two errors, two notes and the closing message.
        QCOMPARE(entries.size(), 5);
        QCOMPARE(run->Meldung().fetchFrom(0).last(),
                 QStringLiteral("|#||#|Analyse mit 2 Hinweisen abgeschlossen."));
        QCOMPARE(entries.last().kind, MessageKind::Closing);
        // After a normal end AnalyseReady holds the number of errors, here 2. A run that was
        // stopped or failed leaves -1.
        QCOMPARE(run->AnalyseReady.load(), 2);
        QVERIFY(!run->AnalyseIsRunning.load());
        QCOMPARE(readyCount(*run), AnalysisRun::kThreads);
        QVERIFY(run->finished());
        QVERIFY(!run->failed());
        // Rows that worked were closed; the idle rows were never touched.
        QVERIFY(!run->progress().PB[kRowIndividualRecords].load());
        QVERIFY(run->progress().PB[kRowFAM].load());
        QCOMPARE(run->progress().PPIndex.load(), 1);
    }

    void badInputEndsWithItsMessages_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("readyFlags");
        const QString missingHeader = QStringLiteral("E297|#|Fehler|#|E64");
        const QString missingTrailer = QStringLiteral("E299|#|Fehler|#|E302");
        // Without a header the run ends before its check threads: no ready flag is set, but the
        // errors are still counted and the closing message is added.
        QTest::newRow("empty") << QStringList{}
                               << QStringList{missingTrailer, missingHeader,
                                              "|#||#|Analyse mit 2 Hinweisen abgeschlossen."}
                               << 0;
        QTest::newRow("no header")
            << QStringList{"0 @I1@ INDI", "1 NAME Ann /Doe/", "0 TRLR"}
            << QStringList{missingHeader, "|#||#|Analyse mit 1 Hinweis abgeschlossen."} << 0;
        QTest::newRow("binary") << QStringList{QString::fromLatin1("\x01\x02\xff\x7f"),
                                               QStringLiteral("\u0000\u0000")}
                                << QStringList{missingTrailer, missingHeader,
                                               "|#||#|Analyse mit 2 Hinweisen abgeschlossen."}
                                << 0;
        QTest::newRow("header only, no trailer")
            << QStringList{"0 HEAD", "1 SOUR P", "1 SUBM @U1@"}
            << QStringList{missingTrailer, "E290|#|Fehler|#|(Zeile 3) E282",
                           "|#||#|Analyse mit 2 Hinweisen abgeschlossen."}
            << AnalysisRun::kThreads;
    }
    void badInputEndsWithItsMessages() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        QFETCH(int, readyFlags);
        auto run = runToEnd(lines);
        QCOMPARE(messagesOf(*run), expected);
        QCOMPARE(readyCount(*run), readyFlags);
        QVERIFY(run->finished());
        const QList<Message> entries = run->Meldung().entriesFrom(0);
        const bool headerMissing = expected.contains(QStringLiteral("E297|#|Fehler|#|E64"));
        // The missing header is reported directly before the closing message. The size test keeps
        // the index from going below 0.
        QCOMPARE(entries.size() > 1 &&
                     entries.at(entries.size() - 2).kind == MessageKind::HeaderMissing,
                 headerMissing);
    }

    // Stopping the rows is milder than stopping the run: the threads still end normally, so all
    // flags are set and the closing message appears. The first family stops every row, so the
    // other two are not checked and the count of calls stays 1.
    void stoppingEveryRowEndsTheRun() {
        auto calls = std::make_shared<std::atomic<int>>(0);
        RunChecks checks;
        checks.records[int(RecordType::FAM)] = [calls](AnalysisRun& run) {
            return [calls, &run](qint64, qint64, const QString&) {
                ++*calls;
                for (int row = 0; row < RunProgress::kThreadRows; ++row)
                    run.progress().stopRow(row);
            };
        };
        // Families linked both ways: a stop anywhere leaves the cross-references silent.
        QStringList lines = wellFormedFile();
        for (int f = 1; f <= 3; ++f) {
            // Index 8 lies within the person's record, and size() - 1 lies just before the
            // trailer. For f = 1 the person gets FAMC @F1@, and the new family @F1@ gets the
            // person as its child.
            lines.insert(8, QStringLiteral("1 FAMC @F%1@").arg(f));
            lines.insert(lines.size() - 1, QStringLiteral("0 @F%1@ FAM").arg(f));
            lines.insert(lines.size() - 1, QStringLiteral("1 CHIL @I1@"));
        }
        auto run = runToEnd(lines, checks);
        QCOMPARE(calls->load(), 1);
        QCOMPARE(readyCount(*run), AnalysisRun::kThreads);
        QCOMPARE(messagesOf(*run).last(), kClosing0);
        QVERIFY(!run->progress().PB[kRowFamRecords].load());
    }

    void stopBeforeThreadsEndsTheRunSilently() {
        RunChecks checks;
        // The header check comes before the check threads are started, so a stop here means that
        // no record check is called and no flag is set.
        checks.header = [](AnalysisRun& run) { run.stop(); };
        auto calls = std::make_shared<std::atomic<int>>(0);
        checks.records[int(RecordType::INDI)] = counting(calls);
        auto run = runToEnd(wellFormedFile(), checks);
        QVERIFY(messagesOf(*run).isEmpty());
        QCOMPARE(readyCount(*run), 0);
        QCOMPARE(calls->load(), 0);
        QVERIFY(run->finished());
        QVERIFY(!run->failed());
        QCOMPARE(run->AnalyseReady.load(), -1);
        // Stays at 0 here, against 1 after the normal run above.
        QCOMPARE(run->progress().PPIndex.load(), 0);
    }

    void stopDuringRecordChecksAddsNothingMore() {
        RunChecks checks;
        checks.records[int(RecordType::INDI)] = [](AnalysisRun& run) {
            return [&run](qint64, qint64 index, const QString& context) {
                run.Meldung().MeldungHinzu(context, Severity::Error, index + 1, "before");
                run.stop();
                // The run is already stopped, so the message list has to drop this entry, while
                // the one added before the stop remains.
                run.Meldung().MeldungHinzu(context, Severity::Error, index + 1, "after");
            };
        };
        QStringList lines = wellFormedFile();
        // A second person shows that the thread does not go on to the next record after the stop;
        // otherwise its check would be called again.
        lines.insert(lines.size() - 1, QStringLiteral("0 @I2@ INDI"));
        auto run = runToEnd(lines, checks);
        const QStringList messages = messagesOf(*run);
        QCOMPARE(messages.filter("before").size(), 1);
        QVERIFY(messages.filter("after").isEmpty());
        QVERIFY(messages.filter("abgeschlossen").isEmpty());
        QVERIFY(!run->readyFlag(kRowIndividualRecords).load());
        QVERIFY(run->finished());
    }

    void failingCheckThreadFailsTheRun_data() {
        QTest::addColumn<int>("failure");
        QTest::addColumn<bool>("shortage");
        QTest::newRow("memory runs out") << 0 << true;
        QTest::newRow("standard exception") << 1 << false;
        QTest::newRow("other exception") << 2 << false;
    }
    // A shortage of memory stops the other threads, so that they give their memory back; any
    // other failure lets them finish their rows.
    void failingCheckThreadFailsTheRun() {
        QFETCH(int, failure);
        QFETCH(bool, shortage);
        RunChecks checks;
        // The individual thread fails after a finding; the family thread goes on until the run
        // is stopped (or, after a failure that does not stop it, a while).
        checks.records[int(RecordType::INDI)] = [failure](AnalysisRun& run) {
            return [failure, &run](qint64, qint64 index, const QString& context) {
                run.Meldung().MeldungHinzu(context, Severity::Error, index + 1, "before");
                if (failure == 0)
                    throw std::bad_alloc();
                if (failure == 1)
                    throw std::runtime_error("boom");
                // An int is no std::exception, so only a handler for any type can catch it.
                throw 7;
            };
        };
        checks.records[int(RecordType::FAM)] = [](AnalysisRun& run) {
            return [&run](qint64, qint64 index, const QString& context) {
                // The wait gives a stop time to arrive. After a shortage the loop ends by the stop
                // and the message below is dropped; after the other failures it ends after 300 ms
                // and the message is kept. That is why "family" is expected 0 times or once.
                QDeadlineTimer patience(300);
                while (!run.stopped() && !patience.hasExpired())
                    QThread::msleep(5);
                run.Meldung().MeldungHinzu(context, Severity::Error, index + 1, "family");
            };
        };
        QStringList lines = wellFormedFile();
        // The failure ends the work on person records: with a second person here, "before" must
        // still appear just once.
        lines.insert(lines.size() - 1, QStringLiteral("0 @I2@ INDI"));
        lines.insert(lines.size() - 1, QStringLiteral("0 @F1@ FAM"));
        auto run = runToEnd(lines, checks);
        QVERIFY(flowLogHas(QStringLiteral("IndividualRecords/Run")));
        QVERIFY(run->finished());
        QVERIFY(run->failed());
        QVERIFY(!run->AnalyseIsRunning.load());
        QCOMPARE(run->AnalyseReady.load(), -1);
        QCOMPARE(run->stopped(), shortage);
        // Without a stop every thread sets its flag, even the one that failed. After a shortage
        // the count is not compared.
        if (!shortage)
            QCOMPARE(readyCount(*run), AnalysisRun::kThreads);
        QVERIFY(!run->progress().PB[kRowIndividualRecords].load());
        const QStringList messages = messagesOf(*run);
        QCOMPARE(messages.filter("before").size(), 1);
        QCOMPARE(messages.filter("family").size(), shortage ? 0 : 1);
        for (const Message& entry : run->Meldung().entriesFrom(0))
            QVERIFY(entry.kind != MessageKind::Closing);
    }

#ifdef Q_OS_LINUX
    // The address space bounded close to its use while the checks run: the run ends as a
    // shortage before the last of it is taken, and stops its other threads.
    void boundedAddressSpaceRunningShortEndsTheRun() {
        rlimit before{};
        QCOMPARE(getrlimit(RLIMIT_AS, &before), 0);
        // The counter covers the whole process, so only its increase is compared.
        const qint64 shortagesBefore = resourceShortageCount();
        std::atomic<bool> bounded = false;
        RunChecks checks;
        checks.records[int(RecordType::INDI)] = [&](AnalysisRun& run) {
            return [&](qint64, qint64, const QString&) {
                const qint64 inUse = kvr::test::addressSpaceInUse();
                QVERIFY(inUse > 0);
                // Starting from the old values keeps the hard limit as it was, so that the soft
                // limit can be raised again afterwards.
                rlimit near = before;
                // Leaves 32 MiB above the present use: 32 << 20 is 33554432 bytes. The cast comes
                // first so that the sum is made in the limit's own type.
                near.rlim_cur = rlim_t(inUse) + (rlim_t(32) << 20);
                // Remembers whether the limit took effect; without it the test would prove
                // nothing.
                bounded = setrlimit(RLIMIT_AS, &near) == 0;
                // Holds the thread until the run notices the shortage and stops itself, for 5
                // seconds at most.
                QDeadlineTimer patience(5000);
                while (!run.stopped() && !patience.hasExpired())
                    QThread::msleep(5);
                setrlimit(RLIMIT_AS, &before);
            };
        };
        auto run = runToEnd(wellFormedFile(), checks);
        // Restores the limit once more, in case the check returned early at its QVERIFY, so that
        // later tests do not run under it.
        setrlimit(RLIMIT_AS, &before);
        QVERIFY(bounded.load());
        QVERIFY(run->finished());
        QVERIFY(run->failed());
        QVERIFY(run->stopped());
        QCOMPARE(run->AnalyseReady.load(), -1);
        QCOMPARE(resourceShortageCount(), shortagesBefore + 1);
    }
#endif

    // A structure check that caught and reported its own failure has lost the rest of its
    // record: the run ends as failed, without the closing count.
    void caughtCheckFailureFailsTheRun() {
        RunChecks checks;
        checks.records[int(RecordType::INDI)] = [](AnalysisRun& run) {
            // The checker reports into the run's own messages and follows its stop token. The
            // check below holds it by shared pointer, so it lives as long as the check does.
            auto checker = std::make_shared<ThrowingNoteCheck>(
                run.GEDCOMzeilen, CheckSettings{run.GEDCOM551, run.GEDCOM_L_Release}, run.sink(),
                run.stopToken());
            return [&run, checker](qint64 level, qint64 index, const QString& context) {
                checker->CheckIndividualRecord(level, index, context);
                // The checker caught the exception itself, so nothing reaches the thread. This
                // call passes the failure on to the run; without it the run would end as a normal
                // one.
                RunChecks::markFailedCheck(run, *checker);
            };
        };
        QStringList lines = wellFormedFile();
        // The note lies just before the trailer and so belongs to the last record. It makes the
        // check reach the overridden CheckNoteStructure, which throws.
        lines.insert(lines.size() - 1, QStringLiteral("1 NOTE a note"));
        auto run = runToEnd(lines, checks);
        QVERIFY(flowLogHas(QStringLiteral("GEDCOMStrukturen/")));
        QVERIFY(run->failed());
        QCOMPARE(run->AnalyseReady.load(), -1);
        // The caught failure was a shortage of memory: the other threads were stopped.
        QVERIFY(run->stopped());
        for (const Message& entry : run->Meldung().entriesFrom(0))
            QVERIFY(entry.kind != MessageKind::Closing);
    }

    void throwingDriverFailsTheRun() {
        RunChecks checks;
        // The exception leaves the header check, which runs in the driver and not in a check
        // thread. The run fails before any thread starts, yet keeps the message found so far.
        checks.header = [](AnalysisRun& run) {
            run.Meldung().MeldungHinzu("H", Severity::Error, 1, "found");
            throw std::runtime_error("driver");
        };
        auto run = runToEnd(wellFormedFile(), checks);
        QVERIFY(flowLogHas(QStringLiteral("AnalyseThread/Run")));
        QVERIFY(run->failed());
        QVERIFY(run->finished());
        QVERIFY(!run->AnalyseIsRunning.load());
        QCOMPARE(messagesOf(*run), QStringList{"H|#|Fehler|#|(Zeile 1) found"});
        QCOMPARE(readyCount(*run), 0);
    }

    void runsBackToBackKeepTheirOwnMessages() {
        RunChecks checks;
        checks.records[int(RecordType::INDI)] = [](AnalysisRun& run) {
            return [&run](qint64, qint64 index, const QString& context) {
                run.Meldung().MeldungHinzu(context, Severity::Error, index + 1,
                                           run.GEDCOMzeilen.at(index).toString());
            };
        };
        QStringList second = wellFormedFile();
        // Index 6 is the person's record line. The two files differ only there, and the check
        // quotes that line, so a message found in the wrong run shows by its identifier.
        second[6] = QStringLiteral("0 @I2@ INDI");
        auto first = runToEnd(wellFormedFile(), checks);
        auto next = runToEnd(second, checks);
        for (const auto& [run, own, other] :
             {std::tuple{first, "@I1@", "@I2@"}, std::tuple{next, "@I2@", "@I1@"}}) {
            const QStringList messages = messagesOf(*run);
            QCOMPARE(messages.filter("abgeschlossen").size(), 1);
            QVERIFY(messages.last().endsWith("abgeschlossen."));
            QCOMPARE(messages.filter(own).size(), 1);
            QVERIFY(messages.filter(other).isEmpty());
        }
    }

    void destroyingARunningRunStopsAndJoinsIt() {
        // A record check that blocks until the run is stopped: the run only ends by its stop.
        RunChecks checks;
        // Tells the test that the check is under way. Waiting for it makes certain that the run is
        // still unfinished when the test looks.
        auto entered = std::make_shared<std::atomic<bool>>(false);
        checks.records[int(RecordType::INDI)] = [entered](AnalysisRun& run) {
            return [entered, &run](qint64, qint64, const QString&) {
                entered->store(true);
                entered->notify_all();
                std::stop_token token = run.stopToken();
                std::atomic<bool> released = false;
                // If the stop was requested before this line, the callback runs at once, so the
                // wake-up cannot be lost. It is declared after released and so is destroyed first,
                // waiting for a callback still running elsewhere; the flag is not gone while the
                // callback uses it.
                std::stop_callback wake(token, [&] {
                    released.store(true);
                    released.notify_all();
                });
                released.wait(false);
            };
        };
        RunInput input;
        input.lines = wellFormedFile();
        input.LanguageStrings = runTexts();
        auto run = AnalysisRun::create(input, checks);
        run->start(makeCheckThreads);
        entered->wait(false);
        QVERIFY(!run->finished());
        run->stop();
        joinGuarded(*run);
        QVERIFY(run->finished());
        // A thread ended by a stop does not set its flag.
        QVERIFY(!run->readyFlag(kRowIndividualRecords).load());
    }

    // The run's line table is made once: the results window's version check, which makes a
    // checker before the start, and the run's checks read the same one; where the document's
    // outline is given, that one, and no outline is made.
    void lineTableIsMadeOnce_data() {
        QTest::addColumn<bool>("outlineGiven");
        QTest::newRow("the document's outline given") << true;
        QTest::newRow("no outline given") << false;
    }
    void lineTableIsMadeOnce() {
        QFETCH(bool, outlineGiven);
        RunInput input;
        input.lines = wellFormedFile();
        input.LanguageStrings = runTexts();
        if (outlineGiven)
            input.outline = outlineOf(input.lines);
        const std::shared_ptr<const LineOutline> given = input.outline;
        std::atomic<int> built = 0;
        // Set after the given outline was made, so that only outlines built from here on are
        // counted: 0 when one was given, otherwise 1.
        setOutlineBuildProbe([&built](const LineStore&) { ++built; });
        // A failing QVERIFY leaves the function early. The guard then removes the probe, which
        // refers to the local counter.
        const auto noProbe = qScopeGuard([] { setOutlineBuildProbe({}); });
        auto run = AnalysisRun::create(input, RunChecks::standard());
        // Asking for a checker before the start forces the line table to be made, so that the run
        // has to take over an existing one.
        QVERIFY(RunChecks::checkerFor(*run));
        const std::shared_ptr<const LineOutline> table = run->builtLineTable();
        QVERIFY(table);
        if (outlineGiven)
            QCOMPARE(table, given);
        run->start(makeCheckThreads);
        joinGuarded(*run);
        setOutlineBuildProbe({});
        // Compares pointers: it has to be the same table, not an equal one.
        QCOMPARE(run->lineTable(), table);
        QCOMPARE(table->size(), input.lines.size());
        QCOMPARE(built.load(), outlineGiven ? 0 : 1);
    }

    // The run's copy drops the byte-order mark of line 0 from entries of its own, which it
    // gets through an allocation it checks: short of memory, no run is made and the shortage
    // is thrown; the lines it was to copy stay as they were either way.
    void copyShortOfMemoryMakesNoRun() {
        const QString head = QChar(QChar::ByteOrderMark) + u"0 HEAD"_qs;
        RunInput input;
        input.lines = QStringList{head, u"0 TRLR"_qs};
        input.LanguageStrings = runTexts();
        // The probe throws where the allocation is checked, which stands in for a real shortage of
        // memory.
        setLineStoreAllocationProbe([] { throw std::bad_alloc(); });
        auto restore = qScopeGuard([] { setLineStoreAllocationProbe(nullptr); });
        try {
            AnalysisRun::create(input, RunChecks::standard());
            QFAIL("a run was made without its copy");
        } catch (...) {
            QVERIFY(isResourceShortage(std::current_exception()));
        }
        QCOMPARE(input.lines.first(), head);
        // The probe is removed by hand because the second create has to succeed, so the guard is
        // no longer needed.
        restore.dismiss();
        setLineStoreAllocationProbe(nullptr);
        const auto run = AnalysisRun::create(input, RunChecks::standard());
        // The byte-order mark is gone from the run's copy, while the caller's line still has it.
        QCOMPARE(run->GEDCOMzeilen.first(), u"0 HEAD");
        QCOMPARE(input.lines.first(), head);
    }
};

KVR_TEST(AnalysisRunTest)
#include "AnalysisRunTest.moc"
