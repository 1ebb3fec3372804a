/*
 * Gives access to the entries of the window's menu bar, one accessor per entry. Each accessor
 * hands menuBar() and a fixed UTF-16 name to menuBarItem and returns what that lookup yields. No
 * pointer is kept here, so every call looks the entry up again. The literal is the only tie
 * between an accessor and its entry, and a misspelled one still compiles.
 */
#include "app/ui/MenuBar1.h"
#include "app/ui/Window1.h"

#include <QMenuBar>

QAction* Window1::HilfeMenu() const {
    return menuBarItem(menuBar(), u"HilfeMenu");
}
QAction* Window1::about() const {
    return menuBarItem(menuBar(), u"about");
}
QAction* Window1::Language() const {
    return menuBarItem(menuBar(), u"Language");
}
QAction* Window1::EditMenu() const {
    return menuBarItem(menuBar(), u"EditMenu");
}
QAction* Window1::BearbeitenEinstellungen() const {
    return menuBarItem(menuBar(), u"BearbeitenEinstellungen");
}
QAction* Window1::EditSelectAll() const {
    return menuBarItem(menuBar(), u"EditSelectAll");
}
QAction* Window1::UntitledMenu0() const {
    return menuBarItem(menuBar(), u"UntitledMenu0");
}
QAction* Window1::EditClear() const {
    return menuBarItem(menuBar(), u"EditClear");
}
QAction* Window1::EditPaste() const {
    return menuBarItem(menuBar(), u"EditPaste");
}
QAction* Window1::EditCopy() const {
    return menuBarItem(menuBar(), u"EditCopy");
}
QAction* Window1::EditCut() const {
    return menuBarItem(menuBar(), u"EditCut");
}
QAction* Window1::UntitledMenu1() const {
    return menuBarItem(menuBar(), u"UntitledMenu1");
}
QAction* Window1::BearbeitenWeitersuchen() const {
    return menuBarItem(menuBar(), u"BearbeitenWeitersuchen");
}
QAction* Window1::BearbeitenSuchen() const {
    return menuBarItem(menuBar(), u"BearbeitenSuchen");
}
QAction* Window1::FileMenu() const {
    return menuBarItem(menuBar(), u"FileMenu");
}
QAction* Window1::FileQuit() const {
    return menuBarItem(menuBar(), u"FileQuit");
}
QAction* Window1::UntitledSeparator() const {
    // Qt represents separators, and submenus through their menuAction, as QAction too, so one
    // return type serves every accessor.
    return menuBarItem(menuBar(), u"UntitledSeparator");
}
QAction* Window1::AblageAnonymisieren() const {
    return menuBarItem(menuBar(), u"AblageAnonymisieren");
}
QAction* Window1::AblageSichernals() const {
    return menuBarItem(menuBar(), u"AblageSichernals");
}
QAction* Window1::AblageSichern() const {
    return menuBarItem(menuBar(), u"AblageSichern");
}
QAction* Window1::AblageNeuladen() const {
    return menuBarItem(menuBar(), u"AblageNeuladen");
}
QAction* Window1::Ablageoeffnen() const {
    // The lower-case "o" after the prefix differs from the neighbouring names, and the literal
    // repeats it exactly.
    return menuBarItem(menuBar(), u"Ablageoeffnen");
}
