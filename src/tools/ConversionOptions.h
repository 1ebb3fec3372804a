#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace kvr {

/// The options of a batch conversion, read once when a collection or a run starts.
struct ConversionOptions {
    /// Only files whose name ends in the piece "ged" after its last dot are taken.
    bool gedOnly = true;
    /// The collection walks the subfolders too.
    bool subfolders = false;
    /// Files declared as ANSEL are passed over.
    bool skipAnsel = true;
    /// The copy of a file that was not UTF-8 gets the conversion note in its header.
    bool addNote = true;
    /// The copy's name gets "_UTF-8" before its extension.
    bool utf8Suffix = true;
    /// A file of unknown or undeclared encoding is taken as ANSI; otherwise it is passed over.
    bool ansiForUnknown = true;
};

/// Where a run reads and writes: copies go to the place below target that mirrors the file's
/// place below source. An empty target writes nothing.
struct ConversionFolders {
    QString source;
    QString target;
};

/// What a run tells its caller about one file, and the file writer it uses.
struct ConversionHooks {
    /// Receives each protocol line as it is made.
    std::function<void(const QString& line)> protocol;
    /// Called with true before an ANSEL text is converted and with false when it is done.
    std::function<void(bool converting)> anselConverting;
    /// The ANSEL conversion's progress (0 to kAnselProgressScale), when given; shared, since the
    /// run's worker may outlive the window that shows it.
    std::shared_ptr<std::atomic<int>> anselProgress;
    /// Called once for each file that could not be read or written; its protocol line gives the
    /// reason, so the failure goes to no error report.
    std::function<void()> failed;
};

} // namespace kvr
