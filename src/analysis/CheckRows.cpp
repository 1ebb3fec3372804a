#include "analysis/CheckRows.h"

#include "analysis/lines/LineCheckThreads.h"
#include "analysis/run/HeaderPresenceThreads.h"
#include "analysis/run/RecordThread.h"
#include "analysis/xref/AnalyseGegenseitigeVerweise.h"

#include <array>

namespace kvr {

namespace {

template <typename Thread> std::unique_ptr<CheckThread> make() {
    return std::make_unique<Thread>();
}
template <RecordType type> std::unique_ptr<CheckThread> records() {
    return std::make_unique<RecordThread>(type);
}
std::unique_ptr<CheckThread> idle(ThreadRow row, const char* label) {
    return std::make_unique<IdleThread>(row, QString::fromLatin1(label));
}

constexpr int kMore = kCatalogueMore;
constexpr StatusPlace kPage = StatusPlace::Page;
constexpr StatusPlace kBeyond = StatusPlace::Beyond;
constexpr std::array<int, 0> kNone{};
constexpr std::array kAtSigns{358, 524, 525, 356, 523};
constexpr std::array kEncodings{510};
constexpr std::array kCrossReferences{337, 338, 339, 289, 580, 527, 567, 528, 547,
                                      529, 568, 566, 566, 566, 195, 575, 576, 244};
constexpr std::array kUserTags{584, 288};
constexpr std::array kNoData{574, 511, 517};
constexpr std::array kProgramName{322};
constexpr std::array kSubmitter{325};
constexpr std::array kFamilies{183, 179, 185, 186, 187, 188, 337, 338, 339, 377, 513,
                               378, 379, 380, 381, 160, 234, 383, 192, 193, 194, kMore};
constexpr std::array kIndividuals{211, 179, 578, 577, 541, 211, 208, 191, 210, 212, kMore};
constexpr std::array kLocations{512, 171, 533, 174, 172, 149, 488, 489, 490, 491, 285, 286, 337,
                                338, 339, 548, 270, 271, 155, 549, 153, 287, 151, 152, 150, kMore};
constexpr std::array kMultimedia{274, 212, 247, 275, kMore};
constexpr std::array kNotes{358, 192, 245, 211, kMore};
constexpr std::array kRepositories{240, 239, 252, 240, 536, 283, kMore};
constexpr std::array kSources{256, 261, 516, 258, 259, 260, 262, kMore};
constexpr std::array kSubmitters{268, 239, 536, 284, kMore};
constexpr std::array kSubmissions{267, kMore};

// clang-format off
constexpr auto kRows = std::to_array<CheckRow>({
    {kRowIndividualTags, "Analyse _TAG", kPage, kUserTags, make<AnalyseIndividualTags>},
    {kRowSOUR, "Analyse SOUR", kBeyond, kProgramName, make<AnalyseSOUR>},
    {kRowSUBM, "Analyse SUBM", kBeyond, kSubmitter, make<AnalyseSUBM>},
    {kRowLOC, "Analyse LOC", kBeyond, kNone, [] { return idle(kRowLOC, "AnalyseLOC/Run"); }},
    {kRowSUBN, "Analyse SUBN", kBeyond, kNone, [] { return idle(kRowSUBN, "AnalyseSUBN/Run"); }},
    {kRowREPO, "Analyse REPO", kBeyond, kNone, [] { return idle(kRowREPO, "AnalyseREPO/Run"); }},
    {kRowOBJE, "Analyse OBJE", kBeyond, kNone, [] { return idle(kRowOBJE, "AnalyseOBJE/Run"); }},
    {kRowNOTE, "Analyse NOTE", kBeyond, kNone, [] { return idle(kRowNOTE, "AnalyseNOTE/Run"); }},
    {kRowFAM, "Analyse FAM", kBeyond, kNone, [] { return idle(kRowFAM, "AnalyseFAM/Run"); }},
    {kRowAT_Zeichen, "Analyse @", kPage, kAtSigns, make<Analyse_AT_Zeichen>},
    {kRowNoData, "Analyse NoData", kPage, kNoData, make<AnalyseNoData>},
    {kRowEncoding, "Analyse Encodings", kPage, kEncodings, make<Analyse_Encoding>},
    {kRowGegenseitigeVerweise, "Analyse <->", kPage, kCrossReferences, make<AnalyseGegenseitigeVerweise>},
    {kRowFamRecords, "Analyse FAM_RECORD", kPage, kFamilies, records<RecordType::FAM>},
    {kRowIndividualRecords, "Analyse INDI_RECORD", kPage, kIndividuals, records<RecordType::INDI>},
    {kRowMultimediaRecords, "Analyse OBJE_RECORD", kPage, kMultimedia, records<RecordType::OBJE>},
    {kRowNoteRecords, "Analyse NOTE_RECORD", kPage, kNotes, records<RecordType::NOTE>},
    {kRowRepositoryRecords, "Analyse REPO_RECORD", kPage, kRepositories, records<RecordType::REPO>},
    {kRowSourceRecords, "Analyse SOUR_RECORD", kPage, kSources, records<RecordType::SOUR>},
    {kRowSubmitterRecords, "Analyse SUBM_RECORD", kPage, kSubmitters, records<RecordType::SUBM>},
    {kRowSubmissionRecords, "Analyse SUBN_RECORD", kPage, kSubmissions, records<RecordType::SUBN>},
    {kRowLocRecords, "Analyse LOC_RECORD", kPage, kLocations, records<RecordType::LOC>},
});
// clang-format on

constexpr bool eachRowOnce() {
    std::array<bool, kThreadRowCount> seen{};
    for (const CheckRow& row : kRows) {
        if (row.row < 0 || row.row >= kThreadRowCount || seen[row.row])
            return false;
        seen[row.row] = true;
    }
    return true;
}
static_assert(kRows.size() == kThreadRowCount, "one entry for each thread row");
static_assert(eachRowOnce(), "every thread row has one entry");

} // namespace

std::span<const CheckRow> checkRows() {
    return kRows;
}

const CheckRow* checkRowOf(qint64 row) {
    for (const CheckRow& entry : kRows)
        if (entry.row == row)
            return &entry;
    return nullptr;
}

} // namespace kvr
