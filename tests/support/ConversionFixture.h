#pragma once

#include "tools/ConversionOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace kvr::test {

/// A source and a target folder, the protocol lines a conversion makes, and file helpers.
struct ConversionFixture {
    QTemporaryDir source;
    QTemporaryDir target;
    std::shared_ptr<QStringList> protocol = std::make_shared<QStringList>();
    /// The failures the hooks heard of.
    std::shared_ptr<int> failures = std::make_shared<int>(0);

    ConversionFolders folders() const { return {source.path(), target.path()}; }

    ConversionHooks hooks() const {
        ConversionHooks hooks;
        hooks.protocol = [lines = protocol](const QString& line) { lines->append(line); };
        hooks.failed = [count = failures] { ++*count; };
        return hooks;
    }

    /// Writes bytes to the file at relative below folder, creating its folders; its path.
    static QString put(const QTemporaryDir& folder, const QString& relative,
                       const QByteArray& bytes) {
        const QString path = folder.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }
    QString putSource(const QString& relative, const QByteArray& bytes) const {
        return put(source, relative, bytes);
    }

    /// The bytes of the file at relative below folder; empty when it is missing.
    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QByteArray copy(const QString& relative) const { return bytesOf(target.filePath(relative)); }
    bool copied(const QString& relative) const {
        return QFileInfo::exists(target.filePath(relative));
    }
};

} // namespace kvr::test
