#include "core/SharedThreadPool.h"

#include "core/ParallelTasks.h"
#include "core/StartShortage.h"

#include <QSemaphore>
#include <QString>
#include <QThreadPool>
#include <QtMessageHandler>

#ifdef Q_OS_LINUX
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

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

/// Held while a start's task is handed to the pool, and taken by the task before it reads what
/// it holds: the pool hands a task to a thread that waits for one through Qt's queue and wait
/// condition, an order the thread sanitizer cannot see; this lock is one it sees.
std::mutex taskHandOver;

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

/// While it lives, catches Qt's message of a thread that it could not start, which comes on the
/// thread that started it; every other message goes to the handler installed before.
class RefusedStartWatch {
public:
    RefusedStartWatch() : before_(qInstallMessageHandler(&watch)) { handlerBefore = before_; }
    ~RefusedStartWatch() {
        qInstallMessageHandler(before_);
        handlerBefore = nullptr;
    }
    RefusedStartWatch(const RefusedStartWatch&) = delete;
    RefusedStartWatch& operator=(const RefusedStartWatch&) = delete;

    /// Whether a start on this thread was refused since the last look; looking resets it.
    static bool refused() { return std::exchange(refusedHere, false); }

private:
    static void watch(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (tellsRefusedThreadStart(message))
            refusedHere = true;
        else if (const QtMessageHandler before = handlerBefore)
            before(type, context, message);
    }

    static inline std::atomic<QtMessageHandler> handlerBefore = nullptr;
    static inline thread_local bool refusedHere = false;
    QtMessageHandler before_;
};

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

PoolStart startPoolForLife(QThreadPool& pool) {
    pool.setStackSize(kPoolStackBytes);
    pool.setExpiryTimeout(-1);
    const int wanted = pool.maxThreadCount();
    // Each task holds its thread until all have begun, so that every task gets a thread of its
    // own.
    const auto gate = std::make_shared<StartGate>();
    int given = 0;
    PoolStart start;
    while (start.kept < wanted && threadCanStart()) {
        bool refused = false;
        {
            const RefusedStartWatch watch;
            {
                const std::lock_guard handOver(taskHandOver);
                pool.start([gate] {
                    { const std::lock_guard taken(taskHandOver); }
                    gate->started.release();
                    gate->go.acquire();
                });
            }
            refused = RefusedStartWatch::refused();
        }
        ++given;
        if (refused || !gate->started.tryAcquire(1, kStartWaitMs)) {
            // Another process took the place meanwhile: the pool counts a thread that does not
            // run. Taken off the pool's count of busy threads, it gets no further task; its
            // count of running threads keeps it.
            pool.releaseThread();
            start.threadLost = true;
            break;
        }
        ++start.kept;
    }
    pool.setMaxThreadCount(std::max(start.kept, 1));
    gate->go.release(given);
    return start;
}

PoolStart startSharedPoolForLife() {
    return startPoolForLife(*QThreadPool::globalInstance());
}

} // namespace kvr
