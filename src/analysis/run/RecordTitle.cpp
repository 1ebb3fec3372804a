#include "analysis/run/RecordTitle.h"

#include "analysis/run/AnalysisRun.h"
#include "core/QuotedText.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <algorithm>
#include <array>

namespace kvr {

namespace {
/// Title entries by record type, in the order of RecordType.
constexpr std::array<int, kRecordTypeCount> kTitleEntries{
    entry::kErrorInFamRecord,  entry::kErrorInIndiRecord, entry::kErrorInObjeRecord,
    entry::kErrorInNoteRecord, entry::kErrorInRepoRecord, entry::kErrorInSourRecord,
    entry::kErrorInSubmRecord, entry::kErrorInSubnRecord, entry::kErrorInLocRecord};
static_assert(std::find(kTitleEntries.begin(), kTitleEntries.end(), 0) == kTitleEntries.end(),
              "every record type needs a title entry");
} // namespace

int recordTitleEntry(RecordType type) {
    return kTitleEntries[int(type)];
}

QString recordTitle(const AnalysisRun& run, QStringView reference, QStringView type) {
    if (EqualsNoCase(reference, u"HEAD") || EqualsNoCase(type, u"HEAD"))
        return run.text(entry::kErrorInHeadRecord);
    int title = entry::kErrorInRecord;
    for (int k = 0; k < kRecordTypeCount; ++k) {
        if (EqualsNoCase(type, recordTypeName(RecordType(k)))) {
            title = kTitleEntries[k];
            break;
        }
    }
    QString text = run.text(title);
    text += quoteFileText(reference);
    return text;
}

bool startsWithLevelZero(QStringView line) {
    const QStringView rest = LTrimView(line);
    return !rest.isEmpty() && rest.front() == u'0';
}

} // namespace kvr
