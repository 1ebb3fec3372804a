/*
 * Turns a row number into a list of texts. A fixed table holds text entry numbers for each row,
 * and the numbers are looked up in the text table the caller passes, so the same row gives other
 * words with another table.
 */
#include "analysis/run/CheckCatalogue.h"

#include <array>
#include <vector>

namespace kvr {

namespace {

/// Stands for the literal "..." that closes the lists of the record threads.
constexpr int kMore = -1;

using Entries = std::vector<int>;

// The row number is the position in the array, so a row with nothing to list keeps an empty entry
// to hold the later ones in place. A number may repeat within a row, as 566 does in row 3, and
// then gives its text each time.
const std::array<Entries, 22>& catalogue() {
    static const std::array<Entries, 22> rows = {{
        {358, 524, 525, 356, 523},
        {510},
        {},
        {337, 338, 339, 289, 580, 527, 567, 528, 547, 529, 568, 566, 566, 566, 195, 575, 576, 244},
        {584, 288},
        {},
        {574, 511, 517},
        {},
        {},
        {},
        {322},
        {325},
        {},
        {183, 179, 185, 186, 187, 188, 337, 338, 339, 377, 513,
         378, 379, 380, 381, 160, 234, 383, 192, 193, 194, kMore},
        {211, 179, 578, 577, 541, 211, 208, 191, 210, 212, kMore},
        {512, 171, 533, 174, 172, 149, 488, 489, 490, 491, 285, 286, 337,
         338, 339, 548, 270, 271, 155, 549, 153, 287, 151, 152, 150, kMore},
        {274, 212, 247, 275, kMore},
        {358, 192, 245, 211, kMore},
        {240, 239, 252, 240, 536, 283, kMore},
        {256, 261, 516, 258, 259, 260, 262, kMore},
        {268, 239, 536, 284, kMore},
        {267, kMore},
    }};
    return rows;
}

} // namespace

QStringList checkCatalogue(qint64 row, const TextTable& texts) {
    QStringList list;
    // Tested before the table is indexed, since operator[] checks nothing: -1 and 22 give an empty
    // list, just as row 2 does, which has no entries.
    if (row < 0 || row >= qint64(catalogue().size()))
        return list;
    const Entries& entries = catalogue()[row];
    list.reserve(qsizetype(entries.size()));
    // kMore is caught before textAt, so -1 is not looked up as an entry number.
    for (const int entry : entries)
        list.append(entry == kMore ? QStringLiteral("...") : textAt(texts, entry));
    return list;
}

} // namespace kvr
