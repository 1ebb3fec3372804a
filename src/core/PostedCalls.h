#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <new>
#include <thread>

namespace kvr {

/// Calls that other threads hand to the thread of the object this belongs to: each runs there,
/// in the order posted, as a queued call would, while this object lives. A call travels in a
/// queue under a mutex of ours, which the thread sanitizer sees (it cannot see the locks of Qt's
/// event queue); the queued call that fetches it carries nothing.
class PostedCalls : public QObject {
    Q_OBJECT
public:
    /// Posts a call from any thread; once the PostedCalls has gone it drops the call.
    using Post = std::function<void(std::function<void()>)>;

    /// owner: the object whose thread runs the calls and whose child this becomes.
    explicit PostedCalls(QObject* owner);
    /// Drops the calls not yet run; a post from now on drops its call.
    ~PostedCalls() override;

    /// The post to hand to other threads; it may outlive this object.
    Post post() const;

private Q_SLOTS:
    void runNext();

private:
    struct Queue;
    std::shared_ptr<Queue> queue_;
};

/// Posts call through post as a worker's last hand-over, whose loss would leave its window
/// waiting for good and whose failure would end the worker's thread and the program with it:
/// while memory for the hand-over is short, it tries again every few milliseconds, until the
/// call is posted or the PostedCalls has gone. Call is copied for each try, so it holds what is
/// cheap to copy (a shared result, not the result).
template <typename Call> void postLast(const PostedCalls::Post& post, const Call& call) {
    while (true) {
        try {
            post(std::function<void()>(call));
            return;
        } catch (const std::bad_alloc&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

/// Hands call from any thread to the application object's thread, to run there in the order
/// posted, through the PostedCalls that the application object owns from its making on; the
/// call is dropped where there is none (before the application object, or after it).
void postToApplication(std::function<void()> call);

/// postToApplication, then waits until the call has run there or has been dropped. Not on the
/// application object's thread, which would wait for itself.
void runOnApplicationWaiting(std::function<void()> call);

/// Hands value to the application object's thread, to be destroyed there (here, where there is
/// no application object or no memory to post it). A copy of an implicitly shared block (a
/// QList) that a worker read lets go of its share so: a write in place that the application
/// object's thread makes once no copy shares the block then follows the worker's reads in an
/// order the thread sanitizer sees, where the share count alone, read relaxed by the write's
/// look whether the block is shared, orders them for no checker.
template <typename T> void releaseOnApplicationThread(T value) noexcept {
    try {
        postToApplication([kept = std::move(value)] {});
    } catch (...) {
        // The value goes here, as it would have without the hand-over.
    }
}

} // namespace kvr
