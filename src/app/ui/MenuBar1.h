#pragma once

#include "app/MenuItems.h"

#include <QObject>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

/// The program's one menu bar: the file, edit and help menus with their items. Each item is a
/// QAction whose objectName is the item's name (a menu is reached through its menu action);
/// handlers and lookups go by its kvr::MenuItem, never by the caption. Every window shows the same
/// menus through attachTo().
class MenuBar1 : public QObject {
    Q_OBJECT
public:
    MenuBar1();
    ~MenuBar1() override;

    /// The action of an item, a menu's action included.
    QAction* item(kvr::MenuItem item) const;
    /// Every item in menu order, the menus' actions included.
    QList<QAction*> items() const;
    /// The menu whose action that item is; null for an item that is no menu.
    QMenu* menu(kvr::MenuItem item) const;

    /// Shows the three menus in bar.
    void attachTo(QMenuBar* bar) const;
    /// While a file loads, the menus open with the quit item alone enabled.
    void setOnlyQuit(bool onlyQuit);

private:
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void buildMenu(kvr::MenuItem menuItem);

    std::vector<std::unique_ptr<QMenu>> menus_;
    QList<QAction*> items_;
};

/// The menu bar of the running program: the application object's, or, while there is none, a
/// process-wide one; built on first use.
MenuBar1* MenuBar1Instance();
