#pragma once

#include <QStringView>

namespace kvr {

/// What a CHAR line declares, judged over the whole line.
enum class CharacterSet { Ansel, Unicode, Utf8, Ascii, Ansi, Other };

/// The character set a CHAR line names: the first of "ANSEL", "UNICODE" as single bytes of
/// UTF-16 (a NUL between its letters), "UNICODE", "UTF-8", "ASCII" and "ANSI" that the line
/// contains, ignoring case; Other when it holds none of them.
CharacterSet characterSetOfLine(QStringView line);

/// "UNICODE" in UTF-16 little-endian read as single bytes, without its last NUL.
QStringView nulSeparatedUnicode();

} // namespace kvr
