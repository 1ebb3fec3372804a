#include "tools/AnonymisedFileLines.h"

#include "core/ResourceShortage.h"
#include "core/TextHelpers.h"
#include "gedcom/LineForm.h"
#include "tools/TextMask.h"
#include "tools/WalkedLine.h"

#include <optional>
#include <vector>

namespace kvr {

namespace {

/// Where the tag field of line index of outline begins.
qsizetype tagStart(const LineOutline& outline, qsizetype index) {
    const QStringView tag = outline.tag(index);
    return tag.isNull() ? outline.line(index).size() : tag.data() - outline.line(index).data();
}

/// Where the own tag of line index of outline ends, as the anonymisation reads it (a record
/// line's type, also after an unclosed cross-reference).
qsizetype ownTagEnd(const LineOutline& outline, qsizetype index) {
    const WalkedLine fields(outline, index);
    return fields.ownTagAt() + fields.ownTag().size();
}

class WriteBack {
public:
    WriteBack(LineStore& lines, const LineOutline& outline)
        : lines_(lines), outline_(outline), changed_(std::size_t(outline.size()), false) {}

    /// The line at index takes anonymised, the anonymisation of mended (the line as the file
    /// reads mended, whose tag field begins at mendedTag and whose own tag ends at mendedValue).
    void write(qsizetype index, QStringView mended, qsizetype mendedTag, qsizetype mendedValue,
               QStringView anonymised) {
        const QStringView line = outline_.line(index);
        // A mistyped line keeps its level field; any other begins as its mended line does.
        const bool mistyped = outline_.isMistyped(index);
        const QStringView levelField =
            mistyped ? line.first(tagStart(outline_, index)) : QStringView();
        const qsizetype from = mistyped ? mendedTag : 0;
        qsizetype end = index + 1;
        while (end < outline_.size() && outline_.isWrapped(end))
            ++end;
        // The parts of the mended line (the line's own, then each text's) and the parts of the
        // anonymised line at the same characters, a masked character being one as its original.
        std::vector<QStringView> parts;
        parts.push_back(mended.first(line.size() - levelField.size() + from).sliced(from));
        for (qsizetype text = index + 1; text < end; ++text)
            parts.push_back(outline_.line(text));
        const std::optional<std::vector<QStringView>> split =
            splitAlike(anonymised.sliced(from), parts);
        if (split && textsMaskedAlike(*split, parts)) {
            replace(index, joined({levelField, split->front()}));
            for (qsizetype text = index + 1; text < end; ++text) {
                const QStringView part = (*split)[std::size_t(text - index)];
                replace(text, readLineForm(part).kind == LineKind::Text
                                  ? part.toString()
                                  : maskedTextLine(outline_.line(text), false));
            }
            return;
        }
        // A value replaced: the placeholder stands for the whole value, so the line and its texts
        // hold it in turn, each text one or more of its words.
        const bool tagsAlike =
            !outline_.tag(index).isNull() && mendedValue <= anonymised.size() &&
            EqualsNoCase(anonymised.first(mendedValue), mended.first(mendedValue));
        const std::optional<std::vector<QStringView>> words =
            tagsAlike ? cutAtBlanks(anonymised.sliced(from), mendedValue - from, end - index - 1)
                      : std::nullopt;
        if (words) {
            replace(index, joined({levelField, words->front()}));
            for (qsizetype text = index + 1; text < end; ++text)
                replace(text, (*words)[std::size_t(text - index)].toString());
            return;
        }
        // Too few blanks: the line holds the placeholder, and its texts words that change no
        // finding on the value they continue. A line without a tag field of its own (its tag is a
        // text's) keeps its form, its texts masked.
        if (outline_.tag(index).isNull()) {
            for (qsizetype text = index + 1; text < end; ++text)
                maskText(text);
            return;
        }
        replace(index, joined({levelField, anonymised.sliced(from)}));
        for (qsizetype text = index + 1; text < end; ++text)
            replace(text, maskedWords(outline_.line(text)));
    }

    /// A stray text, masked.
    void maskText(qsizetype index) {
        const QStringView text = outline_.line(index);
        replace(index, maskedTextLine(text, index == 0));
    }

    QList<qsizetype> changed() const {
        QList<qsizetype> indexes;
        for (std::size_t i = 0; i < changed_.size(); ++i) {
            if (changed_[i])
                indexes.append(qsizetype(i));
        }
        return indexes;
    }

private:
    /// anonymised split into as many parts as parts, each of as many characters (a surrogate
    /// pair counting as one) as its part and joined to the next by a blank as the parts are;
    /// none when it does not split so.
    static std::optional<std::vector<QStringView>>
    splitAlike(QStringView anonymised, const std::vector<QStringView>& parts) {
        std::vector<QStringView> split;
        qsizetype at = 0;
        for (const QStringView part : parts) {
            if (!split.empty()) {
                if (at >= anonymised.size() || anonymised[at] != u' ')
                    return std::nullopt;
                ++at;
            }
            const qsizetype start = at;
            for (qsizetype i = 0; i < part.size(); ++i) {
                if (at >= anonymised.size())
                    return std::nullopt;
                if (part[i].isHighSurrogate() && i + 1 < part.size() &&
                    part[i + 1].isLowSurrogate())
                    ++i;
                if (anonymised[at].isHighSurrogate() && at + 1 < anonymised.size() &&
                    anonymised[at + 1].isLowSurrogate())
                    ++at;
                ++at;
            }
            split.push_back(anonymised.sliced(start, at - start));
        }
        if (at != anonymised.size())
            return std::nullopt;
        return split;
    }

    /// line cut at blanks at or after from into a first part and texts more parts after it, so
    /// that the parts joined by one blank each are line again; each part after the first reads as
    /// a text on a line of its own, and no part is empty or begins or ends with a blank. The cuts
    /// are made as late in the line as they can be; none when it does not cut so.
    static std::optional<std::vector<QStringView>> cutAtBlanks(QStringView line, qsizetype from,
                                                               qsizetype texts) {
        const auto fits = [](QStringView part) {
            return !part.isEmpty() && !part.startsWith(u' ') && !part.endsWith(u' ');
        };
        std::vector<QStringView> parts(std::size_t(texts + 1));
        qsizetype end = line.size();
        for (qsizetype part = texts; part > 0; --part) {
            qsizetype blank = end > 0 ? line.lastIndexOf(u' ', end - 1) : -1;
            while (blank >= from) {
                const QStringView text = line.sliced(blank + 1, end - blank - 1);
                if (fits(text) && readLineForm(text).kind == LineKind::Text)
                    break;
                blank = blank > 0 ? line.lastIndexOf(u' ', blank - 1) : -1;
            }
            if (blank < from)
                return std::nullopt;
            parts[std::size_t(part)] = line.sliced(blank + 1, end - blank - 1);
            end = blank;
        }
        parts.front() = line.first(end);
        if (!fits(parts.front()))
            return std::nullopt;
        return parts;
    }

    /// Whether each text's part of the anonymised line is that text with some of its characters
    /// masked (as they would be masked): a split of a placeholder that happens to fit is none.
    static bool textsMaskedAlike(const std::vector<QStringView>& split,
                                 const std::vector<QStringView>& parts) {
        for (std::size_t i = 1; i < parts.size(); ++i) {
            if (split[i] != parts[i] && masked(split[i]) != masked(parts[i]))
                return false;
        }
        return true;
    }

    void replace(qsizetype index, const QString& text) {
        if (text == outline_.line(index))
            return;
        lines_.replace(index, text);
        changed_[std::size_t(index)] = true;
    }

    LineStore& lines_;
    const LineOutline& outline_;
    std::vector<bool> changed_;
};

} // namespace

QList<qsizetype> writeAnonymisedLines(LineStore& lines, const LineOutline& outline,
                                      const WalkLines& walk, const WalkResult& anonymised,
                                      const AnonymiseOptions& options) {
    WriteBack back(lines, outline);
    const LineOutline& mended = walk.table() ? *walk.table() : outline;
    for (const qsizetype index : anonymised.changed)
        back.write(qsizetype(walk.fileIndex(index)), walk.lines().at(index),
                   tagStart(mended, index), ownTagEnd(mended, index), anonymised.lines.at(index));
    // A stray text continues no value and no reader reads it: it may hold any text a person
    // writes.
    if (masksFreeText(options)) {
        for (const qint64 text : outline.textLines())
            if (outline.isStray(text))
                back.maskText(text);
    }
    return back.changed();
}

} // namespace kvr
