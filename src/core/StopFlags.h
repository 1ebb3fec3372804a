#pragma once

#include <atomic>
#include <exception>
#include <stop_token>

namespace kvr {

/// The flags that end a long pass of a worker: stop, set when its work is no longer wanted (the
/// window that waits for it goes), and cancel, the user's stop, which a step may take otherwise
/// (an ANSEL conversion takes it as its abort). Once either is set the pass ends at its next look.
struct StopFlags {
    StopFlags() = default;
    StopFlags(const std::atomic<bool>* stop, const std::atomic<bool>* cancel = nullptr)
        : stop(stop), cancel(cancel) {}

    bool raised() const {
        return (stop && stop->load(std::memory_order_relaxed)) ||
               (cancel && cancel->load(std::memory_order_relaxed));
    }
    /// The same without the user's stop.
    StopFlags withoutCancel() const { return {stop}; }

    const std::atomic<bool>* stop = nullptr;
    const std::atomic<bool>* cancel = nullptr;
};

/// A stop flag raised by a stop token's request, for the passes that look at StopFlags.
class StopTokenFlag {
public:
    explicit StopTokenFlag(const std::stop_token& token) : callback_(token, Raise{&raised_}) {}
    StopTokenFlag(const StopTokenFlag&) = delete;
    StopTokenFlag& operator=(const StopTokenFlag&) = delete;

    StopFlags flags() const { return {&raised_}; }

private:
    struct Raise {
        std::atomic<bool>* flag;
        void operator()() const { flag->store(true, std::memory_order_relaxed); }
    };
    std::atomic<bool> raised_ = false;
    std::stop_callback<Raise> callback_;
};

/// What a pass ended by its StopFlags throws, so that every step above it ends too.
class PassStopped : public std::exception {
public:
    const char* what() const noexcept override { return "stopped"; }
};

/// Throws PassStopped once flags are raised.
inline void endIfStopped(const StopFlags& flags) {
    if (flags.raised())
        throw PassStopped();
}

} // namespace kvr
