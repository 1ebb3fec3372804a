/*
 * Resolves a folder kind to a path: an override set through setRoot wins, otherwise the system is
 * asked anew on each call. The overrides are shared between threads under one mutex, which path
 * releases before it asks the system.
 */
#include "core/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <array>
#include <mutex>

namespace kvr::Folders {

namespace {
// Must equal the number of Kind's enumerators, since int(kind) indexes overrides unchecked.
constexpr int kKinds = 5;
std::mutex overridesMutex;
std::array<QString, kKinds> overrides;

QString systemPath(Kind kind) {
    switch (kind) {
    case Kind::Desktop:
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case Kind::Documents:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case Kind::Temporary:
        return QDir::tempPath();
    case Kind::Preferences:
#ifdef Q_OS_WIN
        return qEnvironmentVariable("APPDATA");
#else
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
    case Kind::Program:
        return QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                            : QDir::currentPath();
    }
    return {};
}
} // namespace

QString path(Kind kind) {
    {
        std::lock_guard lock(overridesMutex);
        // The returned string is copied while the lock is held, so setRoot cannot change it
        // midway.
        const QString& folder = overrides[int(kind)];
        if (!folder.isEmpty())
            return folder;
    }
    return systemPath(kind);
}

QString preferencesKvr() {
    return path(Kind::Preferences) + QStringLiteral("/KVR");
}

void setRoot(const QString& root) {
    // Same order as Kind: with root "/t", Documents (1) becomes "/t/Documents".
    static const std::array<const char*, kKinds> names{"Desktop", "Documents", "Temp",
                                                       "Preferences", "Program"};
    std::lock_guard lock(overridesMutex);
    for (int i = 0; i < kKinds; ++i)
        overrides[i] = root.isEmpty() ? QString() : root + QLatin1Char('/') + names[i];
}

} // namespace kvr::Folders
