#include "search/ui/BackgroundScan.h"

#include "core/ErrorReport.h"
#include "core/ParallelTasks.h"
#include "core/TextEntries.h"
#include "i18n/CurrentText.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <system_error>
#include <utility>

namespace {

/// How long start waits before it shows the progress and lets the window answer.
constexpr std::chrono::milliseconds kMoment(300);
constexpr int kPollInterval = 100;
constexpr int kBarScale = 1000;

} // namespace

BackgroundScan::BackgroundScan(QWidget* window, const QRect& place) : QObject(window) {
    strip_ = new QWidget(window);
    strip_->setObjectName(QStringLiteral("ScanProgress"));
    strip_->setGeometry(place);
    strip_->setAutoFillBackground(true);
    bar_ = new QProgressBar(strip_);
    bar_->setRange(0, kBarScale);
    stopButton_ = new QPushButton(strip_);
    stopButton_->setObjectName(QStringLiteral("StopButton"));
    stopButton_->setAutoDefault(false);
    auto* row = new QHBoxLayout(strip_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(bar_, 1);
    row->addWidget(stopButton_);
    strip_->hide();
    connect(stopButton_, &QPushButton::clicked, this, [this] {
        if (progress_)
            progress_->stop = true;
    });
    timer_ = new QTimer(this);
    timer_->setInterval(kPollInterval);
    connect(timer_, &QTimer::timeout, this, &BackgroundScan::poll);
}

BackgroundScan::~BackgroundScan() {
    if (progress_)
        progress_->stop = true;
}

void BackgroundScan::start(qint64 lines, const QString& label,
                           std::function<void(kvr::ScanProgress&)> scan,
                           std::function<void(bool)> finished) {
    lines_ = lines;
    label_ = label;
    finished_ = std::move(finished);
    progress_ = std::make_shared<kvr::ScanProgress>();
    std::promise<void> ended;
    done_ = ended.get_future();
    auto work = [scan = std::move(scan), progress = progress_, ended = std::move(ended)]() mutable {
        try {
            scan(*progress);
            ended.set_value();
        } catch (...) {
            ended.set_exception(std::current_exception());
        }
    };
    // Kept apart from the thread, so that it is still there when no thread can start.
    const auto job = std::make_shared<decltype(work)>(std::move(work));
    try {
        worker_ = kvr::startThread([job] { (*job)(); });
    } catch (const std::system_error&) {
        // Without a thread to spare the scan runs here.
        (*job)();
    }
    if (done_.wait_for(kMoment) == std::future_status::ready) {
        finish();
        return;
    }
    stopButton_->setText(kvr::currentText(kvr::entry::kCancel));
    poll();
    strip_->raise();
    strip_->show();
    QWidget* window = strip_->window();
    window->raise();
    window->activateWindow();
    stopButton_->setFocus();
    timer_->start();
}

bool BackgroundScan::showsProgress() const {
    return strip_->isVisible();
}

void BackgroundScan::stop() {
    if (!running())
        return;
    progress_->stop = true;
    done_.wait();
    finish();
}

void BackgroundScan::poll() {
    if (done_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        finish();
        return;
    }
    const qint64 scanned = progress_->scanned.load(std::memory_order_relaxed);
    bar_->setValue(lines_ > 0 ? int(scanned * kBarScale / lines_) : 0);
}

void BackgroundScan::finish() {
    timer_->stop();
    strip_->hide();
    if (worker_.joinable())
        worker_.join();
    progress_.reset();
    const bool ended = kvr::guarded(label_, [this] { done_.get(); });
    std::exchange(finished_, {})(ended);
}
