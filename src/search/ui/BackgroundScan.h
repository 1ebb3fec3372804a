#pragma once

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
class QPushButton;
class QTimer;
class QWidget;

/// A scan of a snapshot of the lines on a worker thread. start waits a moment for it, so a short
/// scan has ended when start returns; a longer one shows its progress in a strip over a place of
/// a window, with a button that stops it, and the windows go on answering meanwhile. Closing
/// that window stops the scan too. Deleting the scan stops its worker and waits for it.
class BackgroundScan : public QObject {
public:
    explicit BackgroundScan(QObject* owner);
    ~BackgroundScan() override;

    /// Runs scan on a worker; scan tells the progress it is given how far it is in lines lines
    /// and stops when it asks. Past moment, the strip shows over place of host. Once scan has
    /// ended, finished runs on this thread with whether it ended without a failure; a failure
    /// goes to the error report under label. Only one scan runs at a time: start must not be
    /// called while running().
    void start(QWidget* host, const QRect& place, std::chrono::milliseconds moment, qint64 lines,
               const QString& label, std::function<void(kvr::ScanProgress&)> scan,
               std::function<void(bool)> finished);
    bool running() const { return bool(finished_); }
    /// Asks the scan to stop at its next line and waits for it: finished has run on return.
    void stop();

private:
    void showProgress(QWidget* host, const QRect& place);
    void poll();
    void finish();

    QPointer<QWidget> strip_;
    QProgressBar* bar_ = nullptr;
    QTimer* timer_ = nullptr;
    std::shared_ptr<kvr::ScanProgress> progress_;
    std::future<void> done_;
    std::jthread worker_;
    qint64 lines_ = 0;
    QString label_;
    std::function<void(bool)> finished_;
};
