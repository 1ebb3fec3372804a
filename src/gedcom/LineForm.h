#pragma once

#include "core/TextHelpers.h"
#include "gedcom/GrammarTags.h"

#include <QByteArrayView>
#include <QChar>
#include <QStringView>

// How one line reads on its own: a GEDCOM line, a GEDCOM line whose level was mistyped, or a
// text. The outline (LineOutline) reads every line of a file through this one rule, and the
// encoding search reads the undecoded bytes through it too.
namespace kvr {

/// The highest level a line may have.
inline constexpr qint64 kMaxLineLevel = 99;

/// What a line is.
enum class LineKind : quint8 {
    /// A line whose first field is a level number.
    Gedcom,
    /// A GEDCOM line whose level was mistyped: its first field looks like a level ("l", "O", a
    /// digit of another script, "-1", "1.5", "0,5") and a tag of the grammar follows.
    Mistyped,
    /// Any other line: a text that belongs to the line above it.
    Text,
};

/// A line read on its own.
struct LineForm {
    LineKind kind = LineKind::Text;
    /// A GEDCOM line's level; the level a mistyped line's first field shows.
    qint64 level = 0;
    /// Where the first field begins: after leading TABs, or after what stands before "0 HEAD" on
    /// a file's first line (a byte-order mark, bytes in another encoding).
    qsizetype start = 0;
    /// One past the first blank after start (the tag field's start); 0 when there is none.
    qsizetype tagStart = 0;
    /// The tag field's length.
    qsizetype tagLength = 0;
    /// Whether a blank follows the tag field, so the line has a rest after its tag.
    bool hasRest = false;
};

namespace detail {

/// The units of a line: UTF-16 text or undecoded bytes (read as Latin-1 in the fields that
/// decide a line's form, which are ASCII).
inline char16_t unitAt(QStringView line, qsizetype i) {
    return line[i].unicode();
}
inline char16_t unitAt(QByteArrayView line, qsizetype i) {
    return char16_t(uchar(line[i]));
}

inline bool isAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
inline bool isCapital(char16_t c) {
    return c >= u'A' && c <= u'Z';
}

/// The digit a unit of a mistyped level stands for: a decimal digit of any script, or a letter a
/// digit is mistyped as; -1 for any other.
inline int digitLookAlike(char16_t c) {
    switch (c) {
    case u'O':
    case u'o':
        return 0;
    case u'l':
    case u'I':
    case u'|':
        return 1;
    default:
        return QChar(c).digitValue();
    }
}

/// Whether field (at most 31 units) is exactly a tag of the grammar in capitals.
template <typename View> bool isGrammarTagField(View field) {
    if (field.size() == 0 || field.size() > 31)
        return false;
    char16_t units[31];
    for (qsizetype i = 0; i < field.size(); ++i)
        units[i] = unitAt(field, i);
    return isGrammarTag(QStringView(units, field.size()));
}

/// Whether field is a pointer to a record: "@", one or more units of an identifier, none of them
/// "@", a blank or a TAB, the first no "#" ("@#DJULIAN@" is an escape), "@".
template <typename View> bool isPointerField(View field) {
    if (field.size() < 3 || unitAt(field, 0) != u'@' || unitAt(field, field.size() - 1) != u'@' ||
        unitAt(field, 1) == u'#')
        return false;
    for (qsizetype i = 1; i + 1 < field.size(); ++i) {
        const char16_t c = unitAt(field, i);
        if (c == u'@' || c == u' ' || c == u'\t')
            return false;
    }
    return true;
}

/// Whether field is the type of a record the program indexes.
template <typename View> bool isRecordTypeField(View field) {
    if (field.size() == 0 || field.size() > 8)
        return false;
    char16_t units[8];
    for (qsizetype i = 0; i < field.size(); ++i)
        units[i] = unitAt(field, i);
    return isRecordTypeTag(QStringView(units, field.size()));
}

template <typename View> qsizetype blankFrom(View line, qsizetype from) {
    for (qsizetype i = from; i < line.size(); ++i)
        if (unitAt(line, i) == u' ')
            return i;
    return -1;
}

/// The level a first field of no level number shows when it looks like one: one or two digit
/// look-alikes, or ASCII digits, with a sign before them or a decimal mark after the first digits
/// ("-1", "+1", "1.5", "1.", "0,5", "l", "O", "０"); -1 for any other field.
template <typename View> qint64 lookAlikeLevel(View field) {
    qsizetype i = 0;
    const qsizetype size = field.size();
    const bool sign = size > 0 && (unitAt(field, 0) == u'-' || unitAt(field, 0) == u'+');
    if (sign)
        ++i;
    qint64 value = 0;
    qsizetype digits = 0;
    bool lookAlike = false;
    for (; i < size && digits < 2; ++i, ++digits) {
        const char16_t c = unitAt(field, i);
        const int digit = digitLookAlike(c);
        if (digit < 0)
            break;
        lookAlike = lookAlike || !isAsciiDigit(c);
        value = value * 10 + digit;
    }
    if (digits == 0)
        return -1;
    bool mark = false;
    if (i < size && (unitAt(field, i) == u'.' || unitAt(field, i) == u',')) {
        mark = true;
        ++i;
        if (i < size && isAsciiDigit(unitAt(field, i)))
            ++i;
    }
    if (i != size || !(sign || mark || lookAlike))
        return -1;
    return value;
}

} // namespace detail

/// Reads line on its own; firstLine tells that it is a file's first line, where what stands
/// before "0 HEAD" is passed over when it holds no ASCII letter, digit or blank.
template <typename View> LineForm readLineForm(View line, bool firstLine = false) {
    using namespace detail;
    LineForm form;
    const qsizetype size = line.size();
    qsizetype start = 0;
    while (start < size && unitAt(line, start) == u'\t')
        ++start;
    form.start = start;
    const qsizetype first = blankFrom(line, start);
    const qsizetype fieldEnd = first < 0 ? size : first;
    if (first >= 0) {
        const qsizetype second = blankFrom(line, first + 1);
        form.tagStart = first + 1;
        form.tagLength = (second < 0 ? size : second) - first - 1;
        form.hasRest = second >= 0;
    }
    // A level number: digits from 0 to kMaxLineLevel that the field's end, a TAB or a capital (a
    // tag written on to the level: "1NAME") follows.
    qsizetype i = start;
    qint64 value = 0;
    while (i < fieldEnd && isAsciiDigit(unitAt(line, i)) && value <= kMaxLineLevel)
        value = value * 10 + (unitAt(line, i++) - u'0');
    if (i > start && value <= kMaxLineLevel &&
        (i == fieldEnd || unitAt(line, i) == u'\t' || isCapital(unitAt(line, i)) ||
         unitAt(line, i) == u'_')) {
        form.kind = LineKind::Gedcom;
        form.level = value;
        return form;
    }
    // A mistyped level: the field looks like one, and a tag of the grammar in capitals follows,
    // or a pointer and a record type.
    const qint64 shown = lookAlikeLevel(line.sliced(start, fieldEnd - start));
    if (shown >= 0 && first >= 0) {
        const View tag = line.sliced(form.tagStart, form.tagLength);
        bool tagFits = isGrammarTagField(tag);
        if (!tagFits && isPointerField(tag) && form.hasRest) {
            const qsizetype typeStart = form.tagStart + form.tagLength + 1;
            const qsizetype typeEnd = blankFrom(line, typeStart);
            tagFits = isRecordTypeField(
                line.sliced(typeStart, (typeEnd < 0 ? size : typeEnd) - typeStart));
        }
        if (tagFits) {
            form.kind = LineKind::Mistyped;
            form.level = shown;
            return form;
        }
    }
    if (!firstLine)
        return LineForm{LineKind::Text, 0, start, form.tagStart, form.tagLength, form.hasRest};
    // The header behind other bytes on the first line.
    for (qsizetype at = 0; at + 6 <= size; ++at) {
        const char16_t c = unitAt(line, at);
        if (c == u'0' && unitAt(line, at + 1) == u' ' && unitAt(line, at + 2) == u'H' &&
            unitAt(line, at + 3) == u'E' && unitAt(line, at + 4) == u'A' &&
            unitAt(line, at + 5) == u'D' && (at + 6 == size || unitAt(line, at + 6) == u' ')) {
            LineForm header = readLineForm(line.sliced(at));
            header.start += at;
            header.tagStart += at;
            return header;
        }
        if (c < 0x80 && (c == u' ' || isAsciiDigit(c) || isCapital(c) || (c >= u'a' && c <= u'z')))
            break;
    }
    return LineForm{LineKind::Text, 0, start, form.tagStart, form.tagLength, form.hasRest};
}

/// Whether value, without the blanks around it, is a pointer to a record (isPointerField): the
/// one answer to "is this a pointer" for every reader. A text that begins or ends with "@"
/// ("@Karl Meier war Bauer@", "@Bankdirektor") is none.
inline bool isPointer(QStringView value) {
    return detail::isPointerField(TrimView(value));
}

/// The tag field of a line read on its own (readLineForm): its second field, the cross-reference
/// of a record line; null when the line has no blank.
inline QStringView tagFieldOf(QStringView line, bool firstLine = false) {
    const LineForm form = readLineForm(line, firstLine);
    return form.tagStart == 0 ? QStringView() : line.sliced(form.tagStart, form.tagLength);
}

} // namespace kvr
