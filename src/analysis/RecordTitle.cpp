/*
 * Builds the heading for a record from a numbered text entry and the record's reference.
 * recordTitle picks the entry by type, case ignored, and falls back to a general entry for types
 * outside the table.
 */
#include "analysis/RecordTitle.h"

#include "analysis/AnalysisRun.h"
#include "core/TextHelpers.h"

#include <array>

namespace kvr {

namespace {
struct TitleEntry {
    QStringView type;
    int entry;
};
constexpr std::array<TitleEntry, 9> kTitles{{{u"FAM", 374},
                                             {u"INDI", 373},
                                             {u"OBJE", 372},
                                             {u"NOTE", 366},
                                             {u"SOUR", 370},
                                             {u"SUBM", 367},
                                             {u"REPO", 371},
                                             {u"SUBN", 369},
                                             {u"_LOC", 368}}};
constexpr int kHeaderTitle = 473;
constexpr int kOtherTitle = 496;
} // namespace

QString recordTitle(const AnalysisRun& run, QStringView reference, QStringView type) {
    // HEAD counts in either argument, and its title leaves the reference out.
    if (EqualsNoCase(reference, u"HEAD") || EqualsNoCase(type, u"HEAD"))
        return run.text(kHeaderTitle);
    int entry = kOtherTitle;
    for (const TitleEntry& title : kTitles) {
        if (EqualsNoCase(type, title.type)) {
            entry = title.entry;
            break;
        }
    }
    // The reference is joined on directly, so a gap between the two has to come from the entry
    // itself.
    QString text = run.text(entry);
    text += reference;
    return text;
}

// Looks at one character after the left trim; a line with nothing left gives false.
bool startsWithLevelZero(QStringView line) {
    const QStringView rest = LTrimView(line);
    return !rest.isEmpty() && rest.front() == u'0';
}

} // namespace kvr
