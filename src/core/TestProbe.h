#pragma once

#include <atomic>
#include <mutex>
#include <utility>

namespace kvr {

/// A tests' hook at a step of the program: empty in the program, and read without a lock while
/// none is installed. A call takes a copy of the installed function under the lock and calls the
/// copy, so that setting one while threads run is safe; a state the function keeps from call to
/// call is therefore shared (an atomic counter behind a shared pointer), not a mutable capture.
template <typename Fn> class TestProbe {
public:
    /// Installs fn; an empty function removes the probe.
    void set(Fn fn) {
        const std::lock_guard lock(mutex_);
        probe_ = std::move(fn);
        installed_.store(bool(probe_));
    }

    /// Calls the installed function, if any, and gives its result; without one, a result made
    /// of no value (0 for a number). What it throws goes to the caller.
    template <typename... Args> auto operator()(Args&&... args) {
        using Result = decltype(std::declval<Fn&>()(std::forward<Args>(args)...));
        if (!installed_.load(std::memory_order_relaxed))
            return Result();
        Fn current;
        {
            const std::lock_guard lock(mutex_);
            current = probe_;
        }
        if (!current)
            return Result();
        return current(std::forward<Args>(args)...);
    }

private:
    std::atomic<bool> installed_ = false;
    std::mutex mutex_;
    Fn probe_;
};

} // namespace kvr
