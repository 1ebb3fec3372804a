#include "analysis/run/RecordTitle.h"

#include "analysis/run/AnalysisRun.h"
#include "core/QuotedText.h"
#include "core/TextHelpers.h"

#include <algorithm>
#include <array>

namespace kvr {

namespace {
/// Title entries by record type, in the order of RecordType.
constexpr std::array<int, kRecordTypeCount> kTitleEntries{374, 373, 372, 366, 371,
                                                          370, 367, 369, 368};
static_assert(std::find(kTitleEntries.begin(), kTitleEntries.end(), 0) == kTitleEntries.end(),
              "every record type needs a title entry");
constexpr int kHeaderTitle = 473;
constexpr int kOtherTitle = 496;
} // namespace

int recordTitleEntry(RecordType type) {
    return kTitleEntries[int(type)];
}

QString recordTitle(const AnalysisRun& run, QStringView reference, QStringView type) {
    if (EqualsNoCase(reference, u"HEAD") || EqualsNoCase(type, u"HEAD"))
        return run.text(kHeaderTitle);
    int entry = kOtherTitle;
    for (int k = 0; k < kRecordTypeCount; ++k) {
        if (EqualsNoCase(type, recordTypeName(RecordType(k)))) {
            entry = kTitleEntries[k];
            break;
        }
    }
    QString text = run.text(entry);
    text += quoteFileText(reference);
    return text;
}

bool startsWithLevelZero(QStringView line) {
    const QStringView rest = LTrimView(line);
    return !rest.isEmpty() && rest.front() == u'0';
}

} // namespace kvr
