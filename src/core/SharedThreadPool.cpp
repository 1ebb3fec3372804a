#include "core/SharedThreadPool.h"

#include "core/ParallelTasks.h"

#include <QSemaphore>
#include <QThreadPool>

#ifdef Q_OS_LINUX
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace kvr {

namespace {

/// Qt's parts of a fill or a conversion take a few hundred KB of stack at most.
constexpr uint kPoolStackBytes = 1u << 20;
/// A thread that started runs its task within milliseconds.
constexpr int kStartWaitMs = 5000;

struct StartGate {
    QSemaphore started;
    QSemaphore go;
};

#ifdef Q_OS_LINUX
long systemThreadId() {
    return long(::syscall(SYS_gettid));
}

/// The system gives an ended thread's place back a moment after a join has returned: until then
/// the thread is still listed in /proc/self/task, and a thread started at once may be refused.
void awaitPlaceGivenBack(long thread) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%ld", thread);
    for (int wait = 0; wait < 1000 && ::access(path, F_OK) == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
}
#else
long systemThreadId() {
    return 0;
}

void awaitPlaceGivenBack(long) {}
#endif

} // namespace

bool threadCanStart() {
    std::atomic<long> thread = 0;
    try {
        startThread([&thread] { thread = systemThreadId(); }).join();
    } catch (const ThreadStartFailure&) {
        return false;
    }
    awaitPlaceGivenBack(thread.load());
    return true;
}

int startPoolForLife(QThreadPool& pool) {
    pool.setStackSize(kPoolStackBytes);
    pool.setExpiryTimeout(-1);
    const int wanted = pool.maxThreadCount();
    // Each task holds its thread until all have begun, so that every task gets a thread of its
    // own.
    const auto gate = std::make_shared<StartGate>();
    int given = 0;
    int kept = 0;
    while (kept < wanted && threadCanStart()) {
        pool.start([gate] {
            gate->started.release();
            gate->go.acquire();
        });
        ++given;
        if (!gate->started.tryAcquire(1, kStartWaitMs)) {
            // Another process took the place meanwhile: the pool counts a thread that does not
            // run. Taken off the pool's count of busy threads, it gets no further task.
            pool.releaseThread();
            break;
        }
        ++kept;
    }
    pool.setMaxThreadCount(std::max(kept, 1));
    gate->go.release(given);
    return kept;
}

int startSharedPoolForLife() {
    return startPoolForLife(*QThreadPool::globalInstance());
}

} // namespace kvr
