#pragma once

#include <QStringView>

#include <vector>

namespace kvr {

/// Field n (1-based) of line split at single blanks, so two blanks in a row make an empty
/// field; empty past the last field.
QStringView blankField(QStringView line, qsizetype n);

/// The text after the first occurrence of a blank, tag and a blank in line (tag compared
/// ignoring case), up to the next such occurrence or the end of the line; empty when the
/// line has no such occurrence. It is field 2 of the line split at " " + tag + " ".
QStringView fieldAfterTag(QStringView line, QStringView tag);

/// The text before the first occurrence of a blank, tag and a blank in text (tag compared
/// ignoring case); all of text when it holds none. For the rest of a line after its own tag,
/// fieldAfterTag(line, tag) is this of the rest.
QStringView untilTagSeparator(QStringView text, QStringView tag);

/// Whether a text has the form of a cross-reference: "@" first and last, and not "@#" first.
bool hasReferenceForm(QStringView text);

/// A list of tags joined by commas, tested as every list of the program is: a text is a
/// member when it occurs anywhere in the joined text, ignoring case ("AM" and "SUBM,SUBN"
/// are members of "FAM,SUBM,SUBN"); the empty text is a member of no list.
class TagList {
public:
    /// The tags are written in capital ASCII letters, digits and "_".
    explicit TagList(QStringView joined);
    bool contains(QStringView text) const;

private:
    QStringView joined;
    /// Every part of every tag, in capitals, four UTF-16 units packed into one number, sorted;
    /// empty when a tag is longer than four.
    std::vector<quint64> parts;
    qsizetype longest = 0;
};

} // namespace kvr
