/*
 * Works out the colours, shown comment, column width and row order of the result lists from the
 * values passed in, keeping no state between calls. A cell's colour is picked in two steps, first
 * a pair of shades by column and result, then one of the pair by display row. Sorting builds one
 * key per row and orders indexes by those keys, so the rows stay where they are. The comment's
 * line part is cut by the helper that the clipboard text uses too, so both drop the same prefix.
 */
#include "analysis/results/ResultListLook.h"

#include "analysis/results/ResultListMenus.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <algorithm>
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

const Shades& shadesOf(QStringView result, int column, const TextTable& texts) {
    if (column != ColumnResult)
        return kPale;
    if (EqualsNoCase(result, textAt(texts, entry::kOk)) || result.isEmpty() ||
        EqualsNoCase(result, textAt(texts, entry::kCorrected)))
        return kGreen;
    if (EqualsNoCase(result, textAt(texts, entry::kSeverityNote)))
        return kOrange;
    // Any result text not matched above ends here, so a newly added severity shows red until it
    // gets its own branch.
    return kRed;
}

/// The comment column's key: the result ("." in front of "OK") and the shown comment.
QString commentKey(const ResultRow& row, const QString& ok, const TextTable& texts) {
    const QString& result = row[ColumnResult];
    // A point sorts before letters, so in ascending order the OK rows come ahead of results that
    // begin with a letter.
    const QString dot = EqualsNoCase(result, ok) ? QStringLiteral(".") : QString();
    return (dot + result + ShownComment(row[ColumnComment], texts)).toCaseFolded();
}

// Descending order swaps the operands instead of reversing the finished list, so equal keys keep
// their row order both ways: keys 2, 1, 2 give 1, 0, 2 ascending and 0, 2, 1 descending.
template <typename Key>
std::vector<int> stableOrder(const std::vector<Key>& keys, bool descending) {
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    const auto key = [&keys](int index) -> const Key& { return keys[std::size_t(index)]; };
    if (descending)
        std::stable_sort(order.begin(), order.end(),
                         [&key](int a, int b) { return key(b) < key(a); });
    else
        std::stable_sort(order.begin(), order.end(),
                         [&key](int a, int b) { return key(a) < key(b); });
    return order;
}

} // namespace

Rgba ResultCellBackground(QStringView result, int column, int displayRow, const TextTable& texts) {
    const Shades& shades = shadesOf(result, column, texts);
    return displayRow % 2 == 0 ? shades.even : shades.odd;
}

QString ShownComment(QStringView comment, const TextTable& texts) {
    return Trim(CommentWithoutLinePart(comment, texts));
}

bool BlackTextOnHighlight(Rgba highlight) {
    // The product is formed before the whole-number division: 126, 125, 125 gives 752 / 3 = 250
    // and white text, 126, 126, 125 gives 754 / 3 = 251 and black.
    return 2 * (highlight.red + highlight.green + highlight.blue) / 3 > 250;
}

std::optional<int> WidenedCommentWidth(int textWidth, int columnWidth) {
    // The extra 20 lets the widening settle: text of 120 in a column of 100 asks for 140, and
    // painting it again asks for nothing.
    if (textWidth > columnWidth)
        return textWidth + 20;
    return std::nullopt;
}

QStringList LongestResultTexts(const TextTable& texts) {
    QStringList longest;
    for (const qsizetype result :
         {entry::kSeverityError, entry::kSeverityNote, entry::kCorrected, entry::kOk})
        longest << textAt(texts, result);
    return longest;
}

std::vector<int> SortedRowOrder(const std::vector<ResultRow>& rows, int column, bool descending,
                                ResultList list, const TextTable& texts) {
    if (column == ColumnLine) {
        std::vector<double> keys;
        keys.reserve(rows.size());
        for (const ResultRow& row : rows)
            keys.push_back(Val(row[ColumnLine]));
        return stableOrder(keys, descending);
    }
    const QString ok = textAt(texts, entry::kOk);
    std::vector<QString> keys;
    keys.reserve(rows.size());
    for (const ResultRow& row : rows)
        keys.push_back(column == ColumnComment && list == ResultList::Results
                           ? commentKey(row, ok, texts)
                           : row.at(std::size_t(column)).toCaseFolded());
    return stableOrder(keys, descending);
}

} // namespace kvr
