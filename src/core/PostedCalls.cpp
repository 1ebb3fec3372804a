#include "core/PostedCalls.h"

#include <QMetaObject>

#include <deque>
#include <mutex>
#include <utility>

namespace kvr {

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

} // namespace kvr
