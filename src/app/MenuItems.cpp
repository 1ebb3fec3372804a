#include "app/MenuItems.h"

#include <array>

namespace kvr {

namespace {

using K = MenuItemKind;

constexpr std::array<MenuItemSpec, 22> kItems{{
    {u"FileMenu", K::Menu, u"", u"&Ablage", u"", 407},
    {u"Ablageoeffnen", K::Item, u"FileMenu", u"Öffnen", u"Ctrl+O", 409},
    {u"AblageNeuladen", K::Item, u"FileMenu", u"Neu laden", u"Ctrl+R", 562},
    {u"AblageSichern", K::Item, u"FileMenu", u"Sichern", u"Ctrl+S", 410},
    {u"AblageSichernals", K::Item, u"FileMenu", u"Sichern als ...", u"Ctrl+Shift+S", 411},
    {u"AblageAnonymisieren", K::Item, u"FileMenu", u"Anonymisieren", u"", -1},
    {u"UntitledSeparator", K::Separator, u"FileMenu", u"-", u"", -1},
    {u"FileQuit", K::Quit, u"FileMenu", u"&Beenden", u"", 412},
    {u"EditMenu", K::Menu, u"", u"&Bearbeiten", u"", 408},
    {u"BearbeitenSuchen", K::Item, u"EditMenu", u"Suchen", u"Ctrl+F", 19},
    {u"BearbeitenWeitersuchen", K::Item, u"EditMenu", u"Weitersuchen", u"Ctrl+G", 413},
    {u"UntitledMenu1", K::Separator, u"EditMenu", u"-", u"", -1},
    {u"EditCut", K::Item, u"EditMenu", u"&Ausschneiden", u"Ctrl+X", 414},
    {u"EditCopy", K::Item, u"EditMenu", u"&Kopieren", u"Ctrl+C", 415},
    {u"EditPaste", K::Item, u"EditMenu", u"&Einfügen", u"Ctrl+V", 416},
    {u"EditClear", K::Item, u"EditMenu", u"&Löschen", u"", 417},
    {u"UntitledMenu0", K::Separator, u"EditMenu", u"-", u"", -1},
    {u"EditSelectAll", K::Item, u"EditMenu", u"&Alles auswählen", u"Ctrl+A", 418},
    {u"BearbeitenEinstellungen", K::Preferences, u"EditMenu", u"Einstellungen ...", u"Ctrl+,", 199},
    {u"HilfeMenu", K::Menu, u"", u"Hilfe", u"", 386},
    {u"Language", K::Item, u"HilfeMenu", u"Sprache", u"", 421},
    {u"about", K::About, u"HilfeMenu", u"Über ...", u"Ctrl+I", 388},
}};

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
