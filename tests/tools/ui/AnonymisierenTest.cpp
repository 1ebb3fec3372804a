/*
 * Drives the anonymising window together with a real main window and document. A click on the
 * button hands the lines to a worker through the window's replaceable anonymiseLines function; the
 * result is applied to the document on the start thread, then runFinished is sent and, after
 * success, the window deletes itself. The tests hold, stop or break that function to reach each
 * stage, and check lines, views, notices and the saved file. Main window, notice handler and
 * probes are shared between tests, so what a test sets it must also take back.
 */
#include "KvrTest.h"
#include "NextQuestion.h"
#include "TestMainWindow.h"
#include "WindowClosing.h"

#include "app/mainlist/ui/TreeListModel.h"
#include "app/MainWindowAccess.h"
#include "app/ui/ProgramCommands.h"
#include "app/ui/ProgramLanguageServices.h"
#include "app/ui/Window1.h"
#include "app/WelcomeText.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "core/ReportBuffers.h"
#include "core/ResourceShortage.h"
#include "core/RoomHold.h"
#include "core/StartThread.h"
#include "core/TextEntries.h"
#include "core/ui/BusyWheel.h"
#include "core/WindowFlags.h"
#include "gedcom/Document.h"
#include "gedcom/LineStore.h"
#include "i18n/CurrentText.h"
#include "i18n/GermanTexts.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/WindowPlacement.h"
#include "tools/ui/Anonymisieren.h"
#include "views/LetterButtons.h"
#include "views/SurnameIndex.h"
#include "views/SurnameIndexController.h"
#include "views/ui/Personenliste.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <mutex>
#include <new>
#include <semaphore>
#include <stdexcept>
#include <thread>
#include <utility>

namespace {

// The tests address these lines by index: 3 is the name, 5 the birth date. With the default
// options a run turns them into 1 NAME Anna /Doe/ and 2 DATE 28 JUL 1914, so a line put in before
// them would break many comparisons.
const QStringList kFamily = {QStringLiteral("0 HEAD"),      QStringLiteral("1 CHAR UTF-8"),
                             QStringLiteral("0 @I1@ INDI"), QStringLiteral("1 NAME Anna /Berg/"),
                             QStringLiteral("1 BIRT"),      QStringLiteral("2 DATE 3 MAR 1950"),
                             QStringLiteral("0 TRLR")};

using kvr::test::closeAndDelete;
using Outline = std::shared_ptr<const kvr::LineOutline>;

// The window stays open after the call; cleanup closes whatever instance a test leaves behind.
Anonymisieren* openWindow() {
    auto* window = qobject_cast<Anonymisieren*>(AnonymisierenInstance());
    window->show();
    return window;
}

/// Lets each run of window anonymise only once release is given; started, when given, is set
/// as the run begins.
void holdRuns(Anonymisieren& window, std::binary_semaphore& release,
              std::atomic<bool>* started = nullptr) {
    // The semaphore is held by reference and the flag by pointer, so both must live until the run
    // has ended. A test that never releases would block the deletion of the window, which waits
    // for the worker.
    window.anonymiseLines = [&release, started](kvr::LineStore& lines, const Outline& outline,
                                                const kvr::AnonymiseOptions& options,
                                                std::stop_token stop) {
        // Set before the wait, so a test that sees it knows that the worker is inside the run and
        // held there.
        if (started)
            *started = true;
        release.acquire();
        return kvr::anonymiseLines(lines, outline, options, stop);
    };
}

// A control inside a group box has a geometry relative to that box; mapping its corner to the
// window gives places that can be compared across boxes.
QPoint windowPlace(const QWidget* control) {
    return control->mapTo(control->window(), QPoint(0, 0));
}

/// Where a run runs short of memory: told elsewhere while it works, in its walk, in its edit of
/// the document, in the main window's view of the anonymised lines.
enum class Short { Elsewhere, InTheRun, InItsEdit, InItsView };

/// When a shortage is told elsewhere: while the run's worker works, after the worker has ended
/// and before its end is taken, in the apply step before the lines change, once they are in place.
enum class ToldAt { WhileItWorks, AfterTheWorker, InTheApplyStep, AfterTheApplyStep };

/// What the main window and the open person list show: the list's rows, the record buttons, the
/// person list's surnames and letter buttons.
QStringList shown(const Window1& main) {
    // Taken before and after a run that must change nothing: equal lists mean that neither window
    // shows a trace of it. The state of a button is part of its entry, so a button that was merely
    // switched off is noticed too.
    QStringList seen;
    const QAbstractItemModel& rows = *main.Listbox1Rows;
    for (int row = 0; row < rows.rowCount(); ++row)
        seen << rows.data(rows.index(row, 0)).toString();
    for (int k = 0; k < kvr::kRecordTypeCount; ++k) {
        const QPushButton* button = main.RecordButton(k);
        seen << button->text() + (button->isEnabled() ? QString() : QStringLiteral(" (off)"));
    }
    // The flag is asked first, so the instance is not called for when no person list is open.
    auto* list = kvr::windowFlags().PersonenlisteOffen
                     ? qobject_cast<Personenliste*>(PersonenlisteInstance())
                     : nullptr;
    // The list is read once its build has finished, as a half-built one would differ by chance.
    // When there is no list, or the wait runs out, an entry says so and the letter buttons are
    // left out.
    if (!list || !QTest::qWaitFor([list] { return list->AufbauBeendet(); }, kvr::test::kWorkWaitMs))
        return seen << QStringLiteral("no person list");
    seen << list->index().index().PL_Nachnamenliste;
    for (int button = 0; button < kvr::kLetterButtons; ++button)
        seen << (list->Buchstaben(button)->isEnabled() ? QStringLiteral("on")
                                                       : QStringLiteral("off"));
    return seen;
}

/// A walk that lasts until its stop, or long past any test's patience; stopped tells whether
/// the stop came. The lines come back anonymised all the same when the walk is told to.
auto walkUntilStopped(std::atomic<bool>& started, std::atomic<bool>& stopped, bool resultAnyway) {
    // The flags are captured by reference and must outlive the run; resultAnyway is copied.
    return [&started, &stopped, resultAnyway](kvr::LineStore& lines, const Outline& outline,
                                              const kvr::AnonymiseOptions& options,
                                              std::stop_token stop) {
        started = true;
        // Bounds the loop, so that a stop that does not come ends in a failed check of stopped and
        // not in a test that hangs.
        QDeadlineTimer patience(std::chrono::minutes(1));
        while (!stop.stop_requested() && !patience.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Asked again after the loop, which tells the stop from patience that has run out.
        stopped = stop.stop_requested();
        // An empty stop token can never ask for a stop, so with resultAnyway the real function
        // goes through all lines and returns a full result although the stop has come. Otherwise
        // it gets the token on which the stop has already been requested.
        return kvr::anonymiseLines(lines, outline, options,
                                   resultAnyway ? std::stop_token() : stop);
    };
}

bool flowLogHas(const QString& label) {
    // The log is shared with code on other threads, so it is read under its mutex.
    std::lock_guard lock(kvr::reportBuffers().reportMutex);
    return kvr::reportBuffers().Ablaufprotokoll.join(u'\n').contains(label);
}

// A file that cannot be opened gives the same empty result as an empty file, so callers should
// look for content and not only for equality.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Needed for the enums to serve as columns of the test tables.
Q_DECLARE_METATYPE(Short)
Q_DECLARE_METATYPE(ToldAt)

class AnonymisierenTest : public QObject {
    Q_OBJECT

    QTemporaryDir folders;
    // Holds the GEDCOM files, apart from the folder that serves as the program's root.
    QTemporaryDir files;
    // Turns null when the main window is deleted, which the tests that quit rely on.
    QPointer<Window1> mainWindow;

    /// The main window on kFamily, loaded from a file that holds it.
    Window1* mainWindowOnFamily() {
        // Earlier tests may have quit and lost the main window, so it is asked for anew here; the
        // pointer is passed on for that.
        kvr::test::mainWindowOnce(mainWindow);
        const QString path = files.filePath(QStringLiteral("family.ged"));
        // Written afresh for each call, because a test may have saved over the file. The document
        // then gets the same lines under the same path, without an actual load.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(kFamily.join(u'\n').toUtf8());
        mainWindow->document().setFile(kFamily, QStringLiteral("UTF-8"), path);
        mainWindow->TabelleBelegen();
        // An empty answer counts as a cancelled dialog. Both replacements keep a save from opening
        // a modal box that nobody would close; a test that wants another answer sets its own.
        mainWindow->saveFileDialog = [](const QString&) { return QString(); };
        mainWindow->confirmEncodingChange = [] { return true; };
        return mainWindow;
    }

private Q_SLOTS:
    // The silent handler is the resting state between tests. A test that collects notices puts it
    // back, since its own handler refers to local variables.
    void initTestCase() {
        kvr::Folders::setRoot(folders.path());
        VariablenUndMethoden::setNoticeHandler([](const QString&) {});
    }
    // Texts and preferences are global, so each row starts again from German and the defaults.
    void init() {
        VariablenUndMethoden::LanguageStringsBelegen();
        VariablenUndMethoden::VorgabenSetzen();
    }
    // Runs after each row, also a failed one, so that no window with a replaced function reaches
    // the next row.
    void cleanup() { QVERIFY(closeAndDelete(AnonymisierenInstance())); }
    void cleanupTestCase() {
        kvr::test::closeMainWindow(mainWindow);
        VariablenUndMethoden::setNoticeHandler(nullptr);
        kvr::Folders::setRoot(QString());
    }

    void opensWithTheLayoutAtItsSlot() {
        // The slot starts with top and left: 60, 70 places the window at x 70 and y 60. The stored
        // size of 900 by 100 must have no effect, as the window has the fixed size 545 by 465.
        kvr::storeWindowSlot(Anonymisieren::kFensternummer, kvr::WindowRect{60, 70, 900, 100});
        Anonymisieren* window = openWindow();
        QCOMPARE(window->geometry(), QRect(70, 60, 545, 465));
        QCOMPARE(window->minimumSize(), QSize(545, 465));
        QCOMPARE(window->maximumSize(), QSize(545, 465));
        QVERIFY(!window->isModal());
        QVERIFY(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QCOMPARE(window->windowTitle(), QStringLiteral("Anonymisieren"));
        QCOMPARE(window->Label1->textFormat(), Qt::PlainText);
        QVERIFY(window->Label1->text().startsWith(u"Diese Funktion dient dazu"));
        QCOMPARE(window->GroupBox1->title(), QStringLiteral("Optionen"));
        QCOMPARE(window->RadioButton1->text(), QStringLiteral("Alle"));
        QCOMPARE(window->RadioButton2->text(), QStringLiteral("Nach"));
        QCOMPARE(window->CheckBox5->text(), QStringLiteral("Beruf (OCCU)"));
        QCOMPARE(window->CheckBox7->text(),
                 QStringLiteral("Kontakte und Kennungen (EMAIL, PHON, FAX, WWW, _LINK, FSID)"));
        QCOMPARE(window->PushButton1->text(), QStringLiteral("Start"));
        QVERIFY(window->PushButton1->isDefault());
        QVERIFY(window->ProgressWheel1->isHidden());
        QCOMPARE(windowPlace(window->CheckBox1), QPoint(40, 145));
        QCOMPARE(windowPlace(window->TextField1), QPoint(262, 230));
        QCOMPARE(windowPlace(window->CheckBox7), QPoint(40, 359));
        QCOMPARE(window->PushButton1->geometry(), QRect(384, 418, 141, 20));

        // Tab order: the options top to bottom, then the button.
        QStringList order;
        // The focus chain is a ring, so the walk ends when it is back at the first box; the check
        // comes last because start and end are the same widget. Hidden widgets and those without
        // tab focus are also in the chain and are passed over.
        QWidget* widget = window->CheckBox1;
        do {
            if (widget->focusPolicy() & Qt::TabFocus && widget->isVisible())
                order << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != window->CheckBox1);
        QCOMPARE(order, QStringList({"CheckBox1", "CheckBox2", "CheckBox3", "RadioButton1",
                                     "RadioButton2", "TextField1", "CheckBox4", "CheckBox5",
                                     "CheckBox6", "CheckBox7", "PushButton1"}));

        // Closing must store the place in the slot, this time read by member name: left 80, top
        // 90.
        window->setGeometry(80, 90, 545, 465);
        QVERIFY(closeAndDelete(window));
        const kvr::WindowRect stored = kvr::windowSlot(Anonymisieren::kFensternummer);
        QCOMPARE(QRect(int(stored.left), int(stored.top), int(stored.width), int(stored.height)),
                 QRect(80, 90, 545, 465));
    }

    void startsWithTheDefaultsEveryTime() {
        // The changes cover a box switched on, one switched off, the radio choice and the year, so
        // a window that remembered any of these would show it in the next one.
        Anonymisieren* first = openWindow();
        first->CheckBox1->setChecked(true);
        first->CheckBox2->setChecked(false);
        first->RadioButton1->setChecked(true);
        first->TextField1->setText(QStringLiteral("12"));
        QVERIFY(closeAndDelete(first));

        const kvr::AnonymiseOptions chosen = openWindow()->options();
        QVERIFY(!chosen.givenNames);
        QVERIFY(chosen.surnames);
        QVERIFY(chosen.dates);
        QVERIFY(!chosen.everyDate);
        QCOMPARE(chosen.afterYear, QStringLiteral("1920"));
        QVERIFY(chosen.notes);
        QVERIFY(!chosen.occupations);
        QVERIFY(!chosen.fileNames);
        QVERIFY(!chosen.contacts);
    }

    void yearFieldTakesFourDigits() {
        Anonymisieren* window = openWindow();
        window->TextField1->clear();
        // The letter is refused and the digit after the fourth is cut off: of 19a234 remain 1, 9,
        // 2 and 3.
        QTest::keyClicks(window->TextField1, QStringLiteral("19a234"));
        QCOMPARE(window->TextField1->text(), QStringLiteral("1923"));
    }

    void theMenuShowsOneWindow() {
        ProgramCommands commands;
        QVERIFY(commands._AblageAnonymisieren_Action());
        auto* window = qobject_cast<Anonymisieren*>(AnonymisierenInstance());
        QVERIFY(window && window->isVisible());
        // Serves as a mark: the second call of the command must bring back the same window with
        // the user's choices, not a fresh one.
        window->CheckBox6->setChecked(true);
        QVERIFY(commands._AblageAnonymisieren_Action());
        QCOMPARE(AnonymisierenInstance(), window);
        QVERIFY(window->CheckBox6->isChecked());
    }

    void returnStartsAndEscDoesNothing_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("runs");
        QTest::newRow("Return") << int(Qt::Key_Return) << true;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
    }
    void returnStartsAndEscDoesNothing() {
        QFETCH(int, key);
        QFETCH(bool, runs);
        mainWindowOnFamily();
        const QPointer<Anonymisieren> window = openWindow();
        std::atomic<int> started = 0;
        // Counts the run and returns an empty list without touching the lines, which is still a
        // success, so the window closes after it.
        window->anonymiseLines = [&](kvr::LineStore&, const Outline&, const kvr::AnonymiseOptions&,
                                     std::stop_token) {
            ++started;
            return QList<qsizetype>();
        };
        // The spy must exist before the key is sent, or a run that ends quickly would be missed.
        QSignalSpy finished(window.data(), &Anonymisieren::runFinished);
        // The key goes to a check box and not to the button, so Return has to reach the button as
        // the window's default.
        QTest::keyClick(window->CheckBox2, Qt::Key(key));
        if (runs)
            QVERIFY(finished.wait(kvr::test::kWorkWaitMs));
        // The window goes through a deferred deletion, which ordinary event processing may leave
        // waiting. Sending these events by hand makes the pointer null before it is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(started.load(), runs ? 1 : 0);
        QCOMPARE(window.isNull(), runs);
    }

    void aRunShowsTheWheelRebuildsTheViewsAndCloses() {
        Window1* main = mainWindowOnFamily();
        QVERIFY(!main->document().ContentsChanged());
        // Counts how often the main list is rebuilt: one run must cause exactly one reset.
        QSignalSpy resets(main->Listbox1Rows, &QAbstractItemModel::modelReset);
        // A left of 50 is stored first and the window then moved to 120, so the slot shows 120
        // only if the close after the run has stored the place.
        kvr::storeWindowSlot(Anonymisieren::kFensternummer, kvr::WindowRect{50, 50, 545, 465});
        const QPointer<Anonymisieren> window = openWindow();
        window->setGeometry(120, 110, 545, 465);
        window->CheckBox1->setChecked(true);
        // Starts at zero, so the worker waits and the checks of the wheel cannot race with the end
        // of the run.
        std::binary_semaphore release(0);
        holdRuns(*window, release);
        QSignalSpy finished(window.data(), &Anonymisieren::runFinished);
        window->PushButton1->click();
        // The window answers while the lines are worked on.
        QVERIFY(window->ProgressWheel1->isVisible());
        QVERIFY(window->PushButton1->isHidden());
        QCoreApplication::processEvents();
        QVERIFY(!window.isNull());
        release.release();
        QVERIFY(finished.wait(kvr::test::kWorkWaitMs));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(window.isNull());
        QCOMPARE(kvr::windowSlot(Anonymisieren::kFensternummer).left, 120);
        // With the given names switched on as well, the whole name is replaced, and no blank
        // stands before the surname. The tests that keep the default expect Anna /Doe/ instead.
        QCOMPARE(QStringView(main->document().line(3)).toString(),
                 QStringLiteral("1 NAME Jacky/Doe/"));
        // 1950 lies after the default year 1920, so the date is replaced.
        QCOMPARE(QStringView(main->document().line(5)).toString(),
                 QStringLiteral("2 DATE 28 JUL 1914"));
        QCOMPARE(resets.count(), 1);
        QCOMPARE(main->document().Personendaten().at(1).Nachname(), u"Doe");
        QVERIFY(main->document().ContentsChanged());
    }

    // The run reads the document's outline: no outline of the document's lines is made for it,
    // and the one made of the anonymised lines, with their index, becomes the document's.
    void theRunReadsTheDocumentsOutline() {
        Window1* main = mainWindowOnFamily();
        // A store of its own, kept to show afterwards that the run has put other lines in place.
        const kvr::LineStore lines = main->document().lines();
        // Makes sure that the outline exists before the probe is set; built later, it would be
        // counted as made for the run.
        QVERIFY(main->document().outline());
        // The probe may be called on the worker's thread, so the list is guarded.
        std::mutex builtMutex;
        QList<kvr::LineStore> built;
        kvr::setOutlineBuildProbe([&](const kvr::LineStore& outlined) {
            const std::lock_guard lock(builtMutex);
            built.append(outlined);
        });
        // The probe refers to local variables, so it must be gone even when a check leaves the
        // test early.
        const auto noProbe = qScopeGuard([] { kvr::setOutlineBuildProbe({}); });
        const QPointer<Anonymisieren> window = openWindow();
        QSignalSpy finished(window.data(), &Anonymisieren::runFinished);
        window->PushButton1->click();
        QVERIFY(finished.wait(kvr::test::kWorkWaitMs));
        // Taken out before the list is read without the lock, and before the calls below could add
        // to it.
        kvr::setOutlineBuildProbe({});

        QVERIFY(main->document().lines() != lines);
        // Exactly one outline was built, and it was of the anonymised lines: one of the old lines
        // or a second one of the new would make the lists differ.
        QCOMPARE(built, QList<kvr::LineStore>{main->document().lines()});
        QCOMPARE(main->document().outline()->lines(), main->document().lines());
    }

    void withoutAFileNothingChanges() {
        kvr::test::mainWindowOnce(mainWindow);
        // The welcome text stands in the document although no file is open, so there are lines
        // that a run could wrongly change.
        kvr::InstallWelcomeText(mainWindow->document());
        mainWindow->TabelleBelegen();
        const QStringList before = mainWindow->document().lines().toStringList();
        QStringList notices;
        VariablenUndMethoden::setNoticeHandler([&](const QString& text) { notices << text; });
        const QPointer<Anonymisieren> window = openWindow();
        window->CheckBox1->setChecked(true);
        // No wait for runFinished is needed: the notice comes within the click, and the window has
        // asked for its deletion by then.
        window->PushButton1->click();
        VariablenUndMethoden::setNoticeHandler([](const QString&) {});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        QCOMPARE(notices, QStringList{QStringLiteral("Keine GEDCOM-Datei vorhanden.")});
        QCOMPARE(mainWindow->document().lines().toStringList(), before);
        QVERIFY(!mainWindow->document().ContentsChanged());
        QVERIFY(!mainWindow->document().SaveAsksForName());
    }

    // After a run, Save proposes a new name beside the opened file; the file saved becomes the
    // one that Save writes.
    void saveAfterARunGoesToANewFile_data() {
        // An empty answer stands for the cancelled dialog. Both ways to save must propose the same
        // new name, even Save as, whose answer may then be the opened file itself.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("asSaveAs");
        QTest::newRow("Save, cancelled") << "" << false;
        QTest::newRow("Save to the proposed file") << "family_anonym.ged" << false;
        QTest::newRow("Save as onto the opened file") << "family.ged" << true;
    }
    void saveAfterARunGoesToANewFile() {
        QFETCH(QString, answer);
        QFETCH(bool, asSaveAs);
        Window1* main = mainWindowOnFamily();
        const QString original = main->document().Datei();
        const QByteArray before = bytesOf(original);
        QStringList proposed;
        // Records what is proposed and answers with the row's file, so the number of entries also
        // tells how often the dialog was asked for.
        main->saveFileDialog = [&](const QString& path) {
            proposed << path;
            return answer.isEmpty() ? QString() : files.filePath(answer);
        };
        const QPointer<Anonymisieren> window = openWindow();
        QSignalSpy finished(window.data(), &Anonymisieren::runFinished);
        window->PushButton1->click();
        QVERIFY(finished.wait(kvr::test::kWorkWaitMs));
        QVERIFY(main->document().SaveAsksForName());

        // An empty name means Save; the document's own file name makes it Save as.
        const bool written = main->Sichern(asSaveAs ? main->document().Dateiname() : QString());
        QCOMPARE(proposed, QStringList{files.filePath(QStringLiteral("family_anonym.ged"))});
        QCOMPARE(written, !answer.isEmpty());
        // The opened file may change in one case only: when the user picks it by name in Save as.
        // Saving elsewhere and cancelling leave its bytes alone.
        QCOMPARE(bytesOf(original) == before, !asSaveAs);
        if (written) {
            const QString saved = files.filePath(answer);
            // The new content is read back from disk, and the document must now belong to that
            // file, with its protection ended.
            QVERIFY(bytesOf(saved).contains("1 NAME Anna /Doe/"));
            QCOMPARE(main->document().Datei(), saved);
            QVERIFY(!main->document().SaveAsksForName());
            QCOMPARE(main->windowTitle(), QStringLiteral("Kalvora (%1)").arg(answer));
            // The next Save writes the chosen file without asking.
            main->document().replaceLine(3, QStringLiteral("1 NAME Jacky /Doe/"));
            // Without the protection the save goes straight to the chosen file; the count of
            // proposals staying at one shows that the dialog was not opened again.
            QVERIFY(main->Sichern(QString()));
            QCOMPARE(proposed.size(), 1);
            QVERIFY(bytesOf(saved).contains("1 NAME Jacky /Doe/"));
            QCOMPARE(bytesOf(original) == before, !asSaveAs);
        } else {
            // A cancelled save changes nothing, so the next one must ask for a name again.
            QCOMPARE(main->document().Datei(), original);
            QVERIFY(main->document().SaveAsksForName());
        }
        // Removed so that the next row does not start with a file left by this one.
        QFile::remove(files.filePath(QStringLiteral("family_anonym.ged")));
    }

    // Quit during a run asks about unsaved changes as usual; once the main window has gone, the
    // run is dropped, the lines stay as they were and no main window opens again.
    void quitDuringARun_data() {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("ends");
        QTest::newRow("no changes") << false << QString() << true;
        QTest::newRow("changes, Beenden") << true << "DiscardButton" << true;
        QTest::newRow("changes, Abbrechen") << true << "KeepButton" << false;
    }
    void quitDuringARun() {
        QFETCH(bool, changed);
        QFETCH(QString, press);
        QFETCH(bool, ends);
        Window1* main = mainWindowOnFamily();
        main->document().setContentsChanged(changed);
        // This shared pointer keeps the document alive after the main window has gone, so its
        // lines can still be compared.
        const std::shared_ptr<kvr::Document> document = kvr::mainWindowAccess().document();
        const QStringList before = document->lines().toStringList();
        const QPointer<Anonymisieren> window = openWindow();
        std::binary_semaphore release(0);
        holdRuns(*window, release);
        QSignalSpy finished(window.data(), &Anonymisieren::runFinished);
        window->PushButton1->click();
        if (!press.isEmpty()) {
            // Must be arranged before the quit, since the question is answered while the call to
            // Quit is still under way.
            kvr::test::onNextQuestion(
                this, [press](QMessageBox* box) { box->findChild<QPushButton*>(press)->click(); });
        }
        ProgramCommands commands;
        commands.Quit();
        // Released only after the quit, so the run is certain to be open while the question is
        // asked. It must come before the window is deleted, as the deletion waits for the held
        // worker.
        release.release();
        if (!ends) {
            // After Abbrechen the program goes on, and so does the run: its result is applied as
            // if nothing had been asked.
            QVERIFY(finished.wait(kvr::test::kWorkWaitMs));
            QVERIFY(main->isVisible());
            QCOMPARE(QStringView(document->line(3)).toString(),
                     QStringLiteral("1 NAME Anna /Doe/"));
            return;
        }
        QVERIFY(!main->isVisible());
        // Deleting the window waits for its run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        // A result that was still on its way would be delivered here, and must neither change the
        // document nor bring up a main window.
        QCoreApplication::processEvents();
        QVERIFY(mainWindow.isNull());
        QVERIFY(!kvr::windowFlags().Window1Offen);
        QCOMPARE(document->lines().toStringList(), before);
        // Dropping the run leaves the mark for unsaved changes as the row had set it.
        QCOMPARE(document->ContentsChanged(), changed);
    }

    // The close box during a run stops the run and drops it, as the main window goes on: the
    // window goes at once, also when the run's result comes all the same, and the lines, the
    // main list and the person list stay as they were.
    void theCloseBoxStopsTheRun_data() {
        QTest::addColumn<bool>("resultAnyway");
        QTest::newRow("the walk stops") << false;
        QTest::newRow("a result comes all the same") << true;
    }
    void theCloseBoxStopsTheRun() {
        QFETCH(bool, resultAnyway);
        Window1* main = mainWindowOnFamily();
        // Opened so that the snapshot covers the person list too, not just the main list.
        PersonenlisteInstance()->show();
        const QStringList before = main->document().lines().toStringList();
        const QStringList seen = shown(*main);
        const QPointer<Anonymisieren> window = openWindow();
        std::atomic<bool> started = false;
        std::atomic<bool> stopped = false;
        window->anonymiseLines = walkUntilStopped(started, stopped, resultAnyway);
        QStringList notices;
        VariablenUndMethoden::setNoticeHandler([&](const QString& text) { notices << text; });
        const auto quiet =
            qScopeGuard([] { VariablenUndMethoden::setNoticeHandler([](const QString&) {}); });
        window->PushButton1->click();
        // Closing before the worker has begun would test another case, so the test waits until the
        // walk is under way.
        KVR_TRY_VERIFY(started.load());

        QElapsedTimer closing;
        closing.start();
        QVERIFY(window->close());
        QVERIFY(!window->isVisible());
        QCOMPARE(Anonymisieren::openInstance(), nullptr);
        // Deleting the window waits for the run's next stop point.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        // The walk would go on for up to a minute without a stop; less than a second for close and
        // deletion shows that the stop request ended it.
        QCOMPARE_LT(closing.elapsed(), 1000);
        QVERIFY(stopped.load());
        // Gives a late result the chance to arrive before the checks that nothing was changed or
        // told.
        QCoreApplication::processEvents();

        QVERIFY(notices.isEmpty());
        QVERIFY(main->isVisible());
        QCOMPARE(main->document().lines().toStringList(), before);
        QVERIFY(!main->document().ContentsChanged());
        QVERIFY(!main->document().SaveAsksForName());
        QCOMPARE(shown(*main), seen);
        QVERIFY(closeAndDelete(PersonenlisteInstance()));
        // The next window starts a run of its own.
        const QPointer<Anonymisieren> next = openWindow();
        // This window has its original function, so its success shows that the dropped run has
        // left nothing behind that blocks a new one.
        QSignalSpy finished(next.data(), &Anonymisieren::runFinished);
        next->PushButton1->click();
        QVERIFY(finished.wait(kvr::test::kWorkWaitMs));
        QCOMPARE(QStringView(main->document().line(3)).toString(),
                 QStringLiteral("1 NAME Anna /Doe/"));
    }

    // Once the main window has gone, closing the window stops its run: deleting it waits only
    // for the run's next stop point, and the lines stay as they were.
    void quitStopsTheRun() {
        mainWindowOnFamily();
        const std::shared_ptr<kvr::Document> document = kvr::mainWindowAccess().document();
        const QStringList before = document->lines().toStringList();
        const QPointer<Anonymisieren> window = openWindow();
        std::atomic<bool> started = false;
        std::atomic<bool> stopped = false;
        // The token is passed on after the stop, so the real function ends early here. The shared
        // pointer to the document outlives the main window, which Quit takes away while this walk
        // is still running.
        window->anonymiseLines = [&](kvr::LineStore& lines, const Outline& outline,
                                     const kvr::AnonymiseOptions& options, std::stop_token stop) {
            started = true;
            // A walk that would last until the stop, or long past any test's patience.
            QDeadlineTimer patience(std::chrono::seconds(30));
            while (!stop.stop_requested() && !patience.hasExpired())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stopped = stop.stop_requested();
            return kvr::anonymiseLines(lines, outline, options, stop);
        };
        window->PushButton1->click();
        KVR_TRY_VERIFY(started.load());
        ProgramCommands commands;
        commands.Quit();
        // Blocks until the worker has returned. After it the flags captured by reference are no
        // longer written.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        QVERIFY(stopped.load());
        QCoreApplication::processEvents();
        QVERIFY(mainWindow.isNull());
        QCOMPARE(document->lines().toStringList(), before);
    }

    void aFailureKeepsTheLinesAndTheWindowOpen() {
        Window1* main = mainWindowOnFamily();
        const QStringList before = main->document().lines().toStringList();
        const QPointer<Anonymisieren> window = openWindow();
        // Changes a line and then throws. The half-done change must not show in the document, so
        // the run has to work on lines of its own until it succeeds.
        window->anonymiseLines = [](kvr::LineStore& lines, const Outline&,
                                    const kvr::AnonymiseOptions&,
                                    std::stop_token) -> QList<qsizetype> {
            lines.replace(3, QStringLiteral("1 NAME Half /Done/"));
            throw std::runtime_error("forced failure");
        };
        QSignalSpy finished(window.data(), &Anonymisieren::runFinished);
        window->PushButton1->click();
        QVERIFY(finished.wait(kvr::test::kWorkWaitMs));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(!window.isNull());
        QVERIFY(window->isVisible());
        QVERIFY(window->PushButton1->isVisible());
        QVERIFY(window->ProgressWheel1->isHidden());
        // The failure is written to the flow log under the label of the button's action.
        QVERIFY(flowLogHas(QStringLiteral("Anonymisieren/Pushbutton1/Action")));
        QCOMPARE(main->document().lines().toStringList(), before);
        QVERIFY(!main->document().ContentsChanged());
        // A failed run must not protect the opened file either: no name is asked for at the next
        // save.
        QVERIFY(!main->document().SaveAsksForName());
    }

    // Short of memory, wherever the shortage comes while the run works, one notice says what
    // was done: nothing. A shortage told elsewhere stops the run, whose result, had it come,
    // is not applied; the window stays open with its button back.
    void aShortageKeepsTheLinesWithOneNotice_data() {
        // The run and a shortage told from elsewhere share the notice about the job; a shortage in
        // the edit or in the view says that no line was changed.
        QTest::addColumn<Short>("where");
        QTest::addColumn<qsizetype>("notice");
        QTest::newRow("told elsewhere") << Short::Elsewhere << kvr::entry::kJobOutOfMemory;
        QTest::newRow("in the run") << Short::InTheRun << kvr::entry::kJobOutOfMemory;
        QTest::newRow("in its edit") << Short::InItsEdit << kvr::entry::kNoLineChangedOutOfMemory;
        QTest::newRow("in the main window's view")
            << Short::InItsView << kvr::entry::kNoLineChangedOutOfMemory;
    }
    void aShortageKeepsTheLinesWithOneNotice() {
        QFETCH(Short, where);
        QFETCH(qsizetype, notice);
        Window1* main = mainWindowOnFamily();
        PersonenlisteInstance()->show();
        const QStringList before = main->document().lines().toStringList();
        const QStringList seen = shown(*main);
        const QPointer<Anonymisieren> window = openWindow();
        std::atomic<bool> started = false;
        std::atomic<bool> stopped = false;
        // Gives a full result in spite of the stop, so the check that the lines stay shows that
        // the result was thrown away and not merely absent.
        const auto walk = walkUntilStopped(started, stopped, true);
        window->anonymiseLines = [&](kvr::LineStore& lines, const Outline& outline,
                                     const kvr::AnonymiseOptions& options, std::stop_token stop) {
            started = true;
            if (where == Short::InTheRun)
                throw std::bad_alloc();
            if (where == Short::Elsewhere)
                return walk(lines, outline, options, stop);
            const auto result = kvr::anonymiseLines(lines, outline, options, stop);
            // Set on the worker when its own work is done, so the next allocation of a line store,
            // made for the edit, is the one that fails.
            if (where == Short::InItsEdit)
                kvr::setLineStoreAllocationProbe([] { throw std::bad_alloc(); });
            else
                kvr::setRoomHoldProbe([](std::size_t) {
                    // Room may also be held on other threads; the probe throws only on the start
                    // thread, where the main window's view is prepared.
                    if (kvr::onStartThread())
                        throw std::bad_alloc();
                });
            return result;
        };
        // The probes are global, and one left in place would make the following tests run out of
        // memory.
        const auto noProbe = qScopeGuard([] {
            kvr::setLineStoreAllocationProbe(nullptr);
            kvr::setRoomHoldProbe(nullptr);
        });
        QStringList notices;
        // Noted at the moment of the notice: a message over the turning wheel would appear while
        // the run is still open.
        bool runningAtNotice = false;
        VariablenUndMethoden::setNoticeHandler([&](const QString& text) {
            notices << text;
            runningAtNotice = window && window->ProgressWheel1->isVisible();
        });
        const auto quiet =
            qScopeGuard([] { VariablenUndMethoden::setNoticeHandler([](const QString&) {}); });
        QSignalSpy finished(window.data(), &Anonymisieren::runFinished);
        window->PushButton1->click();
        // The shortage is told once the walk has begun, so there is a run for it to stop.
        if (where == Short::Elsewhere) {
            KVR_TRY_VERIFY(started.load());
            kvr::reportResourceShortage(QStringLiteral("Elsewhere"));
        }
        // The signal may have come already while the test was waiting above. A plain wait would
        // then look for a second signal and fail, so the count is asked first.
        QVERIFY(finished.count() == 1 || finished.wait(kvr::test::kWorkWaitMs));
        // Switched off before the checks, which need line stores and views themselves.
        kvr::setLineStoreAllocationProbe(nullptr);
        kvr::setRoomHoldProbe(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The notice comes once the run has ended.
        KVR_TRY_COMPARE(notices, QStringList{kvr::currentText(notice)});
        QVERIFY(!runningAtNotice);
        // Only the shortage from elsewhere has to stop a walk; in the other cases the flag is not
        // touched.
        QCOMPARE(stopped.load(), where == Short::Elsewhere);
        QCOMPARE(main->document().lines().toStringList(), before);
        QVERIFY(!main->document().ContentsChanged());
        QVERIFY(!main->document().SaveAsksForName());
        QCOMPARE(shown(*main), seen);
        QVERIFY(!window.isNull());
        QVERIFY(window->isVisible());
        QVERIFY(window->PushButton1->isVisible());
        QVERIFY(window->ProgressWheel1->isHidden());
        QVERIFY(closeAndDelete(PersonenlisteInstance()));
        // Save writes the lines as they were to the opened file.
        main->document().setContentsChanged(true);
        // A save without a dialog shows that the opened file is not protected, and the text read
        // back shows that the old lines are whole.
        QVERIFY(main->Sichern(QString()));
        const QByteArray saved = bytesOf(main->document().Datei());
        QVERIFY(saved.contains("1 NAME Anna /Berg/\n1 BIRT\n2 DATE 3 MAR 1950"));
    }

    // A shortage told elsewhere, as the run goes through its steps with its worker held at a
    // fixed point: the run is applied whole, or its one notice comes once the run has ended and
    // nothing changed; never over the busy wheel. Told while the worker works, after it has
    // ended and before its lines are applied, or in the apply step before the lines change, it
    // keeps them as they were; told once the lines are in place (by a view that follows them),
    // it finds the run applied whole, and its notice comes when the run has ended.
    void aShortageIsToldOnceTheRunHasEnded_data() {
        // Of the four moments only the last finds the lines already replaced, so it is the only
        // one with an applied run.
        QTest::addColumn<ToldAt>("at");
        QTest::addColumn<bool>("applied");
        QTest::newRow("while the worker works") << ToldAt::WhileItWorks << false;
        QTest::newRow("after the worker, before the apply step") << ToldAt::AfterTheWorker << false;
        QTest::newRow("in the apply step") << ToldAt::InTheApplyStep << false;
        QTest::newRow("after the apply step") << ToldAt::AfterTheApplyStep << true;
    }
    void aShortageIsToldOnceTheRunHasEnded() {
        QFETCH(ToldAt, at);
        QFETCH(bool, applied);
        Window1* main = mainWindowOnFamily();
        const QStringList before = main->document().lines().toStringList();
        const QPointer<Anonymisieren> window = openWindow();
        std::binary_semaphore release(0);
        std::atomic<bool> walked = false;
        window->anonymiseLines =
            [&release, &walked](kvr::LineStore& lines,
                                const std::shared_ptr<const kvr::LineOutline>& outline,
                                const kvr::AnonymiseOptions& options, std::stop_token stop) {
                // Held until the test lets go, so the shortage can be told at a chosen point and
                // not by luck of timing.
                release.acquire();
                auto result = kvr::anonymiseLines(lines, outline, options, stop);
                // Set when the result is ready. From here on, what is left is for the start thread
                // to take it and apply it.
                walked = true;
                return result;
            };
        const auto tell = [] { kvr::reportResourceShortage(QStringLiteral("Elsewhere")); };
        bool told = false;
        if (at == ToldAt::InTheApplyStep)
            // The main window's view of the anonymised lines holds its room first.
            kvr::setRoomHoldProbe([&](std::size_t) {
                // Three conditions pick the moment: on the start thread, after the walk, and the
                // first time only. The exchange marks it as told before telling, so room held as a
                // consequence does not tell again.
                if (kvr::onStartThread() && walked && !std::exchange(told, true))
                    tell();
            });
        const auto noProbe = qScopeGuard([] { kvr::setRoomHoldProbe(nullptr); });
        // A view that follows the lines finds their index in place: it builds nothing.
        bool indexInPlace = false;
        QMetaObject::Connection following;
        // The signal comes when the lines are in place. The slot first notes whether the index is
        // current, then tells the shortage from within the apply step's own signal.
        if (at == ToldAt::AfterTheApplyStep)
            following = connect(&main->document(), &kvr::Document::linesReplaced, this, [&] {
                indexInPlace = !main->document().indexOutdated();
                tell();
            });
        // The slot refers to local variables while the document lives on, so the connection must
        // end with the test. For the other rows the connection is empty.
        const auto unfollow = qScopeGuard([&following] { disconnect(following); });
        QStringList notices;
        bool runningAtNotice = false;
        VariablenUndMethoden::setNoticeHandler([&](const QString& text) {
            notices << text;
            runningAtNotice = window && window->isVisible() && window->ProgressWheel1->isVisible();
        });
        const auto quiet =
            qScopeGuard([] { VariablenUndMethoden::setNoticeHandler([](const QString&) {}); });
        QSignalSpy finished(window.data(), &Anonymisieren::runFinished);
        window->PushButton1->click();
        // Comes before the release, so the worker is still held or has not even begun.
        if (at == ToldAt::WhileItWorks)
            tell();
        release.release();
        if (at == ToldAt::AfterTheWorker) {
            // No event is taken in meanwhile: the worker's end waits to be taken.
            QDeadlineTimer patience(kvr::test::kWorkWaitMs);
            // Sleeps without handling events. The finished result therefore waits in the queue,
            // and the shortage is told before the start thread can take it.
            while (!walked && !patience.hasExpired())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            QVERIFY(walked);
            tell();
        }
        QVERIFY(finished.count() == 1 || finished.wait(kvr::test::kWorkWaitMs));
        // The same notice is expected in all rows, also after an applied run, because the shortage
        // concerns whoever told it.
        KVR_TRY_COMPARE(notices, QStringList{kvr::currentText(kvr::entry::kJobOutOfMemory)});
        QVERIFY(!runningAtNotice);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // Asked again after the remaining events, so that a second notice arriving late is caught.
        QCOMPARE(notices.size(), 1);
        // Either the whole of the run is there, with name, date, index and protection, or none of
        // it; a mixture fails in both branches.
        if (applied) {
            QVERIFY(window.isNull());
            QCOMPARE(QStringView(main->document().line(3)).toString(),
                     QStringLiteral("1 NAME Anna /Doe/"));
            QCOMPARE(QStringView(main->document().line(5)).toString(),
                     QStringLiteral("2 DATE 28 JUL 1914"));
            QVERIFY(indexInPlace);
            QCOMPARE(main->document().Personendaten().at(1).Nachname(), u"Doe");
            QVERIFY(main->document().SaveAsksForName());
        } else {
            QCOMPARE(main->document().lines().toStringList(), before);
            QVERIFY(!main->document().ContentsChanged());
            QVERIFY(!main->document().SaveAsksForName());
            QVERIFY(!window.isNull());
            QVERIFY(window->PushButton1->isVisible());
            QVERIFY(window->ProgressWheel1->isHidden());
        }
    }

    // An edit made while the run works keeps the edited lines: a notice says that nothing was
    // anonymised and why, and the window stays open with its button back.
    void anEditDuringARunIsTold() {
        Window1* main = mainWindowOnFamily();
        const QPointer<Anonymisieren> window = openWindow();
        std::binary_semaphore release(0);
        // The held worker makes sure that the edit below falls inside the run, after the lines
        // were handed over and before the result comes back.
        holdRuns(*window, release);
        QStringList notices;
        VariablenUndMethoden::setNoticeHandler([&](const QString& text) { notices << text; });
        const auto quiet =
            qScopeGuard([] { VariablenUndMethoden::setNoticeHandler([](const QString&) {}); });
        QSignalSpy finished(window.data(), &Anonymisieren::runFinished);
        window->PushButton1->click();
        // The document now differs from what the worker was given. Applying the result would lose
        // the surname Lind.
        main->document().replaceLine(3, QStringLiteral("1 NAME Anna /Lind/"));
        release.release();
        QVERIFY(finished.wait(kvr::test::kWorkWaitMs));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(notices, QStringList{QStringLiteral("Es wurde nichts anonymisiert: Die Zeilen "
                                                     "wurden geändert, während die "
                                                     "Anonymisierung lief.")});
        QCOMPARE(QStringView(main->document().line(3)).toString(),
                 QStringLiteral("1 NAME Anna /Lind/"));
        // The date was not edited, yet it stays too: the result is dropped whole and not merged
        // line by line.
        QCOMPARE(QStringView(main->document().line(5)).toString(),
                 QStringLiteral("2 DATE 3 MAR 1950"));
        QVERIFY(!window.isNull());
        QVERIFY(window->isVisible());
        QVERIFY(window->PushButton1->isVisible());
        QVERIFY(window->ProgressWheel1->isHidden());
    }

    // A change of language closes the window with its file, also during a run, which is then
    // dropped: the lines stay as they were.
    void aChangeOfLanguageClosesTheWindow_data() {
        QTest::addColumn<bool>("duringARun");
        QTest::newRow("idle") << false;
        QTest::newRow("during a run") << true;
    }
    void aChangeOfLanguageClosesTheWindow() {
        QFETCH(bool, duringARun);
        Window1* main = mainWindowOnFamily();
        const QStringList before = main->document().lines().toStringList();
        const QPointer<Anonymisieren> window = openWindow();
        std::binary_semaphore release(0);
        std::atomic<bool> started = false;
        // Set up for the idle row as well, where no run starts and the function is not called.
        holdRuns(*window, release, &started);
        if (duringARun) {
            window->PushButton1->click();
            // Waits for the worker, so that the window is closed over a run that has really begun.
            KVR_TRY_VERIFY(started.load());
        }
        programLanguageServices().closeAnonymisieren();
        // Must follow the close and precede the deletion: earlier, the run could finish and be
        // applied; later, the deletion would wait for a worker that nobody lets go. In the idle
        // row it has no effect.
        release.release();
        // Deleting the window waits for its run's next stop point.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        QCOMPARE(Anonymisieren::openInstance(), nullptr);
        QCoreApplication::processEvents();
        QCOMPARE(main->document().lines().toStringList(), before);
        QVERIFY(!main->document().ContentsChanged());
    }

    void openingAnotherFileEndsTheProtection() {
        Window1* main = mainWindowOnFamily();
        // Sets the protection directly, as a run would leave it, without the need for a window.
        main->document().keepOpenedFile();
        QVERIFY(main->document().SaveAsksForName());
        // Goes through setFile again, even with the same path: taking in a file is what ends the
        // protection, so a plain save may write to it.
        mainWindowOnFamily();
        QVERIFY(!main->document().SaveAsksForName());
    }
};

KVR_TEST(AnonymisierenTest)
#include "AnonymisierenTest.moc"
