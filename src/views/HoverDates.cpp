/*
 * Works out the row under the pointer, the place of the date box and its text from the arguments
 * alone.
 */
#include "views/HoverDates.h"

namespace kvr {

qint64 hoverRow(qint64 y, qint64 rowHeight) {
    // The row height must not be 0. At height 18, y = 18 gives row 0 and y = 19 row 1.
    return (y - 1) / rowHeight;
}

HoverPlace hoverPlace(qint64 row, qint64 rowHeight, qint64 boxWidth, qint64 boxHeight,
                      qint64 surnameLeft, qint64 surnameWidth, qint64 namesHeight) {
    const qint64 below = rowHeight * row + rowHeight;
    // Strictly wider: a box of 150 with rows of 18 needs a column of at least 169.
    if (boxWidth + rowHeight < surnameWidth)
        return {surnameLeft + surnameWidth - boxWidth, below + 65};
    if (namesHeight - boxHeight < rowHeight * row + 20)
        return {50, below};
    return {50, below + 85};
}

QString hoverDates(QStringView birth, QStringView christening, QStringView death,
                   QStringView burial) {
    QString text = (birth.isEmpty() ? christening : birth).toString();
    text.append(QStringLiteral(" - ")).append(death.isEmpty() ? burial : death);
    return text;
}

} // namespace kvr
