#pragma once

#include <QByteArray>
#include <QString>

// The preferences file "KVR.pref", in ASCII: the marker line, a line for each window slot with a
// default (WindowSlot), for each base colour of the header and the record types
// (recordTypeColours()) and for each of the two options. It lives in the first of three
// places that holds one: the program folder, the preferences folder, or its "KVR" sub-folder
// (where it is created when neither of the others holds one).
namespace VariablenUndMethoden {

/// "ja" for true, "nein" for false.
QString booltostring(bool value);
/// False only for "nein" in any case; the text is not trimmed, so "nein " gives true.
bool StringToBool(const QString& text);

/// Writes the preference state to "KVR.pref" and removes stale "KVR.pref.alt" files: the end's
/// own write, which an end signal lets complete. A file that cannot be opened gives the notice
/// entry::kPreferencesNotWritable with the reason; any other failure is reported under
/// "Preferencessichern" with its reason, and the old file stays whole.
void Preferencessichern();

} // namespace VariablenUndMethoden

namespace kvr {

/// The first line of every preferences file.
inline constexpr char kPreferencesMarker[] = "25.05.2004";

/// The file contents for the current preference state (EndOfLine after every line).
QByteArray preferencesText();

} // namespace kvr
