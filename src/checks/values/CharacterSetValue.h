#pragma once

#include <QStringView>

namespace kvr {

/// What the value of a CHAR line declares.
enum class CharacterSet { Ansel, Unicode, Utf8, Ascii, Ansi, Other };

/// The character set the value of a CHAR line names: the first of "ANSEL", "UNICODE" as single
/// bytes of UTF-16 (a NUL between its letters), "UNICODE", "UTF-8", "ASCII" and "ANSI" that the
/// value contains, ignoring case; Other when it holds none of them.
CharacterSet characterSetOfValue(QStringView value);

/// "UNICODE" in UTF-16 little-endian read as single bytes, without its last NUL.
QStringView nulSeparatedUnicode();

} // namespace kvr
