#pragma once

#include "gedcom/LineStore.h"

#include <QStringList>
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

/// Reads the header from line 1 up to the first line whose leading number is 0 or missing: the
/// version line right after the first GEDC line, and for 5.5.1 an _ADDENDUM line one level
/// below it with its release line one level further down.
AnalysisOptions ReadAnalysisOptions(const kvr::LineStore& lines);

} // namespace kvr
