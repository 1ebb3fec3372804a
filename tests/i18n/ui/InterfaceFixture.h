#pragma once

#include "LanguageTestSupport.h"

#include "app/MenuItems.h"
#include "core/ui/LanguageFlag.h"
#include "core/WindowFlags.h"
#include "i18n/Languages.h"
#include "i18n/ui/LanguageDialogs.h"
#include "i18n/ui/LanguageServices.h"

#include <QAction>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QPixmap>
#include <QStringList>

#include <memory>
#include <new>
#include <vector>

namespace kvr::test {

/// The colour that the test flag of a code is painted in.
inline QColor flagColour(QStringView code) {
    for (std::size_t i = 0; i < i18n::kLanguages.size(); ++i) {
        if (i18n::kLanguages[i].flagCode == code)
            return QColor::fromHsv(int(i) * 36, 255, 200).toRgb();
    }
    return QColor(Qt::black);
}

/// A flag 10 wide and 6 high: its left half in the code's colour, its right half pure white.
inline QImage testFlag(QStringView code) {
    QImage image(10, 6, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixelColor(x, y, flagColour(code));
    return image;
}

/// The flags of the carried languages as small test pictures, a menu bar of named actions, and
/// window closers that record their calls; installs the widget interface and puts every folder into
/// a temporary one. Restores the services, the flag and the interface when it goes.
class InterfaceFixture : public LanguageFixture {
public:
    static inline const QStringList kItemNames{"FileMenu",
                                               "Ablageoeffnen",
                                               "AblageNeuladen",
                                               "AblageSichern",
                                               "AblageSichernals",
                                               "AblageAnonymisieren",
                                               "FileQuit",
                                               "EditMenu",
                                               "BearbeitenSuchen",
                                               "BearbeitenWeitersuchen",
                                               "EditCut",
                                               "EditCopy",
                                               "EditPaste",
                                               "EditClear",
                                               "EditSelectAll",
                                               "BearbeitenEinstellungen",
                                               "HilfeMenu",
                                               "Language",
                                               "about"};

    InterfaceFixture() {
        i18n::installLanguageUi();
        for (const char* menuName : {"FileMenu", "EditMenu", "HilfeMenu"}) {
            auto menu = std::make_unique<QMenu>(QStringLiteral("&") + QLatin1String(menuName));
            menu->menuAction()->setObjectName(QLatin1String(menuName));
            items.insert(QLatin1String(menuName), menu->menuAction());
            menus.push_back(std::move(menu));
        }
        for (const QString& name : kItemNames) {
            if (items.contains(name))
                continue;
            QMenu* menu = menus.back().get();
            if (name.startsWith(u"Ablage") || name == u"FileQuit")
                menu = menus[0].get();
            else if (name.startsWith(u"Edit") || name.startsWith(u"Bearbeiten"))
                menu = menus[1].get();
            QAction* action = menu->addAction(QStringLiteral("&") + name);
            action->setObjectName(name);
            items.insert(name, action);
        }
        items.value("Ablageoeffnen")->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
        items.value("EditCut")->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
        items.value("Language")->setIcon(QIcon(QPixmap::fromImage(testFlag(u"de"))));

        auto& services = i18n::languageServices();
        saved = services;
        services.menuItem = [this](kvr::MenuItem item) -> QAction* {
            const QString name = kvr::menuItemName(item).toString();
            return missingItem == name ? nullptr : items.value(name);
        };
        services.flag = [this](QStringView code) {
            if (flagsShortOfMemory)
                throw std::bad_alloc();
            if (brokenFlags)
                return QIcon();
            return QIcon(QPixmap::fromImage(testFlag(code)));
        };
        services.closeAnalyse = [this] {
            closeWindow("Analyse",
                        analyseRefuses ? nullptr : &kvr::windowFlags().AnalyseFensterOffen);
        };
        services.closePersonenliste = [this] {
            closeWindow("Personenliste", &kvr::windowFlags().PersonenlisteOffen);
        };
        services.closeInfo = [this] { closeWindow("info", &kvr::windowFlags().InfoOffen); };
        services.closeSuchfenster = [this] {
            closeWindow("Suchfenster", &kvr::windowFlags().SuchfensterOffen);
        };
        services.closeZeigeAlle = [this] {
            closeWindow("ZeigeAlle", &kvr::windowFlags().ZeigeAlleOffen);
        };
        services.closeAnonymisieren = [this] {
            closeWindow("Anonymisieren", static_cast<bool*>(nullptr));
        };
        VariablenUndMethoden::SprachFlagge() = QImage();
    }
    ~InterfaceFixture() {
        i18n::languageServices() = saved;
        VariablenUndMethoden::SprachFlagge() = QImage();
        auto& state = kvr::windowFlags();
        state.AnalyseFensterOffen = false;
        state.PersonenlisteOffen = false;
        state.InfoOffen = false;
        state.SuchfensterOffen = false;
        state.ZeigeAlleOffen = false;
    }

    QAction* item(const QString& name) const { return items.value(name); }
    QAction* item(kvr::MenuItem item) const {
        return items.value(kvr::menuItemName(item).toString());
    }

    /// Sets the open flags of the windows that an applied language closes.
    void openWindows() {
        auto& state = kvr::windowFlags();
        state.AnalyseFensterOffen = true;
        state.PersonenlisteOffen = true;
        state.InfoOffen = true;
        state.SuchfensterOffen = true;
        state.ZeigeAlleOffen = true;
    }

    /// Names of the windows closed, in order.
    QStringList closed;
    /// The item that the menu bar lacks.
    QString missingItem;
    /// No flag picture can be loaded.
    bool brokenFlags = false;
    /// Memory runs short while a flag picture is made.
    bool flagsShortOfMemory = false;
    /// The results window refuses to close (the analysis goes on).
    bool analyseRefuses = false;

private:
    template <typename Flag> void closeWindow(const char* name, Flag* flag) {
        closed.append(QLatin1String(name));
        if (flag)
            *flag = false;
    }

    std::vector<std::unique_ptr<QMenu>> menus;
    QHash<QString, QAction*> items;
    i18n::LanguageServices saved;
};

} // namespace kvr::test
