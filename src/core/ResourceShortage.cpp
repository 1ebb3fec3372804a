#include "core/ResourceShortage.h"

#include "core/ErrorKinds.h"
#include "core/FlowLog.h"
#include "core/Notice.h"
#include "core/ParallelTasks.h"
#include "core/PostedCalls.h"
#include "core/RoomHold.h"
#include "core/StartThread.h"
#include "core/TextEntries.h"
#include "core/TextSource.h"

#include <QCoreApplication>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <utility>

namespace kvr {

namespace {

std::atomic<qint64> shortages = 0;
std::atomic<qint64> threadShortages = 0;
/// A shortage notice is queued or shown.
std::atomic<bool> noticePending = false;

/// The holds of the notice that live, and the notice that waits for their end.
std::mutex holdMutex;
int noticeHolds = 0;
std::optional<Shortage> heldNotice;

/// Above the allocator's largest threshold for blocks of their own, so that freeing it returns
/// the address space to the system at once.
constexpr std::size_t kReserveBytes = std::size_t(64) << 20;
/// The reserve while it is kept; keepShortageReserve asks for it to be kept at all.
std::atomic<void*> reserve = nullptr;
std::atomic<bool> reserveWanted = false;

void releaseReserve() noexcept {
    std::free(reserve.exchange(nullptr));
}

void takeReserve() noexcept {
    if (!reserveWanted.load() || reserve.load())
        return;
    void* block = std::malloc(kReserveBytes);
    void* none = nullptr;
    if (block && !reserve.compare_exchange_strong(none, block))
        std::free(block);
}

/// What addressSpaceRunningShort leaves, beyond the reserve: a thread's new heap takes twice
/// its 64 MB of address space while it is made, so less would fail the windows' next block.
constexpr qint64 kAddressSpaceMargin = qint64(256) << 20;

/// What the windows need beside a growing job to go on painting and to show its notice.
constexpr std::size_t kWindowsRoom = std::size_t(32) << 20;

/// What a start leaves beyond the reserve for the windows to open and paint.
constexpr qint64 kStartPaintRoom = qint64(64) << 20;

/// What is left of the process's address space where a limit bounds it; none where it is
/// unbounded or the system does not tell. Needs no memory.
std::optional<qint64> addressSpaceLeft() {
#ifdef Q_OS_LINUX
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    // The size of the address space in use, in pages, is the first field.
    const int file = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return std::nullopt;
    char text[128];
    const ssize_t got = ::read(file, text, sizeof text - 1);
    ::close(file);
    if (got <= 0)
        return std::nullopt;
    text[got] = '\0';
    const qint64 used = qint64(std::strtoll(text, nullptr, 10)) * qint64(::sysconf(_SC_PAGESIZE));
    return qint64(limit.rlim_cur) - used;
#else
    return std::nullopt;
#endif
}

/// A failed `new` gives the reserve back before its std::bad_alloc unwinds the job.
void onFailedNew() {
    releaseReserve();
    throw std::bad_alloc();
}

qsizetype noticeOf(Shortage what) {
    switch (what) {
    case Shortage::Threads:
        return entry::kJobOutOfThreads;
    case Shortage::MemoryNoLineChanged:
        return entry::kNoLineChangedOutOfMemory;
    case Shortage::Memory:
        break;
    }
    return entry::kJobOutOfMemory;
}

void showShortageNotice(Shortage what) {
    VariablenUndMethoden::shortageNotice(textSource().LanguageString(noticeOf(what)));
    noticePending.store(false);
    takeReserve();
}

/// Shows the notice of what, from another thread than the start's, or while a hold lives, once
/// the application's thread gets to it.
void postShortageNotice(Shortage what) {
    try {
        kvr::postToApplication([what] { showShortageNotice(what); });
    } catch (...) {
        noticePending.store(false);
    }
}

/// Whether the notice of what waits for the holds' end; it is then kept for it.
bool holdNotice(Shortage what) {
    std::lock_guard lock(holdMutex);
    if (noticeHolds == 0)
        return false;
    heldNotice = what;
    return true;
}

} // namespace

bool isResourceShortage(const std::exception_ptr& error) {
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (const OutOfMemoryException&) {
        return true;
    } catch (const std::system_error& failure) {
        return failure.code() == std::errc::resource_unavailable_try_again ||
               failure.code() == std::errc::not_enough_memory;
    } catch (...) {
        return false;
    }
}

Shortage shortageOf(const std::exception_ptr& error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const ThreadStartFailure&) {
        return Shortage::Threads;
    } catch (const EditShortage&) {
        return Shortage::MemoryNoLineChanged;
    } catch (...) {
    }
    return Shortage::Memory;
}

void rethrowAsEditShortage() {
    const std::exception_ptr error = std::current_exception();
    if (isResourceShortage(error) && shortageOf(error) != Shortage::Threads)
        throw EditShortage();
    std::rethrow_exception(error);
}

void reportResourceShortage(const QString& label, Shortage what) {
    releaseReserve();
    ++shortages;
    if (what == Shortage::Threads)
        ++threadShortages;
    try {
        appendFlowLog(textSource().LanguageString(what == Shortage::Threads ? entry::kOutOfThreads
                                                                            : entry::kOutOfMemory) +
                      QLatin1Char(' ') + textSource().LanguageString(entry::kWordIn) +
                      QStringLiteral(": ") + label);
    } catch (...) {
    }
    if (noticePending.exchange(true))
        return;
    try {
        if (holdNotice(what))
            return;
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || onStartThread())
            showShortageNotice(what);
        else
            postShortageNotice(what);
    } catch (...) {
        noticePending.store(false);
    }
}

ShortageNoticeHold::ShortageNoticeHold() {
    std::lock_guard lock(holdMutex);
    ++noticeHolds;
}

ShortageNoticeHold::~ShortageNoticeHold() {
    std::optional<Shortage> held;
    {
        std::lock_guard lock(holdMutex);
        if (--noticeHolds == 0)
            held = std::exchange(heldNotice, std::nullopt);
    }
    if (!held)
        return;
    if (QCoreApplication::instance())
        postShortageNotice(*held);
    else
        showShortageNotice(*held);
}

qint64 resourceShortageCount() {
    return shortages.load();
}

qint64 threadShortageCount() {
    return threadShortages.load();
}

void keepShortageReserve() {
    reserveWanted.store(true);
    takeReserve();
    std::set_new_handler(&onFailedNew);
}

bool shortageReserveKept() {
    return reserve.load() != nullptr;
}

bool addressSpaceRunningShort() {
    const std::optional<qint64> left = addressSpaceLeft();
    return left && *left < kAddressSpaceMargin;
}

void roomBesideWindows(std::size_t growth) {
    RoomHold(growth + kWindowsRoom).release();
}

bool roomToStart() {
    const std::optional<qint64> left = addressSpaceLeft();
    return !left || *left >= qint64(kReserveBytes) + kStartPaintRoom;
}

} // namespace kvr
