#include "RefusedQtThreadStarts.h"

#include <QtGlobal>

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>

namespace {

std::atomic<int> refusedStart = 0;
std::atomic<int> qtStarts = 0;

using StartRoutine = void* (*)(void*);
using PthreadCreate = int (*)(pthread_t*, const pthread_attr_t*, StartRoutine, void*);

/// Whether a thread's start routine is Qt's: it lies in the library of qVersion.
bool startsInQt(StartRoutine routine) {
    Dl_info qt{};
    Dl_info start{};
    return dladdr(reinterpret_cast<void*>(&qVersion), &qt) != 0 &&
           dladdr(reinterpret_cast<void*>(routine), &start) != 0 && qt.dli_fbase == start.dli_fbase;
}

} // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              StartRoutine routine, void* argument) {
    static const auto system = reinterpret_cast<PthreadCreate>(dlsym(RTLD_NEXT, "pthread_create"));
    if (refusedStart.load() > 0 && startsInQt(routine) && ++qtStarts == refusedStart.load())
        return EAGAIN;
    return system(thread, attributes, routine, argument);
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

} // namespace kvr::test
