/*
 * Loads the bytes of a regular file and refuses folders, pipes and devices. readRegularFile has
 * openRegularFile test and open the path, then lets readRemainingBytes fill one buffer from the
 * current position, and turns the outcome into a FileReadResult. The QFile is handed from one to
 * the other and closes the file when it is destroyed. A stop request is noticed between parts, not
 * inside one.
 */
#include "core/FileBytes.h"

#include "core/MemoryTuning.h"
#include "core/SystemErrorText.h"
#include "core/TestProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kvr {

namespace {

/// Bytes read between two looks at the stop: a part takes a few milliseconds from the cache.
constexpr qint64 kReadPart = qint64(8) << 20;

TestProbe<std::function<void()>>& readPartProbe() {
    static TestProbe<std::function<void()>> probe;
    return probe;
}

FileReadResult noRegularFile(const QString& path, bool folder) {
    return {noRegularFileAt(path, folder), true};
}

} // namespace

// The path is its own argument because a QFile opened from a handle, as on the branch without
// Windows, has no file name to ask for.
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
    // A stat that fails is not reported here: the open below meets the path itself and supplies
    // the errno for the message.
    if (::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode))
        return noRegularFile(path, S_ISDIR(status.st_mode));
    int handle = -1;
    do
        handle = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (handle < 0 && errno == EINTR);
    if (handle < 0)
        return {systemErrorAt(errno, path)};
    if (::fstat(handle, &status) != 0) {
        // close may overwrite errno, so the reason is saved first.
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

void setReadPartProbe(std::function<void()> probe) {
    readPartProbe().set(std::move(probe));
}

ReadEnd readRemainingBytes(QFile& file, QByteArray& bytes, const StopFlags& stop) {
    const qint64 expected = file.size() - file.pos();
    // A size of zero does not prove a file empty: many under /proc report 0 and still have
    // content. readAll takes such files whole, without looking at stop.
    if (file.isSequential() || expected <= 0) {
        bytes = file.readAll();
        return file.error() == QFileDevice::NoError ? ReadEnd::Read : ReadEnd::Failed;
    }
    bytes = QByteArray(expected, Qt::Uninitialized);
    adviseLargePages(bytes.data(), std::size_t(bytes.size()));
    qint64 filled = 0;
    while (filled < expected) {
        readPartProbe()();
        if (stop.raised()) {
            bytes = QByteArray();
            return ReadEnd::Stopped;
        }
        // With 20 MiB expected the reads ask for 8, 8 and 4 MiB. A short read only moves filled
        // forward, and the loop asks for the rest.
        const qint64 got = file.read(bytes.data() + filled, std::min(expected - filled, kReadPart));
        if (got < 0)
            return ReadEnd::Failed;
        if (got == 0)
            break;
        filled += got;
    }
    // The buffer began uninitialized, so whatever lies past filled is cut off when the file ended
    // early.
    bytes.truncate(filled);
    return ReadEnd::Read;
}

FileReadResult readRegularFile(const QString& path, QByteArray& bytes, const StopFlags& stop) {
    QFile file;
    if (FileReadResult opened = openRegularFile(path, file); !opened.ok())
        return opened;
    switch (readRemainingBytes(file, bytes, stop)) {
    case ReadEnd::Read:
        return {};
    case ReadEnd::Failed:
        return fileReadFailure(path, file);
    case ReadEnd::Stopped:
        break;
    }
    // failure stays empty after a stop; the flag alone makes ok() false.
    FileReadResult stopped;
    stopped.stopped = true;
    return stopped;
}

} // namespace kvr
