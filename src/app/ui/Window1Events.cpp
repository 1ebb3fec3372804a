/*
 * Handles the main window's life cycle and input: opening, closing, key presses and dropped files.
 * The Qt overrides at the end translate events into calls to the Event_ methods, whose bool
 * results decide whether the Qt event is accepted or ignored. A key that closes the window goes
 * through close() and so reaches closeEvent, which puts the question about unsaved changes before
 * Event_Close stores the position and ends the program. Much of the work runs inside kvr::guarded
 * under a name that identifies the step.
 */
#include "app/ui/Window1.h"

#include "app/LoadingProgress.h"
#include "app/ui/App.h"
#include "app/WelcomeText.h"
#include "core/ErrorReport.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/ui/KeyText.h"
#include "core/ui/PlainText.h"
#include "core/ui/QuestionBox.h"
#include "core/WindowFlags.h"
#include "gedcom/LoadSignals.h"
#include "i18n/LanguageTable.h"
#include "preferences/ui/WindowGeometry.h"
#include "views/ui/Personenliste.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>

namespace {

const QString kDiscardButton = QStringLiteral("DiscardButton");

} // namespace

void Window1::Event_Open() {
    kvr::guarded(QStringLiteral("Window1/Open"), [&] {
        kvr::windowFlags().Window1Offen = true;
        VariablenUndMethoden::FensterpositionSetzen(this, kvr::WindowSlot::MainWindow);
        kvr::InstallWelcomeText(*document_);
        setAcceptDrops(true);
        findNextOptions.pattern = true;
        // Must follow the installing of the welcome text, because it reindexes the document and
        // fills the list from the lines held at that moment.
        TabelleBelegen();
    });
}

std::unique_ptr<QMessageBox> Window1::makeCloseQuestion(QWidget* parent, DropReason reason) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setIcon(QMessageBox::Warning);
    kvr::ui::setPlainTexts(*box, kvr::languageTable().LanguageString(kvr::entry::kChangesNotSaved),
                           kvr::languageTable().LanguageString(kvr::entry::kChangesNotSavedHint));
    const qsizetype discardEntry =
        reason == DropReason::Closing ? kvr::entry::kQuit : kvr::entry::kDontSave;
    QPushButton* keep = box->addButton(kvr::languageTable().LanguageString(kvr::entry::kCancel),
                                       QMessageBox::AcceptRole);
    QPushButton* discard = box->addButton(kvr::languageTable().LanguageString(discardEntry),
                                          QMessageBox::DestructiveRole);
    // The object name is the answer: mayDropChanges compares the result of askQuestion with it, so
    // renaming the button on one side only would make every answer count as keeping.
    discard->setObjectName(kDiscardButton);
    keep->setObjectName(QStringLiteral("KeepButton"));
    box->setDefaultButton(keep);
    // Escape and the close box keep the lines: only the discard button drops the changes.
    box->setEscapeButton(keep);
    return box;
}

// True lets the caller go on. The question appears only if the typing was taken in and the
// document reports changes.
bool Window1::mayDropChanges(DropReason reason) {
    // Typing not yet taken in is a change too.
    if (!typingTakenIn())
        return false;
    if (!document_->ContentsChanged())
        return true;
    return kvr::ui::askQuestion(makeCloseQuestion(this, reason)) == kDiscardButton;
}

// True means the window stays open, the reverse of mayDropChanges. The unnamed argument has no
// influence.
bool Window1::Event_CancelClose(bool) {
    bool keepOpen = false;
    kvr::guarded(QStringLiteral("Window1.CancelClose"),
                 [&] { keepOpen = !mayDropChanges(DropReason::Closing); });
    return keepOpen;
}

void Window1::Event_Close() {
    kvr::storeWindowPosition(*this, kvr::WindowSlot::MainWindow);
    kvr::windowFlags().Window1Offen = false;
    if (App* app = AppInstance())
        app->EndProgram();
}

void Window1::Event_DropObject(const QList<QUrl>& urls) {
    kvr::guarded(QStringLiteral("Window1.DropObject"), [&] {
        if (kvr::windowFlags().PersonenlisteOffen) {
            if (QWidget* personList = PersonenlisteInstance())
                personList->close();
        }
        // With no local file among the URLs the name is empty and nothing is opened.
        const QString file = kvr::firstLocalFile(urls);
        if (!file.isEmpty())
            Oeffnen(file);
    });
}

bool Window1::Event_KeyDown(const QKeyEvent& event) {
    const QString key = kvr::ui::keyText(event);
    // Serves only the error report: "A" gives 65, a key without text gives 0.
    const qint64 code = key.isEmpty() ? 0 : key.at(0).unicode();
    bool used = false;
    kvr::guarded(QStringLiteral("Window1.KeyDown; ASC(Key):") + kvr::Str(code), [&] {
        const bool escape = event.key() == Qt::Key_Escape;
        // Other modifiers held along with Ctrl do not matter, so Ctrl+Shift+W closes too.
        const bool closeKey =
            escape || (event.key() == Qt::Key_W && event.modifiers().testFlag(Qt::ControlModifier));
        if (!closeKey) {
            used = TasteWeiter(key);
            return;
        }
        if (escape && PagePanel1->currentIndex() == 1) {
            // On the loading page Esc breaks off the reading, nothing more.
            kvr::loadSignals().EinlesenAbbrechen = true;
            used = true;
            return;
        }
        // Repeats of a held key are swallowed. Otherwise an Esc held down to break off a load
        // could close the window once the loading page is gone.
        if (event.isAutoRepeat()) {
            used = true;
            return;
        }
        close();
    });
    return used;
}

void Window1::closeEvent(QCloseEvent* event) {
    const App* app = AppInstance();
    // Once the application reports that it is ending, the question is skipped and the close cannot
    // be refused here.
    if (!(app && app->Ending()) && Event_CancelClose(app && app->Quitting())) {
        event->ignore();
        return;
    }
    Event_Close();
    event->accept();
}

bool Window1::event(QEvent* event) {
    // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press instead of
    // triggering a matching shortcut, so it arrives in keyPressEvent.
    if (event->type() == QEvent::ShortcutOverride &&
        kvr::ui::isFindNextShortcut(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QMainWindow::event(event);
}

void Window1::keyPressEvent(QKeyEvent* event) {
    if (Event_KeyDown(*event))
        event->accept();
    else
        QMainWindow::keyPressEvent(event);
}

void Window1::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void Window1::dropEvent(QDropEvent* event) {
    // Copied out first, since the mime data belongs to the drag and not to this window.
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    Event_DropObject(urls);
}
