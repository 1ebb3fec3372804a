#include "core/FileBytes.h"

#include "core/MemoryTuning.h"
#include "core/SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kvr {

namespace {

FileReadResult noRegularFile(const QString& path, bool folder) {
    return {noRegularFileAt(path, folder), true};
}

} // namespace

FileReadResult fileReadFailure(const QString& path, const QFile& file) {
    return {file.errorString() + QStringLiteral(": ") + QDir::toNativeSeparators(path)};
}

FileReadResult openRegularFile(const QString& path, QFile& file) {
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return noRegularFile(path, info.isDir());
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return fileReadFailure(path, file);
    return {};
#else
    const QByteArray name = QFile::encodeName(path);
    // A device is not even opened: opening some has effects of its own.
    struct stat status {};
    if (::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode))
        return noRegularFile(path, S_ISDIR(status.st_mode));
    int handle = -1;
    do
        handle = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (handle < 0 && errno == EINTR);
    if (handle < 0)
        return {systemErrorAt(errno, path)};
    if (::fstat(handle, &status) != 0) {
        const int error = errno;
        ::close(handle);
        return {systemErrorAt(error, path)};
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(handle);
        return noRegularFile(path, S_ISDIR(status.st_mode));
    }
    // Reads of a regular file never wait; the flag goes only so the handle is as usual.
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return fileReadFailure(path, file);
    }
    return {};
#endif
}

bool readRemainingBytes(QFile& file, QByteArray& bytes) {
    const qint64 expected = file.size() - file.pos();
    if (file.isSequential() || expected <= 0) {
        bytes = file.readAll();
        return file.error() == QFileDevice::NoError;
    }
    bytes = QByteArray(expected, Qt::Uninitialized);
    adviseLargePages(bytes.data(), std::size_t(bytes.size()));
    qint64 filled = 0;
    while (filled < expected) {
        const qint64 got = file.read(bytes.data() + filled, expected - filled);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    return true;
}

FileReadResult readRegularFile(const QString& path, QByteArray& bytes) {
    QFile file;
    if (FileReadResult opened = openRegularFile(path, file); !opened.ok())
        return opened;
    if (!readRemainingBytes(file, bytes))
        return fileReadFailure(path, file);
    return {};
}

} // namespace kvr
