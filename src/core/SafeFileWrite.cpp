#include "core/SafeFileWrite.h"

#include "core/EndSignals.h"
#include "core/SystemErrorText.h"
#include "core/TestProbe.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <utility>

#ifdef Q_OS_WIN
#include <io.h>
#include <QSaveFile>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kvr {

namespace {

TestProbe<std::function<int(FileWriteStep, const QString&)>>& injectedFault() {
    static TestProbe<std::function<int(FileWriteStep, const QString&)>> probe;
    return probe;
}

int faultAt(FileWriteStep step, const QString& path) {
    return injectedFault()(step, path);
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
/// The bytes of the file behind handle, read from its start.
std::optional<QByteArray> bytesBehind(int handle) {
    struct stat status {};
    if (::fstat(handle, &status) != 0)
        return std::nullopt;
    QByteArray bytes(qsizetype(status.st_size), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t part =
            ::pread(handle, bytes.data() + filled, size_t(bytes.size() - filled), off_t(filled));
        if (part < 0 && errno == EINTR)
            continue;
        if (part < 0)
            return std::nullopt;
        if (part == 0)
            break;
        filled += part;
    }
    bytes.truncate(filled);
    return bytes;
}

FileAttributes attributesOf(const struct stat& status) {
    return {unsigned(status.st_mode & 0777), unsigned(status.st_uid), unsigned(status.st_gid)};
}

/// Whether target names something that is no regular file, links followed; a folder is told
/// apart. A missing target is none of these.
std::optional<bool> notRegular(const QByteArray& target) {
    struct stat status {};
    if (::stat(target.constData(), &status) != 0 || S_ISREG(status.st_mode))
        return std::nullopt;
    return S_ISDIR(status.st_mode);
}

/// Gives the file behind handle the owner and group of attributes as far as the process may:
/// the owner only to the superuser, a group also to a member of it.
void takeOwnership(int handle, const FileAttributes& attributes) {
    const auto owner = attributes.owner ? uid_t(*attributes.owner) : uid_t(-1);
    const auto group = attributes.group ? gid_t(*attributes.group) : gid_t(-1);
    if (::fchown(handle, owner, group) != 0 && group != gid_t(-1))
        (void)::fchown(handle, uid_t(-1), group);
}

FileWriteResult writeThroughTemporary(const QString& path, QByteArrayView bytes,
                                      std::optional<FileAttributes> attributes,
                                      const WrittenBytesCheck& check, const StopFlags& stop,
                                      WriteAtSignal atSignal) {
    // A link in the target's place is written through.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    const QByteArray target = QFile::encodeName(canonical.isEmpty() ? path : canonical);
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(target)).path());
    QByteArray temporary;
    // The temporary file, known to the end signals' handler until it is renamed or removed.
    std::optional<TemporaryInProgress> known;
    int handle = -1;
    const auto failedWith = [&](FileWriteStep step, const QString& reason, int error) {
        if (handle >= 0)
            ::close(handle);
        if (!temporary.isEmpty())
            ::unlink(temporary.constData());
        return FileWriteResult{reason, step, error};
    };
    const auto failed = [&](FileWriteStep step, int error) {
        return failedWith(step, systemErrorAt(error, path), error);
    };
    const auto injected = [&](FileWriteStep step) { return faultAt(step, path); };
    // A device, a pipe or a socket is never replaced: its place keeps it.
    const auto refusedAs = [&](FileWriteStep step, bool folder) {
        FileWriteResult refused =
            failedWith(step, noRegularFileAt(path, folder), folder ? EISDIR : 0);
        refused.notRegular = true;
        return refused;
    };

    if (const int error = injected(FileWriteStep::Open))
        return failed(FileWriteStep::Open, error);
    if (const std::optional<bool> isFolder = notRegular(target))
        return refusedAs(FileWriteStep::Open, *isFolder);
    if (struct stat status{}; ::stat(target.constData(), &status) == 0 && !attributes) {
        // Without attributes of its own the file keeps those of the file it replaces; one that
        // may not be written is not replaced either.
        if (::access(target.constData(), W_OK) != 0)
            return failed(FileWriteStep::Open, errno);
        attributes = attributesOf(status);
    }
    std::optional<mode_t> bits;
    if (attributes)
        bits = mode_t(attributes->bits & 0777);
    const int access = check ? O_RDWR : O_WRONLY;
    const int signalsBefore = endSignalCount();
    // Whether an end signal has come that drops this write.
    const auto signalled = [&] {
        return atSignal == WriteAtSignal::Dropped && endSignalCount() != signalsBefore;
    };
    while (handle < 0) {
        // Made known before the creation ends, so that the end of the process removes it.
        const TemporaryCreation creation;
        if (!creation.allowed())
            return failed(FileWriteStep::Open, EINTR);
        const QByteArray candidate =
            folder + "/.kvr-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        handle = ::open(candidate.constData(), access | O_CREAT | O_EXCL | O_CLOEXEC,
                        bits ? *bits : mode_t(0666));
        if (handle >= 0) {
            temporary = candidate;
            known.emplace(temporary, atSignal);
        } else if (errno != EEXIST && errno != EINTR)
            return failed(FileWriteStep::Open, errno);
    }
    if (attributes)
        takeOwnership(handle, *attributes);
    // The creation mask may have taken bits away.
    if (bits && ::fchmod(handle, *bits) != 0)
        return failed(FileWriteStep::Open, errno);

    if (const int error = injected(FileWriteStep::Write))
        return failed(FileWriteStep::Write, error);
    qsizetype written = 0;
    // In parts, so that an end signal or the stop ends a large write soon.
    const auto ended = [&] { return signalled() || stop.raised(); };
    constexpr qsizetype kPart = qsizetype(8) << 20;
    while (written < bytes.size()) {
        if (ended())
            return failed(FileWriteStep::Write, EINTR);
        const ssize_t part = ::write(handle, bytes.data() + written,
                                     size_t(std::min(kPart, bytes.size() - written)));
        if (part < 0 && errno == EINTR)
            continue;
        if (part <= 0)
            return failed(FileWriteStep::Write, part < 0 ? errno : EIO);
        written += part;
    }
    if (ended())
        return failed(FileWriteStep::Write, EINTR);

    int syncError = injected(FileWriteStep::Sync);
    if (syncError == 0)
        syncError = syncToDisk(handle);
    if (syncError != 0)
        return failed(FileWriteStep::Sync, syncError);

    if (check) {
        if (const int error = injected(FileWriteStep::Check))
            return failed(FileWriteStep::Check, error);
        const std::optional<QByteArray> onDisk = bytesBehind(handle);
        if (!onDisk)
            return failed(FileWriteStep::Check, errno);
        if (const QString refusal = check(*onDisk); !refusal.isEmpty())
            return failedWith(FileWriteStep::Check, refusal, 0);
    }
    // An interrupted close has closed the file all the same, and its bytes are on disk.
    if (::close(std::exchange(handle, -1)) != 0 && errno != EINTR)
        return failed(FileWriteStep::Write, errno);

    if (const int error = injected(FileWriteStep::Commit))
        return failed(FileWriteStep::Commit, error);
    if (const std::optional<bool> isFolder = notRegular(target))
        return refusedAs(FileWriteStep::Commit, *isFolder);
    // A signal came while the file was written: its handler removed the file, or would have.
    if (signalled())
        return failed(FileWriteStep::Commit, EINTR);
    if (::rename(temporary.constData(), target.constData()) != 0)
        return failed(FileWriteStep::Commit, errno);
    return {};
}
#endif

} // namespace

std::optional<FileAttributes> fileAttributes(const QString& path) {
#ifndef Q_OS_WIN
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return attributesOf(status);
#else
    Q_UNUSED(path);
    return std::nullopt;
#endif
}

FileWriteResult writeFileSafely(const QString& path, QByteArrayView bytes,
                                std::optional<FileAttributes> attributes,
                                const WrittenBytesCheck& check, const StopFlags& stop,
                                WriteAtSignal atSignal) {
#ifndef Q_OS_WIN
    return writeThroughTemporary(path, bytes, attributes, check, stop, atSignal);
#else
    Q_UNUSED(attributes);
    Q_UNUSED(atSignal);
    QSaveFile file(path);
    const auto failed = [&](FileWriteStep step, const QString& reason) {
        file.cancelWriting();
        return FileWriteResult{reason + QStringLiteral(": ") + QDir::toNativeSeparators(path), step,
                               0};
    };
    const auto injected = [&](FileWriteStep step) { return faultAt(step, path); };

    if (const int error = injected(FileWriteStep::Open))
        return failed(FileWriteStep::Open, systemErrorText(error));
    if (const QFileInfo info(path); info.exists() && !info.isFile())
        return FileWriteResult{noRegularFileAt(path, info.isDir()), FileWriteStep::Open,
                               info.isDir() ? EISDIR : 0, true};
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(FileWriteStep::Open, file.errorString());

    if (const int error = injected(FileWriteStep::Write))
        return failed(FileWriteStep::Write, systemErrorText(error));
    qsizetype written = 0;
    while (written < bytes.size()) {
        const qint64 part = file.write(bytes.data() + written, bytes.size() - written);
        if (part <= 0)
            return failed(FileWriteStep::Write, file.errorString());
        written += part;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return failed(FileWriteStep::Write, file.errorString());
    if (stop.raised())
        return failed(FileWriteStep::Write, systemErrorText(EINTR));

    int syncError = injected(FileWriteStep::Sync);
    if (syncError == 0)
        syncError = syncToDisk(file.handle());
    if (syncError != 0)
        return failed(FileWriteStep::Sync, systemErrorText(syncError));

    if (check) {
        if (const int error = injected(FileWriteStep::Check))
            return failed(FileWriteStep::Check, systemErrorText(error));
        // The temporary file of a QSaveFile cannot be read back: the check sees the bytes
        // written, each of which was checked.
        if (const QString refusal = check(bytes); !refusal.isEmpty()) {
            file.cancelWriting();
            return FileWriteResult{refusal, FileWriteStep::Check, 0};
        }
    }

    if (const int error = injected(FileWriteStep::Commit))
        return failed(FileWriteStep::Commit, systemErrorText(error));
    if (!file.commit())
        return failed(FileWriteStep::Commit, file.errorString());
    return {};
#endif
}

QString WriteFileAtomically(const QString& path, QByteArrayView bytes) {
    return writeFileSafely(path, bytes).failure;
}

void setFileWriteFaultForTests(std::function<int(FileWriteStep, const QString&)> fault) {
    injectedFault().set(std::move(fault));
}

} // namespace kvr
