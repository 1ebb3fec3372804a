#pragma once

#include "core/ParallelTasks.h"
#include "gedcom/LoadFaults.h"

#include <new>
#include <stdexcept>

namespace kvr::test {

/// What an injected load fault throws.
enum class LoadFault {
    Memory,   ///< a failed allocation
    NoThread, ///< a thread that the system could not start
    Error,    ///< an error of the program's code, "injected failure"
};

/// While alive, every load that reaches step fails there with fault.
class InjectedLoadFault {
public:
    InjectedLoadFault(LoadStep step, LoadFault fault) {
        setLoadFaultForTests([step, fault](LoadStep at) {
            if (at != step)
                return;
            switch (fault) {
            case LoadFault::Memory:
                throw std::bad_alloc();
            case LoadFault::NoThread:
                throw ThreadStartFailure(
                    std::make_error_code(std::errc::resource_unavailable_try_again));
            case LoadFault::Error:
                throw std::runtime_error("injected failure");
            }
        });
    }
    ~InjectedLoadFault() { setLoadFaultForTests({}); }
    InjectedLoadFault(const InjectedLoadFault&) = delete;
    InjectedLoadFault& operator=(const InjectedLoadFault&) = delete;
};

} // namespace kvr::test
