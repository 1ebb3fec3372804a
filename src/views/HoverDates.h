#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace kvr {

/// The row of the given-name view under the pointer at y: (y - 1) / rowHeight truncated toward
/// zero, so the first pixel row of a row still counts to the row above and y = 0 to row 0.
qint64 hoverRow(qint64 y, qint64 rowHeight);

/// Where the hover date box goes for view row row, in window coordinates.
struct HoverPlace {
    qint64 left = 0;
    qint64 top = 0;
};
/// Beside a surname column wide enough for the box and a row, the box's right edge lies on the
/// column's; over a narrow one it stands at left 50, above the row near the canvas's bottom.
HoverPlace hoverPlace(qint64 row, qint64 rowHeight, qint64 boxWidth, qint64 boxHeight,
                      qint64 surnameLeft, qint64 surnameWidth, qint64 namesHeight);

/// The hover box's text: the birth date (the christening date without one), " - " and the
/// death date (the burial date without one), as they stand in the file.
QString hoverDates(QStringView birth, QStringView christening, QStringView death,
                   QStringView burial);

} // namespace kvr
