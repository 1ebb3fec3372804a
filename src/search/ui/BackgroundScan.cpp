#include "search/ui/BackgroundScan.h"

#include "core/ErrorReport.h"
#include "core/ParallelTasks.h"
#include "core/TextEntries.h"
#include "core/TimerTick.h"
#include "i18n/CurrentText.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <system_error>
#include <utility>

namespace {

constexpr int kPollInterval = 100;
constexpr int kBarScale = 1000;
/// What the strip's widgets take.
constexpr std::size_t kStripRoom = std::size_t(4) << 20;

} // namespace

BackgroundScan::BackgroundScan(QObject* owner) : QObject(owner) {
    timer_ = new QTimer(this);
    timer_->setInterval(kPollInterval);
    connect(timer_, &QTimer::timeout, this, &BackgroundScan::poll);
}

BackgroundScan::~BackgroundScan() {
    if (!running())
        return;
    progress_->stop = true;
    done_.wait();
    endWork();
    finished_ = {};
}

void BackgroundScan::start(QWidget* host, const QRect& place, std::chrono::milliseconds moment,
                           qint64 lines, const QString& label,
                           std::function<void(kvr::ScanProgress&)> scan,
                           std::function<void(bool)> finished) {
    try {
        stripRoom_ = kvr::RoomHold(kStripRoom);
    } catch (...) {
        finished(false);
        throw;
    }
    lines_ = lines;
    label_ = label;
    shortages_ = kvr::ShortageWatch();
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
        finish(true);
        return;
    }
    // From here on only the poll ends the scan: a scan that ends meanwhile is found by it.
    probe(Step::MomentPassed);
    try {
        showProgress(host, place);
    } catch (...) {
        // Without its strip the scan could be neither followed nor stopped: it stops here and
        // ends as one that did not finish, and the caller tells why. This object may be gone
        // after finish.
        const std::exception_ptr failure = std::current_exception();
        progress_->stop = true;
        done_.wait();
        finish(false);
        std::rethrow_exception(failure);
    }
    timer_->start();
}

void BackgroundScan::probe(Step step) {
    if (stepProbe)
        stepProbe(step);
}

void BackgroundScan::showProgress(QWidget* host, const QRect& place) {
    stripRoom_.release();
    strip_ = new QWidget(host);
    strip_->setObjectName(QStringLiteral("ScanProgress"));
    strip_->setGeometry(place);
    strip_->setAutoFillBackground(true);
    bar_ = new QProgressBar(strip_);
    bar_->setRange(0, kBarScale);
    bar_->setValue(int(progress_->share(lines_, kBarScale)));
    auto* stopButton = new QPushButton(kvr::currentText(kvr::entry::kCancel), strip_);
    stopButton->setObjectName(QStringLiteral("StopButton"));
    stopButton->setAutoDefault(false);
    auto* row = new QHBoxLayout(strip_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(bar_, 1);
    row->addWidget(stopButton);
    connect(stopButton, &QPushButton::clicked, this, &BackgroundScan::requestStop);
    // A window closed meanwhile ends the scan it showed.
    connect(strip_, &QObject::destroyed, this, &BackgroundScan::requestStop);
    qApp->installEventFilter(this);
    probe(Step::StripBuilt);
    strip_->raise();
    strip_->show();
    stopButton->setFocus();
    probe(Step::StripShown);
}

bool BackgroundScan::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    // The first Esc in any window, an open menu's included, stops the scan and keeps what it
    // found; the window and its controls stay as they are.
    requestStop();
    return true;
}

void BackgroundScan::requestStop() {
    if (progress_)
        progress_->stop = true;
}

void BackgroundScan::stop() {
    if (!running())
        return;
    progress_->stop = true;
    done_.wait();
    finish(true);
}

void BackgroundScan::poll() {
    if (!running())
        return;
    if (done_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        finish(true);
        return;
    }
    if (shortages_.toldSince()) {
        progress_->stop = true;
        done_.wait();
        finish(false);
        return;
    }
    // A poll that fails ends the scan as stopped, its timer stopped before the one notice.
    kvr::guardedTick(
        *timer_, label_,
        [this] {
            if (bar_)
                bar_->setValue(int(progress_->share(lines_, kBarScale)));
        },
        [this] {
            progress_->stop = true;
            done_.wait();
            finish(false);
        });
}

std::exception_ptr BackgroundScan::endWork() {
    stripRoom_.release();
    timer_->stop();
    if (qApp)
        qApp->removeEventFilter(this);
    if (strip_) {
        disconnect(strip_, nullptr, this, nullptr);
        delete strip_.data();
    }
    if (worker_.joinable())
        worker_.join();
    progress_.reset();
    try {
        done_.get();
    } catch (...) {
        return std::current_exception();
    }
    return {};
}

void BackgroundScan::finish(bool report) {
    const std::exception_ptr failure = endWork();
    // A shortage told meanwhile has said that the job could not be done: it is not.
    if (shortages_.toldSince())
        report = false;
    const QString label = label_;
    const std::function<void(bool)> finished = std::exchange(finished_, {});
    // The scan is over: the callback may show notices, start the next scan or delete this
    // object, so only what is held here is used from now on.
    finished(report && !failure);
    if (report && failure)
        kvr::guarded(label, [&failure] { std::rethrow_exception(failure); });
}
