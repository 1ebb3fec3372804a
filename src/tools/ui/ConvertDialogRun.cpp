/*
 * Turns a press of the start button into one pass over the collected files and brings the window
 * back afterwards. PushButton1_Action gathers the consents, startRun copies the inputs, locks the
 * controls and starts the thread, and endRun unlocks them or deletes a window that was closed
 * meanwhile. The thread changes no control itself: its hooks post small calls that run on the
 * window's thread in the order sent, with endRun queued last. ANSEL progress takes another way,
 * through a shared atomic that a timer reads here.
 */
#include "tools/ui/ConvertDialog.h"

#include "app/MainWindowAccess.h"
#include "core/ErrorReport.h"
#include "core/Notice.h"
#include "core/ParallelTasks.h"
#include "core/PostedCalls.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/ui/PlainText.h"
#include "gedcom/decoding/AnselConversion.h"
#include "gedcom/Document.h"
#include "i18n/CurrentText.h"
#include "tools/ConversionRun.h"
#include "tools/ui/FolderField.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

// The run: its two questions on this thread, the files on a worker, and what the worker sends
// back (progress caption, protocol lines, line ends, the main window's loading page).

namespace {

namespace entry = kvr::entry;

// Milliseconds between two readings of the ANSEL progress, so about ten a second.
constexpr int kAnselProgressInterval = 100;

std::unique_ptr<QMessageBox> makeQuestion(QWidget* parent, qsizetype message, qsizetype explanation,
                                          qsizetype action) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setIcon(QMessageBox::Warning);
    kvr::ui::setPlainTexts(*box, kvr::currentText(message), kvr::currentText(explanation));
    QPushButton* actionButton = box->addButton(kvr::currentText(action), QMessageBox::AcceptRole);
    // The object names stay the same in every language, so a button can be found by name whatever
    // its caption says.
    actionButton->setObjectName(QStringLiteral("ActionButton"));
    QPushButton* cancelButton =
        box->addButton(kvr::currentText(entry::kCancel), QMessageBox::RejectRole);
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Enter takes the action; Escape or closing the box counts as cancel.
    box->setDefaultButton(actionButton);
    box->setEscapeButton(cancelButton);
    return box;
}

/// The open main window; none when it is closed.
kvr::MainWindowAccess* openMainWindow() {
    kvr::MainWindowAccess& main = kvr::mainWindowAccess();
    return main.isOpen() ? &main : nullptr;
}

} // namespace

std::unique_ptr<QMessageBox> ConvertDialog::makeOverwriteQuestion(QWidget* parent) {
    return makeQuestion(parent, entry::kOverwriteWarning, entry::kOverwriteExplanation,
                        entry::kOverwrite);
}

std::unique_ptr<QMessageBox> ConvertDialog::makeAnselNote(QWidget* parent) {
    return makeQuestion(parent, entry::kAnselNotConverted, entry::kAnselNotConvertedExplanation,
                        entry::kOk);
}

void ConvertDialog::PushButton1_Action() {
    if (running_ || collecting_)
        return;
    kvr::guarded(QStringLiteral("ConvertDialog/Pushbutton1.Action"), [&] {
        // Disabled before the questions, because running_ is not set until startRun and a second
        // press could otherwise get past the check above while a question is open.
        PushButton1->setEnabled(false);
        PushButton1->repaint();
        // A question that is not asked counts as consent: with CheckBox4 checked and CheckBox2
        // unchecked the run starts straight away.
        bool overwrite = true;
        if (!CheckBox4->isChecked()) {
            const std::optional<bool> answer = askOverwrite();
            // Without an answer the window is gone, so the handler leaves without touching a
            // member, not even to enable the button again.
            if (!answer)
                return;
            overwrite = *answer;
        }
        bool anselAccepted = true;
        if (CheckBox2->isChecked()) {
            const std::optional<bool> answer = askAnselNote();
            if (!answer)
                return;
            anselAccepted = *answer;
        }
        if (!overwrite || !anselAccepted) {
            setCountCaption();
            PushButton1->setEnabled(true);
            return;
        }
        startRun();
    });
}

void ConvertDialog::startRun() {
    running_ = true;
    protocolStarts_ = true;
    Anzahl = 0;
    setInputsEnabled(false);
    failures_ = 0;
    // The inputs are read here, on the window's thread, and handed over as copies; the worker uses
    // this only to address the calls it posts.
    const kvr::CollectedFiles files{Dateien, skippedFolders, !counted_};
    const kvr::ConversionFolders folders{QuellOrdner, Zielordner};
    const kvr::ConversionOptions snapshot = options();
    const kvr::PostedCalls::Post post = postedCalls_->post();
    kvr::RunHooks hooks;
    hooks.file.protocol = [this, post](const QString& line) {
        post([this, line] { addProtocolLine(line); });
    };
    hooks.file.anselConverting = [this, post](bool converting) {
        post([this, converting] { showAnselPage(converting); });
    };
    hooks.file.anselProgress = anselProgress_;
    hooks.file.failed = [this, post] { post([this] { ++failures_; }); };
    // With k = 3 and n = 12 the button reads 3, the word for "of", then 12.
    hooks.fileStarts = [this, post](qsizetype k, qsizetype n) {
        post([this, k, n] {
            PushButton1->setText(kvr::Str(k) + u' ' + kvr::currentText(entry::kWordOf) + u' ' +
                                 kvr::Str(n));
        });
    };
    hooks.lineEndFound = [post](const QString& lineEnd) {
        post([lineEnd] { kvr::mainWindowAccess().document()->setZeilenende(lineEnd); });
    };
    try {
        worker_ =
            kvr::startThread([this, files, folders, snapshot, hooks, post](std::stop_token stop) {
                // The count stays 0 unless runConversion returns. endRun is queued after the
                // guarded call, not inside it, because without it running_ would stay true and the
                // inputs disabled.
                qint64 count = 0;
                kvr::guarded(QStringLiteral("ConvertDialog/Pushbutton1.Action"), [&] {
                    count = kvr::runConversion(files, folders, snapshot, hooks, stop);
                });
                kvr::postLast(post, [this, count] { endRun(count); });
            });
    } catch (...) {
        // A run that cannot start leaves the window as it was.
        running_ = false;
        // Covers PushButton1 too, which the press had disabled; the exception then goes on to the
        // guard in PushButton1_Action.
        setInputsEnabled(true);
        setCountCaption();
        throw;
    }
}

void ConvertDialog::endRun(qint64 count) {
    // The worker queued this call as its last act, so the wait is short, and the next run finds
    // worker_ free to take a new thread.
    worker_.join();
    running_ = false;
    Anzahl = count;
    // Takes down a page still showing when the run stopped inside an ANSEL text; without one the
    // call changes nothing.
    showAnselPage(false);
    if (closing_) {
        deleteLater();
        return;
    }
    setInputsEnabled(true);
    setCountCaption();
    PushButton1->setEnabled(true);
    // The disabled inputs handed the focus to the protocol during the run.
    PushButton1->setFocus(Qt::OtherFocusReason);
    Q_EMIT runFinished();
    if (failures_ > 0)
        VariablenUndMethoden::Hinweis(
            kvr::FillVars(kvr::currentText(entry::kConversionFailures), kvr::Str(failures_)));
}

void ConvertDialog::addProtocolLine(const QString& line) {
    kvr::guarded(QStringLiteral("ConvertDialog/ProtokollErweitern"), [&] {
        // The flag is consumed by the first line: lines A and B leave A, then A and B. A run that
        // sends no line keeps the earlier text.
        if (std::exchange(protocolStarts_, false))
            TextArea1->setPlainText(line);
        else
            TextArea1->appendPlainText(line);
    });
}

void ConvertDialog::setInputsEnabled(bool enabled) {
    // The protocol is left out, so it can still be scrolled and read during a run.
    for (QWidget* control : std::initializer_list<QWidget*>{
             TextField1, TextField2, CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5,
             RadioButton1, RadioButton2, PushButton1})
        control->setEnabled(enabled);
}

void ConvertDialog::showAnselPage(bool converting) {
    kvr::MainWindowAccess* main = openMainWindow();
    if (converting == anselPageShown_ || !main) {
        if (!main)
            anselPageShown_ = false;
        return;
    }
    if (converting) {
        // A main window busy with its own loading keeps its page. anselPageShown_ then stays
        // false, so the matching call with false returns early and hides nothing.
        if (main->isLoading())
            return;
        *anselProgress_ = 0;
        main->showLoadingPage(VariablenUndMethoden::kAnselProgressScale);
        if (!anselTimer_) {
            anselTimer_ = new QTimer(this);
            anselTimer_->setInterval(kAnselProgressInterval);
            // Looked up anew at each tick, since the main window can close between two of them.
            connect(anselTimer_, &QTimer::timeout, this, [this] {
                if (kvr::MainWindowAccess* shown = openMainWindow())
                    shown->setLoadingProgress(anselProgress_->load());
            });
        }
        anselTimer_->start();
        anselPageShown_ = true;
        return;
    }
    if (anselTimer_)
        anselTimer_->stop();
    if (!main->isLoading())
        main->hideLoadingPage();
    anselPageShown_ = false;
}
