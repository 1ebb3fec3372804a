/*
 * Holds the one table that ties each check row to its caption, its place in the status window, the
 * messages it can produce and the function that makes its thread. The catalogue arrays come first
 * because the table's spans point into them; the small factory templates supply the function
 * pointers. The table is built at compile time, and two static assertions reject it when a row is
 * absent, doubled or out of range. checkRows() hands it out in start order, while checkRowOf()
 * searches it by row number.
 */
#include "analysis/CheckRows.h"

#include "analysis/lines/LineCheckThreads.h"
#include "analysis/run/HeaderPresenceThreads.h"
#include "analysis/run/RecordThread.h"
#include "analysis/xref/AnalyseGegenseitigeVerweise.h"
#include "core/TextEntries.h"

#include <array>

namespace kvr {

namespace {

// Each instance is a plain function without state, which is what the makeThread pointer needs; the
// concrete thread is returned as its base class.
template <typename Thread> std::unique_ptr<CheckThread> make() {
    return std::make_unique<Thread>();
}
// The record type is a template argument and not a parameter, since makeThread is called without
// arguments. One class thus serves all nine record rows, each through its own instance.
template <RecordType type> std::unique_ptr<CheckThread> records() {
    return std::make_unique<RecordThread>(type);
}
// Takes arguments, so it cannot be a makeThread pointer itself; the table wraps each call in a
// lambda without captures, which converts to one. The row is written twice there, as the entry's
// first field and in the lambda, and the two must match: the assertions below look only at the
// field.
std::unique_ptr<CheckThread> idle(ThreadRow row, const char* label) {
    return std::make_unique<IdleThread>(row, QString::fromLatin1(label));
}

// Has the same type as the entry numbers, so it can stand among them in an array; checkCatalogue()
// turns it into "..." instead of looking up a text.
constexpr qsizetype kMore = kCatalogueMore;
constexpr StatusPlace kPage = StatusPlace::Page;
constexpr StatusPlace kBeyond = StatusPlace::Beyond;
// Gives an empty span, so checkCatalogue() returns an empty list for the six idle rows that use
// it.
constexpr std::array<qsizetype, 0> kNone{};
// Size and element type are deduced from the list, so the entries need to be qsizetype for the
// table's span to accept the array. These arrays must stay at namespace scope: the spans do not
// own them and are read for as long as the program runs.
constexpr std::array kAtSigns{entry::kLevelJump, entry::kIdentifierEscapeForm,
                              entry::kIdentifierReservedSign, entry::kAtNotDoubled,
                              entry::kIdentifierNotEnclosed};
constexpr std::array kEncodings{entry::kEncodingDiffersFromHeader};
// The order here is the order in which the texts are listed. kRecordTagMissing stands three times
// in a row and yields three equal lines; removing the repeats would shorten the list and shift
// what follows.
constexpr std::array kCrossReferences{entry::kReferenceNotEnclosed,
                                      entry::kReferenceWithoutOpeningAt,
                                      entry::kReferenceWithoutClosingAt,
                                      entry::kMissingReference,
                                      entry::kFamParentReferenceNotFound,
                                      entry::kLineBeginsWithBlanks,
                                      entry::kLineEndsWithBlanks,
                                      entry::kLevelNumberInvalid,
                                      entry::kPointerTooLong,
                                      entry::kRecordIdRepeated,
                                      entry::kValueBeginsWithBlanks,
                                      entry::kRecordTagMissing,
                                      entry::kRecordTagMissing,
                                      entry::kRecordTagMissing,
                                      entry::kTagNotAllowedIn551,
                                      entry::kSubmitterTextMandatory,
                                      entry::kRecordWithoutSubstructure,
                                      entry::kRecordNotUsed};
// A check outside the record threads has no closing kMore, so its list ends with its last message.
constexpr std::array kUserTags{entry::kUidOnlyLevelOne, entry::kCustomTag};
constexpr std::array kNoData{entry::kLineTooLong, entry::kTagWithoutValueOrStructure,
                             entry::kTagWithoutData};
constexpr std::array kProgramName{entry::kExportingProgramMissing};
constexpr std::array kSubmitter{entry::kSubmitterRecordMissing};
// The marker comes last, as in each record thread's list, so that "..." closes the texts.
constexpr std::array kFamilies{entry::kFamRestrictionRepeated,
                               entry::kRestrictionInvalid,
                               entry::kHusbandRepeated,
                               entry::kHusbandUnclosed,
                               entry::kWifeRepeated,
                               entry::kWifeUnclosed,
                               entry::kReferenceNotEnclosed,
                               entry::kReferenceWithoutOpeningAt,
                               entry::kReferenceWithoutClosingAt,
                               entry::kSealingNoTextAfterTag,
                               entry::kOrdinanceDateInvalid,
                               entry::kSealingDateRepeated,
                               entry::kSealingTempleRepeated,
                               entry::kSealingPlaceRepeated,
                               entry::kSealingStatusRepeated,
                               entry::kChangeDateInvalid,
                               entry::kOrdinanceStatusDateRepeated,
                               entry::kSealingStatusDateRequired,
                               entry::kFamReferenceTypeRepeated,
                               entry::kFamRinRepeated,
                               entry::kFamChangeRepeated,
                               kMore};
// kIndiTagRepeated is both the first and the sixth entry, so its text appears at both positions of
// the list.
constexpr std::array kIndividuals{entry::kIndiTagRepeated,
                                  entry::kRestrictionInvalid,
                                  entry::kNameTooManySlashes,
                                  entry::kNameTextEmpty,
                                  entry::kCallNameNotInName,
                                  entry::kIndiTagRepeated,
                                  entry::kSexInvalid,
                                  entry::kSubmissionUnclosed,
                                  entry::kReferenceUnclosed,
                                  entry::kIndiReferenceTypeRepeated,
                                  kMore};
// Some messages are shared with other checks, such as the three on how a reference is enclosed,
// which families and cross references list too. The same entry number then gives the same text in
// each list.
constexpr std::array kLocations{
    entry::kDateValueInvalid,          entry::kLocNameTagRepeated,
    entry::kGovTypeRepeated,           entry::kLocPostalDateRepeated,
    entry::kLocTypeDateRepeated,       entry::kLocationTagRepeated,
    entry::kCompassDirectionMissing,   entry::kLatitudeTooLarge,
    entry::kTooManyDecimals,           entry::kLongitudeTooLarge,
    entry::kLocationLatitudeMissing,   entry::kLocationLongitudeMissing,
    entry::kReferenceNotEnclosed,      entry::kReferenceWithoutOpeningAt,
    entry::kReferenceWithoutClosingAt, entry::kHierarchicalRelationshipInvalid,
    entry::kLocLinkDateRepeated,       entry::kLocLinkTypeRequired,
    entry::kDemographicTypeRepeated,   entry::kDemographicTypeInvalid,
    entry::kAidnTypeRepeated,          entry::kDemographicTypeRequired,
    entry::kAidnTypeRequired,          entry::kAidnDateRepeated,
    entry::kLocationNameMissing,       kMore};
constexpr std::array kMultimedia{entry::kFormatFormMissing, entry::kIndiReferenceTypeRepeated,
                                 entry::kNoteChangeRepeated, entry::kMultimediaFileMissing, kMore};
constexpr std::array kNotes{entry::kLevelJump, entry::kFamReferenceTypeRepeated,
                            entry::kAutomatedIdRepeated, entry::kIndiTagRepeated, kMore};
// kRepositoryTagRepeated stands at the first and the fourth position and is listed at both.
constexpr std::array kRepositories{entry::kRepositoryTagRepeated,
                                   entry::kAddressTagMoreThanThrice,
                                   entry::kAddressTagRepeated,
                                   entry::kRepositoryTagRepeated,
                                   entry::kContactWithoutAddress,
                                   entry::kRepositoryNameMissing,
                                   kMore};
constexpr std::array kSources{entry::kNoTextAfterSourceData,       entry::kSourceTagRepeated,
                              entry::kDatePeriodInvalid,           entry::kSourceEventDateRepeated,
                              entry::kSourceEventPlaceRepeated,    entry::kSourceAgencyRepeated,
                              entry::kSourceReferenceTypeRepeated, kMore};
constexpr std::array kSubmitters{entry::kSubmitterTagRepeated, entry::kAddressTagMoreThanThrice,
                                 entry::kContactWithoutAddress, entry::kSubmitterNameMissing,
                                 kMore};
constexpr std::array kSubmissions{entry::kSubmissionTagRepeated, kMore};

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
    // Starts with every flag false; a row sets its flag when its entry is met, so a second entry
    // for the same row is found by the flag already being set.
    std::array<bool, kThreadRowCount> seen{};
    for (const CheckRow& row : kRows) {
        // The range is tested before the flag is read, because a row outside 0 to kThreadRowCount
        // - 1 would index past the array.
        if (row.row < 0 || row.row >= kThreadRowCount || seen[row.row])
            return false;
        seen[row.row] = true;
    }
    return true;
}
// Needed beside the next assertion, which alone would accept a table that leaves a row out.
static_assert(kRows.size() == kThreadRowCount, "one entry for each thread row");
// With as many entries as rows and none doubled or out of range, no row can be left out: 22
// different numbers from 0 to 21 use up all of them. A new ThreadRow therefore needs its table
// entry before this compiles.
static_assert(eachRowOnce(), "every thread row has one entry");

} // namespace

// The span refers to static storage, so callers may keep it and pointers to its entries.
std::span<const CheckRow> checkRows() {
    return kRows;
}

const CheckRow* checkRowOf(qint64 row) {
    // Compares the stored row and does not index by it, because the table follows the start order
    // of the threads and a position in it says nothing about the row number.
    for (const CheckRow& entry : kRows)
        if (entry.row == row)
            return &entry;
    // Reached for negative numbers and those from kThreadRowCount on; callers must test for null,
    // as checkCatalogue() does.
    return nullptr;
}

} // namespace kvr
