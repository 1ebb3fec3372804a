#include "KvrTest.h"

#include "core/ParallelTasks.h"

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace kvr;

/// Tasks run on the kept workers: each once, the first on the calling thread, nested calls
/// included, failures handed back after every task has ended.
class ParallelTasksTest : public QObject {
    Q_OBJECT

private slots:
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
};

KVR_TEST(ParallelTasksTest)
#include "ParallelTasksTest.moc"
