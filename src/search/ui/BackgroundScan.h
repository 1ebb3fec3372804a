#pragma once

#include "core/ResourceShortage.h"
#include "core/RoomHold.h"
#include "search/ScanProgress.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

class QProgressBar;
class QTimer;
class QWidget;

/// A scan of a snapshot of the lines on a worker thread. start waits a moment for it, so a short
/// scan has ended when start returns; a longer one shows its progress in a strip over a place of
/// a window, with a button that stops it, and the windows go on answering meanwhile. While it
/// runs, the first Esc in any window of the program stops it as the button does, and only a later
/// Esc does what Esc does there; closing the strip's window stops it too. However it ends, the
/// scan ends in one place, which removes the strip and stops the poll before the finished
/// callback runs; nothing of the scan is touched after that callback, which may delete it. A
/// shortage told anywhere in the program while the scan runs ends it as not finished, with no
/// notice of its own: the one told says that the job could not be done.
class BackgroundScan : public QObject {
public:
    explicit BackgroundScan(QObject* owner);
    /// Stops the worker and waits for it; a scan still running is dropped there: its strip
    /// goes, finished does not run (it might delete this object once more, or use an owner
    /// already gone), and a failure of it is not reported.
    ~BackgroundScan() override;

    /// Runs scan on a worker; scan tells the progress it is given how far it is in lines lines
    /// and stops when it asks. Past moment, the strip shows over place of host. Once scan has
    /// ended, finished runs on this thread with whether it ended without a failure, then a
    /// failure goes to the error report under label. The strip's room is held before the scan
    /// starts, so that the strip is made whole or not at all: where that room cannot be had, or
    /// the strip cannot be shown, the scan does not start or stops, finished runs with false and
    /// start throws that failure. Only one scan runs at a time: start must not be called while
    /// running().
    void start(QWidget* host, const QRect& place, std::chrono::milliseconds moment, qint64 lines,
               const QString& label, std::function<void(kvr::ScanProgress&)> scan,
               std::function<void(bool)> finished);
    bool running() const { return bool(finished_); }
    /// Asks the scan to stop at its next line and waits for it: finished has run on return.
    void stop();

    /// The steps of start past the moment, at which a test may let the scan end.
    enum class Step { MomentPassed, StripBuilt, StripShown };
    /// Tests: called at each step; empty in the program.
    std::function<void(Step)> stepProbe;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showProgress(QWidget* host, const QRect& place);
    void probe(Step step);
    /// Asks the scan to stop at its next line; it ends at the next poll.
    void requestStop();
    void poll();
    /// The one end of a scan that has ended: strip and poll gone, then finished and the report.
    void finish(bool report);
    /// What every end does first: the poll, the key filter, the strip and the worker gone.
    /// Returns the scan's failure, or null.
    std::exception_ptr endWork();

    /// The strip's room, given back just before its widgets are made.
    kvr::RoomHold stripRoom_;
    QPointer<QWidget> strip_;
    QPointer<QProgressBar> bar_;
    QTimer* timer_ = nullptr;
    std::shared_ptr<kvr::ScanProgress> progress_;
    std::future<void> done_;
    std::jthread worker_;
    qint64 lines_ = 0;
    /// The shortages told in the program since the scan started.
    kvr::ShortageWatch shortages_;
    QString label_;
    std::function<void(bool)> finished_;
};
