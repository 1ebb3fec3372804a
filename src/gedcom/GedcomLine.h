#pragma once

#include "core/TextHelpers.h"
#include "gedcom/LineForm.h"

#include <QStringView>

#include <optional>

// A GEDCOM line read as level, tag and value, on views of the line. Every reader of a line's
// level and tag reads them here, as the structure checks do.
namespace kvr {

/// A line's level as lineLevel reads it, and whether it is a level number (levelNumber).
struct LevelReading {
    qint64 level;
    bool isNumber;
};

namespace detail {
/// readLevel and isLevelZeroLine of a line of any form.
LevelReading readAnyLevel(QStringView line);
bool isAnyLevelZeroLine(QStringView line);
/// Whether line begins with the common form of its level: one digit and a blank.
inline bool hasDigitLevel(QStringView line) {
    return line.size() >= 2 && line[1] == u' ' && line[0] >= u'0' && line[0] <= u'9';
}
} // namespace detail

inline LevelReading readLevel(QStringView line) {
    if (detail::hasDigitLevel(line))
        return {qint64(line[0].unicode() - u'0'), true};
    return detail::readAnyLevel(line);
}

/// Level of a line: the leading number of its first blank-separated field, cut toward zero and
/// saturated; 0 when that field holds no number.
inline qint64 lineLevel(QStringView line) {
    return readLevel(line).level;
}

/// The level of a GEDCOM line: lineLevel of a line whose first field begins with a number (after
/// the TABs and the sign lineLevel passes over) from 0 to kMaxLineLevel that no punctuation mark
/// (",", ".", ":", ";", "/", "-", ")" and the like) follows. Nothing for any other line: a wrapped
/// text ("Hauptstrasse 5", "Ambassador", "1900 MEIER wohnte", "0,5 Morgen Land", "1. Ehe", "5:4"),
/// an empty line, a line of level -1 or one that begins with a blank or a full-width digit. Such a
/// line is text that stands among the lines: it declares no record, and ends no record and no
/// structure.
std::optional<qint64> levelNumber(QStringView line);

/// Whether line has a level number (levelNumber): a GEDCOM line, not a text among the lines.
bool isGedcomLine(QStringView line);

/// Whether line is a line of level 0 (levelNumber): the one answer to "is this a record line's
/// level?" for every reader of lines. "00 HEAD", "+0 X" and "0X" are level-0 lines; "01 CHAR",
/// "+1 SEX" and "1NAME" are lines of level 1, and "X", "", "0.5 X" and "０ X" no GEDCOM lines. A
/// line is read as the opening keeps it: a reader of lines not yet opened passes it without its
/// leading white space.
inline bool isLevelZeroLine(QStringView line) {
    // A blank after the first unit: the level is 0 when that unit is the digit.
    if (line.size() >= 2 && line[1] == u' ')
        return line[0] == u'0';
    return detail::isAnyLevelZeroLine(line);
}

/// Whether line, the line at index of its file without white space at either end, is the
/// header's record line: the first line when it holds "0 HEAD" in any case, whatever stands
/// before it (a byte-order mark, bytes in another encoding), any other line when it is a level-0
/// HEAD line. The first line that holds it is the header's even where its end names a record
/// type, so it declares no record of its own.
bool isHeaderLine(QStringView line, qsizetype index);

/// Index of the header's record line (isHeaderLine) among lines, a text before it passed over;
/// -1 when another level-0 line or the end comes first.
template <typename Lines> qsizetype findHeaderLine(const Lines& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = TrimView(lines.at(i));
        if (isHeaderLine(line, i))
            return i;
        if (isLevelZeroLine(line))
            return -1;
    }
    return -1;
}


/// Tag of a line: its second blank-separated field (empty when the line has no blank).
QStringView lineTag(QStringView line);

/// The text after the line's tag and one blank: empty when the line ends with its tag or with
/// the tag and one blank.
QStringView restAfterTag(QStringView line);

/// A line read once as level (lineLevel), tag (lineTag) and the place of its value, for a
/// reader that tests one line against several tags.
class LineFields {
public:
    explicit LineFields(QStringView line);

    /// Whether the line is a line of level with tag: tag as a whole, case ignored. "1 BIRTH_X"
    /// is no BIRT line; "01 CHAR" is a level-1 CHAR line; a line without a level number
    /// (levelNumber) is a line of no level.
    bool is(qint64 level, QStringView tag) const;
    /// The value of a line of level with tag (is) that has a blank after its tag: the text after
    /// that blank, empty when the blank ends the line. Nothing for any other line, and for a
    /// line that ends with its tag ("1 NAME").
    std::optional<QStringView> value(qint64 level, QStringView tag) const;
    /// The line's level (lineLevel).
    qint64 level() const { return level_; }
    /// Whether the line has a level number (isGedcomLine).
    bool hasLevel() const { return hasLevel_; }
    /// Where the value begins in the line (the position after the blank behind the tag), -1
    /// when the line ends with its tag.
    qsizetype valueStart() const { return valueStart_; }

private:
    QStringView line_;
    qint64 level_;
    bool hasLevel_;
    QStringView tag_;
    qsizetype valueStart_ = -1;
};

/// Whether line is a line of level with tag (LineFields::is): the one answer to "is this a
/// level-N line with tag T?" for every reader of the loaded lines.
bool isLine(QStringView line, qint64 level, QStringView tag);

/// The value of a line of level with tag (LineFields::value).
std::optional<QStringView> lineValue(QStringView line, qint64 level, QStringView tag);

} // namespace kvr
