#pragma once

#include <QObject>
#include <QStringView>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

/// The program's one menu bar: the file, edit and help menus with their items. Each item is a
/// QAction whose objectName is the item's name (a menu is reached through its menu action);
/// handlers and lookups go by that name, never by the caption. Every window shows the same
/// menus through attachTo().
class MenuBar1 : public QObject {
    Q_OBJECT
public:
    MenuBar1();
    ~MenuBar1() override;

    /// The item of that name, a menu's action included; null when there is none.
    QAction* item(QStringView name) const;
    /// Every item in menu order, the menus' actions included.
    QList<QAction*> items() const;
    /// The menu whose action has that name; null when there is none.
    QMenu* menu(QStringView name) const;

    /// Shows the three menus in bar.
    void attachTo(QMenuBar* bar) const;

private:
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void buildMenu(QStringView menuName);

    std::vector<std::unique_ptr<QMenu>> menus_;
    QList<QAction*> items_;
};

/// The menu bar of the running program: the application object's, or, while there is none, a
/// process-wide one; built on first use.
MenuBar1* MenuBar1Instance();
