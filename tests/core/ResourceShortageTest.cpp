#include "KvrTest.h"

#include "core/Folders.h"
#include "core/Notice.h"
#include "core/ResourceShortage.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#ifdef Q_OS_LINUX
#include "AddressSpaceLimit.h"
#endif

#include <cstddef>
#include <new>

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
        QList<bool> keptDuringNotice;
        VariablenUndMethoden::setNoticeHandler(
            [&](const QString&) { keptDuringNotice << shortageReserveKept(); });
        const auto noHandler = qScopeGuard([] { VariablenUndMethoden::setNoticeHandler(nullptr); });
        reportResourceShortage(QStringLiteral("ResourceShortageTest"));
        QCOMPARE(keptDuringNotice, QList<bool>{false});
        QVERIFY(shortageReserveKept());
    }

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
        rlimit limit{};
        if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            QSKIP("The address space is bounded here.");
#endif
        QVERIFY(!addressSpaceRunningShort());
        QVERIFY(roomToStart());
    }
};

KVR_TEST(ResourceShortageTest)
#include "ResourceShortageTest.moc"
