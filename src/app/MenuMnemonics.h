#pragma once

#include "app/MenuItems.h"

#include <QString>
#include <QStringView>

#include <array>
#include <functional>

namespace kvr {

/// The number of items of the menu bar, its menus and separators included.
inline constexpr std::size_t kMenuItemCount = kMenuItemNames.size();

/// The captions of the menu bar's items as shown, by MenuItem.
using MenuCaptions = std::array<QString, kMenuItemCount>;

/// The captions of the items whose texts textOf gives, each with its mnemonic, unique among the
/// menus of the bar and among the items of each menu: the letter that the conventions of the
/// language (its name, as kLanguages holds it) give the item, where its text holds that letter
/// and no item before it in its menu has it (at the start of a word where the text has it
/// there), else the first letter or digit of its text that none of them has. An "&" of a text
/// stays a character. A separator's caption is its text.
MenuCaptions menuCaptions(QStringView language, const std::function<QString(MenuItem)>& textOf);

/// menuCaptions of the language in force, with the texts of its table: each item's entry, and
/// for the anonymise item, which the menu-enabling event labels, its own.
MenuCaptions menuCaptionsInForce();

} // namespace kvr
