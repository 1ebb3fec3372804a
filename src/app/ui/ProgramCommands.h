#pragma once

#include "app/ui/MenuHandlers.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class Window1;

/// The program's commands: the menu commands, the quit item, the file menu's captions and
/// the documents the system passes, all acting on the main window.
class ProgramCommands : public MenuCommands {
public:
    /// Shows the main window and opens a document given by the system: a path or a file URI.
    /// A document that is no local file gets the notice entry::kFileNotAccessible. A document that
    /// comes while a file loads is opened after it.
    void OpenDocument(const QString& document);

    /// The quit item has been chosen and the windows are closing.
    bool Quitting() const { return quitting_; }
    /// The program ends: no window asks anything any more.
    bool Ending() const { return ending_; }

    /// The end of the program, once the main window's unsaved-changes question is answered or
    /// not needed (an end signal, which nobody is left to answer): every window stops its work
    /// and closes without a question, the main window last, and the event loop ends. Once.
    void EndProgram();

    bool _Ablageoeffnen_Action() override;
    bool _FileSichern_Action() override;
    bool _AblageSichernals_Action() override;
    bool _about_Action() override;
    bool _BearbeitenEinstellungen_Action() override;
    bool _BearbeitenSuchen_Action() override;
    bool _BearbeitenWeitersuchen_Action() override;
    bool _Language_Action() override;
    bool _AblageNeuladen_Action() override;
    bool _AblageAnonymisieren_Action() override;
    void EnableMenuItems() override;
    void Quit() override;

protected:
    /// Opens the documents that waited for window's load when it ends.
    void connectLoads(Window1* window);

private:
    void openNextDocument();

    /// Context of the connections to the main window's loads, and the window connected.
    QObject loads_;
    QPointer<Window1> connected_;
    QStringList pendingDocuments_;
    bool quitting_ = false;
    bool ending_ = false;
};
