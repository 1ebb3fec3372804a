/*
 * Checks the window that shows the progress of an analysis run: its layout, its place beside the
 * results window, and its reaction to reports, Stop buttons and the end of a run. Most tests show
 * an unstarted run through open(), write to its progress state and call Timer1_Action() by hand to
 * see what the window makes of it. Reports reach the bars at a tick, while a Stop click clears the
 * row's flag in the run, so that the row's next RefreshData() returns false. The tests share the
 * window pointer and the global flag AnalyseFensterOffen, which must be true for the window to
 * survive a tick.
 */
#include "KvrTest.h"

#include "EventCount.h"
#include "RunFixture.h"

#include "analysis/CheckThreads.h"
#include "analysis/run/AnalysisRun.h"
#include "analysis/ui/Analyse.h"
#include "analysis/ui/AnalyseInfo.h"
#include "analysis/ui/AnalyseStatus.h"
#include "core/TextTable.h"
#include "core/ui/BusyWheel.h"
#include "core/WindowFlags.h"
#include "i18n/LanguageTable.h"
#include "preferences/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <semaphore>

using namespace kvr;

namespace {

/// A run that is never started: the tests write its progress state as its threads would.
std::shared_ptr<AnalysisRun> fakeRun() {
    // RunChecks stays empty because no thread is started that would call a check; the input only
    // has to be complete enough to create a run.
    RunInput input;
    input.lines = test::wellFormedFile();
    input.LanguageStrings = test::runTexts();
    return AnalysisRun::create(std::move(input), RunChecks{});
}

// Leaves room on the left: the status window goes to x = 400 - 310 = 90 and y = 100 + 50 = 150.
const QRect kResults(400, 100, 600, 500);

/// Closes an open catalogue window and waits until it is gone.
void closeCatalogue() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* info = qobject_cast<AnalyseInfo*>(widget))
            info->close();
    // topLevelWidgets() also lists hidden windows, so this holds only once the catalogue object
    // has been destroyed, not as soon as it is closed. Otherwise the next test could be handed the
    // old window.
    KVR_TRY_VERIFY(!std::ranges::any_of(QApplication::topLevelWidgets(), [](QWidget* widget) {
        return qobject_cast<AnalyseInfo*>(widget) != nullptr;
    }));
}

/// What a bar shows: value, minimum and maximum.
QList<int> barOf(const QProgressBar* bar) {
    return {bar->value(), bar->minimum(), bar->maximum()};
}

} // namespace

// Tests of the status window, run one after another on the same global state. The window pointer
// is a QPointer, so it turns null by itself when the window is deleted; cleanup() and several
// tests wait for exactly that.
class AnalyseStatusTest : public QObject {
    Q_OBJECT

    QPointer<AnalyseStatus> window;

    /// Shows run in the status window; its timer is stopped, the tests tick by hand.
    AnalyseStatus* open(const std::shared_ptr<AnalysisRun>& run, const QRect& results = kResults) {
        // The window is kept in the member as well as returned, so that cleanup() can close it
        // even when a check has ended the test early.
        window = showAnalyseStatus(run, results);
        // With the timer running, any wait that processes events could tick in between, and the
        // checks on what one single tick changes would no longer hold.
        window->Timer1->stop();
        return window;
    }

private slots:
    // A tick that finds this flag false closes the status window, so it has to be true before a
    // test ticks for the first time.
    void init() { kvr::windowFlags().AnalyseFensterOffen = true; }

    // Closes the window the way the program does, through a tick, because the window refuses a
    // plain close(). The flag must be cleared before the tick, or the tick would keep the window
    // open.
    void cleanup() {
        kvr::windowFlags().AnalyseFensterOffen = false;
        if (window)
            window->Timer1_Action();
        // The window is deleted some time after it closes. Waiting here ensures that the next test
        // gets a new window and not one that is on its way out.
        KVR_TRY_VERIFY(!window);
        // The catalogue outlives the status window, so it needs closing on its own.
        closeCatalogue();
    }

    void frame() {
        AnalyseStatus* status = open(fakeRun());
        QCOMPARE(status->windowTitle(), u"Analyse Status");
        // Size, minimum and maximum are equal, which gives the window a fixed size.
        QCOMPARE(status->size(), QSize(340, 430));
        QCOMPARE(status->minimumSize(), QSize(340, 430));
        QCOMPARE(status->maximumSize(), QSize(340, 430));
        const Qt::WindowFlags flags = status->windowFlags();
        QCOMPARE(status->windowType(), Qt::Tool);
        QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint)));
        // X11 window managers keep minimise and maximise buttons off a toolbar window.
        QCOMPARE(status->windowHandle()->property("_q_xcb_wm_window_type").toInt(), 0x8);
        QCOMPARE(status->PagePanel1->geometry(), QRect(0, 0, 340, 430));
        QCOMPARE(status->PagePanel1->count(), 2);
        QCOMPARE(status->PagePanel1->currentIndex(), 0);
        QCOMPARE(status->ProgressBar1->parentWidget(), status->PagePanel1->widget(0));
        QCOMPARE(status->ProgressWheel1->parentWidget(), status->PagePanel1->widget(0));
        QCOMPARE(status->ProgressBar1->geometry(), QRect(20, 20, 300, 10));
        QCOMPARE(status->ProgressWheel1->geometry(), QRect(134, 45, 42, 46));
        // This is the bar as built, before a tick. The first tick replaces the 50 with the run's
        // own numbers, as overallBar() shows.
        QCOMPARE(barOf(status->ProgressBar1), (QList<int>{50, 0, 100}));
        QCOMPARE(status->PushButtonStopAll->parentWidget(), status->PagePanel1->widget(1));
        QCOMPARE(status->PushButtonStopAll->geometry(), QRect(196, 401, 94, 18));
        QCOMPARE(status->PushButtonStopAll->text(), u"Stop all");
        QVERIFY(status->PushButtonStopAll->font().bold());
        QCOMPARE(status->Timer1->interval(), 100);
        QVERIFY(status->ProgressWheel1->isSpinning());
    }

    // One entry per row of the window. The rows with onPage true lie on the second page, from row
    // 1 on 28 pixels apart (30, 58, 86 and so on to 366); the others are children of the window
    // itself and sit to the right of its visible area. The tops of those hidden rows follow no
    // such step, so they are listed as they are.
    void rows_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("onPage");
        QTest::addColumn<int>("labelTop");
        const struct {
            int row;
            const char* caption;
            bool onPage;
            int labelTop;
        } rows[] = {
            {0, "Analyse @", true, 5},
            {1, "Analyse Encodings", true, 30},
            {2, "Analyse FAM", false, 60},
            {3, "Analyse <->", true, 58},
            {4, "Analyse _TAG", true, 86},
            {5, "Analyse LOC", false, 148},
            {6, "Analyse NoData", true, 114},
            {7, "Analyse NOTE", false, 205},
            {8, "Analyse OBJE", false, 233},
            {9, "Analyse REPO", false, 261},
            {10, "Analyse SOUR", false, 95},
            {11, "Analyse SUBM", false, 123},
            {12, "Analyse SUBN", false, 337},
            {13, "Analyse FAM_RECORD", true, 142},
            {14, "Analyse INDI_RECORD", true, 170},
            {15, "Analyse LOC_RECORD", true, 198},
            {16, "Analyse OBJE_RECORD", true, 226},
            {17, "Analyse NOTE_RECORD", true, 254},
            {18, "Analyse REPO_RECORD", true, 282},
            {19, "Analyse SOUR_RECORD", true, 310},
            {20, "Analyse SUBM_RECORD", true, 338},
            {21, "Analyse SUBN_RECORD", true, 366},
        };
        for (const auto& r : rows)
            QTest::addRow("%d", r.row)
                << r.row << QString::fromLatin1(r.caption) << r.onPage << r.labelTop;
    }
    void rows() {
        QFETCH(int, row);
        QFETCH(QString, caption);
        QFETCH(bool, onPage);
        QFETCH(int, labelTop);
        AnalyseStatus* status = open(fakeRun());
        // The window is 340 pixels wide, so a left edge of 385 puts a row wholly out of sight.
        const int left = onPage ? 20 : 385;
        QLabel* label = status->LabelAnalyse(row);
        QProgressBar* bar = status->ProgressBarAnalyse(row);
        QPushButton* stop = status->PushButtonAnalyse(row);
        QToolButton* info = status->InfoButton(row);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->geometry(), QRect(left, labelTop, 200, 16));
        // The bar of row 15 is taller and starts higher than the others, but both forms end 23
        // pixels below the caption's top: 7 + 16 and 13 + 10.
        const QRect barRect =
            row == 15 ? QRect(left, labelTop + 7, 200, 16) : QRect(left, labelTop + 13, 200, 10);
        QCOMPARE(bar->geometry(), barRect);
        QCOMPARE(stop->geometry(), QRect(left + 220, labelTop + 8, 50, 18));
        QCOMPARE(info->geometry(), QRect(left + 280, labelTop + 5, 20, 20));
        QWidget* parent = onPage ? status->PagePanel1->widget(1) : static_cast<QWidget*>(status);
        // The casts give the list one element type; without them the braced list of different
        // pointer types would not compile.
        for (QWidget* member : {static_cast<QWidget*>(label), static_cast<QWidget*>(bar),
                                static_cast<QWidget*>(stop), static_cast<QWidget*>(info)}) {
            QCOMPARE(member->parentWidget(), parent);
            // The button handlers find their row through this property, so a wrong index would
            // stop or explain another row.
            QCOMPARE(member->property("index").toInt(), row);
            // Rows off the page lie wholly beyond the window's width.
            if (onPage)
                QVERIFY(QRect(0, 0, 340, 430).contains(member->geometry()));
            else
                QVERIFY(member->geometry().left() >= 340);
        }
        // The bar reaches into its caption's lower edge; the caption lies above it there.
        const QRect overlap = label->geometry() & bar->geometry();
        // The caption is 16 pixels high and the bar starts 13 below its top, so they share 3 pixel
        // lines; in row 15, where the bar starts 7 below, they share 9.
        QVERIFY(!overlap.isEmpty());
        // Qt paints later siblings over earlier ones, so the caption has to come after the bar in
        // the list of children to stay readable.
        QVERIFY(parent->children().indexOf(label) > parent->children().indexOf(bar));
        QCOMPARE(stop->text(), u"Stop");
        QVERIFY(stop->font().bold());
        QVERIFY(!stop->isDefault() && !stop->autoDefault());
        // The Stop buttons out of sight must not take the focus, or tabbing would seem to lose it.
        QCOMPARE(stop->focusPolicy() == Qt::NoFocus, !onPage);
        QCOMPARE(info->text(), u"?");
        QCOMPARE(info->focusPolicy(), Qt::NoFocus);
        // grab() renders the button, so this checks the colour really painted near its corner, not
        // just a palette or style setting.
        QCOMPARE(info->grab().toImage().pixelColor(4, 4), QColor(254, 251, 0));
        QCOMPARE(barOf(bar), (QList<int>{1, 0, 100}));
    }

    // Tabbing walks the visible Stop buttons in row order, then "Stop all".
    void focusOrderIsRowOrder() {
        AnalyseStatus* status = open(fakeRun());
        QList<QWidget*> expected;
        // These are the rows with onPage true in rows_data(); a row that moves on or off the page
        // has to change in both places.
        for (const int row : {0, 1, 3, 4, 6, 13, 14, 15, 16, 17, 18, 19, 20, 21})
            expected.append(status->PushButtonAnalyse(row));
        expected.append(status->PushButtonStopAll);
        QList<QWidget*> chain;
        // The focus chain is a ring that also holds widgets without focus, so the walk ends when
        // it is back at the window and skips those with Qt::NoFocus.
        for (QWidget* next = status->nextInFocusChain(); next != status;
             next = next->nextInFocusChain())
            if (next->focusPolicy() != Qt::NoFocus)
                chain.append(next);
        QCOMPARE(chain, expected);
    }

    // The window goes 310 pixels left of the results window and 50 below its top. Where that gives
    // a negative x, it goes to the results window's right edge instead: 309 - 310 = -1, so x
    // becomes 309 + 500 = 809, while 310 gives 0 and stays. The top is not limited here: -60 + 50
    // = -10.
    void placement_data() {
        QTest::addColumn<QRect>("results");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("room on the left") << QRect(400, 100, 600, 500) << QPoint(90, 150);
        QTest::newRow("left edge at 200: right of it")
            << QRect(200, 80, 600, 500) << QPoint(800, 130);
        QTest::newRow("exactly at 0") << QRect(310, 0, 500, 400) << QPoint(0, 50);
        QTest::newRow("one pixel short") << QRect(309, 0, 500, 400) << QPoint(809, 50);
        QTest::newRow("negative top") << QRect(1000, -60, 300, 200) << QPoint(690, -10);
    }
    void placement() {
        QFETCH(QRect, results);
        QFETCH(QPoint, topLeft);
        QCOMPARE(AnalyseStatus::placement(results), topLeft);
    }

    // Beside the results window where the screen has room, else over it, wholly on the screen.
    void placementOnSmallScreens_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("results");
        QTest::addColumn<QRect>("placed");
        // On the wide screen, results at x = 50 leave no room on the left, so placement() gives 50
        // + 800 = 850. That would reach past the screen, and the window moves back to 1024 - 1 -
        // 340 = 683, the 1 being the frame's right border.
        const QRect wide(0, 0, 1024, 600);
        const QRect narrow(0, 0, 800, 600);
        // The results window at its default slot, as it opens on each screen.
        QTest::newRow("1024x600: over the results window")
            << wide << QRect(50, 20, 800, 575) << QRect(683, 70, 340, 430);
        // The same way, placement() gives 1 + 798 = 799, and the window moves back to 800 - 1 -
        // 340 = 459.
        QTest::newRow("800x600: over the results window")
            << narrow << QRect(1, 20, 798, 575) << QRect(459, 70, 340, 430);
        QTest::newRow("1024x600: room on the left")
            << wide << QRect(400, 100, 600, 450) << QRect(90, 150, 340, 430);
        // The wanted top of 300 + 50 = 350 would push the lower edge off the screen, so it becomes
        // 600 - 5 - 430 = 165, with 5 for the grip.
        QTest::newRow("1024x600: low results window, moved up")
            << wide << QRect(400, 300, 600, 290) << QRect(90, 165, 340, 430);
    }
    void placementOnSmallScreens() {
        QFETCH(QRect, screen);
        QFETCH(QRect, results);
        QFETCH(QRect, placed);
        // A title bar of 20 pixels, a border of 1 and a grip of 5 at the bottom.
        const QMargins frame(1, 20, 1, 5);
        const QRect status(AnalyseStatus::placement(results),
                           QSize(AnalyseStatus::kWidth, AnalyseStatus::kHeight));
        // The rectangle passed in and the one returned are without the frame; the frame only takes
        // part in deciding whether the window fits. That is why the last check adds it again.
        const QRect opened = kvr::rectOnScreens(status, {screen}, frame);
        QCOMPARE(opened, placed);
        QVERIFY(screen.contains(opened.marginsAdded(frame)));
    }

    void opensOnTheScreen() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The results window ends at the right edge of the area and has just 200 pixels on its
        // left. On a screen that starts at 0, neither side has room, so the window has to be moved
        // back onto the screen when it opens.
        AnalyseStatus* status =
            open(fakeRun(), QRect(area.left() + 200, area.top() + 80, area.width() - 200, 500));
        QVERIFY(area.contains(status->geometry()));
        QCOMPARE(status->size(), QSize(AnalyseStatus::kWidth, AnalyseStatus::kHeight));
    }

    // An open window keeps its place and is not replaced when a run is shown again.
    void openWindowIsReused() {
        AnalyseStatus* status = open(fakeRun(), QRect(400, 100, 600, 500));
        const QRect placed = status->geometry();
        QCOMPARE(AnalyseStatusInstance(), status);
        // The new results position would give another place, 590 and 350, so an unchanged geometry
        // proves that placement is skipped for an open window.
        QCOMPARE(open(fakeRun(), QRect(900, 300, 600, 500)), status);
        QCOMPARE(status->geometry(), placed);
    }

    void overallBar_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<QList<int>>("shown");
        // The maximum shown is 1 and not 0, because a QProgressBar with minimum and maximum both 0
        // turns into a busy bar.
        QTest::newRow("before the first report: empty")
            << qint64(0) << qint64(0) << false << QList<int>{0, 0, 1};
        QTest::newRow("reported") << qint64(12) << qint64(300) << true << QList<int>{12, 0, 300};
        QTest::newRow("zeros stored as 1") << qint64(0) << qint64(0) << true << QList<int>{1, 0, 1};
    }
    void overallBar() {
        QFETCH(qint64, value);
        QFETCH(qint64, maximum);
        QFETCH(bool, reported);
        QFETCH(QList<int>, shown);
        auto run = fakeRun();
        AnalyseStatus* status = open(run);
        if (reported)
            run->progress().RefreshData(-2, value, maximum);
        status->Timer1_Action();
        // Reports for the overall bar, sent as row -2, leave the first page in front; it takes a
        // report on row -1 to turn the page.
        QCOMPARE(status->PagePanel1->currentIndex(), 0);
        QCOMPARE(barOf(status->ProgressBar1), shown);
        QVERIFY(status->isVisible() && !status->isClosing());
    }

    void rowsPageFollowsTheDriver() {
        auto run = fakeRun();
        AnalyseStatus* status = open(run);
        // The report changes the run's state alone. The page turns at the next tick, which keeps
        // widget changes out of the reporting threads.
        QVERIFY(!run->progress().RefreshData(-1, 5, 9));
        QCOMPARE(status->PagePanel1->currentIndex(), 0);
        status->Timer1_Action();
        QCOMPARE(status->PagePanel1->currentIndex(), 1);
        QVERIFY(!status->ProgressWheel1->isSpinning());
        status->Timer1_Action();
        QCOMPARE(status->PagePanel1->currentIndex(), 1);
    }

    // Each case: a report on row 4, what happens to the row, and what two ticks show.
    void rowTicks_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("runningAtOnce");
        QTest::addColumn<QList<int>>("firstTick");
        QTest::addColumn<bool>("runningAfterFirst");
        QTest::addColumn<QList<int>>("secondTick");
        QTest::newRow("running: value shown")
            << "none" << true << QList<int>{30, 0, 250} << true << QList<int>{30, 0, 250};
        // The first tick still shows the last value, 30 of 250, and then takes the running look
        // off; the second finds the row no longer running and fills the bar to 250.
        QTest::newRow("thread clears its flag: full bar a tick later")
            << "thread clears" << true << QList<int>{30, 0, 250} << false
            << QList<int>{250, 0, 250};
        // The click itself takes the running look off, so the first tick already finds the row
        // stopped and fills the bar. This is one tick earlier than when the thread clears its
        // flag.
        QTest::newRow("Stop: look off at once, full bar next tick")
            << "stop" << false << QList<int>{250, 0, 250} << false << QList<int>{250, 0, 250};
        QTest::newRow("Stop all") << "stop all" << false << QList<int>{250, 0, 250} << false
                                  << QList<int>{250, 0, 250};
    }
    void rowTicks() {
        QFETCH(QString, event);
        QFETCH(bool, runningAtOnce);
        QFETCH(QList<int>, firstTick);
        QFETCH(bool, runningAfterFirst);
        QFETCH(QList<int>, secondTick);
        auto run = fakeRun();
        RunProgress& progress = run->progress();
        AnalyseStatus* status = open(run);
        progress.RefreshData(-1, 0, 0);
        // RefreshData() returns true as long as the row may go on, so this confirms that the row
        // is going before the event takes place.
        QVERIFY(progress.RefreshData(4, 30, 250));
        if (event == u"thread clears")
            progress.stopRow(4);
        else if (event == u"stop")
            status->PushButtonAnalyse(4)->click();
        else if (event == u"stop all")
            status->PushButtonStopAll->click();
        QCOMPARE(status->rowRunning(4), runningAtOnce);
        QCOMPARE(status->PushButtonAnalyse(4)->font().bold(), runningAtOnce);
        status->Timer1_Action();
        QCOMPARE(barOf(status->ProgressBarAnalyse(4)), firstTick);
        QCOMPARE(status->rowRunning(4), runningAfterFirst);
        QCOMPARE(status->PushButtonAnalyse(4)->font().bold(), runningAfterFirst);
        status->Timer1_Action();
        QCOMPARE(barOf(status->ProgressBarAnalyse(4)), secondTick);
        // The return value is how a checking thread learns of a stop, whoever caused it; only the
        // case without an event may still get true.
        QCOMPARE(progress.RefreshData(4, 31, 250), event == u"none");
    }

    // Handlers take the row from the member's index: the third Stop of the page is row 3.
    void stopActsOnItsOwnRow() {
        auto run = fakeRun();
        AnalyseStatus* status = open(run);
        status->PushButtonAnalyse(3)->click();
        // The run has its own row count, RunProgress::kRows. Flags past the rows of the window are
        // expected to be false from the start, so only window rows other than 3 may be true.
        for (int row = 0; row < RunProgress::kRows; ++row)
            QCOMPARE(run->progress().PB[row].load(), row < AnalyseStatus::kRows && row != 3);
        // A second click must not switch the row on again; Stop is not a toggle.
        status->PushButtonAnalyse(3)->click();
        QVERIFY(!run->progress().PB[3].load());
        QVERIFY(!status->rowRunning(3));
    }

    void stopAllStopsEveryRow() {
        auto run = fakeRun();
        AnalyseStatus* status = open(run);
        status->PushButtonStopAll->click();
        QVERIFY(!status->stopAllRunning());
        QVERIFY(!status->PushButtonStopAll->font().bold());
        for (int row = 0; row < RunProgress::kRows; ++row) {
            QVERIFY(!run->progress().PB[row].load());
            if (row < AnalyseStatus::kRows)
                QVERIFY(!status->rowRunning(row));
        }
    }

    // Stop marks a row as stopped by the user only while it is going on; "Stop all" marks the
    // run, and the rows that no thread reports on go on until then.
    void userStopsAreKept() {
        auto run = fakeRun();
        AnalyseStatus* status = open(run);
        RunProgress& progress = run->progress();
        // Row 14 ends by itself before its button is clicked, so the click comes too late to count
        // as the user's stop. Row 4 is still going and gets the mark.
        progress.stopRow(14);
        status->PushButtonAnalyse(14)->click();
        status->PushButtonAnalyse(4)->click();
        for (int row = 0; row < RunProgress::kRows; ++row)
            QCOMPARE(progress.StoppedByUser[row].load(), row == 4);
        QVERIFY(!progress.StoppedAll.load());
        status->PushButtonStopAll->click();
        QVERIFY(progress.StoppedAll.load());
        // Row 2 had sent no report but was still going, so "Stop all" marks it; row 14 had already
        // ended and stays unmarked.
        QVERIFY(progress.StoppedByUser[2].load());
        QVERIFY(!progress.StoppedByUser[14].load());
    }

    // A window manager may iconify the window; the next tick brings it back.
    void tickRestoresAMinimisedWindow() {
        AnalyseStatus* status = open(fakeRun());
        status->showMinimized();
        QVERIFY(status->isMinimized());
        status->Timer1_Action();
        QVERIFY(!status->isMinimized());
        QVERIFY(status->isVisible());
    }

    // Rows that never report stay running with an empty bar (never Qt's busy bar).
    void silentRowStaysRunningAndEmpty() {
        auto run = fakeRun();
        AnalyseStatus* status = open(run);
        run->progress().RefreshData(-1, 0, 0);
        for (int tick = 0; tick < 2; ++tick) {
            status->Timer1_Action();
            // With no report the numbers are still 0 of 0, shown as 0 of 1. These rows include
            // some outside the visible page, which are updated just the same.
            for (const int row : {2, 5, 7, 8, 9, 12, 13}) {
                QVERIFY(status->rowRunning(row));
                QCOMPARE(barOf(status->ProgressBarAnalyse(row)), (QList<int>{0, 0, 1}));
            }
        }
        status->PushButtonStopAll->click();
        status->Timer1_Action();
        // A stopped row fills its bar to the reported maximum. Without a report there is none, so
        // the bar stays empty even though the row is stopped.
        QCOMPARE(barOf(status->ProgressBarAnalyse(2)), (QList<int>{0, 0, 1}));
        QVERIFY(!status->rowRunning(2));
    }

    void endOfRunClosesWithoutUpdating_data() {
        QTest::addColumn<bool>("resultsWindowClosed");
        QTest::addColumn<bool>("failed");
        QTest::newRow("run ended") << false << false;
        QTest::newRow("run failed") << false << true;
        QTest::newRow("results window closed") << true << false;
    }
    void endOfRunClosesWithoutUpdating() {
        QFETCH(bool, resultsWindowClosed);
        QFETCH(bool, failed);
        auto run = fakeRun();
        RunProgress& progress = run->progress();
        // A QPointer, because the window is deleted before the test ends and the last check needs
        // to see it turn null.
        QPointer<AnalyseStatus> status = open(run);
        progress.RefreshData(-1, 0, 0);
        progress.RefreshData(14, 10, 100);
        status->Timer1_Action();
        // These two changes come after the last normal tick. If the closing tick still updated the
        // rows, the bar would go from 10 to 90 and the row would lose its running look.
        progress.RefreshData(14, 90, 100);
        progress.stopRow(14);
        if (resultsWindowClosed)
            kvr::windowFlags().AnalyseFensterOffen = false;
        else
            run->markFinished(failed);
        status->Timer1_Action();
        QVERIFY(status->isClosing());
        QVERIFY(!status->isVisible());
        QCOMPARE(barOf(status->ProgressBarAnalyse(14)), (QList<int>{10, 0, 100}));
        QVERIFY(status->rowRunning(14));
        KVR_TRY_VERIFY(!status);
    }

    // A run the driver has not yet marked as running keeps the window open.
    void runNotYetRunningKeepsItOpen() {
        auto run = fakeRun();
        AnalyseStatus* status = open(run);
        // AnalyseIsRunning is false both before a run starts and here, so it cannot serve as the
        // sign that the run is over; closing needs markFinished() or a closed results window.
        QVERIFY(!run->AnalyseIsRunning.load());
        status->Timer1_Action();
        status->Timer1_Action();
        QVERIFY(status->isVisible() && !status->isClosing());
    }

    void windowWithoutRunClosesAtItsFirstTick() {
        // Asking for the instance creates and shows the window without giving it a run. It is
        // stored in the member by hand, since open() is not used, so that cleanup() can wait for
        // it.
        window = AnalyseStatusInstance();
        window->Timer1->stop();
        QVERIFY(window->isVisible());
        window->Timer1_Action();
        QVERIFY(window->isClosing());
    }

    // A second run in a window still open starts from scratch.
    void secondRunStartsFromScratch() {
        auto first = fakeRun();
        AnalyseStatus* status = open(first);
        // Leaves as much behind as possible: the second page in front, a row with values and every
        // row stopped, so that anything not reset shows up below.
        first->progress().RefreshData(-1, 0, 0);
        first->progress().RefreshData(6, 50, 60);
        status->PushButtonStopAll->click();
        status->Timer1_Action();
        QCOMPARE(status->PagePanel1->currentIndex(), 1);

        auto second = fakeRun();
        QCOMPARE(open(second), status);
        QCOMPARE(status->shownRun(), second);
        QCOMPARE(status->PagePanel1->currentIndex(), 0);
        QVERIFY(status->stopAllRunning());
        for (int row = 0; row < AnalyseStatus::kRows; ++row) {
            QVERIFY(status->rowRunning(row));
            QCOMPARE(barOf(status->ProgressBarAnalyse(row)), (QList<int>{1, 0, 100}));
            // A true result shows that the first run's "Stop all" has not reached the flags of the
            // second.
            QVERIFY(second->progress().RefreshData(row, 1, 1));
        }
        status->Timer1_Action();
        QCOMPARE(status->PagePanel1->currentIndex(), 0);
        // Showing the same run again changes nothing.
        status->PushButtonAnalyse(0)->click();
        // Row 0 was just stopped. Had the window reset itself for a run it already shows, the row
        // would look as if it were running again.
        open(second);
        QVERIFY(!status->rowRunning(0));
    }

    void onlyTheTickCloses() {
        AnalyseStatus* status = open(fakeRun());
        // close() returns false when the window turns the request down. Hiding it does not last
        // either: the next tick shows it again.
        QVERIFY(!status->close());
        QVERIFY(status->isVisible());
        status->hide();
        status->Timer1_Action();
        QVERIFY(status->isVisible());
    }

    // The tick brings the window in front of the results window and the main window, which it
    // stands by, and leaves a window the user works in after it in front of it.
    void tickRaisesItOverItsOwnersOnly_data() {
        QTest::addColumn<QString>("active");
        QTest::addColumn<bool>("raised");
        QTest::newRow("results window") << "results" << true;
        QTest::newRow("main window") << "main" << true;
        QTest::newRow("check catalogue opened from it") << "catalogue" << false;
        QTest::newRow("another window") << "other" << false;
    }
    void tickRaisesItOverItsOwnersOnly() {
        QFETCH(QString, active);
        QFETCH(bool, raised);
        AnalyseStatus* status = open(fakeRun());
        QMainWindow main;
        QWidget other;
        QPointer<Analyse> results;
        QWidget* working = &other;
        if (active == u"results") {
            results = AnalyseInstance();
            working = results;
        } else if (active == u"main") {
            working = &main;
        } else if (active == u"catalogue") {
            // Row 1 is an arbitrary choice here; what counts is that the catalogue is opened
            // through the status window and then becomes the active window.
            status->InfoButton_Action(1);
            working = AnalyseInfoInstance();
        }
        working->show();
        working->activateWindow();
        KVR_TRY_COMPARE(QApplication::activeWindow(), working);
        // Counting starts after the other window is active, so the stacking changes caused by
        // showing and activating it are left out and only those of the tick remain.
        kvr::test::EventCount raises(status, QEvent::ZOrderChange);
        status->Timer1_Action();
        QCOMPARE(raises.count > 0, raised);
        if (results) {
            // The quitting flag is static and would carry over into later tests, so it is set just
            // around close() and put back at once.
            Analyse::setApplicationQuitting(true);
            results->close();
            Analyse::setApplicationQuitting(false);
            KVR_TRY_VERIFY(!results);
        }
    }

    // A modal dialog stays in front: the tick neither shows nor raises the window over it.
    void tickLeavesAModalDialogInFront() {
        AnalyseStatus* status = open(fakeRun());
        status->hide();
        QDialog dialog;
        dialog.setModal(true);
        dialog.show();
        // The test means something only if Qt really treats the dialog as modal, so this is
        // checked before the tick.
        QVERIFY(QGuiApplication::modalWindow());
        kvr::test::EventCount raises(status, QEvent::ZOrderChange);
        status->Timer1_Action();
        QVERIFY(!status->isVisible());
        QCOMPARE(raises.count, 0);
        dialog.close();
        status->Timer1_Action();
        QVERIFY(status->isVisible());
    }

    void infoButtonOpensTheCatalogueOfItsRow() {
        QStringList texts(kTextTableSize);
        texts[510] = QStringLiteral("encoding text");
        texts[325] = QStringLiteral("submitter text");
        // The language table is global, so the old texts are kept and put back at the end;
        // cleanup() does not do this.
        const TextTable previous = kvr::languageTable().LanguageStrings();
        kvr::languageTable().setLanguageStrings(texts);
        auto run = fakeRun();
        AnalyseStatus* status = open(run);
        status->PushButtonStopAll->click();
        status->InfoButton(1)->click();
        QPointer<AnalyseInfo> info = AnalyseInfoInstance();
        QVERIFY(info->isVisible());
        QCOMPARE(info->Listbox1->count(), 1);
        QCOMPARE(info->Listbox1->item(0)->text(), u"encoding text");
        // The button of row 11 lies outside the visible part of the window, so its handler is
        // called directly. It must refill the catalogue that is already open and not open a second
        // one.
        status->InfoButton_Action(11);
        QCOMPARE(AnalyseInfoInstance(), info.data());
        QCOMPARE(info->Listbox1->item(0)->text(), u"submitter text");
        // The catalogue stays open when the status window closes.
        kvr::windowFlags().AnalyseFensterOffen = false;
        status->Timer1_Action();
        KVR_TRY_VERIFY(!window);
        QVERIFY(info && info->isVisible());
        kvr::languageTable().setLanguageStrings(*previous);
    }

    // A real check thread learns of its Stop from its next report and checks nothing more.
    void workerLearnsOfStopAtItsNextReport() {
        QStringList lines = test::wellFormedFile();
        // The three records go in ahead of the last line, which therefore stays last. With three
        // of them, the check would be called three times if Stop had no effect.
        lines.insert(lines.size() - 1, QStringLiteral("0 @F1@ FAM"));
        lines.insert(lines.size() - 1, QStringLiteral("0 @F2@ FAM"));
        lines.insert(lines.size() - 1, QStringLiteral("0 @F3@ FAM"));
        // The semaphores and the counter are shared pointers because the check is copied into the
        // run and used on another thread; each copy keeps them alive.
        auto reached = std::make_shared<std::binary_semaphore>(0);
        auto proceed = std::make_shared<std::binary_semaphore>(0);
        auto calls = std::make_shared<std::atomic<int>>(0);
        RunChecks checks;
        checks.records[int(RecordType::FAM)] = [=](AnalysisRun&) -> RunChecks::RecordCheck {
            return [=](qint64, qint64, const QString&) {
                // Only the first call blocks. It tells the test that the thread is inside a record
                // and holds it there until Stop has been clicked; later calls would just be
                // counted.
                if (calls->fetch_add(1) == 0) {
                    reached->release();
                    proceed->acquire();
                }
            };
        };
        RunInput input;
        input.lines = lines;
        input.decodedAsUtf8 = true;
        input.LanguageStrings = test::runTexts();
        auto run = AnalysisRun::create(std::move(input), std::move(checks));
        AnalyseStatus* status = open(run);
        run->start(makeCheckThreads);
        // The click must fall while the first record is being checked. The time limit turns a
        // thread that does not get there into a failed test instead of an endless wait.
        QVERIFY(reached->try_acquire_for(std::chrono::seconds(60)));
        status->PushButtonAnalyse(13)->click();
        proceed->release();
        test::joinGuarded(*run);
        // After proceed is released, the thread finishes the first record, gets false from its
        // next report and leaves the other two alone.
        QCOMPARE(calls->load(), 1);
        QVERIFY(!run->failed());
        QVERIFY(!run->progress().PB[13].load());
        // The run is over once its threads are joined, and a stop by the user does not make it a
        // failed one. The tick therefore closes the window as after a normal end.
        status->Timer1_Action();
        QVERIFY(status->isClosing());
    }
};

// Registers the class with the test program. The moc file has to be included after it because a
// class with Q_OBJECT defined in a .cpp file needs its generated code in the same translation
// unit.
KVR_TEST(AnalyseStatusTest)
#include "AnalyseStatusTest.moc"
