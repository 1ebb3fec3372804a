#include "core/ParallelTasks.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kvr {

int coreCount() {
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

namespace {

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

/// Worker threads that take the batches in the order they came.
class WorkerPool {
public:
    explicit WorkerPool(int workers) {
        threads.reserve(std::size_t(workers));
        for (int t = 0; t < workers; ++t)
            threads.emplace_back([this] { serve(); });
    }

    ~WorkerPool() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
    }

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

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<TaskBatch>> queue;
    bool stopping = false;
    /// Last, so that the threads end before the rest is destroyed.
    std::vector<std::jthread> threads;
};

WorkerPool& workerPool() {
    static WorkerPool pool(coreCount());
    return pool;
}

} // namespace

void runOnWorkers(qsizetype tasks, const std::function<void(qsizetype)>& task) {
    if (tasks <= 0)
        return;
    const auto batch = std::make_shared<TaskBatch>(tasks, task);
    WorkerPool& pool = workerPool();
    if (tasks > 1)
        pool.offer(batch, tasks - 1);
    batch->runFirst();
    batch->help();
    if (tasks > 1)
        pool.withdraw(batch);
    batch->wait();
}

} // namespace kvr
