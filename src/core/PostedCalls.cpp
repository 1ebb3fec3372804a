#include "core/PostedCalls.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>

namespace kvr {

namespace {

std::mutex applicationPostMutex;
/// The post of the application object's PostedCalls; empty before the first one is made.
PostedCalls::Post applicationPost;

/// Made on the application object's thread as the application object is made, and deleted with
/// it.
void makeApplicationCalls() {
    const auto* calls = new PostedCalls(QCoreApplication::instance());
    const std::lock_guard lock(applicationPostMutex);
    applicationPost = calls->post();
}

/// Where the waiter of runOnApplicationWaiting learns that its call has gone, run or dropped.
struct CallEnd {
    std::mutex mutex;
    std::condition_variable woken;
    bool gone = false;
};

/// Held by the posted call alone: its last copy's end tells the waiter.
class CallGone {
public:
    explicit CallGone(std::shared_ptr<CallEnd> end) : end_(std::move(end)) {}
    CallGone(const CallGone&) = delete;
    CallGone& operator=(const CallGone&) = delete;
    ~CallGone() {
        {
            const std::lock_guard lock(end_->mutex);
            end_->gone = true;
        }
        end_->woken.notify_all();
    }

private:
    std::shared_ptr<CallEnd> end_;
};

} // namespace

Q_COREAPP_STARTUP_FUNCTION(makeApplicationCalls)

struct PostedCalls::Queue {
    std::mutex mutex;
    /// The PostedCalls while it lives.
    PostedCalls* receiver = nullptr;
    /// One queued call of runNext stands for each.
    std::deque<std::function<void()>> calls;
};

PostedCalls::PostedCalls(QObject* owner) : QObject(owner), queue_(std::make_shared<Queue>()) {
    queue_->receiver = this;
}

PostedCalls::~PostedCalls() {
    std::deque<std::function<void()>> dropped;
    std::lock_guard lock(queue_->mutex);
    queue_->receiver = nullptr;
    dropped.swap(queue_->calls);
}

PostedCalls::Post PostedCalls::post() const {
    return [queue = queue_](std::function<void()> call) {
        std::lock_guard lock(queue->mutex);
        if (!queue->receiver)
            return;
        queue->calls.push_back(std::move(call));
        // Under the mutex, so that the receiver cannot go meanwhile. A call that could not be
        // queued leaves no call behind that a later fetch would take in its place.
        bool queued = false;
        try {
            queued = QMetaObject::invokeMethod(queue->receiver, "runNext", Qt::QueuedConnection);
        } catch (...) {
            queue->calls.pop_back();
            throw;
        }
        if (!queued)
            queue->calls.pop_back();
    };
}

void PostedCalls::runNext() {
    std::function<void()> call;
    {
        std::lock_guard lock(queue_->mutex);
        if (queue_->calls.empty())
            return;
        call = std::move(queue_->calls.front());
        queue_->calls.pop_front();
    }
    // The call may delete this object: nothing of it is touched afterwards.
    call();
}

void postToApplication(std::function<void()> call) {
    PostedCalls::Post post;
    {
        const std::lock_guard lock(applicationPostMutex);
        post = applicationPost;
    }
    if (post)
        post(std::move(call));
}

void runOnApplicationWaiting(std::function<void()> call) {
    const auto end = std::make_shared<CallEnd>();
    postToApplication([call = std::move(call), gone = std::make_shared<CallGone>(end)] { call(); });
    std::unique_lock lock(end->mutex);
    end->woken.wait(lock, [&end] { return end->gone; });
}

} // namespace kvr
