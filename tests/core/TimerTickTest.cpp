/*
 * Runs guardedTick and guardedHeartbeat on a real timer with work that throws on demand. The tick,
 * the end step and the notice handler write into one list, and the last two add whether the timer
 * was active at that moment, so one comparison covers both the order and the timer's state. The
 * tick probe and the notice handler are set globally, and scope guards take them away again after
 * each row.
 */
#include "KvrTest.h"

#include "core/Folders.h"
#include "core/Notice.h"
#include "core/TextEntries.h"
#include "core/TextSource.h"
#include "core/TimerTick.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <new>
#include <stdexcept>

using namespace kvr;

/// A timer that pulls work: a tick that fails stops the timer, ends the work and then shows
/// its one notice, in that order; a tick that completes leaves all as it was. A heartbeat's
/// failure that lasts shows one notice.
class TimerTickTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    // The root is set before the first row is built and given back after the last test, while the
    // temporary directory still exists.
    void initTestCase() { Folders::setRoot(folders.path()); }
    void cleanupTestCase() { Folders::setRoot(QString()); }

    void failedTickStopsBeforeItsNotice_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("withEnd");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QStringList>("events");
        // The wording is taken from the text source, so the expected notice follows the entry's
        // text instead of repeating it here.
        const QString notice = u"notice, ticking "_qs + u"false: "_qs +
                               textSource().LanguageString(entry::kJobOutOfMemory);
        QTest::newRow("completes") << "" << true << true << QStringList{"tick"};
        QTest::newRow("short of memory")
            << "memory" << true << false << QStringList{"tick", "end, ticking false", notice};
        QTest::newRow("short of memory, nothing to end")
            << "memory" << false << false << QStringList{"tick", notice};
        // The probe throws before the work is entered, so "tick" is missing from the list, yet the
        // end step and the notice still follow.
        QTest::newRow("short of memory at the probe")
            << "probe" << true << false << QStringList{"end, ticking false", notice};
        // An end step that throws must neither suppress the notice nor let its exception out of
        // guardedTick.
        QTest::newRow("short of memory, its end fails too")
            << "end too" << true << false << QStringList{"tick", "end, ticking false", notice};
    }
    void failedTickStopsBeforeItsNotice() {
        QFETCH(QString, failure);
        QFETCH(bool, withEnd);
        QFETCH(bool, ticked);
        QFETCH(QStringList, events);
        QTimer timer;
        // The timer runs only so that its stopping can be seen; the tick is called directly below
        // and does not wait for the interval.
        timer.start(1000);
        QStringList seen;
        VariablenUndMethoden::setNoticeHandler([&](const QString& text) {
            seen << u"notice, ticking "_qs + (timer.isActive() ? u"true: "_qs : u"false: "_qs) +
                        text;
        });
        setTickProbe([&failure](const QString& label) {
            if (failure == u"probe" && label == u"Test/Tick")
                throw std::bad_alloc();
        });
        // A failed QCOMPARE returns from the slot at once. The guard clears the handlers on that
        // way out too; otherwise they would keep references to locals that are gone.
        const auto restore = qScopeGuard([] {
            setTickProbe(nullptr);
            VariablenUndMethoden::setNoticeHandler(nullptr);
        });
        const auto tick = [&] {
            seen << QStringLiteral("tick");
            // Throws for any failure named in the row; with "probe" control does not get this far.
            if (!failure.isEmpty())
                throw std::bad_alloc();
        };
        const auto end = [&] {
            seen << u"end, ticking "_qs + (timer.isActive() ? u"true"_qs : u"false"_qs);
            if (failure == u"end too")
                throw std::runtime_error("end");
        };
        const bool result = withEnd ? guardedTick(timer, QStringLiteral("Test/Tick"), tick, end)
                                    : guardedTick(timer, QStringLiteral("Test/Tick"), tick);
        QCOMPARE(result, ticked);
        QCOMPARE(seen, events);
        QCOMPARE(timer.isActive(), ticked);
    }

    // A heartbeat's ticks, each f (fails) or c (completes): a failure that lasts shows its
    // notice at its first tick only, a failure after a completed tick shows it again; each
    // failed tick stops the timer, which the caller starts again.
    void lastingFailureShowsOneNotice_data() {
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<int>("notices");
        QTest::newRow("completing") << "ccc" << 0;
        QTest::newRow("failing once") << "cfc" << 1;
        QTest::newRow("failing on every tick") << "fffff" << 1;
        // The first f shows a notice, the second is silent, c ends the failure, the next f shows
        // the second notice and the last is silent. The row before ended in a failure, yet the
        // first f counts here: with a new timer the count of failures begins afresh.
        QTest::newRow("failing again after a completed tick") << "ffcff" << 2;
    }
    void lastingFailureShowsOneNotice() {
        QFETCH(QString, ticks);
        QFETCH(int, notices);
        QTimer timer;
        int shown = 0;
        VariablenUndMethoden::setNoticeHandler([&](const QString&) { ++shown; });
        const auto restore = qScopeGuard([] { VariablenUndMethoden::setNoticeHandler(nullptr); });
        for (const QChar tick : ticks) {
            // A failed tick has stopped the timer, so it is started before each tick; without this
            // a completed tick after a failed one would find it inactive.
            timer.start(1000);
            const bool fails = tick == u'f';
            const bool ticked = guardedHeartbeat(timer, QStringLiteral("Test/Heartbeat"), [fails] {
                if (fails)
                    throw std::bad_alloc();
            });
            QCOMPARE(ticked, !fails);
            QCOMPARE(timer.isActive(), !fails);
        }
        QCOMPARE(shown, notices);
    }
};

KVR_TEST(TimerTickTest)
#include "TimerTickTest.moc"
