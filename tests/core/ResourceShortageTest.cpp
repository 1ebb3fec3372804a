#include "KvrTest.h"

#include "core/Folders.h"
#include "core/Notice.h"
#include "core/ResourceShortage.h"

#include <QFile>
#include <QTemporaryDir>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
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
        reportResourceShortage(QStringLiteral("ResourceShortageTest"));
        VariablenUndMethoden::setNoticeHandler(nullptr);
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

    void boundedAddressSpaceRunsShortNearItsLimit() {
#ifdef Q_OS_LINUX
        rlimit before{};
        QCOMPARE(getrlimit(RLIMIT_AS, &before), 0);
        if (before.rlim_cur == RLIM_INFINITY)
            QVERIFY(!addressSpaceRunningShort());
        const rlim_t used = rlim_t(addressSpaceInUse());
        QVERIFY(used > 0);
        const auto shortWith = [&](rlim_t room) {
            rlimit bounded = before;
            bounded.rlim_cur = used + room;
            if (before.rlim_max != RLIM_INFINITY && bounded.rlim_cur > before.rlim_max)
                bounded.rlim_cur = before.rlim_max;
            setrlimit(RLIMIT_AS, &bounded);
            const bool runningShort = addressSpaceRunningShort();
            setrlimit(RLIMIT_AS, &before);
            return runningShort;
        };
        QVERIFY(shortWith(rlim_t(32) << 20));
        QVERIFY(!shortWith(rlim_t(4) << 30));
#else
        QSKIP("The address space limit is read on Linux only.");
#endif
    }

private:
    /// The address space in use, from the first field of /proc/self/statm (pages).
    static qint64 addressSpaceInUse() {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return 0;
        return statm.readLine().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
    }
};

KVR_TEST(ResourceShortageTest)
#include "ResourceShortageTest.moc"
