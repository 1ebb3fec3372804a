#pragma once

#include "core/TextHelpers.h"
#include "gedcom/GrammarTags.h"

#include <QByteArrayView>
#include <QChar>
#include <QStringView>

#include <optional>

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
    /// digit of another script, "-1", "1.5", "0,5") and a tag of the grammar or a user tag
    /// follows; or its level is written on to its tag ("1NAME", "0@I2@ INDI"); or, on a file's
    /// first line, the header with a level that is no "0" ("1 HEAD", "HEAD").
    Mistyped,
    /// Any other line: the wrapped rest of the value above it, or a stray line.
    Text,
};

/// A line read on its own.
struct LineForm {
    LineKind kind = LineKind::Text;
    /// A GEDCOM line's level; the level a mistyped line's first field shows.
    qint64 level = 0;
    /// Where the first field begins: after leading TABs, or after what stands before the header
    /// on a file's first line (a byte-order mark, bytes in another encoding).
    qsizetype start = 0;
    /// Where the tag field begins: one past the first blank after start, or where a tag written
    /// on to the level begins; 0 when the line has none (hasTag).
    qsizetype tagStart = 0;
    /// The tag field's length.
    qsizetype tagLength = 0;
    /// Whether a blank follows the tag field, so the line has a rest after its tag.
    bool hasRest = false;

    /// Whether the line has a tag field.
    bool hasTag() const { return tagStart > 0 || tagLength > 0; }
    /// Whether the tag field is written on to the level field ("1NAME", "HEAD").
    template <typename View> bool tagIsGlued(View line) const;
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

/// Whether field is a user tag written in capitals: "_" and one or more capitals, digits or "_"
/// ("_UID", "_FREL").
template <typename View> bool isUserTagField(View field) {
    if (field.size() < 2 || field.size() > 31 || unitAt(field, 0) != u'_')
        return false;
    for (qsizetype i = 1; i < field.size(); ++i) {
        const char16_t c = unitAt(field, i);
        if (!isCapital(c) && !isAsciiDigit(c) && c != u'_')
            return false;
    }
    return true;
}

/// Whether field is a tag a mistyped line may have: a tag of the grammar or a user tag, in
/// capitals.
template <typename View> bool isLineTagField(View field) {
    return isGrammarTagField(field) || isUserTagField(field);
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

namespace detail {

/// Whether the field of line from typeStart to its next blank is the type of a record.
template <typename View> bool recordTypeFrom(View line, qsizetype typeStart) {
    const qsizetype typeEnd = blankFrom(line, typeStart);
    return isRecordTypeField(
        line.sliced(typeStart, (typeEnd < 0 ? line.size() : typeEnd) - typeStart));
}

/// Reads line on its own, not as a file's first line.
template <typename View> LineForm readPlainLineForm(View line) {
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
    // A level number: digits from 0 to kMaxLineLevel that the field's end or a TAB follows.
    qsizetype i = start;
    qint64 value = 0;
    while (i < fieldEnd && isAsciiDigit(unitAt(line, i)) && value <= kMaxLineLevel)
        value = value * 10 + (unitAt(line, i++) - u'0');
    if (i > start && value <= kMaxLineLevel) {
        if (i == fieldEnd || unitAt(line, i) == u'\t') {
            form.kind = LineKind::Gedcom;
            form.level = value;
            return form;
        }
        // A level written on to its tag ("1NAME Karl"), or on to a record's cross-reference
        // ("0@I2@ INDI"): the line it stands for, mistyped.
        const View glued = line.sliced(i, fieldEnd - i);
        if (isLineTagField(glued) ||
            (isPointerField(glued) && first >= 0 && recordTypeFrom(line, first + 1))) {
            form.kind = LineKind::Mistyped;
            form.level = value;
            form.tagStart = i;
            form.tagLength = fieldEnd - i;
            form.hasRest = first >= 0;
            return form;
        }
    }
    // A mistyped level: the field looks like one, and a tag in capitals follows, or a pointer and
    // a record type.
    const qint64 shown = lookAlikeLevel(line.sliced(start, fieldEnd - start));
    if (shown >= 0 && first >= 0) {
        const View tag = line.sliced(form.tagStart, form.tagLength);
        const bool tagFits =
            isLineTagField(tag) || (isPointerField(tag) && form.hasRest &&
                                    recordTypeFrom(line, form.tagStart + form.tagLength + 1));
        if (tagFits) {
            form.kind = LineKind::Mistyped;
            form.level = shown;
            return form;
        }
    }
    form.kind = LineKind::Text;
    form.level = 0;
    return form;
}

/// Whether the tag field of form, read on line, is HEAD.
template <typename View> bool isHeadTag(View line, const LineForm& form) {
    return form.tagLength == 4 && unitAt(line, form.tagStart) == u'H' &&
           unitAt(line, form.tagStart + 1) == u'E' && unitAt(line, form.tagStart + 2) == u'A' &&
           unitAt(line, form.tagStart + 3) == u'D';
}

/// The header line read from line: a line of level 0 whose tag is HEAD stays as it reads; a HEAD
/// line of another level, a mistyped one, or a line whose first field is HEAD ("HEAD"), is the
/// header mistyped. Nothing when line is no header line.
template <typename View> std::optional<LineForm> headerFormOf(View line) {
    LineForm form = readPlainLineForm(line);
    if (form.kind != LineKind::Text && isHeadTag(line, form)) {
        if (form.kind == LineKind::Gedcom && form.level != 0)
            form.kind = LineKind::Mistyped;
        return form;
    }
    const qsizetype first = blankFrom(line, form.start);
    LineForm bare{LineKind::Mistyped,
                  0,
                  form.start,
                  form.start,
                  (first < 0 ? line.size() : first) - form.start,
                  first >= 0};
    if (isHeadTag(line, bare))
        return bare;
    return std::nullopt;
}

} // namespace detail

template <typename View> bool LineForm::tagIsGlued(View line) const {
    return hasTag() && (tagStart == 0 || detail::unitAt(line, tagStart - 1) != u' ');
}

/// Reads line on its own; firstLine tells that it is a file's first line, where the header may
/// stand behind what holds no ASCII letter, digit or blank (a byte-order mark, bytes of another
/// encoding), and is read as the header however its level is written ("1 HEAD", "l HEAD",
/// "0HEAD", "HEAD").
template <typename View> LineForm readLineForm(View line, bool firstLine = false) {
    using namespace detail;
    if (!firstLine)
        return readPlainLineForm(line);
    const qsizetype size = line.size();
    for (qsizetype at = 0; at < size; ++at) {
        const char16_t c = unitAt(line, at);
        const bool ascii =
            c < 0x80 && (c == u' ' || c == u'\t' || isAsciiDigit(c) || isCapital(c) ||
                         (c >= u'a' && c <= u'z') || c == u'|' || c == u'-' || c == u'+');
        if (!ascii)
            continue;
        if (std::optional<LineForm> header = headerFormOf(line.sliced(at))) {
            header->start += at;
            header->tagStart += at;
            return *header;
        }
        break;
    }
    return readPlainLineForm(line);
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
    return form.hasTag() ? line.sliced(form.tagStart, form.tagLength) : QStringView();
}

} // namespace kvr
