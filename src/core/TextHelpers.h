#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <limits>

// String helpers with the semantics the program relies on throughout: fields and positions are
// 1-based, every search ignores case, and every search is linear in the sizes of its texts.
namespace kvr {

/// The view of a string literal: its size less the closing NUL, known without the search for a
/// NUL that a view made from an array does on each call. The literal holds no other NUL.
template <std::size_t N> constexpr QStringView literalView(const char16_t (&text)[N]) {
    return QStringView(text, qsizetype(N - 1));
}

/// Field n (1-based) of s split at sep (found ignoring case); empty past the last field or for
/// n < 1. An empty separator yields the whole text as field 1.
QStringView NthFieldView(QStringView s, QStringView sep, qsizetype n);
QString NthField(QStringView s, QStringView sep, qsizetype n);
template <std::size_t N>
QStringView NthFieldView(QStringView s, const char16_t (&sep)[N], qsizetype n) {
    return NthFieldView(s, literalView(sep), n);
}

/// Number of fields of s split at sep (ignoring case); an empty text has one (empty) field.
qsizetype CountFields(QStringView s, QStringView sep);

/// 1-based position of find in s at or after start (1-based), ignoring case; 0 when absent.
/// An empty find gives start (clamped to 1).
qsizetype InStr(QStringView s, QStringView find, qsizetype start = 1);
template <std::size_t N>
qsizetype InStr(QStringView s, const char16_t (&find)[N], qsizetype start = 1) {
    return InStr(s, literalView(find), start);
}

/// s with the first occurrence of find (ignoring case) replaced.
QString Replace(const QString& s, QStringView find, QStringView with);
/// s with every occurrence of find (ignoring case) replaced, left to right, without rescanning.
QString ReplaceAll(const QString& s, QStringView find, QStringView with);

/// Whether c is white space for Trim: blank, TAB, CR or LF.
constexpr bool isTrimSpace(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\r' || u == u'\n';
}
QStringView TrimView(QStringView s);
QStringView LTrimView(QStringView s);
QStringView RTrimView(QStringView s);
/// Whether line holds nothing but white space: the opening drops such a line, so no edit may
/// leave a line so.
inline bool isBlankLine(QStringView line) {
    return TrimView(line).isEmpty();
}
QString Trim(QStringView s);
QString RTrim(QStringView s);

/// Leading number of s after blanks: sign, digits, "." and digits (".03" too); else 0.
double Val(QStringView s);
/// Integer form of Val: truncated toward zero, saturated to the 64-bit range.
qint64 ValInt(QStringView s);

/// value with one more decimal digit on the side of its sign (ValInt's step); false, with value
/// unchanged, where the digit would take it past the type's bounds.
inline bool addDecimalDigit(qint64& value, int digit, bool negative) {
    constexpr qint64 maxValue = std::numeric_limits<qint64>::max();
    constexpr qint64 minValue = std::numeric_limits<qint64>::min();
    if (negative ? value < (minValue + digit) / 10 : value > (maxValue - digit) / 10)
        return false;
    value = negative ? value * 10 - digit : value * 10 + digit;
    return true;
}

/// Decimal text of an integer.
QString Str(qint64 n);

/// Platform line end: CR LF on Windows, LF elsewhere.
QString EndOfLine();

/// "<VAR1>" and "<VAR2>" (first occurrence of each) filled in one pass, so a value that holds a
/// marker stays as it is.
QString FillVars(const QString& text, const QString& var1, const QString& var2 = QString());

/// Whether s starts / ends with prefix, ignoring case.
bool StartsWithNoCase(QStringView s, QStringView prefix);
bool EndsWithNoCase(QStringView s, QStringView suffix);
/// Whether a equals b, ignoring case.
bool EqualsNoCase(QStringView a, QStringView b);

// The same with a literal second text, whose size is known at once.
template <std::size_t N> bool StartsWithNoCase(QStringView s, const char16_t (&prefix)[N]) {
    return StartsWithNoCase(s, literalView(prefix));
}
template <std::size_t N> bool EndsWithNoCase(QStringView s, const char16_t (&suffix)[N]) {
    return EndsWithNoCase(s, literalView(suffix));
}
template <std::size_t N> bool EqualsNoCase(QStringView a, const char16_t (&b)[N]) {
    return a.size() == qsizetype(N - 1) && EqualsNoCase(a, literalView(b));
}

} // namespace kvr
