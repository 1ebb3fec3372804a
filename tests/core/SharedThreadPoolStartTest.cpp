#include "KvrTest.h"
#include "RefusedThreadStarts.h"

#include "core/SharedThreadPool.h"

#include <QMutex>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

/// A pool started where the system starts only some of its threads keeps those, lowers its
/// maximum to them and runs every task on them; no task and not the pool's end waits for a
/// thread that never started.
class SharedThreadPoolStartTest : public QObject {
    Q_OBJECT

private slots:
    void keepsTheThreadsThatStart_data() {
        QTest::addColumn<int>("allowed");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("some") << 3;
        QTest::newRow("all") << 100;
    }
    void keepsTheThreadsThatStart() {
        QFETCH(int, allowed);
        constexpr int kWanted = 6;
        QThreadPool pool;
        pool.setMaxThreadCount(kWanted);
        int kept = 0;
        {
            const kvr::test::RefusedThreadStarts refused(allowed);
            kept = kvr::startPoolForLife(pool);
        }
        QCOMPARE(kept, std::min(allowed, kWanted));
        QCOMPARE(pool.maxThreadCount(), std::max(kept, 1));
        if (kept == 0)
            return;

        // The tasks run on the threads kept, and none is left waiting at the pool's end.
        QMutex mutex;
        QSet<QThread*> threads;
        for (int task = 0; task < 200; ++task) {
            pool.start([&] {
                QThread::usleep(100);
                const QMutexLocker lock(&mutex);
                threads.insert(QThread::currentThread());
            });
        }
        QVERIFY(pool.waitForDone(60000));
        QVERIFY(threads.size() <= kept);
    }

    // Started again, the pool keeps what it has.
    void secondStartKeepsThePool() {
        QThreadPool pool;
        pool.setMaxThreadCount(2);
        QCOMPARE(kvr::startPoolForLife(pool), 2);
        QCOMPARE(kvr::startPoolForLife(pool), 2);
        QCOMPARE(pool.maxThreadCount(), 2);
        QVERIFY(pool.waitForDone(60000));
    }
};

KVR_TEST(SharedThreadPoolStartTest)
#include "SharedThreadPoolStartTest.moc"
