#pragma once

#include "app/mainlist/TreeRows.h"
#include "core/Rgba.h"
#include "preferences/Settings.h"

#include <QStringView>

namespace kvr {

/// How a row of the main list is painted: its background and whether a heavy rule runs along
/// its top.
struct RowBackground {
    Rgba colour{255, 255, 255};
    bool rule = false;
};

/// The colour array of a row type in preferences, or null for a type that is not coloured.
const LevelColours* coloursOf(RowType type, const Settings& preferences);

/// The background of a row of level (rowLevel) and type: the type's colour at the row's level
/// for levels 0 to 5 (only level 0 when nurEbeneNull is set), white otherwise; level-0 rows, and
/// rows without a record row above them, get the rule.
RowBackground rowBackground(qint64 level, RowType type, bool nurEbeneNull,
                            const Settings& preferences);

} // namespace kvr
