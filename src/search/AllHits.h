#pragma once

#include "search/RegexSubject.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringView>

namespace kvr {

class LineStore;
struct ScanProgress;

/// The undecided lines after which show-all gives up: the pattern asks too much of the engine
/// for a longer search to help.
inline constexpr qint64 kUndecidedLinesToGiveUp = 1000;

/// What a scan for every matching line found.
struct PatternHits {
    /// The indexes of the matching lines, in file order; a line counts once however often it
    /// matches.
    QList<qint64> lines;
    /// The lines the engine gave up on: they are not among lines, matching or not.
    UndecidedLines undecided;
    /// The first line not scanned when the scan was stopped on request or gave up; -1 when it
    /// went through every line.
    qint64 stoppedAt = -1;
    /// The scan gave up: it found as many undecided lines as it was to bear.
    bool gaveUp = false;

    bool partial() const { return stoppedAt >= 0; }
};

/// The lines that hold term, ignoring case. An empty term finds nothing. progress, when given,
/// follows the scan and may stop it.
PatternHits linesHolding(const LineStore& lines, QStringView term,
                         ScanProgress* progress = nullptr);

/// The lines in which pattern (valid) finds a match, each line searched by itself. The scan
/// gives up at the giveUpAfter-th undecided line; progress, when given, follows it and may
/// stop it.
PatternHits linesMatching(const LineStore& lines, const QRegularExpression& pattern,
                          ScanProgress* progress = nullptr,
                          qint64 giveUpAfter = kUndecidedLinesToGiveUp);

} // namespace kvr
