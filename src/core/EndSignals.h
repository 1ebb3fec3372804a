#pragma once

#include <QByteArray>
#include <QMetaObject>

#include <functional>

class QObject;

namespace kvr {

/// Ends the program on SIGTERM, SIGINT and SIGHUP: the handler removes the temporary files still
/// being written (TemporaryInProgress) and wakes the event loop of the calling thread, which
/// then calls onEnd. A second signal, while the end runs, ends the process at once as the
/// signal does by default, after removing those files again. Needs the application object;
/// false where the signals cannot be caught.
bool installEndSignals(std::function<void()> onEnd);

/// Calls then on the thread that installed the end signals once the first end signal has woken
/// its event loop, before onEnd, while context lives; soon, through that loop, when it already
/// has. A notice open then closes: nobody is left to close it. Without the end signals installed
/// nothing is called. Returns the connection, to be disconnected when then is no longer wanted.
QMetaObject::Connection whenEndSignalled(QObject* context, std::function<void()> then);

/// The end signals that have come. A write dropped by them that sees it change while its
/// temporary file is written keeps that file from replacing the target.
int endSignalCount();

/// What an end signal does to a safe write in progress.
enum class WriteAtSignal {
    /// Drops it: the signal removes its temporary file, which then replaces nothing (a save the
    /// user asked for, a copy of the conversion).
    Dropped,
    /// Lets it complete: the end's own write (the preferences), which the end waits for anyway.
    /// Only a signal that ends the process at once removes its temporary file.
    Completed,
};

/// At the end of the process, with workers left to end by themselves: removes the temporary
/// files of the safe writes still in progress, once those being created are known (waiting a
/// few milliseconds at most), and lets no further one be created.
void removeTemporariesAtProcessEnd();

/// Held while a safe write creates its temporary file, until the file is known
/// (TemporaryInProgress): the end of the process then removes it. None is allowed once the
/// process ends.
class TemporaryCreation {
public:
    TemporaryCreation();
    ~TemporaryCreation();
    TemporaryCreation(const TemporaryCreation&) = delete;
    TemporaryCreation& operator=(const TemporaryCreation&) = delete;

    bool allowed() const { return allowed_; }

private:
    bool allowed_ = false;
};

/// A temporary file being written, known to the end signals' handler while this lives: a
/// signal removes the file as atSignal says. Past a few at once a file is not known; a dropped
/// write then still sees endSignalCount change before the file replaces its target.
class TemporaryInProgress {
public:
    explicit TemporaryInProgress(const QByteArray& path,
                                 WriteAtSignal atSignal = WriteAtSignal::Dropped);
    ~TemporaryInProgress();
    TemporaryInProgress(const TemporaryInProgress&) = delete;
    TemporaryInProgress& operator=(const TemporaryInProgress&) = delete;

private:
    int slot_ = -1;
};

} // namespace kvr
