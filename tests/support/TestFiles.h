#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace kvr::test {

/// The bytes of a file, or an empty array when it cannot be read.
inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

/// Writes bytes as the whole file at path; returns path.
inline QString writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

} // namespace kvr::test
