// The program as main() runs it, ended in a state of the caller's choice: KVR_END_STATE names
// the state (idle, opened: the file loaded, loading, loadread: in the load's read, loadcount: in
// the count of its lines, loaddecode: in its decoding, loadindexheld: in its index, the stopped
// worker then held as one the machine starves, loadviewheld: the same as the view of its rows is
// made, loadnotice: a notice of the load open, run, showall,
// replaceall, persons: the person list's build, personsheld: the same, the end asked at its first
// date key on a worker, which is then held there as a build the machine starves, convert: once a
// copy is written, convertwrite: as the second copy's bytes start to go to disk, while the worker
// holds the file's lines, convertheld: as the first copy's bytes go to disk, the worker then held
// there, anonymise, notice, saving: the file saved, with SIGTERM once its temporary file is
// written, savebytes: the file saved, with the end signal KVR_END_BY names at the first part of
// the making of its bytes, shortagenotice: a notice shown once no room for its widgets can be had,
// refused: the main list's editor emptied and the refusal's notice shown by the way
// KVR_END_REFUSED_BY names (return, click: a click on another row, key: a key outside the editor,
// shortcut: the save item's, fileopen: a file the system hands over, closebox, quit), question: the
// unsaved-changes question, after an edit, of the command KVR_END_ASKED_BY names (closebox, quit,
// reload), startdialog: the dialog the start shows (the language chooser, the outdated language
// file's question), its class named on standard output as "dialog NAME"), KVR_END_BY the way it is
// asked to end (quit: the quit item, closebox: the main window's close, sigterm, sighup, outside:
// by the caller, the timings of a person at the machine), KVR_END_ROOT the folder the program's
// folders go to, KVR_END_SOURCE and KVR_END_TARGET the folders of the conversion,
// KVR_END_REFUSED_QT_START, when set, the one of Qt's thread starts (counted from 1) that the
// system refuses, KVR_END_ONE_CORE, when set, keeps the program on one core,
// KVR_END_PREFERENCES=unwritable refuses the preferences file's write as a read-only folder does
// (signalled: SIGTERM comes once its bytes are in its temporary file; full: its bytes are not
// written, as on a full disk), and a notice shown after
// that is told by "notice" on standard output (its text on a line "notice text: TEXT") and closed,
// or with KVR_END_AT_NOTICE=sigterm left open and answered by SIGTERM. The file to open is the
// argument. Once the state is reached the program prints "ending" (with a refusal asked for, after
// the line "Qt's thread starts: N", N of them tried so far) and is asked to end; ProgramEndTest
// times the rest. A fault on the end's way is said by a line of its own: "a part begun after the
// stop" (a step of the load that did not look at its stop), "a build after the end" (a person
// list's build begun once the end had begun), "a save part after the end" (the making of a save's
// bytes going on once the end had begun).

#include "analysis/ui/Analyse.h"
#include "app/mainlist/ui/TreeListModel.h"
#include "app/mainlist/ui/TreeListView.h"
#include "app/ui/App.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/ProgramRun.h"
#include "app/ui/Window1.h"
#include "core/FileBytes.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "core/ProgramEnd.h"
#include "core/RoomHold.h"
#include "core/SafeFileWrite.h"
#include "gedcom/Document.h"
#include "gedcom/LoadFaults.h"
#include "gedcom/LoadSignals.h"
#include "gedcom/Utf8Save.h"
#include "search/ui/Suchfenster.h"
#include "search/ui/TermField.h"
#include "tools/ui/Anonymisieren.h"
#include "tools/ui/ConvertDialog.h"
#include "views/DateSortKey.h"
#include "views/ui/Personenliste.h"

#include "RefusedQtThreadStarts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileOpenEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QShortcutEvent>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <sched.h>
#include <thread>
#include <unistd.h>

namespace {

/// Show-all's pattern: the engine gives up on many lines, and the scan goes on past them.
const QString kShowAllPattern = QStringLiteral("(.*)*x$");
/// Replace-all's: decided on every line (replace-all stops at the first line the engine gives up
/// on), but its backtracking is slow enough that a whole scan of the file lasts far longer than
/// the end may take.
const QString kReplaceAllPattern = QStringLiteral(".*.*.*.*.*\\d\\D$");

/// The shortagenotice state's notice has been shown, or has failed to show.
bool shortageNoticeDone = false;

struct State {
    /// Puts the program into the state, once the file has loaded (loading: at once).
    std::function<void()> enter;
    /// The state holds: its work runs.
    std::function<bool()> reached;
};

bool loaded() {
    Window1* main = Window1Instance();
    return !main->Loading() && !main->document().Datei().isEmpty();
}

void startScan(bool replace) {
    Suchfenster* search = Suchfenster::instance();
    search->show();
    search->CheckBox1->setChecked(true);
    if (replace) {
        search->TextField1->setText(kReplaceAllPattern);
        search->TextField2->setText(QStringLiteral("x"));
        search->Ersetze();
    } else {
        search->TextField1->setText(kShowAllPattern);
        search->PushButton2_Action();
    }
}

ConvertDialog* conversion() {
    return static_cast<ConvertDialog*>(ConvertDialogInstance());
}

/// The conversion from KVR_END_SOURCE to KVR_END_TARGET, started once the source's files are
/// counted.
void startConversion() {
    ConvertDialog* dialog = conversion();
    dialog->show();
    dialog->askAnselNote = [] { return std::optional<bool>(true); };
    QObject::connect(dialog, &ConvertDialog::collectionFinished, dialog,
                     [dialog] { dialog->PushButton1_Action(); });
    // The target first: a source dropped on the window with an empty target is its target too.
    dialog->TextField2_DropObject(qEnvironmentVariable("KVR_END_TARGET"));
    dialog->TextField1_DropObject(qEnvironmentVariable("KVR_END_SOURCE"));
}

void sayEnding() {
    std::printf("ending\n");
    std::fflush(stdout);
}

/// Strg+S, with SIGTERM once the bytes are in the temporary file; the end comes from the signal.
void saveWithSignal(App& app) {
    const QString file = Window1Instance()->document().Datei();
    kvr::setFileWriteFaultForTests([file](kvr::FileWriteStep step, const QString& path) {
        // The preferences, written at the end, are left alone.
        if (step == kvr::FileWriteStep::Sync && path == file) {
            sayEnding();
            ::kill(::getpid(), SIGTERM);
        }
        return 0;
    });
    app.menuBar().item(kvr::MenuItem::AblageSichern)->trigger();
}

/// Ends the program the way by names, without a word.
void endBy(App& app, const QString& by);

/// Says line on standard output, once for told: a fault, which the test looks for.
void sayFault(std::once_flag& told, const char* line) {
    std::call_once(told, [line] {
        std::printf("%s\n", line);
        std::fflush(stdout);
    });
}

/// How long a held worker holds: far past the end's bound.
constexpr std::chrono::seconds kHeld(30);

/// Strg+S, with the end signal by names at the first part of the making of its bytes, on the
/// interface thread: the signal's handler marks the end before the part is read. A making that
/// goes on reaches a later part, which is said and holds the end past the test's bound.
void saveWithSignalInItsBytes(App& app, const QString& by) {
    kvr::setSavePartProbe([by, calls = std::make_shared<std::atomic<int>>(0),
                           told = std::make_shared<std::once_flag>()] {
        if (calls->fetch_add(1) != 0) {
            if (kvr::programEnding()) {
                sayFault(*told, "a save part after the end");
                std::this_thread::sleep_for(kHeld);
            }
            return;
        }
        sayEnding();
        std::raise(by == u"sighup" ? SIGHUP : SIGTERM);
        for (int waited = 0; waited < 60000 && !kvr::programEnding(); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    app.menuBar().item(kvr::MenuItem::AblageSichern)->trigger();
}

/// Asks to end from a worker: SIGTERM at once, else through the interface thread, which takes
/// the request when it is free, as it takes a click on the close box: the end is timed from the
/// request.
void askToEndFromWorker(App& app, const QString& by) {
    sayEnding();
    if (by == u"sigterm") {
        std::raise(SIGTERM);
        return;
    }
    QMetaObject::invokeMethod(
        &app, [&app, by] { endBy(app, by); }, Qt::QueuedConnection);
}

/// The conversion, asked to end on the worker as the second copy's bytes start to go to disk,
/// while the worker holds the file's lines.
void convertAskingToEnd(App& app, const QString& by) {
    const QString target = qEnvironmentVariable("KVR_END_TARGET");
    kvr::setFileWriteFaultForTests(
        [&app, by, target, copies = std::make_shared<std::atomic<int>>(0)](kvr::FileWriteStep step,
                                                                           const QString& path) {
            if (step == kvr::FileWriteStep::Write && path.startsWith(target) && ++*copies == 2)
                askToEndFromWorker(app, by);
            return 0;
        });
    startConversion();
}

/// The conversion, asked to end on the worker as the first copy's bytes go to disk; once the end
/// has begun the worker is held there, as a sync to a slow disk holds it.
void convertHeldInSync(App& app, const QString& by) {
    const QString target = qEnvironmentVariable("KVR_END_TARGET");
    kvr::setFileWriteFaultForTests([&app, by, target, asked = std::make_shared<std::once_flag>()](
                                       kvr::FileWriteStep step, const QString& path) {
        if (step != kvr::FileWriteStep::Sync || !path.startsWith(target))
            return 0;
        std::call_once(*asked, [&] { askToEndFromWorker(app, by); });
        const auto until = std::chrono::steady_clock::now() + kHeld;
        while (!kvr::programEnding() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(kHeld);
        return 0;
    });
    startConversion();
}

/// A probe at each part of a load's step: the first asks to end and returns once the main
/// window has stopped the load (which it does before it sets EinlesenAbbrechen), so that the
/// step then sees its stop; a step that goes on without looking reaches a later part, which is
/// said and holds the end past the test's bound. A worker may have looked just before the stop
/// came and reach one part after it; a second part after the stop on the same worker was begun
/// without looking.
std::function<void()> endAtFirstPart(App& app, const QString& by) {
    return [&app, by, calls = std::make_shared<std::atomic<int>>(0),
            told = std::make_shared<std::once_flag>()] {
        if (calls->fetch_add(1) != 0) {
            thread_local int partsAfterTheStop = 0;
            if (kvr::loadSignals().EinlesenAbbrechen && ++partsAfterTheStop > 1) {
                sayFault(*told, "a part begun after the stop");
                std::this_thread::sleep_for(std::chrono::seconds(30));
            }
            return;
        }
        askToEndFromWorker(app, by);
        for (int waited = 0; waited < 60000 && !kvr::loadSignals().EinlesenAbbrechen; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
}

/// The end asked at a load's first part as endAtFirstPart asks it; that part's worker, once the
/// main window has stopped the load, is then held instead of ending. The parts after it are the
/// pass's own: each looks at the stop as it begins.
std::function<void()> endAtFirstPartThenHold(App& app, const QString& by) {
    return [&app, by, calls = std::make_shared<std::atomic<int>>(0)] {
        if (calls->fetch_add(1) != 0)
            return;
        askToEndFromWorker(app, by);
        for (int waited = 0; waited < 60000 && !kvr::loadSignals().EinlesenAbbrechen; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(kHeld);
    };
}

/// The dialog the start shows, answered by the end signal KVR_END_BY names once it is open. Set
/// up as the application object is made, before the start.
void endAtStartDialog() {
    if (qEnvironmentVariable("KVR_END_STATE") != u"startdialog")
        return;
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        poll->stop();
        std::printf("dialog %s\n", dialog->metaObject()->className());
        sayEnding();
        ::kill(::getpid(), qEnvironmentVariable("KVR_END_BY") == u"sighup" ? SIGHUP : SIGTERM);
    });
    poll->start(10);
}
Q_COREAPP_STARTUP_FUNCTION(endAtStartDialog)

/// The main list's editor opened on its second row and emptied, then what the way names, posted
/// so that the refusal's notice shows in the event loop.
void emptyTheEditorAnd(App& app, const QString& way) {
    Window1* main = Window1Instance();
    TreeListView* list = main->Listbox1;
    list->edit(main->Listbox1Rows->index(1, 0));
    auto* editor = qobject_cast<QLineEdit*>(list->openEditorWidget());
    if (!editor)
        return;
    editor->setFocus();
    editor->selectAll();
    editor->backspace();
    const auto key = [](Qt::Key code) {
        return new QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier);
    };
    if (way == u"return") {
        QCoreApplication::postEvent(editor, key(Qt::Key_Return));
    } else if (way == u"click") {
        const QPoint other = list->visualRect(main->Listbox1Rows->index(2, 0)).center();
        QCoreApplication::postEvent(
            list->viewport(),
            new QMouseEvent(QEvent::MouseButtonPress, other, list->viewport()->mapToGlobal(other),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    } else if (way == u"key") {
        QCoreApplication::postEvent(list, key(Qt::Key_Down));
    } else if (way == u"shortcut") {
        QAction* save = app.menuBar().item(kvr::MenuItem::AblageSichern);
        QCoreApplication::postEvent(save, new QShortcutEvent(save->shortcut(), 0));
    } else if (way == u"fileopen") {
        QCoreApplication::postEvent(&app, new QFileOpenEvent(main->document().Datei()));
    } else if (way == u"closebox") {
        QMetaObject::invokeMethod(main, &QWidget::close, Qt::QueuedConnection);
    } else {
        QMetaObject::invokeMethod(
            &app, [&app] { app.menuBar().item(kvr::MenuItem::FileQuit)->trigger(); },
            Qt::QueuedConnection);
    }
}

/// A line of the file edited, then the command that the way names, posted so that its
/// unsaved-changes question shows in the event loop.
void editAndAsk(App& app, const QString& way) {
    Window1* main = Window1Instance();
    main->Listbox1Rows->setData(main->Listbox1Rows->index(1, 0), QStringLiteral("0 @I1@ INDI"),
                                Qt::EditRole);
    if (way == u"closebox")
        QMetaObject::invokeMethod(main, &QWidget::close, Qt::QueuedConnection);
    else if (way == u"reload")
        QMetaObject::invokeMethod(
            &app, [&app] { app.menuBar().item(kvr::MenuItem::AblageNeuladen)->trigger(); },
            Qt::QueuedConnection);
    else
        QMetaObject::invokeMethod(
            &app, [&app] { app.menuBar().item(kvr::MenuItem::FileQuit)->trigger(); },
            Qt::QueuedConnection);
}

bool modalShown() {
    return qobject_cast<QDialog*>(QApplication::activeModalWidget()) != nullptr;
}

State stateNamed(App& app, const QString& name, const QString& by) {
    if (name == u"saving")
        return {[&app] { saveWithSignal(app); }, [] { return false; }};
    if (name == u"savebytes")
        return {[&app, by] { saveWithSignalInItsBytes(app, by); }, [] { return false; }};
    if (name == u"loading")
        return {[] {}, [] { return Window1Instance()->Loading(); }};
    // The end is asked from the load's worker.
    if (name == u"loadread" || name == u"loadcount" || name == u"loaddecode" ||
        name == u"loadindexheld" || name == u"loadviewheld")
        return {[] {}, [] { return false; }};
    if (name == u"loadnotice")
        return {[] {},
                [] {
                    return Window1Instance()->Loading() &&
                           qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                }};
    if (name == u"run")
        return {[] {
                    Analyse* results = AnalyseInstance();
                    results->show();
                    results->StartNewAnalyse();
                },
                [] { return AnalyseInstance()->running(); }};
    if (name == u"showall" || name == u"replaceall")
        return {[replace = name == u"replaceall"] { startScan(replace); },
                [] { return Suchfenster::instance()->scanning(); }};
    // The end is asked from the build.
    if (name == u"personsheld")
        return {[] {}, [] { return false; }};
    if (name == u"persons")
        return {[] {},
                [] {
                    const Personenliste* persons = Personenliste::instance();
                    return persons && !persons->AufbauBeendet();
                }};
    if (name == u"convert")
        return {[] { startConversion(); },
                [] {
                    // A copy is written and the next one is on its way.
                    const QDir target(qEnvironmentVariable("KVR_END_TARGET"));
                    return conversion()->running() && !target.isEmpty();
                }};
    if (name == u"convertwrite")
        return {[&app, by] { convertAskingToEnd(app, by); }, [] { return false; }};
    if (name == u"convertheld")
        return {[&app, by] { convertHeldInSync(app, by); }, [] { return false; }};
    if (name == u"anonymise")
        return {[] {
                    Anonymisieren* window = Anonymisieren::instance();
                    window->show();
                    window->PushButton1_Action();
                },
                [] { return Anonymisieren::instance()->running(); }};
    if (name == u"notice")
        return {[] {
                    QTimer::singleShot(
                        0, [] { VariablenUndMethoden::Hinweis(QStringLiteral("A notice")); });
                },
                [] { return QApplication::activeModalWidget() != nullptr; }};
    if (name == u"refused")
        return {[&app] { emptyTheEditorAnd(app, qEnvironmentVariable("KVR_END_REFUSED_BY")); },
                modalShown};
    if (name == u"question")
        return {[&app] { editAndAsk(app, qEnvironmentVariable("KVR_END_ASKED_BY")); }, modalShown};
    if (name == u"shortagenotice")
        return {[] {
                    QTimer::singleShot(0, [] {
                        // Memory has run short: no room for a notice's widgets can be had.
                        kvr::setRoomHoldProbe([](std::size_t) { throw std::bad_alloc(); });
                        const auto roomBack = qScopeGuard([] { kvr::setRoomHoldProbe({}); });
                        VariablenUndMethoden::Hinweis(QStringLiteral("A notice"));
                        shortageNoticeDone = true;
                    });
                },
                [] { return shortageNoticeDone; }};
    return {[] {}, [] { return true; }};
}

/// Tells each notice shown, on a line "notice" and its text on a line "notice text: TEXT" (its
/// line breaks as "|"), and closes it, or answers the first by SIGTERM.
void answerNotices(App& app, bool bySignal) {
    auto* watch = new QTimer(&app);
    QObject::connect(watch, &QTimer::timeout, &app, [bySignal, signalled = false]() mutable {
        auto* notice = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!notice || signalled)
            return;
        std::printf("notice\n");
        if (const auto* box = qobject_cast<QMessageBox*>(notice))
            std::printf("notice text: %s\n",
                        QString(box->text()).replace(u'\n', u'|').toUtf8().constData());
        std::fflush(stdout);
        if (!bySignal) {
            notice->reject();
            return;
        }
        signalled = true;
        ::kill(::getpid(), SIGTERM);
    });
    watch->start(10);
}

/// Keeps the process on the first core it may use.
void keepToOneCore() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
        return;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            sched_setaffinity(0, sizeof(one), &one);
            return;
        }
    }
}

void askToEnd(App& app, const QString& by, const kvr::test::RefusedQtThreadStarts* refusal) {
    if (refusal)
        std::printf("Qt's thread starts: %d\n", refusal->tried());
    sayEnding();
    endBy(app, by);
}

void endBy(App& app, const QString& by) {
    if (by == u"sigterm")
        ::kill(::getpid(), SIGTERM);
    else if (by == u"sighup")
        ::kill(::getpid(), SIGHUP);
    else if (by == u"closebox")
        Window1Instance()->close();
    else if (by == u"outside")
        return;
    else
        app.menuBar().item(kvr::MenuItem::FileQuit)->trigger();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("KVR_END_ONE_CORE"))
        keepToOneCore();
    kvr::Folders::setRoot(qEnvironmentVariable("KVR_END_ROOT"));
    const QString stateName = qEnvironmentVariable("KVR_END_STATE");
    const QString by = qEnvironmentVariable("KVR_END_BY");
    std::optional<kvr::test::RefusedQtThreadStarts> refusal;
    if (qEnvironmentVariableIsSet("KVR_END_REFUSED_QT_START"))
        refusal.emplace(qEnvironmentVariableIntValue("KVR_END_REFUSED_QT_START"));
    const QString preferences = qEnvironmentVariable("KVR_END_PREFERENCES");
    const bool unwritablePreferences = preferences == u"unwritable";
    if (unwritablePreferences)
        kvr::setFileWriteFaultForTests([](kvr::FileWriteStep step, const QString& path) {
            return step == kvr::FileWriteStep::Open && path.endsWith(u"/KVR.pref") ? EACCES : 0;
        });
    // A full disk: the bytes of the preferences do not go to their file.
    if (preferences == u"full")
        kvr::setFileWriteFaultForTests([](kvr::FileWriteStep step, const QString& path) {
            return step == kvr::FileWriteStep::Write && path.endsWith(u"/KVR.pref") ? ENOSPC : 0;
        });
    if (preferences == u"signalled")
        kvr::setFileWriteFaultForTests([](kvr::FileWriteStep step, const QString& path) {
            if (step == kvr::FileWriteStep::Sync && path.endsWith(u"/KVR.pref"))
                ::kill(::getpid(), SIGTERM);
            return 0;
        });
    runProgram(argc, argv, [&](App& app) {
        // Set before the document's load starts.
        if (stateName == u"loadread")
            kvr::setReadPartProbe(endAtFirstPart(app, by));
        // Once the end has begun no person list starts its build.
        if (stateName == u"loadnotice")
            kvr::setDateKeyProbe([told = std::make_shared<std::once_flag>()](const QString&) {
                if (kvr::programEnding())
                    sayFault(*told, "a build after the end");
            });
        if (stateName == u"loadindexheld" || stateName == u"loadviewheld")
            kvr::setLoadFaultForTests([probe = endAtFirstPartThenHold(app, by),
                                       at = stateName == u"loadindexheld"
                                                ? kvr::LoadStep::IndexPart
                                                : kvr::LoadStep::Viewing](kvr::LoadStep step) {
                if (step == at)
                    probe();
            });
        // The end is asked at the build's first date key on a worker, which is then held there,
        // as a build the machine starves: the build waits for it.
        if (stateName == u"personsheld")
            kvr::setDateKeyProbe(
                [&app, by, asked = std::make_shared<std::once_flag>()](const QString&) {
                    if (QThread::currentThread() == qApp->thread())
                        return;
                    std::call_once(*asked, [&] {
                        askToEndFromWorker(app, by);
                        std::this_thread::sleep_for(kHeld);
                    });
                });
        if (stateName == u"loadcount" || stateName == u"loaddecode")
            kvr::setLoadFaultForTests(
                [probe = endAtFirstPart(app, by),
                 at = stateName == u"loadcount"
                          ? kvr::LoadStep::CountingLines
                          : kvr::LoadStep::DecodingChunk](kvr::LoadStep step) {
                    if (step == at)
                        probe();
                });
        const State state = stateNamed(app, stateName, by);
        if (unwritablePreferences || preferences == u"full" || stateName == u"shortagenotice")
            answerNotices(app, qEnvironmentVariable("KVR_END_AT_NOTICE") == u"sigterm");
        auto* poll = new QTimer(&app);
        bool entered = false;
        QObject::connect(poll, &QTimer::timeout, &app, [=, &app, &refusal]() mutable {
            if (!entered) {
                const bool needsFile = !stateName.startsWith(u"load") && stateName != u"idle" &&
                                       stateName != u"shortagenotice";
                if (needsFile && !loaded())
                    return;
                entered = true;
                state.enter();
            }
            if (!state.reached())
                return;
            poll->stop();
            askToEnd(app, by, refusal ? &*refusal : nullptr);
        });
        poll->start(10);
    });
}
