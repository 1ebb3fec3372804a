#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <span>

namespace kvr {

/// The one list of the menu bar's items in menu order, each menu followed by its items:
/// X(the item's name, which is its action's objectName). MenuItem and the names are made from
/// it; the rows of menuItemSpecs() stand in its order, which the compiler checks.
#define KVR_MENU_ITEMS(X)                                                                          \
    X(FileMenu)                                                                                    \
    X(Ablageoeffnen)                                                                               \
    X(AblageNeuladen)                                                                              \
    X(AblageSichern)                                                                               \
    X(AblageSichernals)                                                                            \
    X(AblageAnonymisieren)                                                                         \
    X(UntitledSeparator)                                                                           \
    X(FileQuit)                                                                                    \
    X(EditMenu)                                                                                    \
    X(BearbeitenSuchen)                                                                            \
    X(BearbeitenWeitersuchen)                                                                      \
    X(UntitledMenu1)                                                                               \
    X(EditCut)                                                                                     \
    X(EditCopy)                                                                                    \
    X(EditPaste)                                                                                   \
    X(EditClear)                                                                                   \
    X(UntitledMenu0)                                                                               \
    X(EditSelectAll)                                                                               \
    X(BearbeitenEinstellungen)                                                                     \
    X(HilfeMenu)                                                                                   \
    X(Language)                                                                                    \
    X(about)

#define KVR_MENU_ITEM_ENUMERATOR(name) name,
#define KVR_MENU_ITEM_NAME(name) QStringView(u"" #name),

/// The items of the menu bar, a menu's own action included.
enum class MenuItem : int { KVR_MENU_ITEMS(KVR_MENU_ITEM_ENUMERATOR) };

/// The items' names, by MenuItem.
inline constexpr std::array kMenuItemNames{KVR_MENU_ITEMS(KVR_MENU_ITEM_NAME)};

#undef KVR_MENU_ITEM_NAME
#undef KVR_MENU_ITEM_ENUMERATOR

/// The name of an item: its action's objectName.
constexpr QStringView menuItemName(MenuItem item) {
    return kMenuItemNames[std::size_t(item)];
}

/// The kind of a menu-bar item; the three special kinds are placed by the platform.
enum class MenuItemKind { Menu, Item, Separator, About, Preferences, Quit };

/// One item of the menu bar as it is built.
struct MenuItemSpec {
    MenuItem item;
    QStringView name;
    MenuItemKind kind;
    /// The menu it belongs to (empty for the three menus).
    QStringView menu;
    /// Caption as built, without its mnemonic ("-" for a separator).
    QStringView caption;
    /// Shortcut in portable text form; empty for none.
    QStringView shortcut;
    /// Entry of the text table that a change of language puts on it; -1 for none.
    int languageEntry;
};

/// The items in menu order: each menu followed by its items.
std::span<const MenuItemSpec> menuItemSpecs();
/// The row of an item.
const MenuItemSpec& menuItemSpec(MenuItem item);

} // namespace kvr
