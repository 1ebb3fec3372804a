#include "core/ParallelTasks.h"

#include "core/TestProbe.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#if defined(Q_OS_LINUX)
#include <sched.h>
#endif

namespace kvr {

int coreCount() {
#if defined(Q_OS_LINUX)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
        return std::max(1, CPU_COUNT(&allowed));
#endif
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

namespace {

TestProbe<std::function<void()>>& threadStartProbe() {
    static TestProbe<std::function<void()>> probe;
    return probe;
}

TestProbe<std::function<void(qsizetype)>>& workerTaskProbe() {
    static TestProbe<std::function<void(qsizetype)>> probe;
    return probe;
}

/// The tasks of one call of runOnWorkers: the first run by the calling thread, the others taken
/// one by one by whichever thread comes first.
class TaskBatch {
public:
    TaskBatch(qsizetype tasks, const std::function<void(qsizetype)>& task)
        : tasks(tasks), task(task), left(tasks) {}

    bool exhausted() const { return next.load() >= tasks; }

    /// Runs the first task; the threads that help take the others.
    void runFirst() { run(0); }

    /// Runs tasks not yet taken until none is left.
    void help() {
        for (qsizetype k = next++; k < tasks; k = next++)
            run(k);
    }

    /// Waits until every task has ended, then throws the first failure.
    void wait() {
        std::unique_lock lock(mutex);
        ended.wait(lock, [this] { return left.load() == 0; });
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    void run(qsizetype k) {
        try {
            workerTaskProbe()(k);
            task(k);
        } catch (...) {
            const std::lock_guard lock(mutex);
            if (!failure)
                failure = std::current_exception();
        }
        if (left.fetch_sub(1) == 1) {
            const std::lock_guard lock(mutex);
            ended.notify_all();
        }
    }

    const qsizetype tasks;
    const std::function<void(qsizetype)>& task;
    std::atomic<qsizetype> next = 1;
    std::atomic<qsizetype> left;
    std::mutex mutex;
    std::condition_variable ended;
    std::exception_ptr failure;
};

/// Worker threads that take the batches in the order they came. Threads that cannot be
/// started are left out; a later call tries again.
class WorkerPool {
public:
    explicit WorkerPool(int workers) : wanted(std::size_t(workers)) { startMissing(); }

    ~WorkerPool() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
    }

    /// Starts the threads still missing, as far as the system allows; returns how many run.
    std::size_t startMissing() {
        const std::lock_guard lock(startMutex);
        try {
            threads.reserve(wanted);
            while (threads.size() < wanted)
                threads.push_back(startThread([this] { serve(); }));
        } catch (...) {
        }
        running.store(threads.size());
        return threads.size();
    }

    bool complete() const { return running.load() == wanted; }

    void offer(const std::shared_ptr<TaskBatch>& batch, qsizetype helpers) {
        {
            const std::lock_guard lock(mutex);
            queue.push_back(batch);
        }
        for (qsizetype k = 0; k < helpers; ++k)
            wake.notify_one();
    }

    void withdraw(const std::shared_ptr<TaskBatch>& batch) {
        const std::lock_guard lock(mutex);
        std::erase(queue, batch);
    }

private:
    void serve() {
        while (true) {
            std::shared_ptr<TaskBatch> batch;
            {
                std::unique_lock lock(mutex);
                while (true) {
                    while (!queue.empty() && queue.front()->exhausted())
                        queue.pop_front();
                    if (!queue.empty() || stopping)
                        break;
                    wake.wait(lock);
                }
                if (queue.empty())
                    return;
                batch = queue.front();
            }
            batch->help();
        }
    }

    const std::size_t wanted;
    std::atomic<std::size_t> running = 0;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<TaskBatch>> queue;
    bool stopping = false;
    std::mutex startMutex;
    /// Last, so that the threads end before the rest is destroyed.
    std::vector<std::jthread> threads;
};

WorkerPool& workerPool() {
    static WorkerPool pool(coreCount());
    return pool;
}

} // namespace

void detail::beforeThreadStart() {
    threadStartProbe()();
}

void setThreadStartProbe(std::function<void()> probe) {
    threadStartProbe().set(std::move(probe));
}

void setWorkerTaskProbe(std::function<void(qsizetype)> probe) {
    workerTaskProbe().set(std::move(probe));
}

void runOnWorkers(qsizetype tasks, const std::function<void(qsizetype)>& task) {
    if (tasks <= 0)
        return;
    const auto batch = std::make_shared<TaskBatch>(tasks, task);
    WorkerPool& pool = workerPool();
    bool offered = false;
    if (tasks > 1 && (pool.complete() || pool.startMissing() > 0)) {
        try {
            pool.offer(batch, tasks - 1);
            offered = true;
        } catch (...) {
            // Without the workers' help the calling thread takes every task.
        }
    }
    batch->runFirst();
    batch->help();
    if (offered)
        pool.withdraw(batch);
    batch->wait();
}

} // namespace kvr
