/*
 * Drives the window that shows an analysis' results, mostly without a real analysis behind it.
 * Hooks set for the whole class take over the making and starting of runs, so a case puts messages
 * into the current run by hand and has the window pull them with a direct timer tick. A few cases
 * let the run start for real, to see check threads, memory shortage and corpus files end to end.
 * The order is the same nearly everywhere: open the window, select a GEDCOM version, add messages,
 * add the closing message, tick, compare rows, captions and footers. Language table, hooks, notice
 * handler and settings are shared by all cases, so a case that changes more than the per-case
 * setup resets has to put it back itself.
 */
#include "KvrTest.h"
#include "NextQuestion.h"
#include "ResultCells.h"

#include "RunFixture.h"

#include "analysis/CheckThreads.h"
#include "analysis/results/ui/ResultRowsModel.h"
#include "analysis/run/AnalysisRun.h"
#include "analysis/ui/Analyse.h"
#include "analysis/ui/AnalyseStatus.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "core/TextEntries.h"
#include "core/TextSource.h"
#include "core/TimerTick.h"
#include "core/ui/BusyWheel.h"
#include "core/ui/CaptionFit.h"
#include "core/WindowFlags.h"
#include "gedcom/LineStore.h"
#include "help/ui/HinweisGEDCOM_L.h"
#include "i18n/LanguageTable.h"
#include "preferences/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <array>
#include <new>

using namespace kvr;

using kvr::test::cellsOf;

namespace {

/// The texts of the tests: "E<n>" for every entry but those the window reads by their form.
QStringList windowTexts() {
    // The dereference copies the list, so the entries replaced below leave the shared one as it
    // was. The entries with <VAR1> and <VAR2> need their placeholders: a plain "E454" would show
    // neither a count nor the names of the rows left out.
    QStringList texts = *test::runTexts();
    texts[22] = QStringLiteral("OK");
    texts[297] = QStringLiteral("Header (HEAD)");
    texts[385] = QStringLiteral("Hinweise");
    texts[entry::kErrors] = QStringLiteral("Fehler");
    texts[454] = QStringLiteral("Analyse mit <VAR1> Fehlern abgeschlossen.");
    texts[entry::kAnalysisFinishedWithOneError] =
        QStringLiteral("Analyse mit <VAR1> Fehler abgeschlossen.");
    texts[624] = QStringLiteral("Angehalten mit <VAR1> Fehlern.");
    texts[entry::kAnalysisStoppedOneError] = QStringLiteral("Angehalten mit <VAR1> Fehler.");
    texts[625] = QStringLiteral("Angehalten mit <VAR1> Fehlern, ohne <VAR2>.");
    texts[entry::kAnalysisStoppedOneErrorLeftOut] =
        QStringLiteral("Angehalten mit <VAR1> Fehler, ohne <VAR2>.");
    texts[entry::kAnalysisStoppedNotes] = QStringLiteral("Angehalten mit <VAR1> Hinweisen.");
    texts[entry::kAnalysisStoppedOneNote] = QStringLiteral("Angehalten mit <VAR1> Hinweis.");
    texts[entry::kAnalysisStoppedNotesLeftOut] =
        QStringLiteral("Angehalten mit <VAR1> Hinweisen, ohne <VAR2>.");
    texts[entry::kAnalysisStoppedOneNoteLeftOut] =
        QStringLiteral("Angehalten mit <VAR1> Hinweis, ohne <VAR2>.");
    return texts;
}

/// Geometry of a control in the window's coordinates.
QRect inWindow(const QWidget* control, const QWidget* window) {
    // The controls sit on tab pages, so their own geometry() counts from the page and not from the
    // window. mapTo() needs the window to be an ancestor of the control.
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

// The list of top-level widgets holds hidden ones too, so this stays true until the status window
// is deleted, not just until it is closed. Waiting for false therefore waits for its deletion.
bool statusWindowOpen() {
    return std::ranges::any_of(QApplication::topLevelWidgets(), [](QWidget* widget) {
        return qobject_cast<AnalyseStatus*>(widget) != nullptr;
    });
}

/// A small file written after GEDCOM 5.5.1, so the quick header check shows nothing.
QStringList file551() {
    // The three lines go beneath the first line, in this order, so that the two level-2 lines
    // belong to the GEDC line above them. Without the version line the file would not declare the
    // 5.5.1 that the cases select.
    QStringList lines = test::wellFormedFile();
    lines.insert(1, QStringLiteral("1 GEDC"));
    lines.insert(2, QStringLiteral("2 VERS 5.5.1"));
    lines.insert(3, QStringLiteral("2 FORM LINEAGE-LINKED"));
    return lines;
}

} // namespace

// Qt Test calls each private slot as a case and feeds it the rows of the slot with the same name
// and "_data". The helpers stand above "private slots" so that they are not run as cases. Members
// set by a case must be set before the version is selected, since the hooks read them at that
// moment.
class AnalyseTest : public QObject {
    Q_OBJECT

    QTemporaryDir folders;
    // Filled by the handler set in initTestCase(). A case that swaps the handler has to set this
    // one again, because init() empties the list but does not touch the handler.
    QStringList notices;
    /// The runs made, in order, and those started.
    QList<std::shared_ptr<AnalysisRun>> made;
    // These pointers own nothing; the shared pointers in the list of runs made keep the runs
    // alive, even after the window has let go of them. A run whose start throws is not entered
    // here.
    QList<AnalysisRun*> started;
    // The input of every run that comes to the hook without lines of its own. Changing it after
    // the selection has no effect on the run already made.
    QStringList lines = file551();
    // Turns null when the window is deleted, which is how the cases and cleanup() see that a close
    // went through to the end.
    QPointer<Analyse> window;
    /// Every run also starts for real (the end-to-end cases).
    bool realStart = false;
    /// The start of every run runs short of memory.
    bool startShort = false;
    // Handed to each run when it is made, so a case fills it before it selects a version. init()
    // sets it back to a default-made set.
    RunChecks checks;

    // While a window is open this returns that same window, so a case may call it again, directly
    // or through openRunning(), without getting a second one.
    Analyse* open() {
        window = AnalyseInstance();
        return window;
    }

    /// A fresh window with a run in progress (made, not started).
    Analyse* openRunning() {
        // Selecting the version makes the run through the hook; unless a case asks for a real
        // start, the start is merely noted and no check thread adds messages. Needs a window where
        // 5.5.1 is not selected yet, as selecting in code what is already selected starts nothing.
        open()->selectGedcom551();
        return window;
    }

    /// Appends a message to the current run as a check would.
    void add(const QString& source, Severity severity, qint64 line, const QString& text,
             MessageKind kind = MessageKind::Finding) {
        // Needs a current run, so a version must have been selected. The message waits in the run
        // until the window's timer, or a direct call of Timer1_Action(), pulls it.
        window->currentRun()->Meldung().MeldungHinzu(source, severity, line, text, kind);
    }

    /// The closing message of the current run with its error count.
    void close(qint64 errors) {
        // The count goes in before the message, so that whoever pulls the closing message finds it
        // set. It need not match the error messages added: the window shows this number and does
        // not count its rows.
        window->currentRun()->AnalyseReady = errors;
        add(QString(), Severity::None, 0, QStringLiteral("done"), MessageKind::Closing);
    }

private slots:
    // Sets up what is shared by the process: a temporary folder as the program's root, the texts,
    // the notice handler and the run hooks. The texts must be in the table before a window opens,
    // because the cases compare its captions with them.
    void initTestCase() {
        QVERIFY(folders.isValid());
        Folders::setRoot(folders.path());
        kvr::languageTable().setLanguageStrings(windowTexts());
        VariablenUndMethoden::setNoticeHandler(
            [this](const QString& text) { notices.append(text); });
        Analyse::setRunHooks(
            [this](RunInput input) {
                // The window has no file of its own here, so its input comes without lines and
                // gets those of the case. Input that brings lines is left alone.
                if (input.lines.isEmpty())
                    input.lines = lines;
                input.decodedAsUtf8 = true;
                auto run = AnalysisRun::create(std::move(input), checks);
                // Entered after the run has been created, so a creation that throws leaves the
                // list empty. The case about the copy of the lines relies on that.
                made.append(run);
                return run;
            },
            [this](AnalysisRun& run) {
                // Throws before the run is noted as started, which gives a run that was made but
                // whose start failed for want of memory.
                if (startShort)
                    throw std::bad_alloc();
                started.append(&run);
                if (realStart)
                    run.start(makeCheckThreads);
            });
    }

    void cleanupTestCase() {
        // The hooks and the handler captured this object, so they have to go before it is
        // destroyed.
        Analyse::setRunHooks({}, {});
        VariablenUndMethoden::setNoticeHandler(nullptr);
    }

    // Runs before each data row, not just before each case. The settings outlive the window, so a
    // release or version left by one row would otherwise reach the run of the next. Window
    // geometry in the settings is not reset here.
    void init() {
        notices.clear();
        made.clear();
        started.clear();
        lines = file551();
        realStart = false;
        startShort = false;
        checks = RunChecks{};
        kvr::editSettings([](kvr::Settings& state) {
            state.GEDCOM551 = false;
            state.GEDCOM_L_Release = 0;
        });
    }

    // Closes whatever window a case left, during a run or not: while the application counts as
    // quitting, closing asks no question. Every run made must then be stopped, so a case whose run
    // is still going after its window is gone fails here.
    void cleanup() {
        Analyse::setApplicationQuitting(true);
        if (window)
            window->close();
        Analyse::setApplicationQuitting(false);
        // Closing deletes the window later, from the event loop, so this has to wait. The flag is
        // switched off first, as the next case would otherwise never be asked its stop question.
        KVR_TRY_VERIFY(!window);
        KVR_TRY_VERIFY(!statusWindowOpen());
        QVERIFY(!kvr::windowFlags().AnalyseFensterOffen);
        for (const auto& run : made)
            QVERIFY(run->stopped());
        // The information window is a top-level window of its own and does not close with the
        // results window. The list is a copy, so closing a widget does not disturb the loop.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == u"HinweisGEDCOM_L")
                widget->close();
    }

    // ---- Lifecycle -------------------------------------------------------------------------

    void openingSetsTheFlagAndTheTitle() {
        QVERIFY(!kvr::windowFlags().AnalyseFensterOffen);
        Analyse* first = open();
        QVERIFY(kvr::windowFlags().AnalyseFensterOffen);
        QCOMPARE(first->windowTitle(), u"E196 - E59");
        // Both numbers use -1 for "nothing yet": no error count has arrived and no message has
        // been pulled. Zero would be wrong for either, since 0 is a valid count and the index of
        // the first message.
        QCOMPARE(first->AnalyseReady, -1);
        QCOMPARE(first->LastAddedMeldung, -1);
        QCOMPARE(AnalyseInstance(), first);
        // Both ways to the window lead to the one that is open. They differ once it is closed:
        // this one then returns null, while AnalyseInstance() makes a new window.
        QCOMPARE(openAnalyse(), first);
        QCOMPARE(std::ranges::count_if(
                     QApplication::topLevelWidgets(),
                     [](QWidget* widget) { return qobject_cast<Analyse*>(widget) != nullptr; }),
                 1);
        QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!(first->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(first->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(first->windowFlags() & Qt::WindowCloseButtonHint);
    }

    // Goes through a whole life of the window: rows and a count are there, it closes, and the next
    // one must take over its size but none of its results.
    void closingStoresSlotFourAndReopensEmpty() {
        Analyse* first = openRunning();
        add(QStringLiteral("S"), Severity::Error, 3, QStringLiteral("t"));
        close(1);
        first->Timer1_Action();
        QCOMPARE(first->AnalyseRows->rowCount(), 1);
        first->setGeometry(60, 130, 700, 450);
        // Read back rather than taken from the line above, because the window does not get
        // narrower than its minimum of 800. The 700 asked for becomes 800, while the height of 450
        // lies above the minimum of 400 and stays.
        const QRect closedAt = first->geometry();
        first->close();
        QVERIFY(!kvr::windowFlags().AnalyseFensterOffen);
        QCOMPARE(openAnalyse(), nullptr);
        QCOMPARE(kvr::settings().FensterLinks[4], closedAt.left());
        QCOMPARE(kvr::settings().FensterOben[4], closedAt.top());
        QCOMPARE(kvr::settings().FensterBreite[4], closedAt.width());
        QCOMPARE(kvr::settings().FensterHoehe[4], closedAt.height());

        Analyse* second = AnalyseInstance();
        // A new window may be given the address of the old one, so equal pointers alone prove
        // nothing. They are accepted if the guarded pointer is null, which shows that the first
        // window had been deleted.
        QVERIFY(second != first || !window);
        window = second;
        QCOMPARE(second->size(), closedAt.size());
        QCOMPARE(second->AnalyseRows->rowCount(), 0);
        QCOMPARE(second->HinweiseRows->rowCount(), 0);
        QCOMPARE(second->AnalyseReady, -1);
        QCOMPARE(second->LastAddedMeldung, -1);
        QVERIFY(!second->currentRun());
    }

    // The last two columns are the expected outcome: whether the question is put, and whether the
    // window closes. Breaking off and quitting both close during a run, but quitting does so
    // without asking.
    void closeQuestion_data() {
        QTest::addColumn<bool>("runDone");
        QTest::addColumn<bool>("quitting");
        QTest::addColumn<bool>("answerStop");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closes");
        QTest::newRow("after the closing message") << true << false << false << false << true;
        QTest::newRow("during a run: break off") << false << false << true << true << true;
        QTest::newRow("during a run: go on") << false << false << false << true << false;
        QTest::newRow("quitting during a run") << false << true << false << false << true;
    }

    void closeQuestion() {
        QFETCH(bool, runDone);
        QFETCH(bool, quitting);
        QFETCH(bool, answerStop);
        QFETCH(bool, asked);
        QFETCH(bool, closes);
        Analyse* analyse = openRunning();
        if (runDone) {
            close(0);
            analyse->Timer1_Action();
        }
        int questions = 0;
        // Stands in for the modal question box, which would otherwise block the case, and counts
        // how often it is asked. The answer true means "stop the run".
        analyse->confirmStop = [&](QWidget*) {
            ++questions;
            return answerStop;
        };
        // Held here because the window may be gone when the run is looked at. The window itself
        // can still be read right after close(), as its deletion waits for the event loop.
        const std::shared_ptr<AnalysisRun> run = analyse->currentRun();
        Analyse::setApplicationQuitting(quitting);
        analyse->close();
        Analyse::setApplicationQuitting(false);
        QCOMPARE(questions, asked ? 1 : 0);
        QCOMPARE(analyse->isClosed(), closes);
        QCOMPARE(kvr::windowFlags().AnalyseFensterOffen.load(), !closes);
        QCOMPARE(run->stopped(), closes);
        if (closes) {
            KVR_TRY_VERIFY(!window);
            return;
        }
        // The run goes on: its messages still arrive.
        add(QStringLiteral("S"), Severity::Error, 0, QStringLiteral("later"));
        analyse->Timer1_Action();
        QCOMPARE(analyse->AnalyseRows->rowCount(), 1);
    }

    // A freshly opened window already counts as running, before any version has been selected, so
    // closing it asks too. Answering no keeps it open.
    void questionInAWindowWithoutRun() {
        Analyse* analyse = open();
        int questions = 0;
        analyse->confirmStop = [&](QWidget*) {
            ++questions;
            return false;
        };
        analyse->close();
        QCOMPARE(questions, 1);
        QVERIFY(!analyse->isClosed());
    }

    // A window deleted while its stop question shows is not touched again; its run stops.
    void windowDeletedWhileTheStopQuestionShows() {
        Analyse* analyse = openRunning();
        const std::shared_ptr<AnalysisRun> run = analyse->currentRun();
        bool asked = false;
        // Here the real question box is shown, and the window is deleted from inside it. Control
        // then returns into a close() whose window no longer exists, so afterwards the case looks
        // at the guarded pointer and the run it holds, not at the plain pointer.
        kvr::test::onNextQuestion(this, [&](QMessageBox*) {
            asked = true;
            delete window.data();
        });
        analyse->close();
        QVERIFY(asked);
        QVERIFY(!window);
        QVERIFY(run->stopped());
        QVERIFY(!kvr::windowFlags().AnalyseFensterOffen);
    }

    // Builds the box without showing it. Return and Esc must lead to different buttons: the
    // default is "E83", Esc gives "E84".
    void closeQuestionButtons() {
        const auto box = Analyse::makeCloseQuestion(nullptr);
        QCOMPARE(box->icon(), QMessageBox::Question);
        QCOMPARE(box->text(), u"E85");
        QCOMPARE(box->informativeText(), QString());
        QCOMPARE(box->defaultButton()->text(), u"E83");
        QCOMPARE(box->escapeButton()->text(), u"E84");
        QCOMPARE(box->buttons().size(), 2);
    }

    void closeKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("onList");
        QTest::addColumn<bool>("closeKey");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false << true;
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier) << false << true;
        QTest::newRow("W alone") << int(Qt::Key_W) << int(Qt::NoModifier) << false << false;
        QTest::newRow("Esc in the list")
            << int(Qt::Key_Escape) << int(Qt::NoModifier) << true << true;
        QTest::newRow("Ctrl+W in the list")
            << int(Qt::Key_W) << int(Qt::ControlModifier) << true << true;
    }

    void closeKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, onList);
        QFETCH(bool, closeKey);
        // Each row goes through twice. During a run a close key asks once, and the answer no keeps
        // the window; after the closing message the same key closes at once. A key that is no
        // close key does neither.
        for (const bool duringRun : {true, false}) {
            Analyse* analyse = openRunning();
            if (!duringRun) {
                close(0);
                analyse->Timer1_Action();
            }
            int questions = 0;
            analyse->confirmStop = [&](QWidget*) {
                ++questions;
                return false;
            };
            // Sending the key to the list checks that the list does not keep it to itself: Esc and
            // Ctrl+W must reach the window from there as well. The cast gives both branches of the
            // choice one type.
            QWidget* target = onList ? static_cast<QWidget*>(analyse->AnalyseListbox) : analyse;
            QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            const bool closes = closeKey && !duringRun;
            QCOMPARE(questions, closeKey && duringRun ? 1 : 0);
            QCOMPARE(analyse->isClosed(), closes);
            // Qt Test calls these two around a data row, not around a turn of this loop. Without
            // them the second turn would get the window and the run of the first.
            cleanup();
            init();
        }
    }

    // ---- Options ---------------------------------------------------------------------------

    void gedcom55ShowsItsNoticeFirstAndKeepsTheRelease() {
        Analyse* analyse = open();
        // The settings are set against the selection on purpose: they say 5.5.1, the click says
        // 5.5. The run must follow the click for the version and still carry release 2 from the
        // settings.
        kvr::editSettings([](kvr::Settings& state) { state.GEDCOM_L_Release = 2; });
        kvr::editSettings([](kvr::Settings& state) { state.GEDCOM551 = true; });
        // Starts as true, so that a notice that never comes makes the case fail instead of passing
        // unnoticed.
        bool runMadeBeforeNotice = true;
        VariablenUndMethoden::setNoticeHandler([&](const QString& text) {
            notices.append(text);
            runMadeBeforeNotice = !made.isEmpty();
        });
        QTest::mouseClick(analyse->RadioButton1, Qt::LeftButton);
        // The handler above refers to a local variable, so it must be replaced before the case
        // returns.
        VariablenUndMethoden::setNoticeHandler(
            [this](const QString& text) { notices.append(text); });
        QCOMPARE(notices, QStringList{"E429"});
        QVERIFY(!runMadeBeforeNotice);
        QCOMPARE(made.size(), 1);
        QCOMPARE(made[0]->GEDCOM551, false);
        QCOMPARE(made[0]->GEDCOM_L_Release, 2);
        QCOMPARE(started.size(), 1);
    }

    // The notice comes from within selectGedcom55(), so the window closes while that call is still
    // on its way to making a run. It has to notice this when the handler returns; otherwise a run
    // would start for a closed window.
    void closedDuringTheNoticeStartsNothing() {
        Analyse* analyse = open();
        VariablenUndMethoden::setNoticeHandler([&](const QString&) {
            Analyse::setApplicationQuitting(true);
            analyse->close();
            Analyse::setApplicationQuitting(false);
        });
        analyse->selectGedcom55();
        VariablenUndMethoden::setNoticeHandler(
            [this](const QString& text) { notices.append(text); });
        QVERIFY(made.isEmpty());
        KVR_TRY_VERIFY(!window);
    }

    // The popup has three rows: an empty one, release 1 and release 2. Ticking the addendum with
    // the empty row selected must still give a release, namely 1. The last row ticks it after a
    // finished 5.5.1 run.
    void addendum_data() {
        QTest::addColumn<bool>("gedcom551First");
        QTest::addColumn<int>("popupRow");
        QTest::addColumn<int>("release");
        QTest::newRow("R2") << false << 2 << 2;
        QTest::newRow("R1") << false << 1 << 1;
        QTest::newRow("empty row") << false << 0 << 1;
        QTest::newRow("R2 with 5.5.1 selected") << true << 2 << 2;
    }

    void addendum() {
        QFETCH(bool, gedcom551First);
        QFETCH(int, popupRow);
        QFETCH(int, release);
        Analyse* analyse = open();
        if (gedcom551First) {
            analyse->selectGedcom551();
            // The options are disabled during a run, so the first run has to end before the box
            // can be clicked.
            close(0);
            analyse->Timer1_Action();
        }
        const qsizetype before = made.size();
        // Choosing a release starts nothing by itself; the tick does. That tick also selects
        // 5.5.1, without a notice. The number of runs goes from 0 to 1, or from 1 to 2 where 5.5.1
        // had been selected before.
        analyse->selectReleaseRow(popupRow);
        QCOMPARE(made.size(), before);
        QTest::mouseClick(analyse->CheckBox1, Qt::LeftButton);
        QCOMPARE(made.size(), before + 1);
        QCOMPARE(made.last()->GEDCOM551, true);
        QCOMPARE(made.last()->GEDCOM_L_Release, release);
        QVERIFY(analyse->RadioButton2->isChecked());
        QVERIFY(!analyse->PopupMenu1->isHidden());
        QVERIFY(notices.isEmpty());

        // Unticking after the run: a new 5.5.1 run without the addendum, popup hidden.
        close(0);
        analyse->Timer1_Action();
        QTest::mouseClick(analyse->CheckBox1, Qt::LeftButton);
        QCOMPARE(made.size(), before + 2);
        QCOMPARE(made.last()->GEDCOM_L_Release, 0);
        QVERIFY(analyse->PopupMenu1->isHidden());
    }

    // The four options, the busy state and the timer change together, and it is the tick that
    // pulls the closing message that switches them back. Adding that message alone changes nothing
    // yet.
    void optionsDuringAndAfterARun() {
        Analyse* analyse = openRunning();
        const QList<QWidget*> options{analyse->RadioButton1, analyse->RadioButton2,
                                      analyse->CheckBox1, analyse->PopupMenu1};
        for (QWidget* option : options)
            QVERIFY(!option->isEnabled());
        QVERIFY(analyse->running());
        QVERIFY(analyse->Timer1->isActive());
        close(0);
        analyse->Timer1_Action();
        for (QWidget* option : options)
            QVERIFY(option->isEnabled());
        QVERIFY(!analyse->running());
        QVERIFY(!analyse->Timer1->isActive());
    }

    void repeatedSelectionRunsAgain() {
        Analyse* analyse = open();
        QTest::mouseClick(analyse->RadioButton2, Qt::LeftButton);
        QCOMPARE(made.size(), 1);
        // A click on a disabled button does nothing, so the run must have ended before the same
        // button can start another one.
        close(0);
        analyse->Timer1_Action();
        QTest::mouseClick(analyse->RadioButton2, Qt::LeftButton);
        QCOMPARE(made.size(), 2);
        // Selecting in code what is selected changes nothing and starts nothing.
        close(0);
        analyse->Timer1_Action();
        analyse->selectGedcom551();
        QCOMPARE(made.size(), 2);
        QCOMPARE(started.size(), 2);
    }

    // Selects the release first and ticks the addendum second, so that the run gets release 2. The
    // tick already selects 5.5.1 and starts the run, so the condition below finds a version
    // selected and skips the second start.
    void launcherOrderStartsOneRun() {
        Analyse* analyse = open();
        analyse->selectReleaseRow(2);
        analyse->checkAddendum();
        if (!analyse->gedcom55Selected() && !analyse->gedcom551Selected())
            analyse->selectGedcom551();
        QCOMPARE(made.size(), 1);
        QCOMPARE(made[0]->GEDCOM_L_Release, 2);
        QCOMPARE(made[0]->GEDCOM551, true);
    }

    // The first run is held to the end, so its address cannot be used again and comparing the two
    // runs means something. Its closing message has been pulled, yet replacing it must still leave
    // it stopped.
    void startingStopsAndJoinsThePreviousRun() {
        Analyse* analyse = openRunning();
        const std::shared_ptr<AnalysisRun> first = analyse->currentRun();
        close(0);
        analyse->Timer1_Action();
        analyse->selectGedcom55();
        QVERIFY(first->stopped());
        QVERIFY(analyse->currentRun() != first);
        QCOMPARE(made.size(), 2);
    }

    // ---- Message pump ----------------------------------------------------------------------

    void pumpRoutesAndCounts() {
        // Six messages in two ticks, with indexes 0 to 5. The first tick pulls A and B, so the
        // last index is 1; the second pulls C, D, the closing message and E, so it is 5. The
        // closing message takes an index but gets no row.
        Analyse* analyse = openRunning();
        add(QStringLiteral("A"), Severity::Error, 12, QStringLiteral("err"));
        add(QStringLiteral("B"), Severity::Note, 7, QStringLiteral("note"));
        analyse->Timer1_Action();
        QCOMPARE(analyse->LastAddedMeldung, 1);
        add(QStringLiteral("C"), Severity::None, 0, QStringLiteral("E305"));
        add(QStringLiteral("D"), Severity::Note, 0, QStringLiteral("plain"));
        close(2);
        add(QStringLiteral("E"), Severity::Note, 0, QStringLiteral("behind"));
        analyse->Timer1_Action();
        QCOMPARE(cellsOf(analyse->AnalyseRows),
                 (QStringList{"A/Fehler/12/(Zeile 12) err", "C///E305"}));
        QCOMPARE(cellsOf(analyse->HinweiseRows),
                 (QStringList{"B/Hinweis/7/note", "D/Hinweis//plain", "E/Hinweis//behind"}));
        QCOMPARE(analyse->AnalyseReady, 2);
        // The 2 comes from the count set with the closing message, although one error row is
        // there. The notes are counted by the window when that message is pulled: B and D make 2,
        // while E came behind it and gets a row but no place in the count.
        QCOMPARE(analyse->TabPanel1->tabText(0), u"Fehler (2)");
        QCOMPARE(analyse->TabPanel1->tabText(1), u"Hinweise (2)");
        QCOMPARE(analyse->Label6->text(), u"Analyse mit 2 Fehlern abgeschlossen.");
        QCOMPARE(analyse->StaticText1->text(), u"Analyse mit 2 Hinweisen abgeschlossen.");
        QVERIFY(analyse->ProgressWheel1->isHidden());
        QVERIFY(!analyse->Timer1->isActive());
        QCOMPARE(analyse->LastAddedMeldung, 5);
    }

    // A count's tab caption and footer take the singular for one and the plural for every other
    // count, the caption without a count too.
    void countsInTheirForm_data() {
        QTest::addColumn<int>("errors");
        QTest::addColumn<int>("notes");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("one error, two notes")
            << 1 << 2 << QStringList{"Error (1)", "Notes (2)", "1 error.", "2 notes."};
        QTest::newRow("two errors, one note")
            << 2 << 1 << QStringList{"Errors (2)", "Note (1)", "2 errors.", "1 note."};
        QTest::newRow("none") << 0 << 0
                              << QStringList{"Errors (0)", "Notes (0)", "0 errors.", "0 notes."};
    }
    void countsInTheirForm() {
        QFETCH(int, errors);
        QFETCH(int, notes);
        QFETCH(QStringList, shown);
        QStringList texts = windowTexts();
        texts[entry::kSeverityError] = QStringLiteral("Error");
        texts[entry::kErrors] = QStringLiteral("Errors");
        texts[entry::kSeverityNote] = QStringLiteral("Note");
        texts[entry::kNotes] = QStringLiteral("Notes");
        texts[entry::kAnalysisFinishedWithErrors] = QStringLiteral("<VAR1> errors.");
        texts[entry::kAnalysisFinishedWithOneError] = QStringLiteral("<VAR1> error.");
        texts[entry::kAnalysisFinishedWithNotes] = QStringLiteral("<VAR1> notes.");
        texts[entry::kAnalysisFinishedWithOneNote] = QStringLiteral("<VAR1> note.");
        // Must come before the window opens, since its captions are compared without a run first.
        // The guard puts the usual texts back even when a comparison fails and leaves the case
        // early.
        kvr::languageTable().setLanguageStrings(texts);
        const auto restore =
            qScopeGuard([] { kvr::languageTable().setLanguageStrings(windowTexts()); });
        // Before any run the caption has no count and takes the plural. The call below gets the
        // same window and starts its run.
        QCOMPARE(open()->TabPanel1->tabText(0), u"Errors");
        Analyse* analyse = openRunning();
        for (int k = 0; k < errors; ++k)
            add(QStringLiteral("A"), Severity::Error, 12, QStringLiteral("err"));
        for (int k = 0; k < notes; ++k)
            add(QStringLiteral("B"), Severity::Note, 7, QStringLiteral("note"));
        close(errors);
        analyse->Timer1_Action();
        QCOMPARE((QStringList{analyse->TabPanel1->tabText(0), analyse->TabPanel1->tabText(1),
                              analyse->Label6->text(), analyse->StaticText1->text()}),
                 shown);
    }

    // With an error count of 0 the closing message adds a row that says so to the first list,
    // where the user would otherwise see nothing. It is no error, so the caption still reads 0,
    // and the note does not prevent it.
    void runWithoutErrorsGetsTheOkRow() {
        Analyse* analyse = openRunning();
        add(QStringLiteral("B"), Severity::Note, 0, QStringLiteral("note"));
        close(0);
        analyse->Timer1_Action();
        QCOMPARE(cellsOf(analyse->AnalyseRows), QStringList{"/OK//E552"});
        QCOMPARE(analyse->TabPanel1->tabText(0), u"Fehler (0)");
        QCOMPARE(analyse->Label6->text(), u"Analyse mit 0 Fehlern abgeschlossen.");
    }

    // The footers of a run the user stopped say so; a stop of rows that had ended changes
    // nothing. -1 stands for "Stop all". Where the rows left out do not all fit left of the
    // hint, the footer names the first of them and counts the others; its tip names them all.
    // A tick that fails (memory runs short) stops its timer before its one notice and ends
    // what it pulls: the results window's pump ends the run as broken off, the status window
    // closes. No tick comes back with the notice again.
    // A start whose copy of the lines finds no memory (the run's own entries, to drop the
    // byte-order mark) makes no run: one notice, the footers say the analysis was broken off,
    // and the next start runs.
    void startShortOfMemoryForTheCopy() {
        lines.first().prepend(QChar::ByteOrderMark);
        Analyse* analyse = open();
        // Makes the line store's allocation fail while the run is being created. The exception
        // leaves the hook before the run is entered, which is why both lists stay empty below.
        kvr::setLineStoreAllocationProbe([] { throw std::bad_alloc(); });
        auto restore = qScopeGuard([] { kvr::setLineStoreAllocationProbe(nullptr); });
        analyse->selectGedcom551();
        QCOMPARE(notices, QStringList{kvr::textSource().LanguageString(entry::kJobOutOfMemory)});
        QVERIFY(made.isEmpty());
        QVERIFY(started.isEmpty());
        QVERIFY(!analyse->running());
        const QString cancelled = kvr::textSource().LanguageString(entry::kAnalysisCancelled);
        QCOMPARE(analyse->Label6->text(), cancelled);
        QCOMPARE(analyse->StaticText1->text(), cancelled);
        // Memory is there again and the window must be usable. The other version is selected now,
        // because selecting in code what is already selected starts nothing.
        kvr::setLineStoreAllocationProbe(nullptr);
        analyse->selectGedcom55();
        QCOMPARE(made.size(), 1);
        QVERIFY(analyse->running());
    }

    void failedTickEndsItsWork_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("runEnds");
        QTest::newRow("the results window's pump") << "Analyse/Timer1/Action" << true;
        QTest::newRow("the status window") << "AnalyseStatus/Timer1/Action" << false;
    }
    void failedTickEndsItsWork() {
        QFETCH(QString, label);
        QFETCH(bool, runEnds);
        Analyse* analyse = openRunning();
        // Guarded, since the status window closes itself in the second row and the handler below
        // looks at it afterwards.
        const QPointer<AnalyseStatus> status = AnalyseStatusInstance();
        QVERIFY(analyse->Timer1->isActive());
        // Records, at each notice, whether both timers were still active. One entry of false shows
        // that the failing timer had stopped before the notice; a modal notice runs an event loop,
        // in which an active timer could fail again.
        QList<bool> ticksAtNotice;
        VariablenUndMethoden::setNoticeHandler([&](const QString& text) {
            notices.append(text);
            ticksAtNotice.append(analyse->Timer1->isActive() && status &&
                                 status->Timer1->isActive());
        });
        // Throws in each tick with the given label, not just in the first. A timer that went on
        // would therefore bring a second notice, which the wait of three ticks further down would
        // catch.
        kvr::setTickProbe([label](const QString& at) {
            if (at == label)
                throw std::bad_alloc();
        });
        const auto restore = qScopeGuard([this] {
            kvr::setTickProbe(nullptr);
            VariablenUndMethoden::setNoticeHandler(
                [this](const QString& text) { notices.append(text); });
        });
        // No tick is called by hand here: the wait runs the event loop, and the windows' own
        // timers reach the probe.
        KVR_TRY_COMPARE(notices.size(), 1);
        QCOMPARE(notices.first(), kvr::textSource().LanguageString(entry::kJobOutOfMemory));
        QCOMPARE(ticksAtNotice, QList<bool>{false});
        QTest::qWait(3 * AnalyseStatus::kTickMilliseconds);
        QCOMPARE(notices.size(), 1);
        if (runEnds) {
            QVERIFY(analyse->currentRun()->stopped());
            QVERIFY(!analyse->running());
            QVERIFY(!analyse->Timer1->isActive());
            const QString cancelled = kvr::textSource().LanguageString(entry::kAnalysisCancelled);
            QCOMPARE(analyse->Label6->text(), cancelled);
            QCOMPARE(analyse->StaticText1->text(), cancelled);
        } else {
            KVR_TRY_VERIFY(!statusWindowOpen());
            // A failure of the status window ends that window and nothing else; the analysis
            // itself goes on.
            QVERIFY(!analyse->currentRun()->stopped());
        }
    }

    // An analysis that ended short of memory, wherever the shortage came, has ended: the window
    // and the status window no longer count it as running, and closing the window (as a command
    // that closes it does) asks nothing. A shortage of the window's own steps ends the run
    // before its notice; a check's, told from its thread, by the window's next tick, which may
    // come before or after that notice.
    void aRunEndedShortOfMemoryIsNoLongerRunning_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("endedAtNotice");
        QTest::newRow("as it starts") << "start" << true;
        QTest::newRow("in a check") << "check" << false;
        QTest::newRow("in the pump's tick") << "Analyse/Timer1/Action" << true;
    }
    void aRunEndedShortOfMemoryIsNoLongerRunning() {
        QFETCH(QString, where);
        QFETCH(bool, endedAtNotice);
        // The three rows fail in different places: the start hook throws, a check throws in its
        // thread, or the pump's tick throws. The last two need a run that has really started.
        startShort = where == u"start";
        realStart = !startShort;
        if (where == u"check")
            checks.records[int(RecordType::INDI)] = [](AnalysisRun&) {
                return [](qint64, qint64, const QString&) { throw std::bad_alloc(); };
            };
        // Starts as true so that the check below cannot pass without a notice. The handler also
        // looks at the guarded pointer first, as a notice could come when no window is left.
        bool runningAtNotice = true;
        VariablenUndMethoden::setNoticeHandler([&](const QString& text) {
            notices.append(text);
            runningAtNotice = window && window->running();
        });
        kvr::setTickProbe([where](const QString& at) {
            if (at == where)
                throw std::bad_alloc();
        });
        const auto restore = qScopeGuard([this] {
            kvr::setTickProbe(nullptr);
            VariablenUndMethoden::setNoticeHandler(
                [this](const QString& text) { notices.append(text); });
        });
        Analyse* analyse = open();
        analyse->selectGedcom551();
        KVR_TRY_COMPARE(notices.size(), 1);
        QCOMPARE(notices.first(), kvr::textSource().LanguageString(entry::kJobOutOfMemory));
        if (endedAtNotice)
            QVERIFY(!runningAtNotice);
        // For a shortage in a check the window learns of the end in a later tick, so this has to
        // wait. In the other two rows the run had ended before the notice.
        KVR_TRY_VERIFY(!analyse->running());
        QVERIFY(!analyse->Timer1->isActive());
        QVERIFY(analyse->RadioButton1->isEnabled());
        QCOMPARE(analyse->Label6->text(), u"E305");
        KVR_TRY_VERIFY(!statusWindowOpen());
        int questions = 0;
        // Would refuse the close if it were asked. The window going away below thus shows that the
        // ended run no longer counts as running.
        analyse->confirmStop = [&questions](QWidget*) {
            ++questions;
            return false;
        };
        analyse->close();
        QCOMPARE(questions, 0);
        KVR_TRY_VERIFY(!window);
    }

    void footersOfAStoppedRun_data() {
        // The numbers are row numbers of the status window: the first list holds rows that had
        // ended before the user stopped anything, the second the buttons then clicked, with -1 for
        // the button that stops all. The last column says whether the footer is too long to show
        // all names.
        QTest::addColumn<QList<int>>("ended");
        QTest::addColumn<QList<int>>("stopped");
        QTest::addColumn<QString>("results");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("ended by itself")
            << QList<int>{} << QList<int>{} << "Analyse mit 3 Fehlern abgeschlossen."
            << "Analyse mit 1 Hinweis abgeschlossen." << false;
        QTest::newRow("stop on an ended row")
            << QList<int>{14} << QList<int>{14} << "Analyse mit 3 Fehlern abgeschlossen."
            << "Analyse mit 1 Hinweis abgeschlossen." << false;
        QTest::newRow("stop on one row")
            << QList<int>{} << QList<int>{14} << "Angehalten mit 3 Fehlern, ohne INDI_RECORD."
            << "Angehalten mit 1 Hinweis, ohne INDI_RECORD." << false;
        // Row 6 had ended, so stopping it leaves nothing out and its name is missing. Rows 14 and
        // 4 remain and are named in row order, not in the order of the clicks: "_TAG" for 4, then
        // "INDI_RECORD" for 14.
        QTest::newRow("stop on two rows, one ended")
            << QList<int>{6} << QList<int>{14, 6, 4}
            << "Angehalten mit 3 Fehlern, ohne _TAG, INDI_RECORD."
            << "Angehalten mit 1 Hinweis, ohne _TAG, INDI_RECORD." << false;
        QTest::newRow("stop on nine rows")
            << QList<int>{} << QList<int>{13, 14, 15, 16, 17, 18, 19, 20, 21}
            << "Angehalten mit 3 Fehlern, ohne FAM_RECORD, INDI_RECORD, LOC_RECORD, OBJE_RECORD, "
               "NOTE_RECORD, REPO_RECORD, SOUR_RECORD, SUBM_RECORD, SUBN_RECORD."
            << "Angehalten mit 1 Hinweis, ohne FAM_RECORD, INDI_RECORD, LOC_RECORD, "
               "OBJE_RECORD, NOTE_RECORD, REPO_RECORD, SOUR_RECORD, SUBM_RECORD, SUBN_RECORD."
            << true;
        QTest::newRow("stop all") << QList<int>{} << QList<int>{-1} << "Angehalten mit 3 Fehlern."
                                  << "Angehalten mit 1 Hinweis." << false;
        // Once everything is stopped no single row is named any more, not even row 14, which was
        // stopped before.
        QTest::newRow("stop on a row, then stop all")
            << QList<int>{} << QList<int>{14, -1} << "Angehalten mit 3 Fehlern."
            << "Angehalten mit 1 Hinweis." << false;
    }
    void footersOfAStoppedRun() {
        QFETCH(QList<int>, ended);
        QFETCH(QList<int>, stopped);
        QFETCH(QString, results);
        QFETCH(QString, notes);
        QFETCH(bool, shortened);
        Analyse* analyse = openRunning();
        AnalyseStatus* status = AnalyseStatusInstance();
        QCOMPARE(status->shownRun(), analyse->currentRun());
        // Ends the row through the run's progress, without the status window, so it counts as
        // ended and not as stopped by the user.
        for (const int row : ended)
            analyse->currentRun()->progress().stopRow(row);
        for (const int row : stopped) {
            if (row < 0)
                status->PushButtonStopAll->click();
            else
                status->PushButtonAnalyse(row)->click();
        }
        add(QStringLiteral("B"), Severity::Note, 7, QStringLiteral("note"));
        // The count of 3 is set without any error message, while the single note added above makes
        // the "1 Hinweis" of the second footer.
        close(3);
        analyse->Timer1_Action();
        QVERIFY(!analyse->Timer1->isActive());
        const std::array footers = {std::pair{analyse->Label6, results},
                                    std::pair{analyse->StaticText1, notes}};
        const std::array hints = {analyse->Label5, analyse->Label1};
        for (std::size_t tab = 0; tab < footers.size(); ++tab) {
            // The label measured must be on the current page, so each footer is looked at with its
            // own tab in front.
            analyse->TabPanel1->setCurrentIndex(int(tab));
            const auto& [label, footer] = footers[tab];
            if (shortened) {
                // "…, ohne FAM_RECORD, INDI_RECORD, … +7.": the rows named and the rest counted.
                static const QRegularExpression kShortened(
                    QStringLiteral("^(.*ohne )(.*?)(, )?… \\+(\\d+)\\.$"));
                // The second group takes the names, the fourth the number behind the plus sign.
                // For "…ohne FAM_RECORD, INDI_RECORD, … +7." they are two names and 7. How many
                // names fit depends on the font, so the pattern leaves that open.
                const QRegularExpressionMatch parts = kShortened.match(label->text());
                QVERIFY2(parts.hasMatch(), qPrintable(label->text()));
                const QString named = parts.captured(2);
                // The names shown must be the first ones of the full footer, in the same order; a
                // count alone would not reveal a wrong name.
                QVERIFY(footer.startsWith(parts.captured(1) + named));
                // Names and remainder must add up to the rows stopped: two names and +7 give the
                // nine of that data row.
                QCOMPARE(named.split(u',', Qt::SkipEmptyParts).size() + parts.captured(4).toInt(),
                         stopped.size());
                QVERIFY(label->toolTip().contains(footer));
            } else {
                QCOMPARE(label->text(), footer);
                QVERIFY(label->toolTip().isEmpty());
            }
            // The footer shows whole and ends before the hint's text.
            QVERIFY(ui::captionWidth(label) <= label->width());
            // The bound is where the hint's text begins, not the left edge of its label. The hint
            // is measured back from its right edge, so a long footer may use the empty part of the
            // hint's area.
            QVERIFY(inWindow(label, analyse).right() <
                    inWindow(hints[tab], analyse).right() - ui::captionWidth(hints[tab]));
        }
    }

    // The missing header gives an ordinary error row, but its kind also changes the notes' footer
    // at once, before the run ends. The closing message then replaces that footer and, with a
    // count of 1, adds no further row.
    void headerMissingRow() {
        Analyse* analyse = openRunning();
        add(QStringLiteral("Header (HEAD)"), Severity::Error, 0, QStringLiteral("E64"),
            MessageKind::HeaderMissing);
        analyse->Timer1_Action();
        QCOMPARE(cellsOf(analyse->AnalyseRows), QStringList{"Header (HEAD)/Fehler//E64"});
        QCOMPARE(analyse->StaticText1->text(), u"E65");
        close(1);
        analyse->Timer1_Action();
        QCOMPARE(analyse->AnalyseRows->rowCount(), 1);
        QCOMPARE(analyse->StaticText1->text(), u"Analyse mit 0 Hinweisen abgeschlossen.");
    }

    void closingTextIsToldByItsKind() {
        // A finding whose text reads like the closing text is an ordinary row.
        Analyse* analyse = openRunning();
        // Source, severity and line are the same as in the closing message that close() adds. Only
        // the text and the kind differ, so the kind alone can decide that the run goes on.
        add(QString(), Severity::None, 0, QStringLiteral("Analyse mit 3 Hinweisen abgeschlossen."));
        analyse->Timer1_Action();
        QCOMPARE(analyse->AnalyseRows->rowCount(), 1);
        QVERIFY(analyse->running());
        QVERIFY(analyse->Timer1->isActive());
    }

    void failedRunClearsTheBusyState() {
        Analyse* analyse = openRunning();
        // A caption set by hand shows whether the window writes the captions. A failed run has no
        // final count, so the text must still be there after the tick.
        analyse->TabPanel1->setTabText(0, QStringLiteral("kept"));
        add(QStringLiteral("A"), Severity::Error, 0, QStringLiteral("err"));
        // Ends the run as failed without a closing message. The tick must still pull the error
        // added before, and then end the busy state by the run's own state, since no closing
        // message will come to do it.
        analyse->currentRun()->markFinished(true);
        analyse->Timer1_Action();
        QCOMPARE(analyse->AnalyseRows->rowCount(), 1);
        QVERIFY(analyse->ProgressWheel1->isHidden());
        QVERIFY(analyse->RadioButton1->isEnabled());
        QVERIFY(!analyse->Timer1->isActive());
        QCOMPARE(analyse->TabPanel1->tabText(0), u"kept");
        QCOMPARE(analyse->AnalyseRows->rowCount(), 1);
        QCOMPARE(analyse->Label6->text(), u"E305");
        QCOMPARE(analyse->StaticText1->text(), u"E305");
    }

    void failingCheckThreadShowsTheAnalysisBrokenOff() {
        realStart = true;
        checks.records[int(RecordType::INDI)] = [](AnalysisRun& run) {
            return [&run](qint64, qint64 index, const QString& context) {
                // The message goes in before the exception, so it must still reach the window:
                // what was found before a failure is not lost. One row is expected, as the check
                // ends at its first record.
                run.Meldung().MeldungHinzu(context, Severity::Error, index + 1, "found");
                throw std::bad_alloc();
            };
        };
        Analyse* analyse = open();
        analyse->selectGedcom551();
        KVR_TRY_VERIFY(!analyse->running());
        QVERIFY(analyse->currentRun()->failed());
        QCOMPARE(cellsOf(analyse->AnalyseRows).filter(u"found").size(), 1);
        // No count arrived, so the error number stays -1. The row for a run without errors belongs
        // to a count of 0 and would wrongly tell the user that the file had been checked to the
        // end.
        QVERIFY(!cellsOf(analyse->AnalyseRows).contains(u"/OK//E552"));
        QCOMPARE(analyse->AnalyseReady, -1);
        QCOMPARE(analyse->Label6->text(), u"E305");
        QCOMPARE(analyse->StaticText1->text(), u"E305");
        QCOMPARE(analyse->TabPanel1->tabText(0), u"Fehler");
    }

    void secondRunStartsEmpty() {
        Analyse* analyse = openRunning();
        const std::shared_ptr<AnalysisRun> first = analyse->currentRun();
        add(QStringLiteral("A"), Severity::Error, 0, QStringLiteral("first"));
        add(QStringLiteral("B"), Severity::Note, 0, QStringLiteral("first note"));
        close(1);
        analyse->Timer1_Action();
        analyse->selectGedcom55();
        QCOMPARE(analyse->AnalyseRows->rowCount(), 0);
        QCOMPARE(analyse->HinweiseRows->rowCount(), 0);
        // The first run adds nothing any more, and its closing message is never moved again.
        first->Meldung().MeldungHinzu(QStringLiteral("A"), Severity::Error, 0,
                                      QStringLiteral("late"));
        analyse->Timer1_Action();
        QCOMPARE(analyse->AnalyseRows->rowCount(), 0);
        QVERIFY(analyse->running());
        add(QStringLiteral("C"), Severity::Error, 0, QStringLiteral("second"));
        analyse->Timer1_Action();
        QCOMPARE(cellsOf(analyse->AnalyseRows), QStringList{"C/Fehler//second"});
        // Counts of the first run stay until the second one closes.
        QCOMPARE(analyse->TabPanel1->tabText(0), u"Fehler (1)");
    }

    void label8FollowsItsFlag() {
        Analyse* analyse = open();
        QVERIFY(analyse->Label8->isHidden());
        // Setting the field shows nothing until the next tick applies it, while the setter used
        // below takes effect at once.
        analyse->Label8Visible = true;
        analyse->Timer1_Action();
        QVERIFY(!analyse->Label8->isHidden());
        analyse->setLabel8Visible(false);
        QVERIFY(analyse->Label8->isHidden());
    }

    void headerCheckDrivesLabel8() {
        // The file declares 5.5 while the case selects 5.5.1. The mismatch makes the label visible
        // but neither gives a notice nor holds the run back. The lines must be set before the
        // selection, as the run gets them then.
        lines = {QStringLiteral("0 HEAD"), QStringLiteral("1 GEDC"), QStringLiteral("2 VERS 5.5"),
                 QStringLiteral("0 TRLR")};
        Analyse* analyse = open();
        analyse->selectGedcom551();
        QVERIFY(analyse->Label8Visible);
        QVERIFY(!analyse->Label8->isHidden());
        QVERIFY(notices.isEmpty());
        QCOMPARE(started.size(), 1);
    }

    // ---- Layout ----------------------------------------------------------------------------

    void layout_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("design size") << 800 << 598;
        QTest::newRow("minimum height") << 800 << 400;
        QTest::newRow("widened") << 1000 << 598;
        QTest::newRow("widened and low") << 950 << 400;
    }

    void layout() {
        QFETCH(int, width);
        QFETCH(int, height);
        Analyse* analyse = open();
        // The layout is settled once the window is really shown; measured before that, the
        // controls could still have their initial geometry.
        QVERIFY(QTest::qWaitForWindowExposed(analyse, kvr::test::kWorkWaitMs));
        analyse->resize(width, height);
        QCOMPARE(analyse->size(), QSize(width, height));
        // The numbers below are the positions at the design size of 800 by 598, and these two
        // carry the difference. At 950 by 400 they are 150 and -198, so the tab panel must measure
        // 910 by 360 and the error list 870 by 267. What is anchored to the top left takes
        // neither.
        const int dx = width - 800;
        const int dy = height - 598;
        QCOMPARE(inWindow(analyse->TabPanel1, analyse), QRect(20, 20, 760 + dx, 558 + dy));
        KVR_TRY_COMPARE(inWindow(analyse->AnalyseListbox, analyse),
                        QRect(40, 80, 720 + dx, 465 + dy));
        analyse->TabPanel1->setCurrentIndex(1);
        // The second page is laid out after it comes to the front, so its list is waited for. Once
        // it is in place, the other controls of the page can be compared directly.
        KVR_TRY_COMPARE(inWindow(analyse->HinweiseListbox, analyse),
                        QRect(40, 90, 720 + dx, 450 + dy));
        QCOMPARE(inWindow(analyse->Label1, analyse), QRect(335 + dx, 552 + dy, 425, 20));
        QCOMPARE(inWindow(analyse->StaticText1, analyse), QRect(40, 552 + dy, 290, 20));
        QCOMPARE(inWindow(analyse->PushButton1, analyse), QRect(40, 58, 300, 20));
        QCOMPARE(inWindow(analyse->PushButton2, analyse), QRect(410, 58, 350, 20));
        analyse->TabPanel1->setCurrentIndex(0);
        KVR_TRY_COMPARE(inWindow(analyse->Label5, analyse), QRect(335 + dx, 552 + dy, 425, 20));
        QCOMPARE(inWindow(analyse->Label6, analyse), QRect(40, 552 + dy, 290, 20));
        QCOMPARE(inWindow(analyse->RadioButton1, analyse), QRect(40, 53, 120, 20));
        QCOMPARE(inWindow(analyse->RadioButton2, analyse), QRect(165, 53, 120, 20));
        QCOMPARE(inWindow(analyse->CheckBox1, analyse), QRect(286, 53, 100, 20));
        QCOMPARE(inWindow(analyse->PopupMenu1, analyse), QRect(403, 53, 65, 20));
        QCOMPARE(analyse->ProgressWheel1->geometry(), QRect(752 + dx, 7, 25, 25));
        QCOMPARE(analyse->Label8->geometry(), QRect(152, 0, 495 + dx, 19));
        // These labels are placed above the window's upper edge, which keeps them out of sight
        // without being hidden.
        for (const QLabel* hidden : {analyse->Label3, analyse->Label4, analyse->Label7})
            QVERIFY(hidden->geometry().bottom() < 0);
    }

    void minimumSize() {
        Analyse* analyse = open();
        QCOMPARE(analyse->minimumSize(), QSize(800, 400));
        QCOMPARE(analyse->maximumSize(), QSize(32000, 32000));
        // Both values lie below the minimum, so the window must stop at 800 by 400 instead of
        // taking them.
        analyse->resize(600, 300);
        QCOMPARE(analyse->size(), QSize(800, 400));
    }

    void controlsAtOpen() {
        Analyse* analyse = open();
        QCOMPARE(analyse->TabPanel1->tabText(0), u"Fehler");
        QCOMPARE(analyse->TabPanel1->tabText(1), u"Hinweise");
        QCOMPARE(analyse->TabPanel1->currentIndex(), 0);
        QCOMPARE(analyse->Label1->text(), u"E345");
        QCOMPARE(analyse->Label5->text(), u"E345");
        QCOMPARE(analyse->StaticText1->text(), u"E350");
        QCOMPARE(analyse->Label6->text(), u"E350");
        QCOMPARE(analyse->Label4->text(), u"E350");
        QCOMPARE(analyse->Label3->text(), u"E375");
        QCOMPARE(analyse->Label7->text(), u"E376");
        QCOMPARE(analyse->Label8->text(), u"E432");
        QCOMPARE(analyse->PushButton1->text(), u"E497");
        QCOMPARE(analyse->PushButton2->text(), u"E498");
        QVERIFY(analyse->RadioButton1->toolTip().contains(u"E429"));
        QVERIFY(analyse->RadioButton2->toolTip().contains(u"E430"));
        QVERIFY(analyse->CheckBox1->toolTip().contains(u"E526"));
        QVERIFY(!analyse->RadioButton1->isChecked() && !analyse->RadioButton2->isChecked());
        QVERIFY(!analyse->CheckBox1->isChecked());
        QVERIFY(analyse->PopupMenu1->isHidden());
        QCOMPARE(analyse->PopupMenu1->count(), 3);
        QCOMPARE(analyse->PopupMenu1->currentIndex(), 0);
        // Before the first selection the window already counts as running and its timer ticks.
        // That is why closing such a window asks the stop question.
        QVERIFY(analyse->running());
        QVERIFY(analyse->Timer1->isActive());
        QCOMPARE(analyse->Timer1->interval(), 6);
        QVERIFY(analyse->Label8->isHidden());
        QVERIFY(analyse->Label8->font().bold());
        QCOMPARE(analyse->Label8->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // Both lists must look the same, so a change to the columns or the font of one has to be
        // made to the other too.
        for (const QTableView* list : {analyse->AnalyseListbox, analyse->HinweiseListbox}) {
            QCOMPARE(list->model()->columnCount(), 4);
            QCOMPARE(list->horizontalHeader()->sectionSize(0), 220);
            QCOMPARE(list->horizontalHeader()->sectionSize(1), 75);
            QCOMPARE(list->horizontalHeader()->sectionSize(2), 70);
            QCOMPARE(list->verticalHeader()->defaultSectionSize(), 18);
            QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
            QCOMPARE(list->font().pixelSize(), 13);
            QCOMPARE(list->model()->headerData(3, Qt::Horizontal).toString(), u"E72");
        }
    }

    void informationButtons() {
        Analyse* analyse = open();
        analyse->PushButton1->click();
        QCOMPARE(notices, QStringList{"E376"});
        analyse->PushButton2->click();
        QWidget* info = HinweisGEDCOM_LInstance();
        QVERIFY(info->isVisible());
        // A second click must bring back the same window and not open another. The count below
        // asks for visible ones, because the list of top-level widgets holds hidden ones as well.
        analyse->PushButton2->click();
        QCOMPARE(HinweisGEDCOM_LInstance(), info);
        QCOMPARE(std::ranges::count_if(QApplication::topLevelWidgets(),
                                       [](QWidget* widget) {
                                           return widget->objectName() == u"HinweisGEDCOM_L" &&
                                                  widget->isVisible();
                                       }),
                 1);
    }

    // ---- End to end ------------------------------------------------------------------------

    void corpusRuns_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("headerRow");
        QTest::newRow("missing header") << "malformed/missing-header.ged" << true;
        QTest::newRow("minimal") << "gedcom-5.5.1/minimal.ged" << false;
    }

    void corpusRuns() {
        QFETCH(QString, file);
        QFETCH(bool, headerRow);
        // Lines, real start and the full set of checks have to be in place before the version is
        // selected, as the hooks use them at once.
        lines = test::corpusInput(file).lines.toStringList();
        realStart = true;
        checks = RunChecks::standard();
        Analyse* analyse = open();
        analyse->selectGedcom551();
        KVR_TRY_VERIFY(!analyse->running());
        const std::shared_ptr<AnalysisRun> run = analyse->currentRun();
        QCOMPARE(analyse->AnalyseReady, run->AnalyseReady.load());
        // The index of the last message pulled equals the number of messages less one, so nothing
        // was left in the run when the window ended its busy state.
        QCOMPARE(analyse->LastAddedMeldung, run->Meldung().size() - 1);
        // The closing message gets no row, hence the one less; a run without errors gets one extra
        // row. With ten messages and no error, nine rows and the extra one make ten; with errors
        // it would be nine.
        QCOMPARE(analyse->AnalyseRows->rowCount() + analyse->HinweiseRows->rowCount(),
                 run->Meldung().size() - 1 + (analyse->AnalyseReady == 0 ? 1 : 0));
        const QStringList results = cellsOf(analyse->AnalyseRows);
        QCOMPARE(results.contains(u"Header (HEAD)/Fehler//E64"), headerRow);
        QCOMPARE(results.contains(u"/OK//E552"), analyse->AnalyseReady == 0);
        if (headerRow)
            QVERIFY(!results.contains(u"/OK//E552"));
        // Written with the plural, so it holds for every count but 1, where the window takes the
        // singular "Fehler". A corpus file with exactly one error would need its own text here.
        QCOMPARE(
            analyse->Label6->text(),
            QStringLiteral("Analyse mit %1 Fehlern abgeschlossen.").arg(analyse->AnalyseReady));
    }
};

// The class with Q_OBJECT is declared in a source file and not in a header, so its generated moc
// code has to be included here, after the class.
KVR_TEST(AnalyseTest)
#include "AnalyseTest.moc"
