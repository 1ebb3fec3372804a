/*
 * Reads the memory figures of the running process, from the process counters on Windows and from
 * /proc elsewhere. Resetting the peak between two phases makes the next peak reading cover the
 * later phase alone.
 */
#include "ProcessMemory.h"

#include <QByteArray>
#include <QFile>

#ifdef Q_OS_WIN
#define PSAPI_VERSION 2
#include <psapi.h>
#include <windows.h>
#endif

namespace kvr::bench {

namespace {

/// A figure of /proc/self/status in kB ("VmHWM:", "VmRSS:"), -1 where it cannot be read.
qint64 statusKilobytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // "VmRSS:    5120 kB" is cut behind the field name, trimmed and split at the blank, which
    // leaves 5120.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace

qint64 peakMemoryKb() {
#ifdef Q_OS_WIN
    PROCESS_MEMORY_COUNTERS counters{};
    if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return qint64(counters.PeakWorkingSetSize / 1024);
    return -1;
#else
    return statusKilobytes("VmHWM:");
#endif
}

qint64 residentMemoryKb() {
#ifdef Q_OS_WIN
    PROCESS_MEMORY_COUNTERS counters{};
    if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return qint64(counters.WorkingSetSize / 1024);
    return -1;
#else
    return statusKilobytes("VmRSS:");
#endif
}

void resetPeakMemory() {
    // Writing 5 makes Linux lower the peak to the present resident size. Where the file cannot be
    // opened, the old peak stays.
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

} // namespace kvr::bench
