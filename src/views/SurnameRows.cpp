/*
 * Turns person counts into the texts measured for a surname list's layout, and a scroll position
 * into the rows to draw.
 */
#include "views/SurnameRows.h"

#include "core/TextHelpers.h"
#include "views/SurnameIndexController.h"

#include <algorithm>
#include <cmath>

namespace kvr {

QString countText(qsizetype persons) {
    return Str(persons) + QStringLiteral("× ");
}

QString countPlacement(qsizetype persons) {
    return u'(' + Str(persons) + u')';
}

QString countColumnSample(const QList<qsizetype>& counts) {
    const qsizetype largest =
        counts.isEmpty() ? 0 : *std::max_element(counts.begin(), counts.end());
    return u'(' + widthSample(largest) + u')';
}

RowRange rowsInView(qint64 first, double canvasHeight, double rowHeight, qsizetype surnames) {
    RowRange range;
    range.from = std::max<qint64>(0, first);
    // Clamped before the cast; without surnames the upper bound is -1, which gives an empty range.
    // A canvas of 110, rows of 20 and first 3 give trunc(9.5) = 9.
    const double last = std::trunc(canvasHeight / rowHeight + double(first) + 1);
    range.to = qsizetype(std::clamp(last, -1.0, double(surnames - 1)));
    return range;
}

qint64 surnameScrollRange(qsizetype surnames, double canvasHeight, double rowHeight) {
    return std::max<qint64>(0, surnameScrollMaximum(surnames, canvasHeight, rowHeight));
}

} // namespace kvr
