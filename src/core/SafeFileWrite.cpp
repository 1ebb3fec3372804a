#include "core/SafeFileWrite.h"

#include <QDir>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <mutex>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace kvr {

namespace {

std::mutex faultMutex;
std::function<int(FileWriteStep, const QString&)> injectedFault;

int faultAt(FileWriteStep step, const QString& path) {
    std::lock_guard lock(faultMutex);
    return injectedFault ? injectedFault(step, path) : 0;
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

/// 0 when the file's data reached the disk, else the system error number. A file system that
/// cannot sync a regular file is taken as having nothing to sync.
int syncToDisk(int handle) {
#ifdef Q_OS_WIN
    return _commit(handle) == 0 ? 0 : errno;
#else
    while (::fsync(handle) != 0) {
        if (errno == EINTR)
            continue;
        return errno == EINVAL || errno == ENOTSUP ? 0 : errno;
    }
    return 0;
#endif
}

} // namespace

FileWriteResult writeFileSafely(const QString& path, QByteArrayView bytes) {
    QSaveFile file(path);
    const auto failed = [&](FileWriteStep step, const QString& reason) {
        file.cancelWriting();
        return FileWriteResult{reason + QStringLiteral(": ") + QDir::toNativeSeparators(path),
                               step};
    };
    const auto injected = [&](FileWriteStep step) { return faultAt(step, path); };

    if (const int error = injected(FileWriteStep::Open))
        return failed(FileWriteStep::Open, systemReason(error));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(FileWriteStep::Open, file.errorString());

    if (const int error = injected(FileWriteStep::Write))
        return failed(FileWriteStep::Write, systemReason(error));
    qsizetype written = 0;
    while (written < bytes.size()) {
        const qint64 part = file.write(bytes.data() + written, bytes.size() - written);
        if (part <= 0)
            return failed(FileWriteStep::Write, file.errorString());
        written += part;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return failed(FileWriteStep::Write, file.errorString());

    int syncError = injected(FileWriteStep::Sync);
    if (syncError == 0)
        syncError = syncToDisk(file.handle());
    if (syncError != 0)
        return failed(FileWriteStep::Sync, systemReason(syncError));

    if (const int error = injected(FileWriteStep::Commit))
        return failed(FileWriteStep::Commit, systemReason(error));
    if (!file.commit())
        return failed(FileWriteStep::Commit, file.errorString());
    return {};
}

QString WriteFileAtomically(const QString& path, QByteArrayView bytes) {
    return writeFileSafely(path, bytes).failure;
}

void setFileWriteFaultForTests(std::function<int(FileWriteStep, const QString&)> fault) {
    std::lock_guard lock(faultMutex);
    injectedFault = std::move(fault);
}

} // namespace kvr
