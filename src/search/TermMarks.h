#pragma once

#include <QList>
#include <QStringView>

namespace kvr {

/// The colour of a character of a search term typed as a regular expression.
enum class TermColour { Black, Blue, Red };

/// Whether term holds one of the characters with a meaning in a pattern: \()[]*.&^+{}|?$,
/// escaped or not.
bool holdsSpecialCharacter(QStringView term);

/// The colour of each character of term: an unescaped bracket of ()[]{} blue, any other
/// unescaped special character red, an escaped special character black with its backslash,
/// every other character black. A character is escaped when the run of backslashes right
/// before it is odd; a backslash before an ordinary character stays red.
QList<TermColour> termColours(QStringView term);

} // namespace kvr
