#include "core/EndSignals.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cstring>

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

enum SlotState : int { Free, Changing, Known };

/// A temporary file's path where the handler may read it: it reads a slot's path only while
/// the slot is Known, and the writer changes the path only after taking the slot from Free.
struct TemporarySlot {
    std::atomic<int> state = Free;
    std::array<char, 4096> path{};
};

std::array<TemporarySlot, 8> temporaries;
std::atomic<int> arrived = 0;
int wakeWrite = -1;

static_assert(std::atomic<int>::is_always_lock_free);

#ifndef Q_OS_WIN
void removeTemporaries() {
    for (TemporarySlot& slot : temporaries) {
        if (slot.state.load() == Known)
            ::unlink(slot.path.data());
    }
}

extern "C" void onEndSignal(int number) {
    const int savedError = errno;
    removeTemporaries();
    if (arrived.fetch_add(1) > 0) {
        std::signal(number, SIG_DFL);
        std::raise(number);
    }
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

TemporaryInProgress::TemporaryInProgress(const QByteArray& path) {
    if (path.size() >= qsizetype(std::tuple_size_v<decltype(TemporarySlot::path)>))
        return;
    for (int n = 0; n < int(temporaries.size()); ++n) {
        TemporarySlot& slot = temporaries[std::size_t(n)];
        int free = Free;
        if (!slot.state.compare_exchange_strong(free, Changing))
            continue;
        std::memcpy(slot.path.data(), path.constData(), std::size_t(path.size()) + 1);
        slot.state.store(Known);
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
