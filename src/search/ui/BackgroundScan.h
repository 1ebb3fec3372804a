#pragma once

#include "search/ScanProgress.h"

#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <future>
#include <memory>
#include <thread>

class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;

/// A scan of a snapshot of the lines on a worker thread, started from a window. start waits a
/// moment for it, so a short scan has ended when start returns; a longer one shows its progress
/// in a strip over a place of the window, with a button that stops it, and the window goes on
/// answering meanwhile. Deleting the scan stops its worker and waits for it.
class BackgroundScan : public QObject {
public:
    /// The strip is made over place of window, hidden.
    BackgroundScan(QWidget* window, const QRect& place);
    ~BackgroundScan() override;

    /// Runs scan on a worker; scan tells the progress it is given how far it is in lines lines
    /// and stops when it asks. Once scan has ended, finished runs on this thread with whether it
    /// ended without a failure; a failure goes to the error report under label. Only one scan
    /// runs at a time: start must not be called while running().
    void start(qint64 lines, const QString& label, std::function<void(kvr::ScanProgress&)> scan,
               std::function<void(bool)> finished);
    bool running() const { return bool(finished_); }
    /// Whether the strip shows the progress.
    bool showsProgress() const;
    /// Asks the scan to stop at its next line and waits for it: finished has run on return.
    void stop();

    /// The stop button of the strip, which asks the scan to stop; finished follows.
    QPushButton* stopButton() const { return stopButton_; }

private:
    void poll();
    void finish();

    QWidget* strip_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QTimer* timer_ = nullptr;
    std::shared_ptr<kvr::ScanProgress> progress_;
    std::future<void> done_;
    std::jthread worker_;
    qint64 lines_ = 0;
    QString label_;
    std::function<void(bool)> finished_;
};
