#pragma once

#include "TestFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstring>
#include <optional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace kvr::test {

/// What a test puts in a write's place: the name of the kind, and what it leads to.
struct WriteTarget {
    /// The thing the name leads to: a link's target, else the name itself.
    QString node;
    /// A safe write must leave it as it is.
    bool refused = false;
};

/// Puts the thing of kind at path, beside it in folder what a link leads to: "device" (a link
/// to a twin of /dev/null), "pipe", "pipe link", "socket", "folder", "dangling link", "file link"
/// (to a regular file holding bytes) or "file" (holding bytes). None when the process may not
/// make it: a device node needs the superuser.
inline std::optional<WriteTarget> placeWriteTarget(const QString& kind, const QString& path,
                                                   const QString& folder, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    const QString beside = QDir(folder).filePath(QStringLiteral("beside"));
    const QByteArray besideName = QFile::encodeName(beside);
    if (kind == QLatin1String("device")) {
        if (::mknod(besideName.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
            ::symlink(besideName.constData(), name.constData()) != 0)
            return std::nullopt;
        return WriteTarget{beside, true};
    }
    if (kind == QLatin1String("pipe") || kind == QLatin1String("pipe link")) {
        const bool linked = kind == QLatin1String("pipe link");
        if (::mkfifo((linked ? besideName : name).constData(), 0600) != 0 ||
            (linked && ::symlink(besideName.constData(), name.constData()) != 0))
            return std::nullopt;
        return WriteTarget{linked ? beside : path, true};
    }
    if (kind == QLatin1String("socket")) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (std::size_t(name.size()) >= sizeof(address.sun_path))
            return std::nullopt;
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        const int handle = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound =
            handle >= 0 &&
            ::bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        if (handle >= 0)
            ::close(handle);
        return bound ? std::optional(WriteTarget{path, true}) : std::nullopt;
    }
    if (kind == QLatin1String("folder"))
        return QDir().mkdir(path) ? std::optional(WriteTarget{path, true}) : std::nullopt;
    if (kind == QLatin1String("dangling link"))
        return ::symlink(besideName.constData(), name.constData()) == 0
                   ? std::optional(WriteTarget{path, false})
                   : std::nullopt;
    if (kind == QLatin1String("file link")) {
        writeBytes(beside, bytes);
        return QFile::link(beside, path) ? std::optional(WriteTarget{beside, false}) : std::nullopt;
    }
    writeBytes(path, bytes);
    return WriteTarget{path, false};
}

/// The kind, place and number of the node at path, links not followed: equal before and after
/// exactly when the node was left as it was.
inline QByteArray nodeIdentity(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return QByteArray::number(quint64(status.st_mode)) + ' ' +
           QByteArray::number(quint64(status.st_dev)) + ' ' +
           QByteArray::number(quint64(status.st_ino)) + ' ' +
           QByteArray::number(quint64(status.st_rdev));
}

} // namespace kvr::test
