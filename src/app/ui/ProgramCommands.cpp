#include "app/ui/ProgramCommands.h"

#include "analysis/ui/Analyse.h"
#include "app/DocumentPath.h"
#include "app/MenuMnemonics.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/Window1.h"
#include "core/ErrorReport.h"
#include "core/Notice.h"
#include "core/ProgramEnd.h"
#include "core/TextEntries.h"
#include "core/ui/WindowRegistry.h"
#include "help/ui/AboutWindow.h"
#include "i18n/LanguageTable.h"
#include "i18n/LanguageUi.h"
#include "search/ui/Suchfenster.h"
#include "settings/ui/Einstellungen.h"
#include "tools/ui/Anonymisieren.h"

#include <QAction>
#include <QApplication>

namespace {

void showWindow(QWidget* window) {
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void ProgramCommands::connectLoads(Window1* window) {
    if (connected_ == window)
        return;
    connected_ = window;
    QObject::connect(window, &Window1::LoadFinished, &loads_, [this] { openNextDocument(); });
}

void ProgramCommands::OpenDocument(const QString& document) {
    Window1* window = Window1Instance();
    connectLoads(window);
    showWindow(window);
    if (window->Loading()) {
        pendingDocuments_.append(document);
        return;
    }
    const std::optional<QString> path = kvr::documentPath(document);
    if (!path || path->isEmpty()) {
        VariablenUndMethoden::Hinweis(
            kvr::languageTable().LanguageString(kvr::entry::kFileNotAccessible));
        return;
    }
    window->Oeffnen(*path);
}

void ProgramCommands::openNextDocument() {
    if (!pendingDocuments_.isEmpty())
        OpenDocument(pendingDocuments_.takeFirst());
}

bool ProgramCommands::_Ablageoeffnen_Action() {
    Window1Instance()->Oeffnen(QString());
    return true;
}

bool ProgramCommands::_FileSichern_Action() {
    Window1* window = Window1Instance();
    if (window->Sichern(QString()))
        window->document().setContentsChanged(false);
    return true;
}

bool ProgramCommands::_AblageSichernals_Action() {
    Window1* window = Window1Instance();
    if (window->Sichern(window->document().Dateiname()))
        window->document().setContentsChanged(false);
    return true;
}

bool ProgramCommands::_about_Action() {
    showWindow(AboutWindowInstance());
    return true;
}

bool ProgramCommands::_BearbeitenEinstellungen_Action() {
    showWindow(EinstellungenInstance());
    return true;
}

bool ProgramCommands::_BearbeitenSuchen_Action() {
    showWindow(SuchfensterInstance());
    return true;
}

bool ProgramCommands::_BearbeitenWeitersuchen_Action() {
    Window1Instance()->Weitersuchen();
    return true;
}

bool ProgramCommands::_Language_Action() {
    kvr::i18n::languageUi()->showChooser();
    return false;
}

bool ProgramCommands::_AblageNeuladen_Action() {
    return kvr::guarded(QStringLiteral("App/MenuHandlers/AblageNeuladen"), [] {
        Window1* window = Window1Instance();
        if (!window->document().Datei().isEmpty())
            window->Oeffnen(window->document().Datei());
    });
}

bool ProgramCommands::_AblageAnonymisieren_Action() {
    showWindow(AnonymisierenInstance());
    return true;
}

void ProgramCommands::EnableMenuItems() {
    if (QAction* item = MenuBar1Instance()->item(kvr::MenuItem::AblageAnonymisieren))
        item->setText(kvr::menuCaptionsInForce()[std::size_t(kvr::MenuItem::AblageAnonymisieren)]);
}

void ProgramCommands::Quit() {
    quitting_ = true;
    Analyse::setApplicationQuitting(true);
    // The main window asks first about unsaved changes: kept, they keep every window and run as
    // they are. Once it has closed, the program ends (its close ends it).
    // The question runs an event loop, in which other windows may close and delete themselves.
    for (const QPointer<QWidget>& window : kvr::ui::guardedTopLevelWidgets()) {
        if (auto* main = qobject_cast<Window1*>(window.data()); main && main->isVisible()) {
            // A close refused once the end has begun (an end signal while its question or
            // notice showed) is the end's to finish.
            if (!main->close() && !ending_) {
                quitting_ = false;
                Analyse::setApplicationQuitting(false);
                return;
            }
        }
    }
    EndProgram();
}

void ProgramCommands::EndProgram() {
    if (ending_)
        return;
    ending_ = true;
    kvr::markProgramEnding();
    quitting_ = true;
    Analyse::setApplicationQuitting(true);
    // Each window stops its work as it closes and asks nothing; a window that stays (one that
    // hides while its worker stops) is deleted at the end of the program, which leaves its
    // stopped worker to end by itself (detached) rather than wait for it. A main window still
    // shown (an end signal) closes last, without its question.
    kvr::ui::closeOtherWindows(nullptr);
    // Once the loop that the end came in has returned: a close still under way there (the close
    // box's or the quit item's, in a notice's or a question's loop) is not closed again, and the
    // quit would try it again and again.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}
