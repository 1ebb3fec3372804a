#include "i18n/ui/InterfaceStage.h"

#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/ui/LanguageFlag.h"
#include "core/WindowFlags.h"
#include "i18n/LanguageTable.h"
#include "i18n/QtTranslation.h"
#include "i18n/ui/LanguageRows.h"
#include "i18n/ui/LanguageServices.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>

namespace kvr::i18n {

namespace {

struct MenuText {
    QStringView item;
    int entry;
};

constexpr MenuText kMenuTexts[] = {
    {u"FileMenu", 407},      {u"Ablageoeffnen", 409},    {u"AblageNeuladen", 562},
    {u"AblageSichern", 410}, {u"AblageSichernals", 411}, {u"FileQuit", 412},
    {u"EditMenu", 408},      {u"BearbeitenSuchen", 19},  {u"BearbeitenWeitersuchen", 413},
    {u"EditCut", 414},       {u"EditCopy", 415},         {u"EditPaste", 416},
    {u"EditClear", 417},     {u"EditSelectAll", 418},    {u"BearbeitenEinstellungen", 199},
    {u"HilfeMenu", 386},     {u"Language", 421},
};

std::shared_ptr<MainWindowTexts>& installedMainWindow() {
    static std::shared_ptr<MainWindowTexts> mainWindow;
    return mainWindow;
}

} // namespace

void setMainWindowTexts(std::shared_ptr<MainWindowTexts> mainWindow) {
    installedMainWindow() = std::move(mainWindow);
}

QImage makeLanguageFlag(const QImage& flag) {
    QImage result(20, 20, QImage::Format_ARGB32_Premultiplied);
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

const LanguageRow* languageRowOfName(QStringView name) {
    for (const LanguageRow& row : kLanguageRows) {
        if (EqualsNoCase(name, row.name))
            return &row;
    }
    return nullptr;
}

void applyLanguageToInterface() {
    auto& state = kvr::languageTable();
    installQtTranslation(state.AktuelleSprache);
    for (const MenuText& menu : kMenuTexts)
        requireMenuItem(menu.item)->setText(state.LanguageString(menu.entry));

    QImage& flag = VariablenUndMethoden::SprachFlagge();
    if (const LanguageRow* row = languageRowOfName(state.AktuelleSprache))
        flag = makeLanguageFlag(flagImage(row->flagCode));
    requireMenuItem(u"Language")
        ->setIcon(flag.isNull() ? QIcon() : QIcon(QPixmap::fromImage(flag)));

    requireMenuItem(u"about")->setText(state.LanguageString(entry::kAboutMenu));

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
