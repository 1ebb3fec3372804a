#pragma once

#include <QString>

// The special folders the program reads and writes. Tests point them into a temporary folder,
// so no test touches the real Desktop or configuration.
namespace kvr::Folders {

enum class Kind { Desktop, Documents, Temporary, Preferences, Program };

/// The folder of that kind (it may not exist).
QString path(Kind kind);
/// The program's own sub-folder of the preferences folder, "KVR" on every system.
QString preferencesKvr();

/// Puts every kind into a sub-folder of root (Desktop, Documents, Temp, Preferences, Program);
/// an empty root restores the system's folders.
void setRoot(const QString& root);

} // namespace kvr::Folders
