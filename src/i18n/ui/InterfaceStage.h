#pragma once

#include <QImage>
#include <QStringView>

#include <memory>
#include <optional>

namespace kvr::i18n {

/// What carrying a language into the interface needs of the main window. The main window's
/// side installs it with setMainWindowTexts; until then only the menus change.
class MainWindowTexts {
public:
    virtual ~MainWindowTexts() = default;
    /// The main window is open.
    virtual bool isOpen() const = 0;
    /// Puts the welcome text in place of the main window's lines, open or not; nothing is then
    /// left to save.
    virtual void installWelcomeText() = 0;
    /// Asks about unsaved changes before the welcome text takes the lines' place: true when
    /// they may go, nothing when the window was deleted while the question showed.
    virtual std::optional<bool> mayReplaceLines() = 0;
    /// Gives the labels, buttons and help tags the current texts.
    virtual void relabel() = 0;
    /// Rebuilds the list and the tables from the lines.
    virtual void rebuild() = 0;
};

/// Installs how a change of language reaches the main window; null reaches none.
void setMainWindowTexts(std::shared_ptr<MainWindowTexts> mainWindow);

/// A language's flag in the language menu item's size: the image drawn scaled into
/// 20 x 20 pixels, every pure white pixel then transparent; a null image when that image cannot
/// be had.
QImage makeLanguageFlag(const QImage& flag);

/// Carries the text table and the language in force into the running interface: Qt's own
/// texts (installQtTranslation), the menu texts, the flag, the welcome text, and while the main
/// window is open its labels, help tags and views. Unsaved changes in the main window are asked
/// about first (the close question); when they are kept, so are the lines and the views. A missing
/// menu item throws and leaves the later steps undone; a flag that cannot be made leaves the
/// language item without an icon.
void applyLanguageToInterface();

} // namespace kvr::i18n
