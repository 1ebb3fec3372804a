#include "tools/FileCollection.h"

#include "core/ErrorReport.h"
#include "gedcom/OpenSteps.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace kvr {

namespace {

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
