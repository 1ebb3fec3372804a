#pragma once

#include "core/StopFlags.h"

#include <QByteArrayView>
#include <QStringView>

namespace kvr {

/// The one rule of line ends, for every reader of a file's text: CR and LF are the units of line
/// ends, and a run of them ends one line per CR in it, or, in a run without a CR, one per LF; so
/// CR+LF, LF+CR, CR and LF each end one line.
template <typename Unit> constexpr bool isLineEndUnit(Unit unit) {
    return unit == Unit('\r') || unit == Unit('\n');
}
/// The lines that a run of line-end units ends: crs of its units are CRs.
constexpr qsizetype linesEndedByRun(qsizetype crs, qsizetype units) {
    return crs > 0 ? crs : units;
}

// The scan of line ends that every reader of lines shares: where a line ends, then the run of
// line-end units after it. Each reads up to a limit, so that a reader can look at its stop, or
// wait for more units, between two parts; isEnd tells the units that end lines.

/// The line-end units of the rule above.
struct LineEndUnits {
    template <typename Unit> constexpr bool operator()(Unit unit) const {
        return isLineEndUnit(unit);
    }
};

/// The first line-end unit of units from `from` on, before limit; limit where there is none.
template <typename Unit, typename IsEnd = LineEndUnits>
constexpr qsizetype lineEndFrom(const Unit* units, qsizetype from, qsizetype limit,
                                IsEnd isEnd = {}) {
    while (from < limit && !isEnd(units[from]))
        ++from;
    return from;
}

/// A run of line-end units, read in parts as they come.
struct LineEndRun {
    /// The units of the run read so far, and the CRs among them.
    qsizetype length = 0;
    qsizetype crs = 0;

    /// The lines that the run read so far ends.
    constexpr qsizetype lines() const { return linesEndedByRun(crs, length); }
    /// Reads the run on from units[from], which goes on from the part read before, up to limit;
    /// returns where the reading stopped: at the first unit after the run, or at limit.
    template <typename Unit, typename IsEnd = LineEndUnits>
    constexpr qsizetype readOn(const Unit* units, qsizetype from, qsizetype limit,
                               IsEnd isEnd = {}) {
        qsizetype at = from;
        qsizetype found = 0;
        for (; at < limit && isEnd(units[at]); ++at)
            found += units[at] == Unit('\r');
        crs += found;
        length += at - from;
        return at;
    }
};

/// The lines of a text as opening finds them, one at a time, their ends by the rule above: n line
/// ends give n + 1 lines, an empty text gives no line. A copy goes on from where the original
/// is. With stop flags given, the walk looks at them once per
/// kStopLookUnits units it passes and throws PassStopped once they are raised.
template <typename View> class TextLines {
public:
    explicit TextLines(View text, StopFlags stop = {})
        : text_(text), stop_(stop), done_(text.isEmpty()) {}

    /// All the text, read or not.
    View text() const { return text_; }
    /// The stop flags the walk looks at.
    const StopFlags& stop() const { return stop_; }
    /// The first line of the text, which is empty when there is none.
    View firstLine() const;
    /// Sets line to the next line; false when there is none left.
    bool next(View& line);

private:
    /// Counts n units passed, looking at the stop once per kStopLookUnits.
    void passed(qsizetype n);
    /// Runs scan(from, limit), which returns where it stopped, on parts of kStopLookUnits from
    /// `from` on, until it stops before a part's limit or at the text's end; returns where.
    template <typename Scan> qsizetype scanInParts(qsizetype from, Scan scan);

    View text_;
    StopFlags stop_;
    qsizetype pos_ = 0;
    /// Empty lines still to give before the line at pos_.
    qsizetype emptyLines_ = 0;
    qsizetype sinceLook_ = 0;
    bool done_;
};

/// The units between two looks at a walk's stop: a few milliseconds of work.
constexpr qsizetype kStopLookUnits = qsizetype(1) << 20;

using ByteLines = TextLines<QByteArrayView>;
using StringLines = TextLines<QStringView>;

extern template class TextLines<QByteArrayView>;
extern template class TextLines<QStringView>;

} // namespace kvr
