#include "KvrTest.h"
#include "RefusedThreadStarts.h"

#include "core/ParallelTasks.h"
#include "core/ResourceShortage.h"

#include <QScopeGuard>

#include <atomic>
#include <chrono>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace kvr;

/// Tasks run on the kept workers: each once, the first on the calling thread, nested calls
/// included, failures handed back after every task has ended; without workers on the calling
/// thread alone.
class ParallelTasksTest : public QObject {
    Q_OBJECT

private slots:
    // First, so that the pool is made while no thread can start.
    void poolWithoutThreadsRunsTasksOnTheCaller() {
        setThreadStartProbe([] {
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        });
        const auto noProbe = qScopeGuard([] { setThreadStartProbe({}); });
        const std::thread::id caller = std::this_thread::get_id();
        std::atomic<int> elsewhere = 0;
        std::atomic<int> ran = 0;
        runOnWorkers(64, [&](qsizetype) {
            ++ran;
            if (std::this_thread::get_id() != caller)
                ++elsewhere;
        });
        QCOMPARE(ran.load(), 64);
        QCOMPARE(elsewhere.load(), 0);
        QVERIFY_THROWS_EXCEPTION(std::system_error, startThread([] {}));

        // Once threads can start, a later call starts the workers it lacked.
        setThreadStartProbe({});
        std::mutex mutex;
        std::set<std::thread::id> threads;
        runOnWorkers(64 * coreCount(), [&](qsizetype) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            const std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        });
        QVERIFY(coreCount() == 1 || threads.size() > 1);
    }

    void runsEveryTaskOnce_data() {
        QTest::addColumn<int>("tasks");
        QTest::addRow("none") << 0;
        QTest::addRow("one") << 1;
        QTest::addRow("fewer than the workers") << 3;
        QTest::addRow("many more than the workers") << 500;
    }
    void runsEveryTaskOnce() {
        QFETCH(int, tasks);
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(tasks));
        const std::thread::id caller = std::this_thread::get_id();
        bool firstOnCaller = tasks == 0;
        runOnWorkers(tasks, [&](qsizetype k) {
            runs[std::size_t(k)]++;
            if (k == 0)
                firstOnCaller = std::this_thread::get_id() == caller;
        });
        for (const std::atomic<int>& count : runs)
            QCOMPARE(count.load(), 1);
        QVERIFY(firstOnCaller);
    }

    void nestedCallsEnd() {
        // More outer tasks than workers, each waiting for inner tasks: the callers take their
        // own inner tasks when no worker is free.
        const int outer = 4 * coreCount();
        std::atomic<int> inner = 0;
        runOnWorkers(outer, [&](qsizetype) {
            runOnWorkers(8, [&](qsizetype) { runOnWorkers(3, [&](qsizetype) { ++inner; }); });
        });
        QCOMPARE(inner.load(), outer * 8 * 3);
    }

    void shortageOfATaskReachesTheCaller_data() {
        QTest::addColumn<int>("failure");
        QTest::addRow("memory") << 0;
        QTest::addRow("a thread that cannot start") << 1;
    }
    void shortageOfATaskReachesTheCaller() {
        QFETCH(int, failure);
        // The probe fails task 3 wherever it runs, as a task does that runs short.
        setWorkerTaskProbe([failure](qsizetype k) {
            if (k != 3)
                return;
            if (failure == 0)
                throw std::bad_alloc();
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        });
        const auto noProbe = qScopeGuard([] { setWorkerTaskProbe({}); });
        std::atomic<int> ended = 0;
        std::exception_ptr caught;
        try {
            runOnWorkers(16, [&](qsizetype) { ++ended; });
        } catch (...) {
            caught = std::current_exception();
        }
        setWorkerTaskProbe({});
        QVERIFY(caught);
        QVERIFY(isResourceShortage(caught));
        QCOMPARE(ended.load(), 15);
    }

    void failureComesAfterEveryTask() {
        std::atomic<int> ended = 0;
        bool thrown = false;
        try {
            runOnWorkers(64, [&](qsizetype k) {
                if (k % 16 == 5)
                    throw std::runtime_error("task failed");
                ++ended;
            });
        } catch (const std::runtime_error&) {
            thrown = true;
        }
        QVERIFY(thrown);
        QCOMPARE(ended.load(), 60);
    }

    // A job runs on a thread of its own, or on the caller before the start returns where no
    // thread starts; a job that takes a stop token gets its thread's, or one never stopped.
    void jobRunsOnAThreadOrHere_data() {
        QTest::addColumn<bool>("threadStarts");
        QTest::addColumn<bool>("takesStopToken");
        QTest::newRow("thread") << true << false;
        QTest::newRow("thread, stop token") << true << true;
        QTest::newRow("no thread") << false << false;
        QTest::newRow("no thread, stop token") << false << true;
    }
    void jobRunsOnAThreadOrHere() {
        QFETCH(bool, threadStarts);
        QFETCH(bool, takesStopToken);
        std::optional<test::RefusedThreadStarts> refused;
        if (!threadStarts)
            refused.emplace();
        std::atomic<bool> ran = false;
        std::thread::id ranOn;
        bool stopPossible = false;
        std::jthread thread;
        if (takesStopToken) {
            thread = startThreadOrRunHere([&](std::stop_token stop) {
                ranOn = std::this_thread::get_id();
                stopPossible = stop.stop_possible();
                ran = true;
            });
        } else {
            thread = startThreadOrRunHere([&] {
                ranOn = std::this_thread::get_id();
                ran = true;
            });
        }
        QCOMPARE(thread.joinable(), threadStarts);
        if (thread.joinable())
            thread.join();
        QVERIFY(ran.load());
        QCOMPARE(ranOn == std::this_thread::get_id(), !threadStarts);
        QCOMPARE(stopPossible, takesStopToken && threadStarts);
    }

    // Threads of ours run below the interface thread, the same step below whoever started
    // them, so that the windows are served first while every core checks.
    void threadsRunBelowTheInterface() {
#if defined(Q_OS_LINUX)
        const auto niceOf = [] { return getpriority(PRIO_PROCESS, gettid()); };
        const int interface = niceOf();
        if (interface >= 19)
            QSKIP("The process runs at the lowest priority already");
        int worker = interface;
        int workerOfWorker = interface;
        startThread([&] {
            worker = niceOf();
            startThread([&] { workerOfWorker = niceOf(); }).join();
        }).join();
        QVERIFY(worker > interface);
        QCOMPARE(workerOfWorker, worker);
        QCOMPARE(niceOf(), interface);
#else
        QSKIP("Thread priorities are read on Linux only");
#endif
    }
};

KVR_TEST(ParallelTasksTest)
#include "ParallelTasksTest.moc"
