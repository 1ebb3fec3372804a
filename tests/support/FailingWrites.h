#pragma once

#include "core/SafeFileWrite.h"

#include <QString>

#include <csignal>
#include <sys/resource.h>

namespace kvr::test {

/// While alive, the process may write files of at most limit bytes: a longer write fails in the
/// kernel ("File too large"), as on a full disk or past a quota. The signal such a write raises
/// is ignored, as the program does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

/// While alive, every safe write fails at step with the system error number error.
class InjectedWriteFault {
public:
    InjectedWriteFault(FileWriteStep step, int error) {
        setFileWriteFaultForTests(
            [step, error](FileWriteStep at, const QString&) { return at == step ? error : 0; });
    }
    ~InjectedWriteFault() { setFileWriteFaultForTests({}); }
    InjectedWriteFault(const InjectedWriteFault&) = delete;
    InjectedWriteFault& operator=(const InjectedWriteFault&) = delete;
};

} // namespace kvr::test
