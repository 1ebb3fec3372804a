#include "KvrTest.h"
#include "RefusedQtThreadStarts.h"
#include "RefusedThreadStarts.h"

#include "core/SharedThreadPool.h"

#include <QSemaphore>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <mutex>

/// A pool started where the system starts only some of its threads keeps those, lowers its
/// maximum to them and runs every task on them; no task and not the pool's end waits for a
/// thread that never started. A start that the pool itself could not make, after ours could,
/// ends the starts and is told, since the pool's end would wait for that thread.
class SharedThreadPoolStartTest : public QObject {
    Q_OBJECT
    static constexpr int kWanted = 6;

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
        QThreadPool pool;
        pool.setMaxThreadCount(kWanted);
        int kept = 0;
        {
            const kvr::test::RefusedThreadStarts refused(allowed);
            const kvr::PoolStart start = kvr::startPoolForLife(pool);
            kept = start.kept;
            QVERIFY(!start.threadLost);
        }
        QCOMPARE(kept, std::min(allowed, kWanted));
        QCOMPARE(pool.maxThreadCount(), std::max(kept, 1));
        if (kept == 0)
            return;

        // The tasks run on the threads kept, and none is left waiting at the pool's end. The
        // set reaches them through a lock held while they are handed over, an order the thread
        // sanitizer sees, unlike the pool's queue.
        std::mutex mutex;
        QSet<QThread*> threads;
        {
            const std::lock_guard lock(mutex);
            for (int task = 0; task < 200; ++task) {
                pool.start([&] {
                    QThread::usleep(100);
                    const std::lock_guard taskLock(mutex);
                    threads.insert(QThread::currentThread());
                });
            }
        }
        QVERIFY(pool.waitForDone(60000));
        const std::lock_guard lock(mutex);
        QVERIFY(threads.size() <= kept);
    }

    void refusedPoolStartIsTold_data() {
        QTest::addColumn<int>("refused");
        QTest::newRow("the first") << 1;
        QTest::newRow("the second") << 2;
        QTest::newRow("the last") << kWanted;
    }
    void refusedPoolStartIsTold() {
        QFETCH(int, refused);
        // Its end would wait for the thread it could not start: the pool is left to the end of
        // the process.
        auto* pool = new QThreadPool;
        pool->setMaxThreadCount(kWanted);
        kvr::PoolStart start;
        {
            const kvr::test::RefusedQtThreadStarts refusedStarts(refused);
            start = kvr::startPoolForLife(*pool);
            QCOMPARE(refusedStarts.tried(), refused);
        }
        QVERIFY(start.threadLost);
        QCOMPARE(start.kept, refused - 1);
        QCOMPARE(pool->maxThreadCount(), std::max(start.kept, 1));
        if (start.kept == 0)
            return;

        // The threads kept run the tasks; none is given to the thread that never started.
        constexpr int kTasks = 50;
        QSemaphore done;
        for (int task = 0; task < kTasks; ++task)
            pool->start([&done] { done.release(); });
        QVERIFY(done.tryAcquire(kTasks, 60000));
    }

    // Started again, the pool keeps what it has.
    void secondStartKeepsThePool() {
        QThreadPool pool;
        pool.setMaxThreadCount(2);
        QCOMPARE(kvr::startPoolForLife(pool).kept, 2);
        QCOMPARE(kvr::startPoolForLife(pool).kept, 2);
        QCOMPARE(pool.maxThreadCount(), 2);
        QVERIFY(pool.waitForDone(60000));
    }
};

KVR_TEST(SharedThreadPoolStartTest)
#include "SharedThreadPoolStartTest.moc"
