/*
 * Cuts long lines to a bounded number of units for display. Both functions return a short line
 * whole and pass their cuts through cutBefore, which keeps surrogate pairs together.
 */
#include "core/ShownLine.h"

#include <algorithm>

namespace kvr {

namespace {

/// Moves a cut at position back by one when it would split a surrogate pair.
qsizetype cutBefore(QStringView line, qsizetype position) {
    if (position > 0 && position < line.size() && line.at(position).isLowSurrogate() &&
        line.at(position - 1).isHighSurrogate())
        return position - 1;
    return position;
}

} // namespace

QString shownLine(QStringView line) {
    if (line.size() <= kShownLineLength)
        return line.toString();
    QString shown = line.left(cutBefore(line, kShownLineLength)).toString();
    shown.append(QChar(0x2026));
    return shown;
}

LineWindow editedWindow(QStringView line, qsizetype around) {
    if (line.size() <= kShownLineLength)
        return {0, line.size()};
    // With 5000 units, around 3000 gives start 2500; around 4900 gives 4400, clamped to 3000 so
    // the window stays full.
    const qsizetype wanted =
        std::clamp<qsizetype>(around - kShownLineLength / 4, 0, line.size() - kShownLineLength);
    const qsizetype start = cutBefore(line, wanted);
    // Counted from the moved start, so the length never exceeds kShownLineLength.
    const qsizetype end = cutBefore(line, start + kShownLineLength);
    return {start, end - start};
}

} // namespace kvr
