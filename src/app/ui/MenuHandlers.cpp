/*
 * Connects the actions of a MenuBar1 to the code that carries them out. Two tables pair items with
 * a MenuCommands method or with the name of an edit command, and InstallMenuHandlers() walks both.
 * Program commands go to the MenuCommands object, edit commands to EditFocusWidget(), which looks
 * for the focused widget when the action fires.
 */
#include "app/ui/MenuHandlers.h"

#include "app/ui/MenuBar1.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

using Handler = bool (MenuCommands::*)();

using M = kvr::MenuItem;

struct Binding {
    M item;
    Handler handler;
};

constexpr Binding kBindings[] = {
    {M::Ablageoeffnen, &MenuCommands::_Ablageoeffnen_Action},
    {M::AblageSichern, &MenuCommands::_FileSichern_Action},
    {M::AblageSichernals, &MenuCommands::_AblageSichernals_Action},
    {M::about, &MenuCommands::_about_Action},
    {M::BearbeitenEinstellungen, &MenuCommands::_BearbeitenEinstellungen_Action},
    {M::BearbeitenSuchen, &MenuCommands::_BearbeitenSuchen_Action},
    {M::BearbeitenWeitersuchen, &MenuCommands::_BearbeitenWeitersuchen_Action},
    {M::Language, &MenuCommands::_Language_Action},
    {M::AblageNeuladen, &MenuCommands::_AblageNeuladen_Action},
    {M::AblageAnonymisieren, &MenuCommands::_AblageAnonymisieren_Action},
};

struct EditBinding {
    M item;
    const char* command;
};

constexpr EditBinding kEditBindings[] = {
    {M::EditCut, "cut"},     {M::EditCopy, "copy"},           {M::EditPaste, "paste"},
    {M::EditClear, "clear"}, {M::EditSelectAll, "selectAll"},
};

} // namespace

// Each bound item must already be in bar, as its action is used at once. Call this once per bar: a
// second call connects again and runs each command twice. commands is held by reference and must
// live as long as the actions can fire.
void InstallMenuHandlers(MenuBar1& bar, MenuCommands& commands) {
    for (const Binding& binding : kBindings) {
        QAction* action = bar.item(binding.item);
        // The default context needs a window holding the menu to be active; this one lets the
        // shortcut work in the program's other windows too.
        action->setShortcutContext(Qt::ApplicationShortcut);
        const Handler handler = binding.handler;
        QObject::connect(action, &QAction::triggered, &bar,
                         [&commands, handler] { (commands.*handler)(); });
    }
    QObject::connect(bar.item(M::FileQuit), &QAction::triggered, &bar,
                     [&commands] { commands.Quit(); });
    QObject::connect(bar.menu(M::FileMenu), &QMenu::aboutToShow, &bar,
                     [&commands] { commands.EnableMenuItems(); });
    for (const EditBinding& binding : kEditBindings) {
        const char* command = binding.command;
        QObject::connect(bar.item(binding.item), &QAction::triggered, &bar,
                         [command] { EditFocusWidget(command); });
    }
}

void EditFocusWidget(const char* command) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    // A text widget's own clear slot would empty the whole text, so "clear" is handled further
    // down. The others run if the widget has the method without arguments ("cut" is looked up as
    // "cut()").
    if (qstrcmp(command, "clear") != 0) {
        const QByteArray signature = QByteArray(command) + "()";
        if (focus->metaObject()->indexOfMethod(signature.constData()) >= 0)
            QMetaObject::invokeMethod(focus, command);
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        // Without a selection, del() would delete the character after the cursor.
        if (!line->isReadOnly() && line->hasSelectedText())
            line->del();
    } else if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        // Editing through a text cursor ignores the read-only setting, hence the test; with no
        // selection nothing is removed.
        if (!text->isReadOnly())
            text->textCursor().removeSelectedText();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        if (!plain->isReadOnly())
            plain->textCursor().removeSelectedText();
    }
}
