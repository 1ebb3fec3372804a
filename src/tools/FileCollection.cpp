#include "tools/FileCollection.h"

#include "core/ErrorReport.h"
#include "gedcom/OpenSteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace kvr {

namespace {

/// The names of the files in folder whose bytes are not valid in the system's encoding, as
/// shown with replacement characters. The folder listing leaves them out; the run reports them.
QStringList unshownFileNames(const QString& folder) {
    QStringList names;
#ifdef Q_OS_UNIX
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        if (bytes == "." || bytes == "..")
            continue;
        const QString name = QFile::decodeName(bytes);
        if (QFile::encodeName(name) == bytes)
            continue;
        struct stat status {};
        const bool isFolder =
            entry->d_type == DT_DIR ||
            (entry->d_type == DT_UNKNOWN && fstatat(dirfd(dir), entry->d_name, &status, 0) == 0 &&
             S_ISDIR(status.st_mode));
        if (!isFolder)
            names.append(name);
    }
    closedir(dir);
#else
    Q_UNUSED(folder);
#endif
    return names;
}

struct Walk {
    const ConversionOptions& options;
    std::stop_token stop;
    QStringList files;
    QSet<QString> visited;

    void folder(const QString& path) {
        guarded(QStringLiteral("ConvertDialog/DateienZusammensuchen"), [&] { items(path); });
    }

    void items(const QString& path) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (!canonical.isEmpty()) {
            if (visited.contains(canonical))
                return;
            visited.insert(canonical);
        }
        const QDir dir(path);
        const QStringList names =
            dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                          QDir::Name | QDir::IgnoreCase);
        for (const QString& name : names) {
            if (stop.stop_requested())
                return;
            const QString item = dir.filePath(name);
            if (QFileInfo(item).isDir()) {
                if (options.subfolders)
                    folder(item);
            } else if (!options.gedOnly || HasGedExtension(name)) {
                files.append(item);
            }
        }
        for (const QString& name : unshownFileNames(path)) {
            if (!options.gedOnly || HasGedExtension(name))
                files.append(dir.filePath(name));
        }
    }
};

} // namespace

QStringList DateienZusammensuchen(const QString& folder, const ConversionOptions& options,
                                  std::stop_token stop) {
    Walk walk{options, std::move(stop), {}, {}};
    walk.folder(folder);
    return walk.files;
}

} // namespace kvr
