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

/// The end signals that have come. A write that sees it change while its temporary file is
/// written keeps that file from replacing the target.
int endSignalCount();

/// A temporary file being written, known to the end signals' handler while this lives: a
/// signal removes the file. Past a few at once a file is not known; the write then still sees
/// endSignalCount change before the file replaces its target.
class TemporaryInProgress {
public:
    explicit TemporaryInProgress(const QByteArray& path);
    ~TemporaryInProgress();
    TemporaryInProgress(const TemporaryInProgress&) = delete;
    TemporaryInProgress& operator=(const TemporaryInProgress&) = delete;

private:
    int slot_ = -1;
};

} // namespace kvr
