#include "core/SharedThreadPool.h"

#include <QSemaphore>
#include <QThreadPool>

#include <memory>

namespace kvr {

namespace {

/// Qt's parts of a fill or a conversion take a few hundred KB of stack at most.
constexpr uint kPoolStackBytes = 1u << 20;
/// A start the system refused never runs its task; one that runs comes within milliseconds.
constexpr int kStartWaitMs = 10000;

struct StartGate {
    QSemaphore started;
    QSemaphore go;
};

} // namespace

bool startSharedPoolForLife() {
    QThreadPool& pool = *QThreadPool::globalInstance();
    pool.setStackSize(kPoolStackBytes);
    pool.setExpiryTimeout(-1);
    const int threads = pool.maxThreadCount();
    // Each task holds its thread until all have begun, so that every task gets a thread of
    // its own.
    const auto gate = std::make_shared<StartGate>();
    for (int task = 0; task < threads; ++task) {
        pool.start([gate] {
            gate->started.release();
            gate->go.acquire();
        });
    }
    const bool allStarted = gate->started.tryAcquire(threads, kStartWaitMs);
    gate->go.release(threads);
    return allStarted;
}

} // namespace kvr
