#include "core/EndSignals.h"

#include "core/ProgramEnd.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#ifndef Q_OS_WIN
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace kvr {

namespace {

/// Tells the first end signal on the thread that installed the end signals.
class EndSignalRelay : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void announce() {
        announced_ = true;
        Q_EMIT arrived();
    }
    bool announced() const { return announced_; }

Q_SIGNALS:
    void arrived();

private:
    bool announced_ = false;
};

QPointer<EndSignalRelay> relay;

/// Known: removed by any end signal; KnownToTheEnd: only by one that ends the process at once.
enum SlotState : int { Free, Changing, Known, KnownToTheEnd };

/// A temporary file's path where the handler may read it: it reads a slot's path only while
/// the slot is known, and the writer changes the path only after taking the slot from Free.
struct TemporarySlot {
    std::atomic<int> state = Free;
    std::array<char, 4096> path{};
};

std::array<TemporarySlot, 8> temporaries;
std::atomic<int> arrived = 0;
int wakeWrite = -1;

/// The temporary files being created and not yet known; none is created once the process
/// ends (closed).
std::atomic<int> creating = 0;
std::atomic<bool> creationClosed = false;
/// How long the process's end waits for a creation under way: a few system calls' time.
constexpr std::chrono::milliseconds kCreationWait(200);

static_assert(std::atomic<int>::is_always_lock_free);

#ifndef Q_OS_WIN
/// Removes the temporary files that a signal drops; all of them when the process ends now.
void removeTemporaries(bool processEnds) {
    for (TemporarySlot& slot : temporaries) {
        const int state = slot.state.load();
        if (state == Known || (processEnds && state == KnownToTheEnd))
            ::unlink(slot.path.data());
    }
}

extern "C" void onEndSignal(int number) {
    const int savedError = errno;
    const bool processEnds = arrived.fetch_add(1) > 0;
    removeTemporaries(processEnds);
    if (processEnds) {
        std::signal(number, SIG_DFL);
        std::raise(number);
    }
    // The end has begun now: a long step on the interface thread that looks at it ends before
    // the event loop takes the signal.
    markProgramEnding();
    const char byte = 1;
    [[maybe_unused]] const ssize_t woken = ::write(wakeWrite, &byte, 1);
    errno = savedError;
}
#endif

} // namespace

bool installEndSignals(std::function<void()> onEnd) {
#ifdef Q_OS_WIN
    Q_UNUSED(onEnd);
    return false;
#else
    if (!QCoreApplication::instance() || wakeWrite >= 0)
        return false;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
    wakeWrite = ends[1];
    relay = new EndSignalRelay(QCoreApplication::instance());
    auto* notifier =
        new QSocketNotifier(ends[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [notifier, onEnd = std::move(onEnd)] {
                         char byte = 0;
                         if (::read(int(notifier->socket()), &byte, 1) != 1)
                             return;
                         // Once: what a second signal asks is done by its handler.
                         notifier->setEnabled(false);
                         if (relay)
                             relay->announce();
                         if (onEnd)
                             onEnd();
                     });
    struct sigaction action {};
    action.sa_handler = &onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(number, &action, nullptr);
    return true;
#endif
}

QMetaObject::Connection whenEndSignalled(QObject* context, std::function<void()> then) {
    if (!relay)
        return {};
    if (relay->announced()) {
        QMetaObject::invokeMethod(context, std::move(then), Qt::QueuedConnection);
        return {};
    }
    return QObject::connect(relay, &EndSignalRelay::arrived, context, std::move(then));
}

int endSignalCount() {
    return arrived.load();
}

void removeTemporariesAtProcessEnd() {
#ifndef Q_OS_WIN
    creationClosed.store(true);
    const auto until = std::chrono::steady_clock::now() + kCreationWait;
    while (creating.load() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (TemporarySlot& slot : temporaries) {
        const int state = slot.state.load();
        if (state == Known || state == KnownToTheEnd)
            ::unlink(slot.path.data());
    }
#endif
}

TemporaryCreation::TemporaryCreation() {
    creating.fetch_add(1);
    allowed_ = !creationClosed.load();
}

TemporaryCreation::~TemporaryCreation() {
    creating.fetch_sub(1);
}

TemporaryInProgress::TemporaryInProgress(const QByteArray& path, WriteAtSignal atSignal) {
    if (path.size() >= qsizetype(std::tuple_size_v<decltype(TemporarySlot::path)>))
        return;
    for (int n = 0; n < int(temporaries.size()); ++n) {
        TemporarySlot& slot = temporaries[std::size_t(n)];
        int free = Free;
        if (!slot.state.compare_exchange_strong(free, Changing))
            continue;
        std::memcpy(slot.path.data(), path.constData(), std::size_t(path.size()) + 1);
        slot.state.store(atSignal == WriteAtSignal::Completed ? KnownToTheEnd : Known);
        slot_ = n;
        return;
    }
}

TemporaryInProgress::~TemporaryInProgress() {
    if (slot_ < 0)
        return;
    // The path stays as it is: a handler reads only a known slot's, and may be reading it now.
    temporaries[std::size_t(slot_)].state.store(Free);
}

} // namespace kvr

#include "EndSignals.moc"
