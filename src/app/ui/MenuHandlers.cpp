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

struct Binding {
    const char16_t* item;
    Handler handler;
};

constexpr Binding kBindings[] = {
    {u"Ablageoeffnen", &MenuCommands::_Ablageoeffnen_Action},
    {u"AblageSichern", &MenuCommands::_FileSichern_Action},
    {u"AblageSichernals", &MenuCommands::_AblageSichernals_Action},
    {u"about", &MenuCommands::_about_Action},
    {u"BearbeitenEinstellungen", &MenuCommands::_BearbeitenEinstellungen_Action},
    {u"BearbeitenSuchen", &MenuCommands::_BearbeitenSuchen_Action},
    {u"BearbeitenWeitersuchen", &MenuCommands::_BearbeitenWeitersuchen_Action},
    {u"Language", &MenuCommands::_Language_Action},
    {u"AblageNeuladen", &MenuCommands::_AblageNeuladen_Action},
    {u"AblageAnonymisieren", &MenuCommands::_AblageAnonymisieren_Action},
};

struct EditBinding {
    const char16_t* item;
    const char* command;
};

constexpr EditBinding kEditBindings[] = {
    {u"EditCut", "cut"},     {u"EditCopy", "copy"},           {u"EditPaste", "paste"},
    {u"EditClear", "clear"}, {u"EditSelectAll", "selectAll"},
};

} // namespace

void InstallMenuHandlers(MenuBar1& bar, MenuCommands& commands) {
    for (const Binding& binding : kBindings) {
        QAction* action = bar.item(binding.item);
        action->setShortcutContext(Qt::ApplicationShortcut);
        const Handler handler = binding.handler;
        QObject::connect(action, &QAction::triggered, &bar,
                         [&commands, handler] { (commands.*handler)(); });
    }
    QObject::connect(bar.item(u"FileQuit"), &QAction::triggered, &bar,
                     [&commands] { commands.Quit(); });
    QObject::connect(bar.menu(u"FileMenu"), &QMenu::aboutToShow, &bar,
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
    if (qstrcmp(command, "clear") != 0) {
        const QByteArray signature = QByteArray(command) + "()";
        if (focus->metaObject()->indexOfMethod(signature.constData()) >= 0)
            QMetaObject::invokeMethod(focus, command);
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        if (!line->isReadOnly() && line->hasSelectedText())
            line->del();
    } else if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        if (!text->isReadOnly())
            text->textCursor().removeSelectedText();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        if (!plain->isReadOnly())
            plain->textCursor().removeSelectedText();
    }
}
