#include "i18n/ui/InterfaceStage.h"

#include "app/MenuItems.h"
#include "app/MenuMnemonics.h"
#include "core/ResourceShortage.h"
#include "core/TextHelpers.h"
#include "core/ui/LanguageFlag.h"
#include "i18n/Languages.h"
#include "i18n/LanguageTable.h"
#include "i18n/QtTranslation.h"
#include "i18n/ui/LanguageServices.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>

namespace kvr::i18n {

namespace {

std::shared_ptr<MainWindowTexts>& installedMainWindow() {
    static std::shared_ptr<MainWindowTexts> mainWindow;
    return mainWindow;
}

/// The menu item's flag of the language whose flag picture has that code; a null image when the
/// picture cannot be made. A flag is no reason to leave a language: a shortage while it is made
/// is told as a shortage, and the language goes on without a flag.
QImage menuFlagOrNone(QStringView code) {
    try {
        const QImage picture = flagImage(code);
        return picture.isNull() ? QImage() : makeLanguageFlag(picture);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (!kvr::isResourceShortage(error))
            throw;
        kvr::reportResourceShortage(QStringLiteral("VariablenUndMethoden/LoadLanguageProperties"),
                                    kvr::shortageOf(error));
        return QImage();
    }
}

} // namespace

void setMainWindowTexts(std::shared_ptr<MainWindowTexts> mainWindow) {
    installedMainWindow() = std::move(mainWindow);
}

QImage makeLanguageFlag(const QImage& flag) {
    QImage result(20, 20, QImage::Format_ARGB32_Premultiplied);
    // Short of memory the image is null, without an exception.
    if (result.isNull())
        return result;
    result.fill(Qt::transparent);
    {
        // Unsmoothed, so white stays pure white and turns transparent below.
        QPainter painter(&result);
        painter.drawImage(QRectF(0, 0, 20, 20), flag, QRectF(flag.rect()));
    }
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if (line[x] == 0xFFFFFFFFu)
                line[x] = 0;
        }
    }
    return result;
}

void applyLanguageToInterface() {
    auto& state = kvr::languageTable();
    installQtTranslation(state.AktuelleSprache);
    // The about item, which the platform may place apart, is relabelled after the flag.
    const MenuCaptions captions = menuCaptionsInForce();
    const auto relabel = [&](const MenuItemSpec& item) {
        requireMenuItem(item.item)->setText(captions[std::size_t(item.item)]);
    };
    for (const MenuItemSpec& item : menuItemSpecs()) {
        if (item.languageEntry >= 0 && item.kind != MenuItemKind::About)
            relabel(item);
    }

    QImage& flag = VariablenUndMethoden::SprachFlagge();
    if (const Language* language = languageOfName(state.AktuelleSprache))
        flag = menuFlagOrNone(language->flagCode);
    requireMenuItem(MenuItem::Language)
        ->setIcon(flag.isNull() ? QIcon() : QIcon(QPixmap::fromImage(flag)));
    for (const MenuItemSpec& item : menuItemSpecs()) {
        if (item.kind == MenuItemKind::About)
            relabel(item);
    }

    const std::shared_ptr<MainWindowTexts> mainWindow = installedMainWindow();
    if (!mainWindow)
        return;
    if (!mainWindow->isOpen()) {
        mainWindow->installWelcomeText();
        return;
    }
    // The welcome text takes the place of the lines only when their changes may go.
    const std::optional<bool> replace = mainWindow->mayReplaceLines();
    if (!replace)
        return;
    if (*replace)
        mainWindow->installWelcomeText();
    mainWindow->relabel();
    if (*replace)
        mainWindow->rebuild();
}

} // namespace kvr::i18n
