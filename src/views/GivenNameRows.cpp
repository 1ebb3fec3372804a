/*
 * Splits a surname's index entry into sorted rows for the given-name column and answers small
 * questions about those rows: the person, the colours, the click and the scroll position. A row
 * keeps the separator between its two fields, which personOfRow relies on to find the number
 * again.
 */
#include "views/GivenNameRows.h"

#include "core/TextHelpers.h"
#include "views/SurnameIndex.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kvr {

namespace {

constexpr QStringView kSeparator = u"|#|";

} // namespace

QStringList givenNameRows(QStringView entry) {
    const QList<QStringView> fields = entry.split(kSeparator);
    QStringList rows;
    rows.reserve(fields.size() / 2);
    // "Anna|#|12|#|Bert|#|7" gives "Anna|#|12" and "Bert|#|7". Each row copies its text, so the
    // rows may outlive entry.
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        QString row;
        row.reserve(fields.at(i).size() + kSeparator.size() + fields.at(i + 1).size());
        row.append(fields.at(i)).append(kSeparator).append(fields.at(i + 1));
        rows.append(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const QString& a, const QString& b) { return compareSurnames(a, b) < 0; });
    return rows;
}

qint64 personOfRow(QStringView row) {
    return ValInt(NthFieldView(row, kSeparator, 2));
}

RowSex rowSexOf(QStringView sex) {
    if (EqualsNoCase(sex, u"M"))
        return RowSex::Male;
    if (EqualsNoCase(sex, u"F"))
        return RowSex::Female;
    return RowSex::Other;
}

bool barTextIsBlack(int red, int green, int blue) {
    // A colour sum of 375 gives exactly 250 and still white text; 376 gives black.
    return double(red + green + blue) * 2 / 3 > 250;
}

bool isClick(int pressX, int pressY, int releaseX, int releaseY) {
    return std::abs(releaseX - pressX) < 5 && std::abs(releaseY - pressY) < 5;
}

qint64 rowAt(qint64 y, qint64 rowHeight, qint64 scrollValue) {
    // The row height must not be 0. With rows of 20, y 45 and scroll value 3 the index is 5.
    return y / rowHeight + std::max<qint64>(0, scrollValue);
}

int listPageStep(double height, double rowHeight) {
    return int(std::trunc(height / rowHeight));
}

QString givenNameBuildLabel(int step, qint64 x, qint64 y, qint64 scrollValue, qint64 counter) {
    const QString eol = EndOfLine();
    return QStringLiteral("PersonenlisteBig/VornamenAufbauen; Fehlerstelle: ") + Str(step) + eol +
           QStringLiteral("X=") + Str(x) + eol + QStringLiteral("Y=") + Str(y) + eol +
           QStringLiteral("Scrollbar.Value=") + Str(scrollValue) + eol + QStringLiteral("i=") +
           Str(counter);
}

} // namespace kvr
