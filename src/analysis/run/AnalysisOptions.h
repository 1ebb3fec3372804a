#pragma once

#include "gedcom/LineOutline.h"

#include <QtGlobal>

namespace kvr {

/// What the header of the loaded lines says about the checks to run.
struct AnalysisOptions {
    /// The grammar is GEDCOM 5.5 (the version line ends in " 5.5"); otherwise 5.5.1.
    bool gedcom55 = false;
    /// The GEDCOM-L addendum applies.
    bool addendum = false;
    /// Row of the release choice: 0 none named, 1 "R1", 2 "R2".
    int releaseRow = 0;
    /// The release in force: 0 without the addendum, else 2 for row 2 and 1 otherwise.
    qint64 release = 0;

    bool operator==(const AnalysisOptions&) const = default;
};

/// Reads the header (the outline's) up to the next record line: the level-2 VERS line right
/// after the first level-1 GEDC line, and for a value holding 5.5.1 a level-3 _ADDENDUM line right
/// after it with its level-4 VERS line, the release, right after that. A mistyped line is read as
/// the line it stands for; a text belongs to the line above it and is passed over.
AnalysisOptions ReadAnalysisOptions(const LineOutline& outline);

} // namespace kvr
