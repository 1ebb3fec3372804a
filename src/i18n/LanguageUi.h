#pragma once

#include <QString>

#include <memory>

// What loading a language, and choosing one at start, needs of the windows. kvrui installs the
// dialogs; until one is installed a stand-in shows nothing, declines the update and relabels
// nothing.
namespace kvr::i18n {

/// The texts of the question whether to replace an outdated language file.
struct UpdateQuestion {
    QString action;
    QString cancel;
    QString message;
    QString explanation;
};

class LanguageUi {
public:
    virtual ~LanguageUi() = default;
    /// Shows the language chooser modally; returns when it has closed.
    virtual void showChooser() = 0;
    /// Asks the update question modally; true when the action button was pressed.
    virtual bool askUpdate(const UpdateQuestion& question) = 0;
    /// Carries the text table and the current language into the running interface.
    virtual void applyInterface() = 0;
    /// Whether the Ctrl key is held at this moment (the stand-in: never).
    virtual bool controlKeyHeld() { return false; }
};

/// Installs ui (null restores the stand-in).
void setLanguageUi(std::shared_ptr<LanguageUi> ui);
/// The installed interface, never null.
std::shared_ptr<LanguageUi> languageUi();

} // namespace kvr::i18n
