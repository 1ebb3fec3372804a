/*
 * Creates the check threads of a run: checks of their own class, idle threads, and a record thread
 * for each of nine record types. Nothing runs here; work starts when execute is called on an
 * object. Each object carries its own row, so the position in the list sets the order only and
 * need not equal the row.
 */
#include "analysis/run/CheckThreads.h"

#include "analysis/lines/LineCheckThreads.h"
#include "analysis/run/HeaderPresenceThreads.h"
#include "analysis/run/RecordThread.h"
#include "analysis/run/ThreadRows.h"
#include "analysis/xref/AnalyseGegenseitigeVerweise.h"

namespace kvr {

namespace {
// A row without work still needs a thread, because the exit path of execute is what marks a row
// ready.
std::unique_ptr<CheckThread> idle(int row, const char* label) {
    return std::make_unique<IdleThread>(row, QString::fromLatin1(label));
}
// Takes no row or label, since RecordThread derives both from the type.
std::unique_ptr<CheckThread> records(RecordType type) {
    return std::make_unique<RecordThread>(type);
}
} // namespace

std::vector<std::unique_ptr<CheckThread>> makeCheckThreads() {
    std::vector<std::unique_ptr<CheckThread>> threads;
    // Matches the 22 threads added below, so the vector grows without reallocating. A different
    // number would cost time only, not correctness.
    threads.reserve(22);
    threads.push_back(std::make_unique<AnalyseIndividualTags>());
    threads.push_back(std::make_unique<AnalyseSOUR>());
    threads.push_back(std::make_unique<AnalyseSUBM>());
    threads.push_back(idle(kRowLOC, "AnalyseLOC/Run"));
    threads.push_back(idle(kRowSUBN, "AnalyseSUBN/Run"));
    threads.push_back(idle(kRowREPO, "AnalyseREPO/Run"));
    threads.push_back(idle(kRowOBJE, "AnalyseOBJE/Run"));
    threads.push_back(idle(kRowNOTE, "AnalyseNOTE/Run"));
    threads.push_back(idle(kRowFAM, "AnalyseFAM/Run"));
    threads.push_back(std::make_unique<Analyse_AT_Zeichen>());
    threads.push_back(std::make_unique<AnalyseNoData>());
    threads.push_back(std::make_unique<Analyse_Encoding>());
    threads.push_back(std::make_unique<AnalyseGegenseitigeVerweise>());
    threads.push_back(records(RecordType::FAM));
    threads.push_back(records(RecordType::INDI));
    threads.push_back(records(RecordType::OBJE));
    threads.push_back(records(RecordType::NOTE));
    threads.push_back(records(RecordType::REPO));
    threads.push_back(records(RecordType::SOUR));
    threads.push_back(records(RecordType::SUBM));
    threads.push_back(records(RecordType::SUBN));
    threads.push_back(records(RecordType::LOC));
    return threads;
}

} // namespace kvr
