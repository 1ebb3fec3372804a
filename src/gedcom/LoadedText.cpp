/*
 * Maps between the lines of a store and the lines of the loaded text, which also counts the blank
 * lines taken out. The map comes either from blankGaps_, as an offset found by binary search, or
 * from an explicit textLines_ list set by ofText, whose store keeps its blank lines and has no
 * gaps.
 */
#include "gedcom/LoadedText.h"

#include "core/Bisection.h"
#include "gedcom/decoding/ByteLines.h"

#include <QStringList>

#include <algorithm>

namespace kvr {

LoadedText::LoadedText(LineStore lines, QList<qsizetype> blankGaps)
    : lines_(std::move(lines)), blankGaps_(std::move(blankGaps)) {
    // Blank lines after the last line are not part of the text.
    const qsizetype inside =
        lines_.isEmpty()
            ? 0
            : std::upper_bound(blankGaps_.cbegin(), blankGaps_.cend(), lines_.size() - 1) -
                  blankGaps_.cbegin();
    count_ = lines_.size() + inside;
}

LoadedText LoadedText::ofText(QStringView text, QList<qint64> textLines) {
    QStringList lines;
    StringLines walk(text);
    for (QStringView line; walk.next(line);)
        lines.append(line.toString());
    LoadedText loaded(LineStore(lines), {});
    loaded.textLines_ = std::move(textLines);
    return loaded;
}

qint64 LoadedText::firstAtOrAfter(qint64 k) const {
    return firstNotBefore(qint64(0), qint64(lines_.size()),
                          [&](qint64 at) { return textLineOf(at) < k; });
}

QStringView LoadedText::line(qint64 k) const {
    if (k < 0 || k >= count_)
        return {};
    if (blankGaps_.isEmpty())
        return lines_.at(k);
    // textLineOf rises with the index, which the binary search needs. If the line found stands
    // after k, then k is a blank line.
    const qint64 index = firstAtOrAfter(k);
    if (index < lines_.size() && textLineOf(index) == k)
        return lines_.at(index);
    return {};
}

QString LoadedText::joined() const {
    qsizetype length = count_;
    for (const QStringView line : lines_)
        length += line.size();
    QString text;
    text.reserve(length);
    qsizetype gap = 0;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        for (; gap < blankGaps_.size() && blankGaps_.at(gap) <= i; ++gap)
            text.append(u'\n');
        if (i > 0)
            text.append(u'\n');
        text.append(lines_.at(i));
    }
    return text;
}

qint64 LoadedText::textLineOf(qint64 index) const {
    if (index < 0)
        return index;
    if (textLines_.isEmpty())
        return index + (std::upper_bound(blankGaps_.cbegin(), blankGaps_.cend(), index) -
                        blankGaps_.cbegin());
    if (index < textLines_.size())
        return textLines_.at(index);
    // Past the list, lines count on from its last entry: with {0, 2, 5}, index 4 gives 5 + (4 - 3
    // + 1) = 7.
    return textLines_.last() + (index - textLines_.size() + 1);
}

} // namespace kvr
