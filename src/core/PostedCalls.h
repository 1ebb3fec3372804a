#pragma once

#include <QObject>

#include <functional>
#include <memory>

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

} // namespace kvr
