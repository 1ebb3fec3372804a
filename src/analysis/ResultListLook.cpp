/*
 * Decides the colours, comment texts, line targets and row order of the two result lists. These
 * are functions of their arguments without shared state: the caller passes the rows and the
 * language-dependent words on each call. Sorting first builds one key per row and then orders
 * indexes, so the rows themselves never move. The comment key uses the same ShownComment that
 * yields the displayed text, which keeps order and display in step.
 */
#include "analysis/ResultListLook.h"

#include "core/TextHelpers.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace kvr {

namespace {

constexpr Rgba rgb(unsigned value) {
    return {int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF)};
}

/// Even and odd shade of one kind of cell.
struct Shades {
    Rgba even;
    Rgba odd;
};

constexpr Shades kGreen{rgb(0x00C000), rgb(0x00B000)};
constexpr Shades kOrange{rgb(0xFFB030), rgb(0xFFA020)};
constexpr Shades kRed{rgb(0xFF8080), rgb(0xFF6060)};
constexpr Shades kPale{rgb(0xD2FFF3), rgb(0xD2EDF5)};

// The reference points into the constants above, so it stays valid after the call.
const Shades& shadesOf(QStringView result, int column, const ResultListTexts& texts) {
    if (column != ColumnResult)
        return kPale;
    if (EqualsNoCase(result, texts.ok) || result.isEmpty() || EqualsNoCase(result, texts.corrected))
        return kGreen;
    if (EqualsNoCase(result, texts.note))
        return kOrange;
    return kRed;
}

QString linePrefix(QStringView lineWord) {
    return QStringLiteral("(%1 ").arg(lineWord);
}

/// The comment column's key: the result ("." in front of "OK") and the shown comment.
QString commentKey(const ResultRow& row, const ResultListTexts& texts) {
    const QString& result = row[ColumnResult];
    // "." comes before digits and letters in code order, which puts the OK rows ahead of results
    // starting with those when ascending.
    const QString dot = EqualsNoCase(result, texts.ok) ? QStringLiteral(".") : QString();
    return (dot + result + ShownComment(row[ColumnComment], texts.lineWord)).toCaseFolded();
}

// Descending order swaps the operands instead of reversing the outcome, so equal keys keep their
// row order: keys 1, 2, 2 give 1, 2, 0.
template <typename Key>
std::vector<int> stableOrder(const std::vector<Key>& keys, bool descending) {
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    if (descending)
        std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
            return keys[std::size_t(b)] < keys[std::size_t(a)];
        });
    else
        std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
            return keys[std::size_t(a)] < keys[std::size_t(b)];
        });
    return order;
}

} // namespace

Rgba ResultCellBackground(QStringView result, int column, int displayRow,
                          const ResultListTexts& texts) {
    const Shades& shades = shadesOf(result, column, texts);
    return displayRow % 2 == 0 ? shades.even : shades.odd;
}

QString CommentWithoutLinePart(const QString& comment, QStringView lineWord) {
    if (!StartsWithNoCase(comment, linePrefix(lineWord)))
        return comment;
    const qsizetype end = comment.indexOf(QStringLiteral(") "));
    return end < 0 ? QString() : comment.mid(end + 2);
}

QString ShownComment(const QString& comment, QStringView lineWord) {
    return Trim(CommentWithoutLinePart(comment, lineWord));
}

// The division drops the fraction: a sum of 376 gives 250 and stays white, 377 gives 251 and turns
// black.
bool BlackTextOnHighlight(Rgba highlight) {
    return 2 * (highlight.red + highlight.green + highlight.blue) / 3 > 250;
}

// The extra 20 also settles the width: text of 200 in a column of 150 asks for 220, and at that
// width the same text asks for nothing more.
std::optional<int> WidenedCommentWidth(int textWidth, int columnWidth) {
    if (textWidth > columnWidth)
        return textWidth + 20;
    return std::nullopt;
}

qint64 RowLineNumber(const ResultRow& row, ResultList list, QStringView lineWord) {
    if (list == ResultList::Notes)
        return ValInt(row[ColumnLine]);
    const QStringView comment = row[ColumnComment];
    const QString marker = QStringLiteral("(%1").arg(lineWord);
    // The marker may stand anywhere in the comment and needs no blank after the word, unlike the
    // prefix that CommentWithoutLinePart removes.
    const qsizetype start = comment.indexOf(marker, 0, Qt::CaseInsensitive);
    if (start < 0)
        return 0;
    const QStringView after = comment.mid(start + marker.size());
    // Without a ")" indexOf gives -1, and left(-1) keeps the whole rest for ValInt to read.
    return ValInt(after.left(after.indexOf(u')')));
}

QString RowLineIndex(const ResultRow& row, ResultList list, QStringView lineWord) {
    const qint64 number = RowLineNumber(row, list, lineWord);
    // The smallest qint64 is passed on unchanged, since subtracting 1 from it would overflow.
    return Str(number == std::numeric_limits<qint64>::min() ? number : number - 1);
}

std::vector<int> SortedRowOrder(const std::vector<ResultRow>& rows, int column, bool descending,
                                ResultList list, const ResultListTexts& texts) {
    if (column == ColumnLine) {
        std::vector<double> keys;
        keys.reserve(rows.size());
        for (const ResultRow& row : rows)
            keys.push_back(Val(row[ColumnLine]));
        return stableOrder(keys, descending);
    }
    // Folding case once per row here spares the sort from doing it in each comparison.
    std::vector<QString> keys;
    keys.reserve(rows.size());
    for (const ResultRow& row : rows)
        keys.push_back(column == ColumnComment && list == ResultList::Results
                           ? commentKey(row, texts)
                           : row.at(std::size_t(column)).toCaseFolded());
    return stableOrder(keys, descending);
}

} // namespace kvr
