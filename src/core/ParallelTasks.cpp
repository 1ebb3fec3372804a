#include "core/ParallelTasks.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace kvr {

int coreCount() {
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

void runTasks(qsizetype tasks, int workers, const std::function<void(qsizetype)>& task) {
    std::atomic<qsizetype> next = 0;
    std::mutex failureMutex;
    std::exception_ptr failure;
    const auto work = [&] {
        try {
            for (qsizetype k = next++; k < tasks; k = next++)
                task(k);
        } catch (...) {
            const std::lock_guard lock(failureMutex);
            if (!failure)
                failure = std::current_exception();
            next = tasks;
        }
    };
    {
        std::vector<std::jthread> threads;
        for (int t = 1; t < std::min<qsizetype>(workers, tasks); ++t)
            threads.emplace_back(work);
        work();
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace kvr
