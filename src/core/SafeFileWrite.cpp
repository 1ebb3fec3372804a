#include "core/SafeFileWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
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

#ifndef Q_OS_WIN
/// writeFileSafely with the temporary file created with the permission bits of mode.
FileWriteResult writeWithMode(const QString& path, QByteArrayView bytes, unsigned mode) {
    // A link in the target's place is written through, as QSaveFile does.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    const QByteArray target = QFile::encodeName(canonical.isEmpty() ? path : canonical);
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(target)).path());
    const auto bits = mode_t(mode & 0777);
    QByteArray temporary;
    int handle = -1;
    const auto failed = [&](FileWriteStep step, int error) {
        if (handle >= 0)
            ::close(handle);
        if (!temporary.isEmpty())
            ::unlink(temporary.constData());
        return FileWriteResult{systemReason(error) + QStringLiteral(": ") +
                                   QDir::toNativeSeparators(path),
                               step, error};
    };
    const auto injected = [&](FileWriteStep step) { return faultAt(step, path); };

    if (const int error = injected(FileWriteStep::Open))
        return failed(FileWriteStep::Open, error);
    while (handle < 0) {
        // A short name, so that a target name near the system's limit still gets one.
        const QByteArray candidate =
            folder + "/.kvr-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        handle = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, bits);
        if (handle >= 0)
            temporary = candidate;
        else if (errno != EEXIST && errno != EINTR)
            return failed(FileWriteStep::Open, errno);
    }
    // The creation mask may have taken bits away.
    if (::fchmod(handle, bits) != 0)
        return failed(FileWriteStep::Open, errno);

    if (const int error = injected(FileWriteStep::Write))
        return failed(FileWriteStep::Write, error);
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t part =
            ::write(handle, bytes.data() + written, size_t(bytes.size() - written));
        if (part < 0 && errno == EINTR)
            continue;
        if (part <= 0)
            return failed(FileWriteStep::Write, part < 0 ? errno : EIO);
        written += part;
    }

    int syncError = injected(FileWriteStep::Sync);
    if (syncError == 0)
        syncError = syncToDisk(handle);
    if (syncError != 0)
        return failed(FileWriteStep::Sync, syncError);
    if (::close(std::exchange(handle, -1)) != 0)
        return failed(FileWriteStep::Write, errno);

    if (const int error = injected(FileWriteStep::Commit))
        return failed(FileWriteStep::Commit, error);
    if (::rename(temporary.constData(), target.constData()) != 0)
        return failed(FileWriteStep::Commit, errno);
    return {};
}
#endif

} // namespace

FileWriteResult writeFileSafely(const QString& path, QByteArrayView bytes,
                                std::optional<unsigned> mode) {
#ifndef Q_OS_WIN
    if (mode)
        return writeWithMode(path, bytes, *mode);
#else
    Q_UNUSED(mode);
#endif
    QSaveFile file(path);
    const auto failed = [&](FileWriteStep step, const QString& reason) {
        file.cancelWriting();
        return FileWriteResult{reason + QStringLiteral(": ") + QDir::toNativeSeparators(path), step,
                               0};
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
