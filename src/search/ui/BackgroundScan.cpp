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

#include <system_error>
#include <utility>

namespace {

constexpr int kPollInterval = 100;
constexpr int kBarScale = 1000;

} // namespace

BackgroundScan::BackgroundScan(QObject* owner) : QObject(owner) {
    timer_ = new QTimer(this);
    timer_->setInterval(kPollInterval);
    connect(timer_, &QTimer::timeout, this, &BackgroundScan::poll);
}

BackgroundScan::~BackgroundScan() {
    if (progress_)
        progress_->stop = true;
}

void BackgroundScan::start(QWidget* host, const QRect& place, std::chrono::milliseconds moment,
                           qint64 lines, const QString& label,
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
    if (done_.wait_for(moment) == std::future_status::ready) {
        finish();
        return;
    }
    showProgress(host, place);
    timer_->start();
}

void BackgroundScan::showProgress(QWidget* host, const QRect& place) {
    strip_ = new QWidget(host);
    strip_->setObjectName(QStringLiteral("ScanProgress"));
    strip_->setGeometry(place);
    strip_->setAutoFillBackground(true);
    bar_ = new QProgressBar(strip_);
    bar_->setRange(0, kBarScale);
    auto* stopButton = new QPushButton(kvr::currentText(kvr::entry::kCancel), strip_);
    stopButton->setObjectName(QStringLiteral("StopButton"));
    stopButton->setAutoDefault(false);
    auto* row = new QHBoxLayout(strip_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(bar_, 1);
    row->addWidget(stopButton);
    const auto requestStop = [progress = progress_] { progress->stop = true; };
    connect(stopButton, &QPushButton::clicked, this, requestStop);
    // A window closed meanwhile ends the scan it showed.
    connect(strip_, &QObject::destroyed, this, requestStop);
    poll();
    strip_->raise();
    strip_->show();
    stopButton->setFocus();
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
    if (strip_)
        bar_->setValue(lines_ > 0 ? int(scanned * kBarScale / lines_) : 0);
}

void BackgroundScan::finish() {
    timer_->stop();
    if (strip_) {
        disconnect(strip_, nullptr, this, nullptr);
        delete strip_.data();
    }
    if (worker_.joinable())
        worker_.join();
    progress_.reset();
    const bool ended = kvr::guarded(label_, [this] { done_.get(); });
    std::exchange(finished_, {})(ended);
}
