/*
 * Holds the menu bar as a constant table, one row per item, and hands it out whole or by item.
 * Lookup uses the enumerator's value as the row index, so the table must follow the order of
 * KVR_MENU_ITEMS. A compile-time check enforces this, and walking the rows in turn therefore meets
 * each menu before its items.
 */
#include "app/MenuItems.h"

#include "core/TextEntries.h"

#include <array>

namespace kvr {

namespace {

using K = MenuItemKind;
using M = MenuItem;

/// The row of one of the three menus.
constexpr MenuItemSpec menuRow(MenuItem menu, QStringView caption, int languageEntry) {
    // The menu field stays empty because a menu belongs to no other menu.
    return {menu, menuItemName(menu), K::Menu, u"", caption, u"", languageEntry};
}

/// The row of an item of a menu.
constexpr MenuItemSpec itemRow(MenuItem item, MenuItemKind kind, MenuItem menu, QStringView caption,
                               QStringView shortcut, int languageEntry) {
    // The owning menu is passed as an enumerator and stored as its name, so EditCut carries
    // "EditMenu" and a misspelt menu does not compile.
    return {item, menuItemName(item), kind, menuItemName(menu), caption, shortcut, languageEntry};
}

// to_array takes the length from the rows, which lets rowsInListOrder notice a missing one.
// AblageAnonymisieren has -1 like the separators, but menuCaptionsInForce picks a text entry for
// it.
constexpr auto kItems = std::to_array<MenuItemSpec>({
    menuRow(M::FileMenu, u"Ablage", entry::kMenuFile),
    itemRow(M::Ablageoeffnen, K::Item, M::FileMenu, u"Öffnen", u"Ctrl+O", entry::kMenuOpen),
    itemRow(M::AblageNeuladen, K::Item, M::FileMenu, u"Neu laden", u"Ctrl+R", entry::kMenuReload),
    itemRow(M::AblageSichern, K::Item, M::FileMenu, u"Sichern", u"Ctrl+S", entry::kMenuSave),
    itemRow(M::AblageSichernals, K::Item, M::FileMenu, u"Sichern als ...", u"Ctrl+Shift+S",
            entry::kMenuSaveAs),
    itemRow(M::AblageAnonymisieren, K::Item, M::FileMenu, u"Anonymisieren", u"", -1),
    itemRow(M::UntitledSeparator, K::Separator, M::FileMenu, u"-", u"", -1),
    itemRow(M::FileQuit, K::Quit, M::FileMenu, u"Beenden", u"", entry::kMenuQuit),
    menuRow(M::EditMenu, u"Bearbeiten", entry::kMenuEdit),
    itemRow(M::BearbeitenSuchen, K::Item, M::EditMenu, u"Suchen", u"Ctrl+F", entry::kSearch),
    itemRow(M::BearbeitenWeitersuchen, K::Item, M::EditMenu, u"Weitersuchen", u"Ctrl+G",
            entry::kMenuFindNext),
    itemRow(M::UntitledMenu1, K::Separator, M::EditMenu, u"-", u"", -1),
    itemRow(M::EditCut, K::Item, M::EditMenu, u"Ausschneiden", u"Ctrl+X", entry::kMenuCut),
    itemRow(M::EditCopy, K::Item, M::EditMenu, u"Kopieren", u"Ctrl+C", entry::kMenuCopy),
    itemRow(M::EditPaste, K::Item, M::EditMenu, u"Einfügen", u"Ctrl+V", entry::kMenuPaste),
    itemRow(M::EditClear, K::Item, M::EditMenu, u"Löschen", u"", entry::kMenuDelete),
    itemRow(M::UntitledMenu0, K::Separator, M::EditMenu, u"-", u"", -1),
    itemRow(M::EditSelectAll, K::Item, M::EditMenu, u"Alles auswählen", u"Ctrl+A",
            entry::kMenuSelectAll),
    itemRow(M::BearbeitenEinstellungen, K::Preferences, M::EditMenu, u"Einstellungen ...",
            u"Ctrl+,", entry::kSettingsTitle),
    menuRow(M::HilfeMenu, u"Hilfe", entry::kHelp),
    itemRow(M::Language, K::Item, M::HilfeMenu, u"Sprache", u"", entry::kMenuLanguage),
    itemRow(M::about, K::About, M::HilfeMenu, u"Über ...", u"Ctrl+I", entry::kAboutMenu),
});

/// Whether the rows stand in the order of KVR_MENU_ITEMS, one per item.
constexpr bool rowsInListOrder() {
    // The loop below only sees rows that exist, so without this test a table lacking its last row
    // would pass.
    if (kItems.size() != kMenuItemNames.size())
        return false;
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        // Enumerators count up from 0: EditMenu is 8, so its row must be the ninth.
        if (kItems[i].item != MenuItem(i))
            return false;
    }
    return true;
}
static_assert(rowsInListOrder(), "one row per menu item, in the order of KVR_MENU_ITEMS");

} // namespace

std::span<const MenuItemSpec> menuItemSpecs() {
    // The span refers to static storage and stays valid for the whole run.
    return kItems;
}

const MenuItemSpec& menuItemSpec(MenuItem item) {
    // Not range-checked: item must be one of the enumerators, not a number cast to MenuItem from
    // outside their range.
    return kItems[std::size_t(item)];
}

} // namespace kvr
