#pragma once

#include <QString>

namespace kvr {

/// What reading the preferences at start needs of the language side: the Ctrl key, the
/// language chooser and the loading of a language file.
class StartupLanguage {
public:
    virtual ~StartupLanguage() = default;
    /// Whether the Ctrl key is held at this moment.
    virtual bool controlKeyHeld() = 0;
    /// Shows the language chooser modally; returns when it has closed.
    virtual void showChooser() = 0;
    /// Loads the language file at path.
    virtual void loadLanguageFile(const QString& path) = 0;
};

} // namespace kvr
