#pragma once

#include "core/TextHelpers.h"
#include "gedcom/LineOutline.h"

#include <QString>
#include <QStringView>

#include <cstddef>

#include <limits>

// Reading of GEDCOM values as every structure check reads them, beside the line's level, tag
// and rest (LineOutline.h): on views of the line, without allocating per visit.
namespace kvr {

/// Highest level a line can have; larger numbers saturate to it.
constexpr qint64 kMaxLevel = std::numeric_limits<qint64>::max();

/// Whether a line of lineLevel lies exactly one level below level. A level at the top of the
/// range has no level below it.
constexpr bool isChildLevel(qint64 lineLevel, qint64 level) {
    return level < kMaxLevel && lineLevel == level + 1;
}

/// Whether the outline's line at index is a GEDCOM or mistyped line of level with tag: the tag
/// as a whole, case ignored.
inline bool isLineOf(const LineOutline& outline, qsizetype index, qint64 level, QStringView tag) {
    return outline.level(index) == level && EqualsNoCase(outline.tag(index), tag);
}

/// tail, the end of the outline's line at index, as the file reads mended: with the texts that
/// belong to the line joined on, each after one blank (none before the first when tail is null),
/// made in joined where there are such texts.
QStringView withTexts(const LineOutline& outline, qsizetype index, QStringView tail,
                      QString& joined);
/// The value of the outline's line at index (the text after its own tag) as the file reads
/// mended (withTexts).
inline QStringView mendedValue(const LineOutline& outline, qsizetype index, QString& joined) {
    return withTexts(outline, index, outline.value(index), joined);
}
/// The last of the texts that belong to the outline's line at index; index when none does.
qsizetype lastTextOf(const LineOutline& outline, qsizetype index);

/// Whether value occurs in the joined list, ignoring case. The empty text occurs in no list.
bool inList(QStringView list, QStringView value);
template <std::size_t N> bool inList(const char16_t (&list)[N], QStringView value) {
    return inList(literalView(list), value);
}

/// Whether tag is, ignoring case, a whole item of a list of tags joined by "#" ("NO" is none of
/// "NOTE#DIV").
bool inTagList(QStringView list, QStringView tag);

/// Whether value is an allowed value of a list joined by "#": it occurs in the list (inList)
/// and is not the separator "#" by itself.
bool inValueList(QStringView list, QStringView value);
template <std::size_t N> bool inValueList(const char16_t (&list)[N], QStringView value) {
    return inValueList(literalView(list), value);
}

/// Number of code points of a user tag outside the letters, digits and "_"; a surrogate pair
/// counts as one.
int countBadTagCharacters(QStringView tag);

/// Whether a token is written as the program writes its number: "0" or a digit 1-9 followed by
/// digits, optionally followed by "." and digits that end in a digit other than 0.
bool isNumberForm(QStringView token);

/// The message entry for a malformed pointer: entry::kReferenceNotEnclosed when it neither
/// begins nor ends with "@", kReferenceWithoutOpeningAt when it does not begin with one,
/// kReferenceWithoutClosingAt when it does not end with one; 0 otherwise (a lone "@" passes).
qsizetype pointerFault(QStringView pointer);

/// The tag as written, as a text; CONT and CONC in capitals come without an allocation.
QString tagText(QStringView tag);

} // namespace kvr
