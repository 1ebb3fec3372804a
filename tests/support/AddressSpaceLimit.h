#pragma once

#include <QFile>
#include <QtGlobal>

#include <sys/resource.h>
#include <unistd.h>

namespace kvr::test {

/// The address space the process uses, from the first field of /proc/self/statm (pages); 0
/// where it cannot be read.
inline qint64 addressSpaceInUse() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readLine().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

/// While alive, the process's address space is bounded to what it uses now plus room (within
/// the hard limit): a block or a thread's stack beyond that is refused, as on a small machine.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(rlim_t room) {
        getrlimit(RLIMIT_AS, &saved_);
        rlimit bounded = saved_;
        bounded.rlim_cur = rlim_t(addressSpaceInUse()) + room;
        if (saved_.rlim_max != RLIM_INFINITY && bounded.rlim_cur > saved_.rlim_max)
            bounded.rlim_cur = saved_.rlim_max;
        setrlimit(RLIMIT_AS, &bounded);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit saved_{};
};

} // namespace kvr::test
