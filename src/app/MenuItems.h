#pragma once

#include <QString>
#include <QStringView>

#include <span>

namespace kvr {

/// The kind of a menu-bar item; the three special kinds are placed by the platform.
enum class MenuItemKind { Menu, Item, Separator, About, Preferences, Quit };

/// One item of the menu bar as it is built.
struct MenuItemSpec {
    QStringView name;
    MenuItemKind kind;
    /// The menu it belongs to (empty for the three menus).
    QStringView menu;
    /// Caption as built ("-" for a separator).
    QStringView caption;
    /// Shortcut in portable text form; empty for none.
    QStringView shortcut;
    /// Entry of the text table that a language load puts on it; -1 for none.
    int languageEntry;
};

/// The items in menu order: each menu followed by its items.
std::span<const MenuItemSpec> menuItemSpecs();
/// The item of that name, or null.
const MenuItemSpec* menuItemSpec(QStringView name);

} // namespace kvr
