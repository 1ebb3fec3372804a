#pragma once

#include "core/StopFlags.h"

#include <QByteArrayView>
#include <QStringView>

namespace kvr {

/// The lines of a text as opening finds them, one at a time, as they are after their line ends
/// are normalised to CR and split at CR (see NormalizeLineEnds and SplitAtCR): in a run of line
/// ends each CR ends one line, and in a run without a CR each LF does, so that CR+LF, LF+CR, CR
/// and LF each end a line; n line ends give n + 1 lines, an empty text gives no line. A copy goes
/// on from where the original is. With stop flags given, the walk looks at them once per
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
