#pragma once

#include "tools/ConversionOptions.h"

#include <QHashFunctions>
#include <QString>
#include <QStringList>

#include <functional>
#include <stop_token>
#include <unordered_map>

namespace kvr {

/// The reason for each folder a walk passed over, by its path: a standard map, whose insert
/// throws where memory is short (QHash's may not throw).
using SkippedFolders = std::unordered_map<QString, QString>;

/// What a collection found for a run.
struct CollectedFiles {
    /// The files in the order of the walk, each folder that could not be walked at its place.
    QStringList files;
    /// The reason for each folder of files that the walk passed over.
    SkippedFolders skippedFolders;
    /// The walk of a folder failed (reported): files holds what was found before.
    bool incomplete = false;
};

/// The files of folder that a conversion takes, in the order of the walk: the items of each
/// folder sorted by name ignoring case, a subfolder (with options.subfolders) walked where it
/// stands, links taken for their targets. Paths are those of the walk below folder, never the
/// link-resolved ones; a folder reached a second time (a link cycle) is not walked again. With
/// options.gedOnly only names with the extension "ged" (any case) are taken. Files whose names
/// are not valid in the system's encoding follow the other items of their folder, named with
/// replacement characters, so that the run reports them; so do such subfolders, and a folder
/// that cannot be listed takes its own place, each with its reason in skippedFolders. Stops
/// with what it has when stop is requested; a failure is reported and ends the walk of its
/// folder only.
CollectedFiles DateienZusammensuchen(const QString& folder, const ConversionOptions& options,
                                     std::stop_token stop = {});

/// Tests: called with each folder before it is listed; a non-zero result is taken as the system
/// error number of the listing's failure. An empty function removes it.
void setFolderListingFaultForTests(std::function<int(const QString& folder)> fault);

} // namespace kvr
