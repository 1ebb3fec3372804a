#include "core/ThreadPriority.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <qt_windows.h>
#endif

namespace kvr {

#if defined(Q_OS_LINUX)
namespace {

/// Nice steps a worker stays below the interface thread: the windows come first among equals,
/// while beside other programs a worker keeps nearly its share (each step costs it about a
/// fifth). On a machine of few cores the windows get their turn because no more check threads
/// run at once than the cores allow.
constexpr int kWorkerNiceSteps = 1;
constexpr int kLowestNice = 19;

/// The nice value of the calling thread, or of the process where it cannot be read.
int currentNice() {
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, gettid());
    return errno == 0 ? nice : 0;
}

/// The interface thread's nice value, read while the program is loaded (before any thread of
/// ours starts), so that a worker started by another worker is not lowered twice.
const int interfaceNice = currentNice();

} // namespace
#endif

void lowerThisThreadPriority() {
#if defined(Q_OS_LINUX)
    const int target = std::min(kLowestNice, interfaceNice + kWorkerNiceSteps);
    if (currentNice() < target)
        setpriority(PRIO_PROCESS, gettid(), target);
#elif defined(Q_OS_WIN)
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
#endif
}

} // namespace kvr
