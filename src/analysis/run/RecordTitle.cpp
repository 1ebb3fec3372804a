/*
 * Makes the title for findings on a record: a text entry chosen by type, followed by the quoted
 * reference. One recordTitle takes a known type; the other takes the type as text, finds the match
 * and calls the first. The header's title has no reference.
 */
#include "analysis/run/RecordTitle.h"

#include "analysis/run/AnalysisRun.h"
#include "core/QuotedText.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <algorithm>
#include <array>

namespace kvr {

namespace {
/// Title entries by record type.
constexpr auto kTitleEntries = byRecordType<int>({
    {RecordType::FAM, entry::kErrorInFamRecord},
    {RecordType::INDI, entry::kErrorInIndiRecord},
    {RecordType::OBJE, entry::kErrorInObjeRecord},
    {RecordType::NOTE, entry::kErrorInNoteRecord},
    {RecordType::REPO, entry::kErrorInRepoRecord},
    {RecordType::SOUR, entry::kErrorInSourRecord},
    {RecordType::SUBM, entry::kErrorInSubmRecord},
    {RecordType::SUBN, entry::kErrorInSubnRecord},
    {RecordType::LOC, entry::kErrorInLocRecord},
});
} // namespace

// The index is not checked, so type must be a real record type, and a new type needs its own line
// in kTitleEntries.
int recordTitleEntry(RecordType type) {
    return kTitleEntries[int(type)];
}

namespace {
// The reference passes through quoteFileText before it is appended, and no separator is added
// between the two.
QString titleText(const AnalysisRun& run, int title, QStringView reference) {
    QString text = run.text(title);
    text += quoteFileText(reference);
    return text;
}
} // namespace

QString recordTitle(const AnalysisRun& run, RecordType type, QStringView reference) {
    return titleText(run, recordTitleEntry(type), reference);
}

QString recordTitle(const AnalysisRun& run, QStringView reference, QStringView type) {
    // Both fields are tested because a header line has no cross-reference: in "0 HEAD" the tag
    // stands where other records have their reference.
    if (EqualsNoCase(reference, u"HEAD") || EqualsNoCase(type, u"HEAD"))
        return run.text(entry::kErrorInHeadRecord);
    for (int k = 0; k < kRecordTypeCount; ++k) {
        if (EqualsNoCase(type, recordTypeName(RecordType(k))))
            return recordTitle(run, RecordType(k), reference);
    }
    // Reached when type matches no record type, an empty one included; the general title still
    // names the reference.
    return titleText(run, entry::kErrorInRecord, reference);
}

} // namespace kvr
