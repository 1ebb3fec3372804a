#include "app/ui/Window1.h"

#include "analysis/ui/Analyse.h"
#include "app/mainlist/ui/TreeListModel.h"
#include "app/mainlist/ui/TreeListView.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/ProgramPictures.h"
#include "app/WelcomeText.h"
#include "core/Beep.h"
#include "core/ErrorReport.h"
#include "core/FileBytes.h"
#include "core/FlowLog.h"
#include "core/Notice.h"
#include "core/ParallelTasks.h"
#include "core/PostedCalls.h"
#include "core/ProgramEnd.h"
#include "core/SafeFileWrite.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/ui/PlainText.h"
#include "core/ui/QuestionBox.h"
#include "core/ui/WindowRegistry.h"
#include "core/WindowFlags.h"
#include "gedcom/FileLoad.h"
#include "gedcom/LoadFaults.h"
#include "gedcom/LoadSignals.h"
#include "gedcom/OpenSteps.h"
#include "gedcom/ui/EncodingAbfragen.h"
#include "gedcom/Utf8Save.h"
#include "i18n/CountForms.h"
#include "i18n/CurrentText.h"
#include "i18n/LanguageFile.h"
#include "i18n/LanguageTable.h"
#include "preferences/Settings.h"
#include "views/ui/Personenliste.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <semaphore>
#include <thread>

// The file commands and the analysis start: reading a file into the lines, writing the lines,
// and the launch of a run.

using VariablenUndMethoden::EncodingEnd;

namespace {

/// How long the window's end waits at most for a stopped load's worker, which ends within
/// milliseconds: only a worker the machine starves for longer is left running into the process's
/// end.
constexpr std::chrono::seconds kLoadEndWait(5);

const QString kFileFilter = QStringLiteral("GEDCOM (*.ged *.GED *.Ged);;All files (*)");
const QString kSaveButton = QStringLiteral("SaveButton");

void notice(int entry) {
    VariablenUndMethoden::Hinweis(kvr::currentText(entry));
}

bool isInputEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

/// Whether key is the mnemonic of one of bar's menus, by which the keyboard opens it.
bool isMenuMnemonic(const QMenuBar& bar, const QKeyEvent& key) {
    const QKeySequence pressed(
        QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    const QList<QAction*> menus = bar.actions();
    return std::any_of(menus.begin(), menus.end(), [&](const QAction* menu) {
        return menu->isVisible() && QKeySequence::mnemonic(menu->text()) == pressed;
    });
}

} // namespace

/// A load between its start on this thread and its end: what the worker fills, and its state.
class Window1::Load {
public:
    QString path;
    kvr::LoadProgress progress;
    kvr::LoadedFile result;
    /// What the list and the record buttons show of a file loaded, made by the worker too.
    std::optional<IndexView> view;
    /// The worker ended through an exception that escaped the load.
    std::exception_ptr escaped;
    /// The worker, which shares the load until it ends; joined by the window's end of the load,
    /// or, when the window goes first, as joinUnlessEnding says.
    std::jthread thread;
    /// Released by the worker at its very end.
    std::binary_semaphore ended{0};
    /// The window the worker tells its end, guarded by windowMutex; none once it is going.
    Window1* window = nullptr;
    std::mutex windowMutex;
    /// The list's selected row and scroll position before the load, shown again when it fails.
    int selectedRow = -1;
    int scrolled = 0;
    /// The load reads the file the list shows, and the lines its first and its selected row
    /// showed (-1: none).
    bool reload = false;
    qint64 firstLine = -1;
    qint64 selectedLine = -1;
};

Window1::~Window1() {
    // Deleted without its close event, the window still counts as gone.
    kvr::windowFlags().Window1Offen = false;
    if (load_) {
        load_->progress.stop = true;
        kvr::loadSignals().EinlesenAbbrechen = true;
        {
            const std::lock_guard lock(load_->windowMutex);
            load_->window = nullptr;
        }
        // Each step of the load looks at the stop within milliseconds. A worker still waiting
        // for a question the window can no longer answer, or one the machine starves, is left
        // to end by itself: it holds the load, and tells no window. Once the program's end has
        // begun none is waited for: what a stopped worker still frees, the end of the process
        // frees. A load run here has no worker.
        kvr::joinUnlessEnding(load_->thread,
                              [this] { return load_->ended.try_acquire_for(kLoadEndWait); });
        // What the load built is left to the end of the process, as the loaded file is.
        kvr::leaveToProgramEnd(std::move(load_));
    }
}

void Window1::prepareCommands() {
    MenuBar1Instance()->attachTo(menuBar());
    setToolbarIcons();
    openFileDialog = [this] {
        const QString& file = document_->Datei();
        const QString folder = file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
        return QFileDialog::getOpenFileName(this, QString(), folder, kFileFilter);
    };
    saveFileDialog = [this](const QString& proposed) {
        return QFileDialog::getSaveFileName(this, QString(), proposed, kFileFilter);
    };
    confirmEncodingChange = [this] {
        return kvr::ui::askQuestion(makeSaveWarning(this)) == kSaveButton;
    };
    askEncoding = [](const QRect& window) { EncodingAbfragenZeigen(window); };
    showBadPattern = [this] { kvr::ui::askQuestion(makeBadPatternDialog(this)); };
    resultsWindows = {[]() -> kvr::ResultsWindow* {
                          return kvr::windowFlags().AnalyseFensterOffen ? AnalyseInstance()
                                                                        : nullptr;
                      },
                      [] { return AnalyseInstance(); }};
    connect(Timer1, &QTimer::timeout, this, &Window1::showLoadProgress);
}

void Window1::setToolbarIcons() {
    ProgramPictures& pictures = Pictures();
    BevelButton2->setIcon(pictures.Head());
    BevelButton3->setIcon(pictures.Check());
    BevelButton4->setIcon(pictures.Convert());
    BevelButton5->setIcon(pictures.Personen());
    BevelButton6->setIcon(pictures.Lupe_Button());
}

bool Window1::Loading() const {
    return load_ != nullptr;
}

void Window1::Oeffnen(const QString& file) {
    if (load_) {
        kvr::Beep();
        return;
    }
    kvr::guarded(QStringLiteral("Window1/Oeffnen"), [&] {
        kvr::loadSignals().EinlesenAbbrechen = false;
        QString path = file;
        if (path.isEmpty()) {
            path = openFileDialog ? openFileDialog() : QString();
            if (path.isEmpty()) {
                closingSteps();
                return;
            }
        }
        const QFileInfo info(path);
        int refusal = 0;
        if (info.isDir()) {
            refusal = kvr::entry::kFoldersNotProcessed;
        } else if (!kvr::HasGedExtension(info.fileName())) {
            refusal = kvr::entry::kNotGedExtension;
        } else {
            QFile probe;
            const kvr::FileReadResult opened = kvr::openRegularFile(path, probe);
            if (opened.notRegular) {
                loadFailed(path, opened.failure);
                closingSteps();
                return;
            }
            if (!opened.ok())
                refusal = kvr::entry::kFileNotAccessible;
        }
        if (refusal != 0) {
            notice(refusal);
            closingSteps();
            return;
        }
        if (!mayDropChanges(DropReason::Replacing))
            return;
        // A dialog or the question let another load start meanwhile.
        if (load_) {
            kvr::Beep();
            return;
        }
        startLoad(info.absoluteFilePath());
    });
}

void Window1::startLoad(const QString& path) {
    // A question or dialog before it ran an event loop, in which the end may have begun.
    if (kvr::programEnding())
        return;
    const QPointer<Window1> self(this);
    kvr::ui::closeOtherWindows(this);
    if (!self)
        return;
    auto load = std::make_shared<Load>();
    load->path = path;
    load->selectedRow = selectedRow();
    load->scrolled = Listbox1->verticalScrollBar()->value();
    load->reload = document_->ZeilenSindDatei() && path == document_->Datei();
    load->firstLine = Listbox1Rows->lineOf(Listbox1->rowAt(0));
    load->selectedLine = Listbox1Rows->lineOf(load->selectedRow);
    PagePanel1->setCurrentIndex(1);
    ProgressBar1->setRange(0, kvr::LoadProgress::kScale);
    ProgressBar1->setValue(0);
    Listbox1Rows->showPlaceholders(
        {QString(), QString(), kvr::currentText(kvr::entry::kReadingFile)});
    AbbruchEncoding = false;
    ProgressBar1Value = 0;
    faktor = 1;

    const QRect window = geometry();
    const std::function<void(const QRect&)> ask = askEncoding;
    Load* job = load.get();
    const VariablenUndMethoden::EncodingQuestion question = [ask, window, job] {
        if (job->progress.stop || !ask) {
            kvr::loadSignals().EncodingAbfrageAbbruch = true;
            return;
        }
        ask(window);
    };
    load->window = this;
    load_ = load;
    qApp->installEventFilter(this);
    MenuBar1Instance()->setOnlyQuit(true);
    // Without a thread to spare the load runs here, and ends before this returns.
    load->thread = kvr::startThreadOrRunHere([load, question] {
        try {
            load->result = kvr::LoadGedcomFile(load->path, question, load->progress);
            if (load->result.outcome == kvr::LoadOutcome::Loaded)
                makeView(*load);
        } catch (...) {
            load->escaped = std::current_exception();
        }
        {
            const std::lock_guard lock(load->windowMutex);
            if (load->window)
                kvr::postToApplication([weak = std::weak_ptr<Load>(load)] {
                    // The window clears the load's window as it goes: asked on its thread.
                    Window1* window = nullptr;
                    if (const std::shared_ptr<Load> told = weak.lock()) {
                        const std::lock_guard lock(told->windowMutex);
                        window = told->window;
                    }
                    if (window)
                        window->finishLoad();
                });
        }
        load->ended.release();
    });
}

void Window1::finishLoad() {
    const std::shared_ptr<Load> load = load_;
    if (!load)
        return;
    // Once joined, the worker holds the load no more (a load run here had none).
    if (load->thread.joinable())
        load->thread.join();
    // Once the program's end has begun (in the event loop of a notice, the load's own or the
    // end's), nothing more starts (no person list, no analysis, no next document), and what the
    // load built is left to the end of the process.
    const auto endBegun = [&load] {
        if (!kvr::programEnding())
            return false;
        kvr::leaveToProgramEnd(load);
        return true;
    };
    if (endBegun())
        return;
    bool orderly = false;
    bool cancelled = false;
    // Set when the load failed: the window goes back to what it showed, then the notice.
    std::optional<QString> failure;
    kvr::guarded(QStringLiteral("Window1/Oeffnen"), [&] {
        if (load->escaped) {
            failure = kvr::LoadFailureReason(load->escaped);
            return;
        }
        const QString name = QFileInfo(load->path).fileName();
        switch (load->result.outcome) {
        case kvr::LoadOutcome::Unreadable:
        case kvr::LoadOutcome::Failed:
            failure = load->result.failure;
            return;
        case kvr::LoadOutcome::Stopped:
            // Only the user's Esc stops a load while its window stays.
            cancelled = true;
            return;
        case kvr::LoadOutcome::LanguageFile:
            // A language that failed to load has been reported; the lines shown stay.
            if (!VariablenUndMethoden::LoadLanguageProperties(load->path, QString()))
                return;
            // Unsaved changes were asked about before the load started; the welcome text
            // clears the changed state once it is in place.
            kvr::InstallWelcomeText(*document_);
            // After the welcome text, which shows no file's name.
            setWindowTitle(kvr::currentText(kvr::entry::kProgramName) + QStringLiteral(" (") +
                           name + QLatin1Char(')'));
            TabelleBelegen();
            break;
        case kvr::LoadOutcome::Loaded:
            try {
                if (!installLoaded(load->result, std::move(*load->view), load->path))
                    return;
            } catch (...) {
                failure = kvr::LoadFailureReason(std::current_exception());
                return;
            }
            showTool(PersonenlisteInstance());
            break;
        }
        orderly = true;
    });
    endLoad();
    if (failure)
        loadFailed(load->path, *failure);
    if (cancelled) {
        kvr::loadSignals().EinlesenAbbrechen = false;
        notice(kvr::entry::kCancelledByUser);
    }
    if (endBegun())
        return;
    if (orderly) {
        kvr::guarded(QStringLiteral("Window1/Oeffnen"), [&] { showPlaceAfterLoad(*load); });
        closingSteps();
    }
    Q_EMIT LoadFinished();
}

void Window1::makeView(Load& load) {
    // The rows of a large file take a while: made on the load's worker, so that the window
    // answers meanwhile (its close box, the quit item, the end), and stopped as the load's other
    // steps are, by the window's going and by the user's Esc where the decoding has not taken it.
    const bool stopTaken = VariablenUndMethoden::tookTheUserStop(load.result.decoding.end);
    const kvr::StopFlags stop(&load.progress.stop,
                              stopTaken ? nullptr : &kvr::loadSignals().EinlesenAbbrechen);
    try {
        kvr::loadStepReached(kvr::LoadStep::Viewing);
        load.view = viewOf(load.result.index, stop);
    } catch (const kvr::PassStopped&) {
        load.result.outcome = kvr::LoadOutcome::Stopped;
    }
}

bool Window1::installLoaded(kvr::LoadedFile& loaded, IndexView view, const QString& path) {
    // What can fail is made first: until the document takes the lines, the window shows what it
    // showed before.
    kvr::loadStepReached(kvr::LoadStep::Installing);
    VariablenUndMethoden::FileDecoding& decoding = loaded.decoding;
    AbbruchEncoding = decoding.end == EncodingEnd::AbortPath;
    if (!decoding.settled) {
        if (!AbbruchEncoding)
            notice(kvr::entry::kEncodingNotRecognised);
        if (kvr::loadSignals().EinlesenAbbrechen) {
            notice(kvr::entry::kCancelledByUser);
            Listbox1Rows->reset({});
            kvr::loadSignals().EinlesenAbbrechen = false;
        }
    }
    if (loaded.blankLines > 0)
        VariablenUndMethoden::Hinweis(kvr::FillVars(
            kvr::currentText(kvr::countEntry(kvr::entry::kEmptyLinesRemoved, loaded.blankLines)),
            kvr::Str(loaded.blankLines)));
    if (kvr::programEnding())
        return false;

    const QString name = QFileInfo(path).fileName();
    setWindowTitle(kvr::currentText(kvr::entry::kProgramName) + QStringLiteral(" (") + name +
                   QLatin1Char(')'));
    document_->setFile(std::move(loaded.lines), decoding.encoding, path);
    document_->setLoadedText(std::move(loaded.loadedLines), std::move(loaded.blankGaps));
    faktor = loaded.index.progress.divisor;
    document_->setIndex(std::move(loaded.index));
    showIndex(std::move(view));
    return true;
}

void Window1::loadFailed(const QString& path, const QString& reason) {
    kvr::appendFlowLog(QStringLiteral("Window1/Oeffnen: ") + path + QStringLiteral(": ") + reason);
    VariablenUndMethoden::Hinweis(kvr::FillVars(kvr::currentText(kvr::entry::kFileNotRead),
                                                QFileInfo(path).fileName(), reason));
}

void Window1::endLoad() {
    const std::shared_ptr<Load> load = std::move(load_);
    qApp->removeEventFilter(this);
    MenuBar1Instance()->setOnlyQuit(false);
    // After a failure the rows of the lines in place come back as they were shown.
    if (Listbox1Rows->showsPlaceholders()) {
        Listbox1Rows->restoreRows();
        if (load && load->selectedRow >= 0 && load->selectedRow < Listbox1Rows->rowCount())
            Listbox1->selectionModel()->setCurrentIndex(Listbox1Rows->index(load->selectedRow, 0),
                                                        QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
        if (load)
            Listbox1->verticalScrollBar()->setValue(load->scrolled);
    }
    PagePanel1->setCurrentIndex(0);
}

void Window1::showPlaceAfterLoad(const Load& load) {
    if (!load.reload) {
        Listbox1->setScrollPosition(0);
        return;
    }
    showPlace(load.firstLine, load.selectedLine);
}

void Window1::showPlace(qint64 firstLine, qint64 selectedLine) {
    if (selectedLine >= 0)
        Listbox1->selectionModel()->setCurrentIndex(
            Listbox1Rows->index(int(Find1(selectedLine)), 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Listbox1->setScrollPosition(firstLine >= 0 ? int(Find1(firstLine)) : 0);
}

void Window1::closingSteps() {
    PagePanel1->setCurrentIndex(0);
    show();
    raise();
    activateWindow();
    if (kvr::settings().AnalyseAutostart)
        StartAnalyse();
}

void Window1::showLoadProgress() {
    if (!load_)
        return;
    faktor = 1;
    ProgressBar1Value = load_->progress.shown();
}

bool Window1::eventFilter(QObject* watched, QEvent* event) {
    if (!load_ || !isInputEvent(event->type()))
        return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    // While a file loads only Esc and the menu bar, whose menus offer the quit item alone, reach
    // the window, the menus by their mnemonics too; a drop is refused.
    if (widget == menuBar() && event->type() != QEvent::Drop)
        return false;
    if (event->type() == QEvent::ShortcutOverride &&
        isMenuMnemonic(*menuBar(), *static_cast<QKeyEvent*>(event)))
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape)
            Event_KeyDown(*key);
        break;
    }
    case QEvent::ShortcutOverride:
        event->accept();
        break;
    case QEvent::Drop:
        kvr::Beep();
        break;
    default:
        break;
    }
    return true;
}

std::unique_ptr<QMessageBox> Window1::makeSaveWarning(QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setIcon(QMessageBox::Warning);
    kvr::ui::setPlainTexts(*box, kvr::currentText(kvr::entry::kEncodingBecomesUtf8),
                           kvr::currentText(kvr::entry::kUtf8ImportHint));
    QPushButton* save =
        box->addButton(kvr::currentText(kvr::entry::kSave), QMessageBox::AcceptRole);
    QPushButton* skip =
        box->addButton(kvr::currentText(kvr::entry::kDontSave), QMessageBox::RejectRole);
    save->setObjectName(kSaveButton);
    skip->setObjectName(QStringLiteral("DontSaveButton"));
    box->setDefaultButton(save);
    box->setEscapeButton(skip);
    return box;
}

bool Window1::Sichern(const QString& name) {
    if (load_) {
        kvr::Beep();
        return false;
    }
    if (!typingTakenIn())
        return false;
    bool written = false;
    kvr::guarded(QStringLiteral("Window1/Sichern"), [&] {
        // The welcome text and a language file's lines are never written over a file.
        if (!document_->ZeilenSindDatei()) {
            notice(kvr::entry::kNoGedcomFile);
            return;
        }
        // Lines that are no longer the opened file's go to a file the user names, proposed
        // beside it under a name of their own.
        const bool changedLines = document_->SaveAsksForName();
        const QString shownName = changedLines && (name.isEmpty() || name == document_->Dateiname())
                                      ? document_->nameForChangedLines()
                                      : name;
        QString target = document_->Datei();
        if (!shownName.isEmpty()) {
            const QString proposed = QFileInfo(document_->Datei()).dir().filePath(shownName);
            target = saveFileDialog ? saveFileDialog(proposed) : QString();
        }
        if (target.isEmpty())
            return;
        // No line of a file: nothing that may take the place of one on disk.
        if (document_->lineCount() == 0 && QFileInfo::exists(target)) {
            notice(kvr::entry::kNoGedcomFile);
            return;
        }
        const std::shared_ptr<const kvr::LineOutline> outline = document_->outline();
        if (kvr::SaveChangesEncoding(*outline) &&
            !(confirmEncodingChange && confirmEncodingChange()))
            return;
        // The bytes of a large file take a while on the interface thread: an end begun
        // meanwhile (an end signal) ends their making, as it ends the write, and the file on
        // disk stays as it was.
        const kvr::StopFlags endBegun =
            kvr::programEnding() ? kvr::StopFlags() : kvr::StopFlags(&kvr::programEndingFlag());
        QByteArray bytes;
        try {
            bytes = kvr::Utf8SaveBytes(*outline, document_->Zeilenende(), endBegun);
        } catch (const kvr::PassStopped&) {
            VariablenUndMethoden::Hinweis(kvr::currentText(kvr::entry::kChangesNotSaved));
            return;
        }
        const QString failure = kvr::WriteFileAtomically(target, bytes);
        if (!failure.isEmpty()) {
            // The file on disk is as it was; the document stays changed.
            VariablenUndMethoden::Hinweis(kvr::currentText(kvr::entry::kChangesNotSaved) +
                                          QStringLiteral("\n\n") + failure);
            return;
        }
        written = true;
        // The lines are those of the file written: the header view, the next save and the
        // analysis read its CHAR line.
        document_->takeSavedEncoding();
        if (changedLines) {
            document_->savedUnderNewName(target);
            setWindowTitle(kvr::currentText(kvr::entry::kProgramName) + QStringLiteral(" (") +
                           document_->Dateiname() + QLatin1Char(')'));
        }
    });
    return written;
}

void Window1::StartAnalyse() {
    if (!typingTakenIn())
        return;
    kvr::guarded(QStringLiteral("Window1/StartAnalyse"), [&] {
        kvr::LaunchAnalysis(resultsWindows, *document_->outline(), document_->Dateiname());
    });
}

bool Window1::typingTakenIn() {
    return kvr::programEnding() || Listbox1->takeInOpenEditor();
}
