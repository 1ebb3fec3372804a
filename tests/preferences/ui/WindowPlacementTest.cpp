/*
 * Tests where a window opens and how large it is, from pure arithmetic up to real widgets. One
 * group of tables feeds rectangles, limits and invented screens to the calculating functions, so
 * the results do not depend on the machine. The other group writes values into the global
 * settings, lets FensterpositionSetzen place a QWidget and reads its geometry back. Those tests
 * need the defaults restored and the log emptied first, which happens before every test and row.
 */
#include "KvrTest.h"

#include "core/Folders.h"
#include "core/ReportBuffers.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/Settings.h"
#include "preferences/ui/WindowGeometry.h"
#include "preferences/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <optional>

using kvr::SizeLimits;
using kvr::WindowRect;

Q_DECLARE_METATYPE(WindowRect)
Q_DECLARE_METATYPE(SizeLimits)

namespace {

// Width and height used when a saved size is unusable. It is not a slot's own default, so a result
// of 656 x 522 shows that the fallback passed in was taken.
const kvr::WindowSize kDefault{656, 522};

// Lists top before left, the order of WindowRect. QRect takes left first, so the same place reads
// 30, 40 here and 40, 30 there.
QList<qint64> asList(const WindowRect& r) {
    return {r.top, r.left, r.width, r.height};
}

// Searches the log for an entry containing the label, holding the mutex during the whole walk so
// that the list cannot change under the loop.
bool reported(const QString& label) {
    std::lock_guard lock(kvr::reportBuffers().reportMutex);
    for (const QString& entry : kvr::reportBuffers().Ablaufprotokoll) {
        if (entry.contains(label))
            return true;
    }
    return false;
}

} // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT

    QTemporaryDir root;

private slots:
    // The order counts: the root is set before the defaults are, and the log is emptied last, so
    // that entries made by these steps cannot be taken for a message from the test.
    void init() {
        kvr::Folders::setRoot(root.path());
        VariablenUndMethoden::VorgabenSetzen();
        std::lock_guard lock(kvr::reportBuffers().reportMutex);
        kvr::reportBuffers().Ablaufprotokoll.clear();
    }

    void cleanup() { kvr::Folders::setRoot(QString()); }

    void placement_data() {
        QTest::addColumn<WindowRect>("saved");
        QTest::addColumn<SizeLimits>("limits");
        QTest::addColumn<bool>("alt");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<QList<qint64>>("placed"); // top, left, width, height
        const SizeLimits none;
        // One unusable dimension discards both: the height of 300 would be valid by itself, but
        // 522 is expected along with the default width.
        QTest::newRow("zero width: the default size")
            << WindowRect{30, 40, 0, 300} << none << false << false
            << QList<qint64>{30, 40, kDefault.width, kDefault.height};
        QTest::newRow("negative height: the default size")
            << WindowRect{30, 40, 700, -64} << none << false << false
            << QList<qint64>{30, 40, kDefault.width, kDefault.height};
        // The limits also bind the fallback size: 656 is raised to the minimum of 713, while 522
        // already lies above 64 and stays.
        QTest::newRow("zero size: the default, within the window minimum")
            << WindowRect{30, 40, 0, 0} << SizeLimits{713, 64, 16777215, 16777215} << false << false
            << QList<qint64>{30, 40, 713, kDefault.height};
        QTest::newRow("main window default") << WindowRect{50, 50, 656, 522} << none << false
                                             << false << QList<qint64>{50, 50, 656, 522};
        // The fixed lower bounds are 220 for the width and 50 for the height; 150 x 20 falls below
        // both.
        QTest::newRow("narrow and low") << WindowRect{10, 20, 150, 20} << none << false << false
                                        << QList<qint64>{10, 20, 220, 50};
        QTest::newRow("huge") << WindowRect{0, 0, 12000, 12000} << none << false << false
                              << QList<qint64>{0, 0, 10000, 10000};
        QTest::newRow("huge, window maximum")
            << WindowRect{0, 0, 12000, 12000} << SizeLimits{0, 0, 900, 700} << false << false
            << QList<qint64>{0, 0, 900, 700};
        QTest::newRow("window minimum")
            << WindowRect{5, 5, 250, 60} << SizeLimits{300, 80, 16777215, 16777215} << false
            << false << QList<qint64>{5, 5, 300, 80};
        // The window's maximum wins over the fixed minimum. Raising 100 x 20 gives 220 x 50, and
        // the maximum then cuts that to 200 x 40.
        QTest::newRow("maximum below the fixed minimum")
            << WindowRect{5, 5, 100, 20} << SizeLimits{0, 0, 200, 40} << false << false
            << QList<qint64>{5, 5, 200, 40};
        // A negative coordinate is replaced by 50 by itself; the valid top of 30 is kept. The next
        // row shows that 0 still counts as valid.
        QTest::newRow("left -8") << WindowRect{30, -8, 400, 300} << none << false << false
                                 << QList<qint64>{30, 50, 400, 300};
        QTest::newRow("top -1, left 0") << WindowRect{-1, 0, 400, 300} << none << false << false
                                        << QList<qint64>{50, 0, 400, 300};
        // Alt sends the window to 50, 50 but keeps its saved size. Holding Ctrl as well cancels
        // that, and Ctrl alone changes nothing.
        QTest::newRow("Alt") << WindowRect{300, 400, 500, 350} << none << true << false
                             << QList<qint64>{50, 50, 500, 350};
        QTest::newRow("Alt with Ctrl") << WindowRect{300, 400, 500, 350} << none << true << true
                                       << QList<qint64>{300, 400, 500, 350};
        QTest::newRow("Ctrl") << WindowRect{300, 400, 500, 350} << none << false << true
                              << QList<qint64>{300, 400, 500, 350};
        QTest::newRow("Alt keeps the size rules") << WindowRect{-5, -5, 10, 10} << none << true
                                                  << false << QList<qint64>{50, 50, 220, 50};
    }

    void placement() {
        QFETCH(WindowRect, saved);
        QFETCH(SizeLimits, limits);
        QFETCH(bool, alt);
        QFETCH(bool, ctrl);
        QFETCH(QList<qint64>, placed);
        QCOMPARE(asList(kvr::placedWindowRect(saved, kDefault, limits, alt, ctrl)), placed);
    }

    // The missing log entry matters as much as the geometry: it shows that the slot number was
    // accepted, where numberOutsideTheSlots expects a message.
    void slotSevenOpensAtItsDefault() {
        QWidget window;
        VariablenUndMethoden::FensterpositionSetzen(&window, kvr::WindowSlot::FamilyRecord,
                                                    Qt::NoModifier);
        QCOMPARE(window.geometry(), QRect(50, 50, 600, 400));
        QVERIFY(!reported("FensterpositionSetzen"));
    }

    void altMovesTheWindow() {
        // Only top and left are written, so the 510 x 157 expected below comes from the default
        // size of slot 2.
        kvr::editSettings([](kvr::Settings& state) {
            state.FensterOben[2] = 120;
            state.FensterLinks[2] = 140;
        });
        QWidget window;
        VariablenUndMethoden::FensterpositionSetzen(&window, kvr::WindowSlot(2), Qt::AltModifier);
        QCOMPARE(window.geometry(), QRect(50, 50, 510, 157));
        // The second call finds the stored 140, 120 again, which also shows that the move caused
        // by Alt was not written back to the slot.
        VariablenUndMethoden::FensterpositionSetzen(&window, kvr::WindowSlot(2),
                                                    Qt::AltModifier | Qt::ControlModifier);
        QCOMPARE(window.geometry(), QRect(140, 120, 510, 157));
    }

    void windowLimitsApply() {
        QWidget window;
        // The limits are set on the widget before it is placed, since placing has to take them
        // from there. The saved width of 100 ends at the minimum of 300, the height of 900 at the
        // maximum of 250.
        window.setMinimumSize(300, 200);
        window.setMaximumSize(400, 250);
        kvr::editSettings([](kvr::Settings& state) {
            state.FensterBreite[3] = 100;
            state.FensterHoehe[3] = 900;
        });
        VariablenUndMethoden::FensterpositionSetzen(&window, kvr::WindowSlot(3), Qt::NoModifier);
        QCOMPARE(window.size(), QSize(300, 250));
    }

    // The two numbers lie directly outside the valid range of 0 to 63, one on either side.
    void numberOutsideTheSlots_data() {
        QTest::addColumn<qint64>("number");
        QTest::newRow("64") << qint64(64);
        QTest::newRow("-1") << qint64(-1);
    }

    void numberOutsideTheSlots() {
        QFETCH(qint64, number);
        QWidget window;
        // An unusual geometry, so that leaving the window alone can be told from any default. Alt
        // is held below, and even that must not move the window.
        window.setGeometry(11, 22, 333, 244);
        VariablenUndMethoden::FensterpositionSetzen(&window, kvr::WindowSlot(number),
                                                    Qt::AltModifier);
        QCOMPARE(window.geometry(), QRect(11, 22, 333, 244));
        QVERIFY(reported("FensterpositionSetzen"));
    }

    void offscreenWindowComesBack() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        kvr::editSettings([&area](kvr::Settings& state) {
            // The values are derived from the real screen, so the window starts beyond its lower
            // right corner and is 300 too wide whatever the resolution. The height of 200 has to
            // survive.
            state.FensterOben[4] = area.bottom() + 4000;
            state.FensterLinks[4] = area.right() + 5000;
            state.FensterBreite[4] = area.width() + 300;
            state.FensterHoehe[4] = 200;
        });
        QWidget window;
        VariablenUndMethoden::FensterpositionSetzen(&window, kvr::WindowSlot(4), Qt::NoModifier);
        QVERIFY2(area.contains(window.geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                  .arg(window.x())
                                                                  .arg(window.y())
                                                                  .arg(window.width())
                                                                  .arg(window.height())));
        QCOMPARE(window.width(), area.width());
        QCOMPARE(window.height(), 200);
    }

    void onScreens_data() {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("placed");
        const QRect one(0, 0, 1600, 1000);
        // A second, taller screen to the right of the first.
        const QList<QRect> two{one, QRect(1600, 0, 1280, 1024)};
        // The typed parameters let the rows give rectangles as braced lists, which could not be
        // streamed directly because the type of such a list cannot be deduced.
        const auto row = [](const char* name, QRect window, QList<QRect> screens, QRect placed) {
            QTest::newRow(name) << window << screens << placed;
        };
        row("wholly on", {100, 100, 400, 300}, {one}, {100, 100, 400, 300});
        row("title bar just on", {0, 20, 1600, 980}, {one}, {0, 20, 1600, 980});
        row("title bar above the screen", {100, 5, 400, 300}, {one}, {100, 20, 400, 300});
        // The size is kept and the window is pushed back to the edges: 1600 - 500 = 1100 and 1000
        // - 400 = 600.
        row("partly on: 10 x 10 visible", {1590, 990, 500, 400}, {one}, {1100, 600, 500, 400});
        row("partly on at the left", {-300, 400, 400, 300}, {one}, {0, 400, 400, 300});
        row("wholly off", {5000, 3000, 400, 300}, {one}, {1200, 700, 400, 300});
        // The title bar takes 20 of the 1000 pixels, so the height shrinks to 980 and the top
        // becomes 20.
        row("oversize", {50, 50, 10000, 10000}, {one}, {0, 20, 1600, 980});
        row("oversize in width only", {300, 200, 2000, 300}, {one}, {0, 200, 1600, 300});
        // The window runs from 1400 to 1799 over the seam at 1600. It stays, because the two
        // screens together cover it completely.
        row("two screens: across both", {1400, 100, 400, 300}, two, {1400, 100, 400, 300});
        row("two screens: on the second", {2000, 500, 400, 300}, two, {2000, 500, 400, 300});
        // Neither screen reaches down to 1100. The second shows 200 x 224 pixels of the window,
        // the first 200 x 200, and the second is expected: left 1600, top 1024 - 300 = 724.
        row("two screens: below the first, partly on the second", {1400, 800, 400, 300}, two,
            {1600, 724, 400, 300});
        row("two screens: oversize on the second", {1700, 50, 5000, 5000}, two,
            {1600, 20, 1280, 1004});
        // Only the left edge has to move, to 1600 + 1280 - 400 = 2480; the top of 300 already
        // fits.
        row("two screens: wholly off, nearest the second", {5000, 300, 400, 300}, two,
            {2480, 300, 400, 300});
        row("two screens: wholly off, nearest the first", {-3000, 100, 400, 300}, two,
            {0, 100, 400, 300});
        // Negative coordinates are valid on a screen to the left of the primary one, so they must
        // not be mistaken for a bad position here.
        row("second screen left of the primary", {-1000, 100, 400, 300},
            {one, QRect(-1280, 0, 1280, 1024)}, {-1000, 100, 400, 300});
        // With no screen to fit to, the rectangle is returned unchanged.
        row("no screens", {5000, 3000, 400, 300}, {}, {5000, 3000, 400, 300});
    }

    void onScreens() {
        QFETCH(QRect, window);
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, placed);
        const QMargins titleBar(0, 20, 0, 0);
        QCOMPARE(kvr::rectOnScreens(window, screens, titleBar), placed);
    }

    void smallScreen_data() {
        QTest::addColumn<WindowRect>("saved");
        QTest::addColumn<QSize>("made");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<bool>("alt");
        QTest::addColumn<QRect>("placed");
        const WindowRect none = kvr::kNoSavedRect;
        // The frame leaves 600 - 25 - 5 = 570 pixels of height and 1024 - 1 - 1 = 1022 of width.
        // Without a slot the window starts at 50, 50 in the size it was made; at full height its
        // top can only be 25.
        QTest::newRow("no slot: GEDCOM-L window sized down to the screen")
            << none << QSize(800, 600) << QSize(650, 350) << false << QRect(50, 25, 800, 570);
        QTest::newRow("no slot: wider than the screen")
            << none << QSize(1400, 300) << QSize(0, 0) << false << QRect(1, 50, 1022, 300);
        QTest::newRow("no slot: fits at 50, 50")
            << none << QSize(600, 400) << QSize(64, 64) << false << QRect(50, 50, 600, 400);
        QTest::newRow("no slot, Alt held")
            << none << QSize(600, 400) << QSize(64, 64) << true << QRect(50, 50, 600, 400);
        // The minimum height of 700 does not fit into 570, and the screen takes precedence over
        // it.
        QTest::newRow("no slot: minimum above the screen, sized down to it")
            << none << QSize(800, 800) << QSize(300, 700) << false << QRect(50, 25, 800, 570);
        QTest::newRow("address viewer at its default slot")
            << kvr::defaultWindowRect(5) << QSize(613, 613) << QSize(613, 613) << false
            << QRect(50, 25, 613, 570);
        // The height of 560 fits, but not from 50 downwards, so the window moves instead of
        // shrinking: 600 - 5 - 560 = 35.
        QTest::newRow("conversion window at its default slot moves up")
            << kvr::defaultWindowRect(10) << QSize(600, 560) << QSize(600, 500) << false
            << QRect(50, 35, 600, 560);
        // A saved size replaces the size the window was made with, here 1 x 1. Only the top is off
        // the screen and becomes 600 - 5 - 400 = 195.
        QTest::newRow("saved below the screen")
            << WindowRect{900, 300, 500, 400} << QSize(1, 1) << QSize(0, 0) << false
            << QRect(300, 195, 500, 400);
    }

    void smallScreen() {
        QFETCH(WindowRect, saved);
        QFETCH(QSize, made);
        QFETCH(QSize, minimum);
        QFETCH(bool, alt);
        QFETCH(QRect, placed);
        const QRect screen(0, 0, 1024, 600);
        // A title bar of 25 pixels, a border of 1 and a grip of 5 at the bottom.
        const QMargins frame(1, 25, 1, 5);
        // Only the minimum varies between the rows; 16777215 is the largest size Qt allows a
        // widget, so the maximum never binds.
        const SizeLimits limits{minimum.width(), minimum.height(), 16777215, 16777215};
        const QRect opened = kvr::openingRect(saved, {made.width(), made.height()}, limits, alt,
                                              false, {screen}, frame);
        QCOMPARE(opened, placed);
        // Holds for every row, whatever its expected numbers: the window including its frame must
        // lie on the screen.
        QVERIFY(screen.contains(opened.marginsAdded(frame)));
    }

    void hugeSavedSizeFitsTheScreen() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        kvr::editSettings([](kvr::Settings& state) {
            state.FensterOben[11] = 50;
            state.FensterLinks[11] = 50;
            // 10000 is the fixed upper bound itself, so the size rules let it through and only the
            // fit to the screen can reduce it.
            state.FensterBreite[11] = 10000;
            state.FensterHoehe[11] = 10000;
        });
        QWidget window;
        VariablenUndMethoden::FensterpositionSetzen(&window, kvr::WindowSlot(11), Qt::NoModifier);
        QVERIFY(area.contains(window.geometry()));
        QCOMPARE(window.width(), area.width());
    }

    // Qt keeps a window at its minimum size: the minimum gives way to the screen.
    void minimumAboveTheScreenGivesWay() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        kvr::storeWindowSlot(kvr::WindowSlot(13), WindowRect{50, 50, 300, 200});
        QWidget window;
        window.setMinimumSize(300, area.height() + 200);
        VariablenUndMethoden::FensterpositionSetzen(&window, kvr::WindowSlot(13), Qt::NoModifier);
        QVERIFY(area.contains(window.geometry()));
        QCOMPARE(window.width(), 300);
        // The minimum was set 200 above the available height, so this can hold only if placing the
        // window lowered the widget's own minimum too.
        QVERIFY(window.minimumHeight() <= window.height());
    }

    void zeroSavedSizeGivesTheDefault() {
        // The height of slot 12 keeps its default, and with the width gone the slot's full default
        // size of 500 x 400 is expected.
        kvr::editSettings([](kvr::Settings& state) { state.FensterBreite[12] = 0; });
        QWidget window;
        VariablenUndMethoden::FensterpositionSetzen(&window, kvr::WindowSlot(12), Qt::NoModifier);
        QCOMPARE(window.size(), QSize(500, 400));
    }

    void beside_data() {
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("neighbour");
        QTest::addColumn<QRect>("placed");
        const QRect wide(0, 0, 1280, 1024);
        const QRect small(0, 0, 1024, 600);
        // The main window at its default place, with its frame.
        const QRect main(49, 25, 658, 552);
        const auto row = [](const char* name, QList<QRect> screens, QRect neighbour, QRect placed) {
            QTest::newRow(name) << screens << neighbour << placed;
        };
        // The neighbour covers 49 to 706, so the new frame starts at 707 and the window, behind
        // its border of 1, at 708. The top is the neighbour's 25 plus the title bar of 25.
        row("room on the right", {wide}, main, {708, 50, 304, 495});
        row("room on the right of a small screen", {small}, main, {708, 50, 304, 495});
        // The tightest fit: 719 + 304 + 1 = 1024 uses up the width of the screen exactly.
        row("right edge on the screen's last pixel", {small}, {50, 25, 668, 552},
            {719, 50, 304, 495});
        // On the right the frame would end at 1025, one too many. On the left it has to end at
        // 400, which gives 400 - 1 - 304 = 95.
        row("a pixel short on the right, room on the left", {small}, {400, 25, 319, 552},
            {95, 50, 304, 495});
        // The framed window is 306 wide, but only 93 pixels remain on the right and 49 on the
        // left. The empty rectangle stands for no result.
        row("no room on either side", {QRect(0, 0, 800, 600)}, main, {});
        // Level with the neighbour the top would be 225; the height forces it up to 600 - 5 - 495
        // = 100.
        row("moved up onto the screen", {small}, {49, 200, 658, 380}, {708, 100, 304, 495});
        row("on the neighbour's screen", {wide, QRect(1280, 0, 1280, 1024)}, {1300, 25, 658, 552},
            {1959, 50, 304, 495});
        row("no neighbour", {wide}, {}, {});
    }

    void beside() {
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, neighbour);
        QFETCH(QRect, placed);
        const QMargins frame(1, 25, 1, 5);
        const QRect window(50, 50, 304, 495);
        const std::optional<QRect> beside = kvr::rectBeside(neighbour, window, screens, frame);
        // A missing result is turned into the null rectangle, so that one column can express both
        // outcomes.
        QCOMPARE(beside.value_or(QRect()), placed);
        if (beside) {
            // The frames may touch but not overlap, and one single screen has to hold the whole
            // framed window, not two together.
            QVERIFY(!beside->marginsAdded(frame).intersects(neighbour));
            QVERIFY(std::ranges::any_of(screens, [&](const QRect& screen) {
                return screen.contains(beside->marginsAdded(frame));
            }));
        }
    }

    void defaultOfASlot() {
        const kvr::WindowSlot slot = kvr::WindowSlot::PersonList;
        QVERIFY(kvr::slotHoldsItsDefault(slot));
        const WindowRect start = kvr::defaultWindowRect(int(slot));
        // A shift by one pixel is enough for the slot to count as changed; storing the start
        // rectangle again undoes that.
        kvr::storeWindowSlot(slot,
                             WindowRect{start.top, start.left + 1, start.width, start.height});
        QVERIFY(!kvr::slotHoldsItsDefault(slot));
        kvr::storeWindowSlot(slot, start);
        QVERIFY(kvr::slotHoldsItsDefault(slot));
        // Slot 40 is a valid number, so the answer is a plain false, whereas 64 lies past the last
        // slot and throws.
        QVERIFY(!kvr::slotHoldsItsDefault(kvr::WindowSlot(40)));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, kvr::slotHoldsItsDefault(kvr::WindowSlot(64)));
    }

    void closeStoresTheRectangle() {
        QWidget window;
        // Left 10 and top 20 here come back as 20, 10 below, since the slot lists the top first.
        window.setGeometry(10, 20, 300, 200);
        kvr::storeWindowPosition(window, kvr::WindowSlot(12));
        QCOMPARE(asList(kvr::windowSlot(kvr::WindowSlot(12))), (QList<qint64>{20, 10, 300, 200}));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range,
                                 kvr::storeWindowPosition(window, kvr::WindowSlot(64)));
    }
};

KVR_TEST(WindowPlacementTest)
#include "WindowPlacementTest.moc"
