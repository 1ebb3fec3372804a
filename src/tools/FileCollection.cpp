/*
 * Walks a folder depth first and gathers the paths a conversion is to take. For each folder the
 * system's own listing comes first, for an error number and the names QDir leaves out; QDir then
 * gives the sorted items. One Walk carries the result, the stop token and the set of folders
 * already entered through the whole recursion. Each folder has its own guarded call, so a failure
 * in a subfolder lets the walk of its parent go on.
 */
#include "tools/FileCollection.h"

#include "core/ErrorReport.h"
#include "core/SystemErrorText.h"
#include "core/TestProbe.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "gedcom/OpenSteps.h"
#include "i18n/CurrentText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unordered_set>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace kvr {

namespace {

TestProbe<std::function<int(const QString&)>>& injectedFault() {
    static TestProbe<std::function<int(const QString&)>> probe;
    return probe;
}

int faultAt(const QString& folder) {
    return injectedFault()(folder);
}

/// What the system's listing of a folder gives beside the folder listing of QDir.
struct Listing {
    /// The system error number when the folder cannot be listed; else 0.
    int error = 0;
    /// The names whose bytes are not valid in the system's encoding, shown with replacement
    /// characters: QDir leaves them out.
    QStringList unshownFiles;
    QStringList unshownFolders;
};

Listing systemListing(const QString& folder) {
    Listing listing;
    listing.error = faultAt(folder);
    if (listing.error != 0)
        return listing;
#ifdef Q_OS_UNIX
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir) {
        listing.error = errno;
        return listing;
    }
    while (const dirent* entry = readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        if (bytes == "." || bytes == "..")
            continue;
        const QString name = QFile::decodeName(bytes);
        // A name comes back unchanged only when its bytes are valid: in UTF-8 a lone byte E4
        // decodes to U+FFFD, which encodes to EF BF BD.
        if (QFile::encodeName(name) == bytes)
            continue;
        struct stat status {};
        // Some file systems give no entry type, and a link gives only its own, so both are looked
        // up with fstatat, which follows links when its flags are 0. It takes the raw bytes, as
        // the decoded name would not find the entry. Where it fails, as for a dangling link, the
        // entry counts as a file.
        const bool isFolder =
            entry->d_type == DT_DIR ||
            ((entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) &&
             fstatat(dirfd(dir), entry->d_name, &status, 0) == 0 && S_ISDIR(status.st_mode));
        (isFolder ? listing.unshownFolders : listing.unshownFiles).append(name);
    }
    closedir(dir);
#endif
    return listing;
}

struct Walk {
    const ConversionOptions& options;
    std::stop_token stop;
    CollectedFiles found;
    std::unordered_set<QString> visited;

    void folder(const QString& path) {
        if (!guarded(QStringLiteral("ConvertDialog/DateienZusammensuchen"), [&] { items(path); }))
            found.incomplete = true;
    }

    void skip(const QString& path, const QString& reason) {
        found.files.append(path);
        found.skippedFolders.insert_or_assign(path, reason);
    }

    void items(const QString& path) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        // The canonical path is empty for a folder that does not exist; such folders must not
        // share one entry in visited.
        if (!canonical.isEmpty()) {
            if (!visited.insert(canonical).second)
                return;
        }
        const Listing listing = systemListing(path);
        // A folder that is not there, such as one removed since its parent was listed, leaves no
        // entry in the result; other errors are recorded with their reason.
        if (listing.error == ENOENT)
            return;
        if (listing.error != 0) {
            skip(path,
                 FillVars(currentText(entry::kFolderNotListed), systemErrorText(listing.error)));
            return;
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
                found.files.append(item);
            }
        }
        for (const QString& name : listing.unshownFiles) {
            if (!options.gedOnly || HasGedExtension(name))
                found.files.append(dir.filePath(name));
        }
        // These folders cannot be entered, since the decoded name does not lead back to them, so
        // they are recorded as skipped.
        if (options.subfolders) {
            for (const QString& name : listing.unshownFolders)
                skip(dir.filePath(name), currentText(entry::kFolderNameNotShown));
        }
    }
};

} // namespace

CollectedFiles DateienZusammensuchen(const QString& folder, const ConversionOptions& options,
                                     std::stop_token stop) {
    Walk walk{options, std::move(stop), {}, {}};
    walk.folder(folder);
    return walk.found;
}

void setFolderListingFaultForTests(std::function<int(const QString& folder)> fault) {
    injectedFault().set(std::move(fault));
}

} // namespace kvr
