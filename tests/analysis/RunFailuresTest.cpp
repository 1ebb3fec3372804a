#include "KvrTest.h"
#include "RunFixture.h"

#include "analysis/HeadlessAnalysis.h"
#include "analysis/results/GEDCOMDateConverter.h"
#include "analysis/results/ResultListMenus.h"
#include "analysis/results/ResultRepairs.h"
#include "core/ErrorReport.h"
#include "core/Notice.h"
#include "core/ParallelTasks.h"
#include "core/TextEntries.h"
#include "gedcom/Document.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageTable.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <system_error>

using namespace kvr;
using namespace kvr::test;

namespace {

/// Allocations of this thread left before the one that fails; -1 while none is to fail. Qt's
/// containers allocate with malloc and are not counted; the standard ones and new are.
thread_local qint64 allocationsBeforeFailure = -1;

} // namespace

void* operator new(std::size_t size) {
    if (allocationsBeforeFailure >= 0 && allocationsBeforeFailure-- == 0)
        throw std::bad_alloc();
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

enum class Operation { Analysis, RepairAll, BlankRemoval };

enum class Failure {
    /// A record check runs out of memory.
    MemoryInACheck,
    /// The first task given to the workers runs out of memory.
    MemoryInAWorkerTask,
    /// No thread can start, the run's own driver neither: the caller drives the run itself.
    NoThreadStarts,
    /// No thread can start, for the headless run: it drives the run itself.
    NoThreadStartsForTheHeadlessRun,
    /// Only the driver starts: its checks run on it.
    OnlyTheDriverStarts,
    /// The n-th allocation of the operation fails, for every n until one passes.
    EachAllocation,
};

std::system_error threadRefused() {
    return std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

/// A file whose two dates the date repair takes and whose two lines end in blanks.
const QStringList kRepairable{u"0 HEAD"_qs,          u"0 @I1@ INDI"_qs,  u"1 BIRT"_qs,
                              u"2 DATE 3.3.1950"_qs, u"1 NAME Ann  "_qs, u"1 DEAT"_qs,
                              u"2 DATE 4.4.1990"_qs, u"1 NOTE x "_qs,    u"0 TRLR"_qs};

ResultRow rowFor(qint64 n, qsizetype messageEntry, Repair repair) {
    SharedTextBlocks blocks;
    return resultsRow({u"INDI"_qs, Severity::Error, n, languageTable().LanguageString(messageEntry),
                       MessageKind::Finding, repair},
                      languageTable().LanguageStrings(), blocks);
}

} // namespace

Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Failure)

/// Each operation that can fail part-way, under each failure that reaches it: the lines are as
/// before, the user gets the notice of what ran short, and no result counts as complete; a check
/// whose thread cannot start runs on the driver instead, a driver whose thread cannot start on
/// the caller of its start, and those runs are complete.
class RunFailuresTest : public QObject {
    Q_OBJECT

    QStringList notices;
    GEDCOMDateConverter converter;

    bool toldShortOfMemory() const {
        return notices.contains(i18n::germanText(int(entry::kJobOutOfMemory)));
    }

    /// The notice of an edit short of memory, which changed no line.
    bool toldNoLineChanged() const {
        return notices.contains(i18n::germanText(int(entry::kNoLineChangedOutOfMemory)));
    }

private slots:
    void initTestCase() {
        VariablenUndMethoden::LanguageStringsBelegen();
        VariablenUndMethoden::setNoticeHandler([this](const QString& text) { notices << text; });
    }

    void cleanup() {
        setThreadStartProbe({});
        setWorkerTaskProbe({});
        allocationsBeforeFailure = -1;
        // A notice still queued by the case before comes before the next case starts.
        QCoreApplication::sendPostedEvents();
        notices.clear();
    }

    void failureKeepsTheStateAndTellsTheUser_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<Failure>("failure");
        QTest::newRow("analysis, memory in a check")
            << Operation::Analysis << Failure::MemoryInACheck;
        QTest::newRow("analysis, memory in a worker task")
            << Operation::Analysis << Failure::MemoryInAWorkerTask;
        QTest::newRow("analysis, no thread starts")
            << Operation::Analysis << Failure::NoThreadStarts;
        QTest::newRow("analysis, no thread starts for the headless run")
            << Operation::Analysis << Failure::NoThreadStartsForTheHeadlessRun;
        QTest::newRow("analysis, only the driver starts")
            << Operation::Analysis << Failure::OnlyTheDriverStarts;
        QTest::newRow("repair-all, each allocation")
            << Operation::RepairAll << Failure::EachAllocation;
        QTest::newRow("blank removal, each allocation")
            << Operation::BlankRemoval << Failure::EachAllocation;
    }
    void failureKeepsTheStateAndTellsTheUser() {
        QFETCH(Operation, operation);
        QFETCH(Failure, failure);
        if (operation == Operation::Analysis)
            analysisUnder(failure);
        else
            editsUnderEachAllocationFailure(operation);
    }

private:
    void analysisUnder(Failure failure) {
        QStringList lines = wellFormedFile();
        lines.insert(8, u"1 BIRT"_qs);
        lines.insert(9, u"2 DATE 3.3.1950"_qs);
        const QStringList complete = messagesOf(*runToEnd(lines, RunChecks::standard()));
        QVERIFY(complete.last().endsWith(u"abgeschlossen."));

        RunChecks checks = RunChecks::standard();
        std::atomic<int> starts = 0;
        std::atomic<bool> failed = false;
        switch (failure) {
        case Failure::MemoryInACheck:
            checks.records[int(RecordType::INDI)] = [](AnalysisRun&) {
                return [](qint64, qint64, const QString&) { throw std::bad_alloc(); };
            };
            break;
        case Failure::MemoryInAWorkerTask:
            setWorkerTaskProbe([&failed](qsizetype) {
                if (!failed.exchange(true))
                    throw std::bad_alloc();
            });
            break;
        case Failure::NoThreadStarts:
        case Failure::NoThreadStartsForTheHeadlessRun:
            setThreadStartProbe([&starts] {
                ++starts;
                throw threadRefused();
            });
            break;
        case Failure::OnlyTheDriverStarts:
            setThreadStartProbe([&starts] {
                if (starts++ > 0)
                    throw threadRefused();
            });
            break;
        case Failure::EachAllocation:
            QFAIL("not a failure of the analysis");
        }
        std::shared_ptr<AnalysisRun> run;
        if (failure == Failure::NoThreadStartsForTheHeadlessRun) {
            RunInput input;
            input.lines = lines;
            input.decodedAsUtf8 = true;
            input.LanguageStrings = runTexts();
            run = runAnalysisToEnd(std::move(input), checks);
        } else {
            run = runToEnd(lines, checks);
        }
        QVERIFY(run->finished());
        if (failure != Failure::MemoryInACheck && failure != Failure::MemoryInAWorkerTask) {
            QVERIFY(starts.load() > 1);
            QVERIFY(!run->failed());
            QCOMPARE(messagesOf(*run), complete);
            QVERIFY(notices.isEmpty());
            return;
        }
        QVERIFY(run->failed());
        QCOMPARE(run->AnalyseReady.load(), -1);
        for (const Message& message : run->Meldung().entriesFrom(0))
            QVERIFY(message.kind != MessageKind::Closing);
        KVR_TRY_VERIFY(toldShortOfMemory());
        QCOMPARE(notices.size(), 1);
    }

    /// The operation on a fresh file, as its window runs it.
    std::optional<bool> runEdits(Operation operation, Document& document) {
        std::optional<bool> completed;
        guarded(u"test"_qs, [&] {
            // The rows stand in the list before the command: they are made once, unfailed.
            if (operation == Operation::RepairAll) {
                static const std::vector<ResultRow> rows{rowFor(4, 512, Repair::DateExact),
                                                         rowFor(7, 512, Repair::DateExact)};
                completed =
                    RepairAllRows(document, rows, RowRepair::Date, [&](const ResultRow& row) {
                        return RepareDate(document, document.lines(), row, converter, {true, 0});
                    }).has_value();
            } else {
                static const std::vector<ResultRow> rows{rowFor(5, 567, Repair::TrailingBlanks),
                                                         rowFor(8, 567, Repair::TrailingBlanks)};
                const BlankRemoval removal =
                    RemoveTrailingBlanksOfRows(document, rows, languageTable().LanguageStrings());
                completed = removal.lastLine >= 0;
            }
        });
        return completed;
    }

    void editsUnderEachAllocationFailure(Operation operation) {
        Document unfailed;
        unfailed.setLines(kRepairable);
        QVERIFY(runEdits(operation, unfailed) == std::optional<bool>(true));
        QVERIFY(unfailed.lines().toStringList() != kRepairable);

        int failures = 0;
        for (qint64 n = 0;; ++n) {
            QVERIFY2(n < 10000, "the operation never passed");
            notices.clear();
            Document document;
            document.setLines(kRepairable);
            allocationsBeforeFailure = n;
            const std::optional<bool> completed = runEdits(operation, document);
            const bool failed = allocationsBeforeFailure < 0;
            allocationsBeforeFailure = -1;
            if (!failed) {
                QVERIFY(completed == std::optional<bool>(true));
                QCOMPARE(document.lines().toStringList(), unfailed.lines().toStringList());
                break;
            }
            ++failures;
            QVERIFY2(completed != std::optional<bool>(true), qPrintable(QString::number(n)));
            QCOMPARE(document.lines().toStringList(), kRepairable);
            QVERIFY(!document.ContentsChanged());
            QVERIFY2(toldNoLineChanged(), qPrintable(QString::number(n)));
        }
        QVERIFY(failures > 0);
    }
};

KVR_TEST(RunFailuresTest)
#include "RunFailuresTest.moc"
