/*
 * Builds the three menus once, in the constructor, from the table of kvr::menuItemSpecs(), and
 * finds their parts by item. buildMenu() fills menus_, which owns the menus, and items_, which
 * lists the actions in building order as plain pointers into those menus. Lookups compare an
 * action's objectName with the item's name, so the names set in buildMenu() must stay as they are.
 */
#include "app/ui/MenuBar1.h"

#include "app/MenuItems.h"
#include "app/MenuMnemonics.h"
#include "app/ui/App.h"
#include "app/ui/ProgramPictures.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

QAction::MenuRole roleOf(kvr::MenuItemKind kind) {
    switch (kind) {
    case kvr::MenuItemKind::About:
        return QAction::AboutRole;
    case kvr::MenuItemKind::Preferences:
        return QAction::PreferencesRole;
    case kvr::MenuItemKind::Quit:
        return QAction::QuitRole;
    default:
        return QAction::NoRole;
    }
}

} // namespace

MenuBar1::MenuBar1() {
    Untitled0();
    Untitled1();
    Untitled2();
}

MenuBar1::~MenuBar1() = default;

void MenuBar1::Untitled0() {
    buildMenu(kvr::MenuItem::FileMenu);
}

void MenuBar1::Untitled1() {
    buildMenu(kvr::MenuItem::EditMenu);
}

void MenuBar1::Untitled2() {
    buildMenu(kvr::MenuItem::HilfeMenu);
    // Has to follow buildMenu(): item() finds an action once it is in items_ and gives null before
    // that.
    item(kvr::MenuItem::Language)->setIcon(Pictures().flag(u"de"));
}

void MenuBar1::buildMenu(kvr::MenuItem menuItem) {
    // Worked out once, when the first menu is built, and indexed by the item's number; a later
    // change of language has to set its texts on the actions themselves.
    static const kvr::MenuCaptions captions = kvr::menuCaptions(
        u"Deutsch", [](kvr::MenuItem item) { return kvr::menuItemSpec(item).caption.toString(); });
    const kvr::MenuItemSpec& spec = kvr::menuItemSpec(menuItem);
    const QStringView menuName = spec.name;
    auto menu = std::make_unique<QMenu>(captions[std::size_t(menuItem)]);
    QAction* menuAction = menu->menuAction();
    menuAction->setObjectName(spec.name.toString());
    // Without an explicit role, Qt on macOS guesses one from the caption and may move the entry to
    // the application menu.
    menuAction->setMenuRole(QAction::NoRole);
    items_.append(menuAction);
    for (const kvr::MenuItemSpec& entry : kvr::menuItemSpecs()) {
        if (entry.menu != menuName)
            continue;
        QAction* action = entry.kind == kvr::MenuItemKind::Separator
                              ? menu->addSeparator()
                              : menu->addAction(captions[std::size_t(entry.item)]);
        action->setObjectName(entry.name.toString());
        action->setMenuRole(roleOf(entry.kind));
        if (!entry.shortcut.isEmpty())
            action->setShortcut(
                QKeySequence(entry.shortcut.toString(), QKeySequence::PortableText));
        items_.append(action);
    }
    menus_.push_back(std::move(menu));
}

void MenuBar1::setOnlyQuit(bool onlyQuit) {
    const QAction* quit = item(kvr::MenuItem::FileQuit);
    for (QAction* action : items_) {
        // Menu actions are passed over so that the menus still open. With false, every other item
        // is enabled, whatever its state was before.
        if (action != quit && !action->menu())
            action->setEnabled(!onlyQuit);
    }
}

QAction* MenuBar1::item(kvr::MenuItem item) const {
    const QStringView name = kvr::menuItemName(item);
    for (QAction* action : items_) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

QList<QAction*> MenuBar1::items() const {
    return items_;
}

QMenu* MenuBar1::menu(kvr::MenuItem item) const {
    const QStringView name = kvr::menuItemName(item);
    for (const auto& menu : menus_) {
        if (menu->menuAction()->objectName() == name)
            return menu.get();
    }
    return nullptr;
}

// The bar does not become the owner; the menus stay with menus_, so the same menu can stand in
// several bars.
void MenuBar1::attachTo(QMenuBar* bar) const {
    for (const auto& menu : menus_)
        bar->addMenu(menu.get());
}

MenuBar1* MenuBar1Instance() {
    if (App* app = AppInstance())
        return &app->menuBar();
    // Without an application object (tests) one bar serves the whole process; it is left to
    // the end of the process, after the widgets are gone.
    static MenuBar1* const fallback = new MenuBar1;
    return fallback;
}
