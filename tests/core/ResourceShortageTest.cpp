/*
 * Drives the memory reserve, the address-space checks and the growth check of a job's result into
 * shortage on purpose and looks at what each reports. Qt Test runs the slots in the order they are
 * declared, and the first two tests share the process-wide reserve that initTestCase sets up. The
 * later tests don't look at the reserve, but bound the address space or put a probe in place of
 * the real request for room.
 */
#include "KvrTest.h"

#include "core/Folders.h"
#include "core/Notice.h"
#include "core/ResourceShortage.h"
#include "core/RoomHold.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#ifdef Q_OS_LINUX
#include "AddressSpaceLimit.h"
#endif

#include <cstddef>
#include <new>
#include <vector>

using namespace kvr;

/// The reserve kept for the windows: given back at a shortage, before the notice shows, and
/// kept again once it is closed.
class ResourceShortageTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    void initTestCase() {
        Folders::setRoot(folders.path());
        keepShortageReserve();
    }

    void reportedShortageFreesTheReserveWhileTheNoticeShows() {
        QVERIFY(shortageReserveKept());
        // A list instead of a flag: comparing it with one false proves both that the notice was
        // shown exactly once and that the reserve was free at that moment.
        QList<bool> keptDuringNotice;
        VariablenUndMethoden::setNoticeHandler(
            [&](const QString&) { keptDuringNotice << shortageReserveKept(); });
        // The handler refers to the local list, so it must be gone before the list is. Declared
        // after it, the guard runs first, also when a failed check returns early.
        const auto noHandler = qScopeGuard([] { VariablenUndMethoden::setNoticeHandler(nullptr); });
        reportResourceShortage(QStringLiteral("ResourceShortageTest"));
        QCOMPARE(keptDuringNotice, QList<bool>{false});
        QVERIFY(shortageReserveKept());
    }

    // The reserve stays given back after this test, since no notice closes here. A test added
    // below that needs it must call keepShortageReserve() first.
    void failedNewFreesTheReserveBeforeItThrows() {
        QVERIFY(shortageReserveKept());
        // Read at run time, so that the allocation is made and fails.
        volatile std::size_t huge = std::size_t(1) << 62;
        bool threw = false;
        try {
            delete[] new char[huge];
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        QVERIFY(threw);
        QVERIFY(!shortageReserveKept());
    }

    void boundedAddressSpaceRunsShortNearItsLimit_data() {
        QTest::addColumn<qint64>("room");
        QTest::addColumn<bool>("runningShort");
        QTest::addColumn<bool>("roomToStart");
        // The rows bracket two bounds: the one for starting lies between 32 and 192 MB, the one
        // for running short between 192 MB and 4 GB. At 192 MB a program may thus still start
        // while it already counts as running short.
        QTest::newRow("32 MB left") << (qint64(32) << 20) << true << false;
        QTest::newRow("192 MB left") << (qint64(192) << 20) << true << true;
        QTest::newRow("4 GB left") << (qint64(4) << 30) << false << true;
    }

    void boundedAddressSpaceRunsShortNearItsLimit() {
#ifdef Q_OS_LINUX
        QFETCH(qint64, room);
        QFETCH(bool, runningShort);
        QFETCH(bool, roomToStart);
        QVERIFY(test::addressSpaceInUse() > 0);
        // The answers are stored and compared once the limit is lifted, so that Qt Test's own
        // reporting doesn't have to allocate under it.
        bool shortThen = false;
        bool startThen = false;
        {
            const test::AddressSpaceLimit limit{rlim_t(room)};
            shortThen = addressSpaceRunningShort();
            startThen = kvr::roomToStart();
        }
        QCOMPARE(shortThen, runningShort);
        QCOMPARE(startThen, roomToStart);
#else
        QSKIP("The address space limit is read on Linux only.");
#endif
    }

    void unboundedAddressSpaceNeverRunsShort() {
#ifdef Q_OS_LINUX
        // A limit set from outside, as by a shell's ulimit, would make the checks below depend on
        // the machine.
        rlimit limit{};
        if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            QSKIP("The address space is bounded here.");
#endif
        QVERIFY(!addressSpaceRunningShort());
        QVERIFY(roomToStart());
    }
    // A job's result asks for room beside the windows each time it has doubled, from a first
    // megabyte on: it runs short where that room cannot be had, the windows keeping theirs.
    void resultGrowthAsksForRoomAsItDoubles_data() {
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("roomToBeHad");
        QTest::addColumn<int>("looks");
        // The test adds 1024 bytes a step: 1023 steps stay 1024 bytes short of a megabyte and ask
        // nothing, 1024 reach it and ask once, and 4096 ask at 1, 2 and 4 MB, so three times.
        QTest::newRow("under a megabyte") << 1023 << false << 0;
        QTest::newRow("at a megabyte, room") << 1024 << true << 1;
        QTest::newRow("at a megabyte, no room") << 1024 << false << 1;
        QTest::newRow("doubled twice") << 4096 << true << 3;
    }
    void resultGrowthAsksForRoomAsItDoubles() {
        QFETCH(int, steps);
        QFETCH(bool, roomToBeHad);
        QFETCH(int, looks);
        std::vector<std::size_t> holds;
        setRoomHoldProbe([&holds, roomToBeHad](std::size_t bytes) {
            holds.push_back(bytes);
            if (!roomToBeHad)
                throw std::bad_alloc();
        });
        const auto noProbe = qScopeGuard([] { setRoomHoldProbe(nullptr); });
        ResultGrowth growth;
        bool threw = false;
        try {
            for (int i = 0; i < steps; ++i)
                growth.add(1024);
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        QCOMPARE(int(holds.size()), looks);
        // No room alone is no failure: the row under a megabyte has none to be had, yet must not
        // throw, because it never asks.
        QCOMPARE(threw, looks > 0 && !roomToBeHad);
        // Each look asks for what the result has taken and the windows' room beside it.
        for (std::size_t bytes : holds)
            QVERIFY(bytes > std::size_t(32) << 20);
    }
};

KVR_TEST(ResourceShortageTest)
#include "ResourceShortageTest.moc"
