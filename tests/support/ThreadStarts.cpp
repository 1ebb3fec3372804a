// The test programs' pthread_create: it refuses one of Qt's thread starts on request
// (RefusedQtThreadStarts.h) and counts the starts of the test's own code and of the libraries it
// calls (ThreadStarts.h).
#include "ThreadStarts.h"
#include "RefusedQtThreadStarts.h"

#include <QtGlobal>
#include <QThread>

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <typeinfo>

namespace {

std::atomic<int> refusedStart = 0;
std::atomic<int> qtStarts = 0;
std::atomic<int> started = 0;

using StartRoutine = void* (*)(void*);
using PthreadCreate = int (*)(pthread_t*, const pthread_attr_t*, StartRoutine, void*);

/// Whether a thread's start routine is Qt's: it lies in the library of qVersion.
bool startsInQt(StartRoutine routine) {
    Dl_info qt{};
    Dl_info start{};
    return dladdr(reinterpret_cast<void*>(&qVersion), &qt) != 0 &&
           dladdr(reinterpret_cast<void*>(routine), &start) != 0 && qt.dli_fbase == start.dli_fbase;
}

/// Whether the thread is Qt Test's own: a thread whose start routine is Qt's runs the QThread
/// it is given, and the watchdog's class lies in Qt Test's library.
bool isQtTestThread(StartRoutine routine, void* argument) {
    if (!startsInQt(routine))
        return false;
    const std::type_info& type = typeid(*static_cast<QThread*>(argument));
    Dl_info library{};
    return dladdr(&type, &library) != 0 && library.dli_fname &&
           std::strstr(library.dli_fname, "libQt6Test") != nullptr;
}

} // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              StartRoutine routine, void* argument) {
    static const auto system = reinterpret_cast<PthreadCreate>(dlsym(RTLD_NEXT, "pthread_create"));
    if (refusedStart.load() > 0 && startsInQt(routine) && ++qtStarts == refusedStart.load())
        return EAGAIN;
    const bool counted = !isQtTestThread(routine, argument);
    const int result = system(thread, attributes, routine, argument);
    if (result == 0 && counted)
        ++started;
    return result;
}

namespace kvr::test {

RefusedQtThreadStarts::RefusedQtThreadStarts(int refused) {
    qtStarts = 0;
    refusedStart = refused;
}

RefusedQtThreadStarts::~RefusedQtThreadStarts() {
    refusedStart = 0;
}

int RefusedQtThreadStarts::tried() const {
    return qtStarts.load();
}

int startedThreads() {
    return started.load();
}

} // namespace kvr::test
