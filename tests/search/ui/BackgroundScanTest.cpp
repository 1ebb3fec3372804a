#include "KvrTest.h"

#include "core/ErrorReport.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "core/ResourceShortage.h"
#include "core/RoomHold.h"
#include "core/TextEntries.h"
#include "core/TimerTick.h"
#include "i18n/CurrentText.h"
#include "i18n/GermanTexts.h"
#include "search/ScanProgress.h"
#include "search/ui/BackgroundScan.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <new>
#include <thread>

using namespace std::chrono_literals;

namespace {

/// Where a scan is made to end.
enum class End {
    NoStripRoom,
    BeforeMoment,
    MomentPassed,
    StripBuilt,
    StripShort,
    StripShown,
    AtPoll,
    ShortAtPoll,
    PollFails,
    ShortageElsewhere,
    StopButton,
    EscInHost,
    EscInOwner,
    EscElsewhere,
    HostClosed,
    StopCalled,
    OwnerDeleted,
};

/// What the scan on the worker shares with the test.
struct Worker {
    /// The scan ends at its next line.
    std::atomic<bool> release{false};
    /// The scan ends by running short of memory.
    std::atomic<bool> runShort{false};
    std::atomic<bool> ended{false};
    std::atomic<bool> started{false};
};

QStringList events;

} // namespace
Q_DECLARE_METATYPE(End)

// A scan that ends at each point where one can: before the moment, at each step of showing its
// progress, short of memory for its strip, at a poll, by its button, by Esc, by closing its window,
// by stop and by the end of its owner. Every end but the last runs the finished callback once, with
// the strip gone, the poll stopped and the scan no longer running; the callback may delete the
// scan, and nothing touches it afterwards (the address sanitizer finds an access). The end of its
// owner drops the scan without the callback, which could delete it a second time.
class BackgroundScanTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private Q_SLOTS:
    void initTestCase() {
        kvr::Folders::setRoot(folders.path());
        VariablenUndMethoden::LanguageStringsBelegen();
        VariablenUndMethoden::setNoticeHandler(
            [](const QString& text) { events.append(u"notice "_qs + text); });
    }
    void cleanupTestCase() {
        VariablenUndMethoden::setNoticeHandler(nullptr);
        kvr::setTickProbe(nullptr);
        kvr::Folders::setRoot(QString());
    }

    void everyEndFinishesOnce_data() {
        QTest::addColumn<End>("end");
        QTest::addColumn<bool>("deleteInCallback");
        QTest::addColumn<QStringList>("expected");
        const QStringList scanned{QStringLiteral("finished true")};
        const QStringList shortage{QStringLiteral("finished false"),
                                   u"notice "_qs + kvr::currentText(kvr::entry::kJobOutOfMemory)};
        QTest::newRow("no room for the strip") << End::NoStripRoom << false << shortage;
        QTest::newRow("ended before the moment") << End::BeforeMoment << false << scanned;
        QTest::newRow("ended as the moment passed") << End::MomentPassed << false << scanned;
        QTest::newRow("ended while the strip is built") << End::StripBuilt << false << scanned;
        QTest::newRow("short of memory for the strip") << End::StripShort << false << shortage;
        QTest::newRow("short of memory for the strip, deleted by its callback")
            << End::StripShort << true << shortage;
        QTest::newRow("ended once the strip shows") << End::StripShown << false << scanned;
        QTest::newRow("ended at a poll") << End::AtPoll << false << scanned;
        QTest::newRow("ended at a poll, deleted by its callback") << End::AtPoll << true << scanned;
        QTest::newRow("short of memory") << End::ShortAtPoll << false << shortage;
        QTest::newRow("short of memory, deleted by its callback")
            << End::ShortAtPoll << true << shortage;
        QTest::newRow("a poll that fails") << End::PollFails << false << shortage;
        // The one notice is the shortage's told elsewhere; the scan ends unfinished with it.
        QTest::newRow("a shortage told elsewhere")
            << End::ShortageElsewhere << false
            << QStringList{u"notice "_qs + kvr::currentText(kvr::entry::kJobOutOfMemory),
                           QStringLiteral("finished false")};
        QTest::newRow("stopped by its button") << End::StopButton << false << scanned;
        QTest::newRow("stopped by its button, deleted by its callback")
            << End::StopButton << true << scanned;
        QTest::newRow("stopped by Esc in the strip's window") << End::EscInHost << false << scanned;
        QTest::newRow("stopped by Esc in the owner's window")
            << End::EscInOwner << false << scanned;
        QTest::newRow("stopped by Esc in another window") << End::EscElsewhere << false << scanned;
        QTest::newRow("its window closed") << End::HostClosed << false << scanned;
        QTest::newRow("stopped and waited for") << End::StopCalled << false << scanned;
        QTest::newRow("stopped and waited for, deleted by its callback")
            << End::StopCalled << true << scanned;
        QTest::newRow("its owner deleted") << End::OwnerDeleted << false << QStringList();
        QTest::newRow("its owner deleted, the callback would delete it")
            << End::OwnerDeleted << true << QStringList();
    }
    void everyEndFinishesOnce() {
        QFETCH(End, end);
        QFETCH(bool, deleteInCallback);
        QFETCH(QStringList, expected);
        const int calls = expected.isEmpty() ? 0 : 1;
        events.clear();
        auto* owner = new QWidget;
        QPointer<QWidget> host = new QWidget;
        QWidget elsewhere;
        host->resize(400, 100);
        for (QWidget* window : {owner, host.data(), &elsewhere})
            window->show();
        QPointer<BackgroundScan> scan = new BackgroundScan(owner);
        const auto worker = std::make_shared<Worker>();
        const auto release = [worker] { worker->release = true; };
        // Lets the worker end and waits until it has: the scan has ended at that step.
        const auto endNow = [worker] {
            worker->release = true;
            while (!worker->ended)
                std::this_thread::sleep_for(1ms);
            std::this_thread::sleep_for(5ms);
        };
        if (end == End::BeforeMoment)
            release();
        if (end == End::ShortAtPoll)
            worker->runShort = true;
        const std::map<End, BackgroundScan::Step> steps{
            {End::MomentPassed, BackgroundScan::Step::MomentPassed},
            {End::StripBuilt, BackgroundScan::Step::StripBuilt},
            {End::StripShown, BackgroundScan::Step::StripShown}};
        if (const auto step = steps.find(end); step != steps.end())
            scan->stepProbe = [endNow, at = step->second](BackgroundScan::Step reached) {
                if (reached == at)
                    endNow();
            };
        if (end == End::StripShort)
            scan->stepProbe = [](BackgroundScan::Step reached) {
                if (reached == BackgroundScan::Step::StripBuilt)
                    throw std::bad_alloc();
            };
        if (end == End::PollFails)
            kvr::setTickProbe([](const QString& label) {
                if (label == u"Scan")
                    throw std::bad_alloc();
            });
        // The strip's room cannot be had: nothing starts, no widget is made.
        if (end == End::NoStripRoom)
            kvr::setRoomHoldProbe([](std::size_t) { throw std::bad_alloc(); });
        const qsizetype widgetsBefore = QApplication::allWidgets().size();
        const auto noProbe = qScopeGuard([] {
            kvr::setTickProbe(nullptr);
            kvr::setRoomHoldProbe(nullptr);
        });

        int finishedCalls = 0;
        // As the search window starts it: what start throws is told under its label.
        kvr::guarded(QStringLiteral("Scan"), [&] {
            scan->start(
                host, QRect(0, 0, 400, 30), end == End::BeforeMoment ? 5s : 20ms, 1000,
                QStringLiteral("Scan"),
                [worker](kvr::ScanProgress& progress) {
                    qint64 line = 0;
                    worker->started = true;
                    const auto ended = qScopeGuard([&] { worker->ended = true; });
                    while (!worker->release && !progress.stopsAt(line)) {
                        ++line;
                        std::this_thread::sleep_for(1ms);
                    }
                    if (worker->runShort)
                        throw std::bad_alloc();
                },
                [&, deleteInCallback](bool scanned) {
                    ++finishedCalls;
                    events.append(u"finished "_qs + (scanned ? u"true"_qs : u"false"_qs));
                    if (scan) {
                        QVERIFY(!scan->running());
                        if (host)
                            QVERIFY(!host->findChild<QWidget*>(QStringLiteral("ScanProgress")));
                    }
                    if (deleteInCallback)
                        delete scan.data();
                });
        });

        switch (end) {
        case End::NoStripRoom:
            QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
            QVERIFY(!worker->started);
            break;
        case End::AtPoll:
        case End::ShortAtPoll:
            QTimer::singleShot(150, this, release);
            break;
        case End::ShortageElsewhere:
            kvr::reportResourceShortage(QStringLiteral("Elsewhere"));
            break;
        case End::StopButton:
            KVR_TRY_VERIFY(host->findChild<QPushButton*>(QStringLiteral("StopButton")));
            host->findChild<QPushButton*>(QStringLiteral("StopButton"))->click();
            break;
        case End::EscInHost:
            QTest::keyClick(host->findChild<QPushButton*>(QStringLiteral("StopButton")),
                            Qt::Key_Escape);
            break;
        case End::EscInOwner:
            QTest::keyClick(owner, Qt::Key_Escape);
            break;
        case End::EscElsewhere:
            QTest::keyClick(&elsewhere, Qt::Key_Escape);
            break;
        case End::HostClosed:
            delete host.data();
            break;
        case End::StopCalled:
            scan->stop();
            QCOMPARE(finishedCalls, 1);
            break;
        case End::OwnerDeleted:
            delete owner;
            owner = nullptr;
            QCOMPARE(finishedCalls, calls);
            break;
        default:
            break;
        }
        KVR_TRY_COMPARE(finishedCalls, calls);
        QCOMPARE(events, expected);
        if (scan) {
            QVERIFY(!scan->running());
            // A stopped scan stays stopped: later polls and stops find nothing to end.
            scan->stop();
            QTest::qWait(250);
        }
        QCOMPARE(finishedCalls, calls);
        QCOMPARE(events, expected);
        if (host) {
            QVERIFY(!host->findChild<QWidget*>(QStringLiteral("ScanProgress")));
            // Esc stopped the scan only; the windows stay.
            QVERIFY(host->isVisible());
        }
        delete owner;
        delete host.data();
    }

    // The bar follows the nearer end: the lines scanned, or the undecided lines toward the
    // count at which the scan gives up.
    void shareIsTheNearerEnd_data() {
        QTest::addColumn<qint64>("scanned");
        QTest::addColumn<qint64>("undecided");
        QTest::addColumn<qint64>("giveUp");
        QTest::addColumn<qint64>("share");
        QTest::newRow("lines only") << qint64(250) << qint64(0) << qint64(0) << qint64(250);
        QTest::newRow("lines nearer") << qint64(600) << qint64(100) << qint64(1000) << qint64(600);
        QTest::newRow("undecided lines nearer")
            << qint64(7) << qint64(500) << qint64(1000) << qint64(500);
        QTest::newRow("given up") << qint64(7) << qint64(1000) << qint64(1000) << qint64(1000);
        QTest::newRow("past the end") << qint64(5000) << qint64(0) << qint64(1000) << qint64(1000);
    }
    void shareIsTheNearerEnd() {
        QFETCH(qint64, scanned);
        QFETCH(qint64, undecided);
        QFETCH(qint64, giveUp);
        QFETCH(qint64, share);
        kvr::ScanProgress progress;
        progress.scanned = scanned;
        progress.undecided = undecided;
        progress.undecidedToGiveUp = giveUp;
        QCOMPARE(progress.share(1000, 1000), share);
        QCOMPARE(kvr::ScanProgress().share(0, 1000), qint64(0));
    }
};

KVR_TEST(BackgroundScanTest)
#include "BackgroundScanTest.moc"
