#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace kvr::test {

/// Lines of a small fixture written with "\n" between the lines.
inline QStringList linesOf(const QString& text) {
    return text.split(u'\n');
}

/// The bytes of a file, or an empty array when it cannot be read.
inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace kvr::test
