#pragma once

#include "core/ParallelTasks.h"

#include <atomic>
#include <system_error>

namespace kvr::test {

/// While alive, the system starts no thread after the first `allowed` (startThread throws
/// ThreadStartFailure, as for a process at its thread limit).
class RefusedThreadStarts {
public:
    explicit RefusedThreadStarts(int allowed = 0) {
        setThreadStartProbe([this, allowed] {
            if (starts.fetch_add(1) >= allowed)
                throw std::system_error(
                    std::make_error_code(std::errc::resource_unavailable_try_again));
        });
    }
    ~RefusedThreadStarts() { setThreadStartProbe({}); }
    RefusedThreadStarts(const RefusedThreadStarts&) = delete;
    RefusedThreadStarts& operator=(const RefusedThreadStarts&) = delete;

    /// The starts tried so far, refused or not.
    int tried() const { return starts.load(); }

private:
    std::atomic<int> starts = 0;
};

} // namespace kvr::test
