#pragma once

class MenuBar1;

/// The program's menu commands; the application object implements them. Each returns whether
/// the command was handled.
class MenuCommands {
public:
    virtual ~MenuCommands() = default;
    virtual bool _Ablageoeffnen_Action() = 0;
    virtual bool _FileSichern_Action() = 0;
    virtual bool _AblageSichernals_Action() = 0;
    virtual bool _about_Action() = 0;
    virtual bool _BearbeitenEinstellungen_Action() = 0;
    virtual bool _BearbeitenSuchen_Action() = 0;
    virtual bool _BearbeitenWeitersuchen_Action() = 0;
    virtual bool _Language_Action() = 0;
    virtual bool _AblageNeuladen_Action() = 0;
    virtual bool _AblageAnonymisieren_Action() = 0;
    /// The file menu is about to show: brings the captions that no language load sets up to
    /// date.
    virtual void EnableMenuItems() = 0;
    /// The quit item: ends the program, asking the windows first.
    virtual void Quit() = 0;
};

/// Binds the commands to their items by name (with application-wide shortcuts), the quit
/// item, the file menu's showing, and the five edit items, which act on the focused widget.
void InstallMenuHandlers(MenuBar1& bar, MenuCommands& commands);

/// What the edit items do to the focused widget: the widget's slot of that name ("cut",
/// "copy", "paste", "selectAll"); "clear" removes the selected text.
void EditFocusWidget(const char* command);
