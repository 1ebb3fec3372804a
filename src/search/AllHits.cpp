/*
 * Collects the indexes of the lines that match a term or a regular expression. Both entry points
 * hand a per-line test to scanLines, which runs the loop, reports progress and ends early on
 * request or after too many undecided lines. The term test decides each line, so only a pattern
 * scan can give up.
 */
#include "search/AllHits.h"

#include "core/ResourceShortage.h"
#include "core/TextHelpers.h"
#include "gedcom/LineStore.h"
#include "search/ScanProgress.h"

#include <optional>

namespace kvr {

namespace {

/// Every line for which matches (giving nothing for a line it could not decide) says yes, until
/// progress stops the scan or the giveUpAfter-th undecided line.
template <typename Fn>
PatternHits scanLines(const LineStore& lines, ScanProgress* progress, qint64 giveUpAfter,
                      Fn&& matches) {
    PatternHits hits;
    ResultGrowth growth;
    const qint64 count = lines.size();
    if (progress)
        progress->undecidedToGiveUp.store(giveUpAfter, std::memory_order_relaxed);
    for (qint64 i = 0; i < count; ++i) {
        // Asked before line i is tested, so stoppedAt is i itself and the hits gathered so far
        // stay in the result.
        if (progress && progress->stopsAt(i)) {
            hits.stoppedAt = i;
            break;
        }
        const std::optional<bool> match = matches(lines.at(i));
        if (!match) {
            hits.undecided.add(i);
            if (progress)
                progress->undecided.store(hits.undecided.count, std::memory_order_relaxed);
            if (hits.undecided.count >= giveUpAfter) {
                hits.gaveUp = true;
                hits.stoppedAt = i + 1;
                break;
            }
        } else if (*match) {
            growth.add(sizeof(qint64));
            hits.lines.append(i);
        }
    }
    return hits;
}

} // namespace

PatternHits linesHolding(const LineStore& lines, QStringView term, ScanProgress* progress) {
    if (term.isEmpty())
        return {};
    return scanLines(
        lines, progress, kUndecidedLinesToGiveUp,
        [term](QStringView line) -> std::optional<bool> { return InStr(line, term) > 0; });
}

PatternHits linesMatching(const LineStore& lines, const QRegularExpression& pattern,
                          ScanProgress* progress, qint64 giveUpAfter) {
    return scanLines(lines, progress, giveUpAfter,
                     [&pattern](QStringView line) -> std::optional<bool> {
                         const RegexSubject subject(line);
                         const QRegularExpressionMatch match = subject.firstMatch(pattern);
                         // An invalid match also has no match, so without this test an undecided
                         // line would pass for one that doesn't match.
                         if (!match.isValid())
                             return std::nullopt;
                         return match.hasMatch();
                     });
}

} // namespace kvr
