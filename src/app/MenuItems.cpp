#include "app/MenuItems.h"

#include "core/TextEntries.h"

#include <array>

namespace kvr {

namespace {

using K = MenuItemKind;

constexpr auto kItems = std::to_array<MenuItemSpec>({
    {u"FileMenu", K::Menu, u"", u"&Ablage", u"", entry::kMenuFile},
    {u"Ablageoeffnen", K::Item, u"FileMenu", u"Öffnen", u"Ctrl+O", entry::kMenuOpen},
    {u"AblageNeuladen", K::Item, u"FileMenu", u"Neu laden", u"Ctrl+R", entry::kMenuReload},
    {u"AblageSichern", K::Item, u"FileMenu", u"Sichern", u"Ctrl+S", entry::kMenuSave},
    {u"AblageSichernals", K::Item, u"FileMenu", u"Sichern als ...", u"Ctrl+Shift+S",
     entry::kMenuSaveAs},
    {u"AblageAnonymisieren", K::Item, u"FileMenu", u"Anonymisieren", u"", -1},
    {u"UntitledSeparator", K::Separator, u"FileMenu", u"-", u"", -1},
    {u"FileQuit", K::Quit, u"FileMenu", u"&Beenden", u"", entry::kMenuQuit},
    {u"EditMenu", K::Menu, u"", u"&Bearbeiten", u"", entry::kMenuEdit},
    {u"BearbeitenSuchen", K::Item, u"EditMenu", u"Suchen", u"Ctrl+F", entry::kSearch},
    {u"BearbeitenWeitersuchen", K::Item, u"EditMenu", u"Weitersuchen", u"Ctrl+G",
     entry::kMenuFindNext},
    {u"UntitledMenu1", K::Separator, u"EditMenu", u"-", u"", -1},
    {u"EditCut", K::Item, u"EditMenu", u"&Ausschneiden", u"Ctrl+X", entry::kMenuCut},
    {u"EditCopy", K::Item, u"EditMenu", u"&Kopieren", u"Ctrl+C", entry::kMenuCopy},
    {u"EditPaste", K::Item, u"EditMenu", u"&Einfügen", u"Ctrl+V", entry::kMenuPaste},
    {u"EditClear", K::Item, u"EditMenu", u"&Löschen", u"", entry::kMenuDelete},
    {u"UntitledMenu0", K::Separator, u"EditMenu", u"-", u"", -1},
    {u"EditSelectAll", K::Item, u"EditMenu", u"&Alles auswählen", u"Ctrl+A", entry::kMenuSelectAll},
    {u"BearbeitenEinstellungen", K::Preferences, u"EditMenu", u"Einstellungen ...", u"Ctrl+,",
     entry::kSettingsTitle},
    {u"HilfeMenu", K::Menu, u"", u"Hilfe", u"", entry::kHelp},
    {u"Language", K::Item, u"HilfeMenu", u"Sprache", u"", entry::kMenuLanguage},
    {u"about", K::About, u"HilfeMenu", u"Über ...", u"Ctrl+I", entry::kAboutMenu},
});

} // namespace

std::span<const MenuItemSpec> menuItemSpecs() {
    return kItems;
}

const MenuItemSpec* menuItemSpec(QStringView name) {
    for (const MenuItemSpec& item : kItems) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

} // namespace kvr
