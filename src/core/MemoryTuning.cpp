#include "core/MemoryTuning.h"

#include <cstdint>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace kvr {

void tuneAllocator() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
    // A heap grows in large steps: each step changes the process's mappings, which costs every
    // core a flush of its address cache.
    mallopt(M_TOP_PAD, 64 << 20);
    // Each thread reserves its stack as address space when it starts; under a limit of the
    // address space (ulimit -v) the system's 8 MB each refuse the threads of the windows' painter
    // first, which then waits for them for ever. Our threads and Qt's need far less.
    constexpr std::size_t kThreadStack = std::size_t(2) << 20;
    pthread_attr_t defaults;
    if (pthread_getattr_default_np(&defaults) == 0) {
        std::size_t stack = 0;
        if (pthread_attr_getstacksize(&defaults, &stack) == 0 && stack > kThreadStack &&
            pthread_attr_setstacksize(&defaults, kThreadStack) == 0)
            pthread_setattr_default_np(&defaults);
        pthread_attr_destroy(&defaults);
    }
#endif
}

void adviseLargePages(void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = (start + bytes) & ~(kLargePage - 1);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

void releasePages(void* data, std::size_t bytes) {
#if defined(__linux__)
    static const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + bytes) & ~(page - 1);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace kvr
