#pragma once

#include "core/StopFlags.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace kvr {

/// A file's line ends as the conversion names them and writes its copy with.
enum class LineEnd { CrLf, LfCr, Cr, Lf, None };

/// What one pass over a text finds of its line ends.
struct LineEndSurvey {
    /// The file's line end: of CR+LF, LF+CR, CR and LF the one that ends the most lines, the
    /// earlier in that order where two end as many, where a run of line ends that is LF+CR
    /// pairs counts as LF+CR (not as the CR+LF between two of them); None when the text holds
    /// no line end.
    LineEnd end = LineEnd::None;
    /// Some line end is not end: the copy, its lines joined with end, unifies them.
    bool mixed = false;
};

/// The line ends of a text as the one rule of line ends finds and counts them (ByteLines.h),
/// looked at in parts of kStopLookUnits, the stop looked at before each (PassStopped).
LineEndSurvey surveyLineEnds(QByteArrayView text, const StopFlags& stop);
LineEndSurvey surveyLineEnds(QStringView text, const StopFlags& stop);

/// The characters of a line end; empty for None.
QString lineEndText(LineEnd end);
/// The name of a line end as the protocol gives it ("CR+LF", "LF"); empty for None.
QString lineEndName(LineEnd end);

} // namespace kvr
