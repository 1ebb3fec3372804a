#pragma once

#include <QString>
#include <QStringView>

namespace kvr {

/// The most units of a line that a list, a text view or a cell editor shows; the rest of a
/// longer line stays in the document, so drawing a line costs no more than drawing this many.
inline constexpr qsizetype kShownLineLength = 2000;

/// line as a list draws it: cut to kShownLineLength units (never inside a surrogate pair),
/// with an ellipsis after a line that was cut.
QString shownLine(QStringView line);

/// The part of a line that a cell editor shows: all of a line of up to kShownLineLength
/// units, else kShownLineLength of them (never cutting a surrogate pair) that hold position
/// around, with a quarter of them before it where the line allows.
struct LineWindow {
    qsizetype start = 0;
    qsizetype length = 0;
};
LineWindow editedWindow(QStringView line, qsizetype around);

} // namespace kvr
