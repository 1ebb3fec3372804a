/*
 * Drives the window registry and the report services with real widgets: which windows are hidden
 * behind the frontmost one and shown again, and how a notice reaches the screen from the GUI
 * thread, from another thread and when memory is short. A notice call returns only when its box is
 * closed, so a NoticeCloser must exist before the call; its timer reads the box and presses the
 * button from inside the waiting event loop. Handlers, probe and front end are shared by the whole
 * program, so tests that install them put them back through scope guards.
 */
#include "KvrTest.h"
#include "ReportFixture.h"

#include "core/Notice.h"
#include "core/ResourceShortage.h"
#include "core/RoomHold.h"
#include "core/TextEntries.h"
#include "core/TextSource.h"
#include "core/ui/ReportServices.h"
#include "core/ui/WindowRegistry.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <memory>
#include <new>
#include <thread>
#include <vector>

using namespace kvr;

namespace {

/// Closes every notice dialog as soon as it shows, recording its text and caption.
class NoticeCloser : public QObject {
public:
    // The ticks are delivered by the modal box's own event loop, so a box is closed while the call
    // that opened it is still waiting.
    NoticeCloser() {
        timer.setInterval(5);
        connect(&timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Ticks also come when no modal widget is active or when it is another kind of window;
            // the cast then gives null and the next tick tries again.
            if (!box)
                return;
            texts.append(box->text());
            captions.append(box->buttons().first()->text());
            if (onShown)
                onShown();
            // The click ends the box, so it comes last: text, caption and onShown all need the box
            // still open.
            box->buttons().first()->click();
        });
        timer.start();
    }
    QStringList texts;
    QStringList captions;
    // Runs on the GUI thread while the box is open, after its text was recorded, so a test can
    // look at the state a waiting caller sees.
    std::function<void()> onShown;

private:
    QTimer timer;
};

/// The notice boxes that exist, shown or not.
qsizetype noticeBoxes() {
    // Hidden top-level widgets are listed too, so a box built ahead and never shown counts as one.
    qsizetype boxes = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        boxes += qobject_cast<QMessageBox*>(window) ? 1 : 0;
    return boxes;
}

} // namespace

class ReportServicesTest : public QObject {
    Q_OBJECT
private slots:
    void hidingNeedsMoreThanTwoWindows_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("hidden");
        // Up to two windows nothing is hidden; from three on all but the frontmost are, so four
        // windows give three hidden ones.
        QTest::newRow("one") << 1 << 0;
        QTest::newRow("two") << 2 << 0;
        QTest::newRow("three") << 3 << 2;
        QTest::newRow("four") << 4 << 3;
    }
    void hidingNeedsMoreThanTwoWindows() {
        QFETCH(int, count);
        QFETCH(int, hidden);
        std::vector<std::unique_ptr<QWidget>> windows;
        for (int i = 0; i < count; ++i) {
            windows.push_back(std::make_unique<QWidget>());
            windows.back()->show();
        }
        auto& registry = ui::WindowRegistry::instance();
        // Showing a window puts it first in the registry, so the last one shown is the frontmost.
        QCOMPARE(registry.windows().first(), windows.back().get());
        registry.hideBehindFrontmost();
        int invisible = 0;
        for (const auto& window : windows)
            invisible += window->isVisible() ? 0 : 1;
        QCOMPARE(invisible, hidden);
        QVERIFY(windows.back()->isVisible());
        registry.showHidden();
        for (const auto& window : windows)
            QVERIFY(window->isVisible());
        // Showing the hidden windows again must not count as newly shown, or one of them would now
        // stand before the frontmost window.
        QCOMPARE(registry.windows().first(), windows.back().get());
    }

    void activationMovesAWindowToTheFront() {
        // The windows are shown in another order than declared: results comes last and would be
        // first in the registry if activation did not move main ahead of it.
        QWidget results, main, list;
        main.show();
        list.show();
        results.show();
        main.activateWindow();
        // The window system activates a window some time after the request, so the order is read
        // only once main is really active.
        QVERIFY(QTest::qWaitForWindowActive(&main, kvr::test::kWorkWaitMs));
        auto& registry = ui::WindowRegistry::instance();
        QCOMPARE(registry.windows().first(), &main);
        registry.hideBehindFrontmost();
        QVERIFY(main.isVisible());
        QVERIFY(!results.isVisible());
        QVERIFY(!list.isVisible());
        registry.showHidden();
        QVERIFY(results.isVisible() && list.isVisible());
    }

    void reportHidesUntilTheQueueIsShown() {
        test::ReportFixture fixture;
        ui::installReportServices();
        // A failed check returns from the test at once; the guard still runs then, so later tests
        // do not meet these handlers.
        const auto uninstall = qScopeGuard([] {
            VariablenUndMethoden::setShortageNoticeHandler({});
            setReportFrontEnd({});
        });
        // The notice handler is emptied for the test itself, so the guard above resets only the
        // other two.
        VariablenUndMethoden::setNoticeHandler({});
        std::vector<std::unique_ptr<QWidget>> windows;
        for (int i = 0; i < 3; ++i) {
            windows.push_back(std::make_unique<QWidget>());
            windows.back()->show();
        }
        VariablenUndMethoden::Fehlerbehandlung(QString(), QStringLiteral("L"));
        // Three windows are enough for hiding, and the third, shown last, is the one that stays.
        QVERIFY(!windows[0]->isVisible() && !windows[1]->isVisible());
        QVERIFY(windows[2]->isVisible());
        QVERIFY(nextQueuedErrorText().has_value());
        // The error's text is fetched first and then dropped as shown; after that every window has
        // to be back.
        dropShownErrorText();
        for (const auto& window : windows)
            QVERIFY(window->isVisible());
    }

    void noticeOnTheGuiThread() {
        test::ReportFixture fixture;
        NoticeCloser closer;
        ui::showNoticeDialog(QStringLiteral("<b>plain</b>"));
        // The markup must arrive as it was given: the box's text still holds its tags. The call
        // has already returned here, so the closer has its record.
        QCOMPARE(closer.texts, QStringList{QStringLiteral("<b>plain</b>")});
        QCOMPARE(closer.captions, QStringList{QStringLiteral("OK")});
    }

    void noticeFromAThreadWaitsUntilClosed() {
        test::ReportFixture fixture;
        NoticeCloser closer;
        // Written by the worker and read on the GUI thread, hence atomic.
        std::atomic<bool> returned = false;
        bool waitingWhileShown = false;
        closer.onShown = [&] { waitingWhileShown = !returned; };
        std::thread worker([&] {
            ui::showNoticeDialog(QStringLiteral("from a thread"));
            returned = true;
        });
        // Joining first would block the GUI thread, which has to run the closer's timer before the
        // worker can return. The join follows once the worker is past its call.
        KVR_TRY_VERIFY(returned);
        worker.join();
        QVERIFY(waitingWhileShown);
        QCOMPARE(closer.texts, QStringList{QStringLiteral("from a thread")});
    }

    // A notice, the shortage's built at start too, is kept in front of the window it blocks.
    void noticeStaysInFrontOfTheWindowItBlocks_data() {
        QTest::addColumn<bool>("shortage");
        QTest::newRow("notice") << false;
        QTest::newRow("shortage notice") << true;
    }
    void noticeStaysInFrontOfTheWindowItBlocks() {
        QFETCH(bool, shortage);
        test::ReportFixture fixture;
        ui::installReportServices();
        ui::prepareShortageNotice();
        const auto drop = qScopeGuard([] {
            ui::dropShortageNotice();
            VariablenUndMethoden::setNoticeHandler({});
            VariablenUndMethoden::setShortageNoticeHandler({});
            setReportFrontEnd({});
        });
        QWidget window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window, kvr::test::kWorkWaitMs));
        NoticeCloser closer;
        QWindow* blocked = nullptr;
        closer.onShown = [&] {
            QWidget* box = QApplication::activeModalWidget();
            // A widget has no window handle before its native window exists; blocked then stays
            // null and the check below fails instead of crashing.
            blocked = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
        };
        if (shortage)
            VariablenUndMethoden::shortageNotice(QStringLiteral("short"));
        else
            VariablenUndMethoden::Hinweis(QStringLiteral("notice"));
        QCOMPARE(closer.texts.size(), 1);
        QVERIFY(blocked);
        QCOMPARE(blocked, window.windowHandle());
    }

    // The room for a notice's widgets cannot be had: no box is made for it, and its text is
    // shown in the shortage's notice, built before it was needed; nothing failed.
    void shortageBeforeANoticeShowsItInTheBuiltNotice() {
        test::ReportFixture fixture;
        ui::installReportServices();
        ui::prepareShortageNotice();
        // Counted after the shortage's notice was prepared, so that box is part of the number.
        const qsizetype built = noticeBoxes();
        // Throws for every size asked, so the room for a notice is refused however small it is.
        setRoomHoldProbe([](std::size_t) { throw std::bad_alloc(); });
        const auto restore = qScopeGuard([] {
            // The probe goes first, so the rest of the cleanup does not run under a shortage.
            setRoomHoldProbe(nullptr);
            ui::dropShortageNotice();
            VariablenUndMethoden::setNoticeHandler({});
            VariablenUndMethoden::setShortageNoticeHandler({});
            setReportFrontEnd({});
        });
        NoticeCloser closer;
        qsizetype boxesWhileShown = 0;
        closer.onShown = [&] { boxesWhileShown = noticeBoxes(); };
        const qint64 shortages = resourceShortageCount();
        VariablenUndMethoden::Hinweis(QStringLiteral("a notice"));
        QCOMPARE(resourceShortageCount(), shortages);
        QCOMPARE(closer.texts, QStringList{QStringLiteral("a notice")});
        // The same count while the notice is open shows that the prepared box carried the text;
        // the same count afterwards shows that closing it neither deleted it nor left another
        // behind.
        QCOMPARE(boxesWhileShown, built);
        QCOMPARE(noticeBoxes(), built);
    }
};

KVR_TEST(ReportServicesTest)
#include "ReportServicesTest.moc"
