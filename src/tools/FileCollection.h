#pragma once

#include "tools/ConversionOptions.h"

#include <QStringList>

#include <stop_token>

namespace kvr {

/// The files of folder that a conversion takes, in the order of the walk: the items of each
/// folder sorted by name ignoring case, a subfolder (with options.subfolders) walked where it
/// stands, links taken for their targets. Paths are those of the walk below folder, never the
/// link-resolved ones; a folder reached a second time (a link cycle) is not walked again. With
/// options.gedOnly only names with the extension "ged" (any case) are taken. Files whose names
/// are not valid in the system's encoding follow the other items of their folder, named with
/// replacement characters, so that the run reports them. Stops with what it
/// has when stop is requested; a failure is reported and ends the walk of its folder only.
QStringList DateienZusammensuchen(const QString& folder, const ConversionOptions& options,
                                  std::stop_token stop = {});

} // namespace kvr
