#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

namespace kvr {

/// The letter bar of the person list: "?", "A" to "S", "Sch", "St", "T" to "W", "xy", "Z",
/// "Ä", "Ö", "Ü", numbered 0 to 30.
inline constexpr int kLetterButtons = 31;

/// Whether GetButton's result names a letter button.
constexpr bool isLetterButton(qint64 button) {
    return button >= 0 && button < kLetterButtons;
}

/// The letter button of a surname, by its first character with the first letter in upper case:
/// 20 for "Sch", 21 for "St" (either case), 1 to 27 for "A" to "Z" (X and Y share 26), 28 to 30
/// for "Ä", "Ö" and "Ü", and 0 for an empty surname and for every other first character up to
/// "]" or beyond code 154. "^" and the codes after it up to 154 give 31 to 91, which name no
/// button ("_" gives 32). Pure; any thread.
qint64 GetButton(QStringView surname);

/// The caption of letter button button (0 to 30): "?", "A" to "S", "Sch", "St", "T" to "W",
/// "xy", "Z", "Ä", "Ö", "Ü".
QString letterCaption(int button);

/// The first of surnames (from the top) that begins with caption, ignoring case; "xy" finds the
/// first beginning with X or Y, the letters its button stands for. surnames.size() when none
/// does. Linear, one comparison per surname passed.
qsizetype firstSurnameWith(const QStringList& surnames, QStringView caption);

} // namespace kvr
