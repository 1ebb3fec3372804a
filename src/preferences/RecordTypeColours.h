#pragma once

#include "core/RecordTypes.h"
#include "core/Rgba.h"
#include "preferences/Settings.h"

#include <QStringView>

#include <span>

namespace kvr {

/// A record type with a colour array of its own: the main list paints its rows with the array,
/// the settings window's colour list shows it in a row of its own, the preferences file keeps its
/// base colour and the colour presets fill it.
struct RecordTypeColour {
    /// The header or one of the indexed record types.
    RowType row;
    /// The type as a record line and the colour list name it ("_LOC" for locations); never
    /// translated.
    QStringView type;
    /// The key of its base colour in the preferences file.
    QStringView preferenceKey;
    LevelColours Settings::*colours;
    /// The base colour of the start-up defaults and of the colourful preset.
    Rgba defaultBase;
    /// The place of the array in the order a colour preset fills the arrays, from 0.
    int presetRank;
};

/// The header and the indexed record types in the order of the preferences file (SUBN before
/// SUBM), which is the order of the settings window's colour list, top to bottom.
std::span<const RecordTypeColour> recordTypeColours();

/// The entry of a row type, or null for Other and NoRecordRow.
const RecordTypeColour* recordTypeColourOf(RowType row);

/// The colour array in preferences of the record type named type (ignoring case); null for a
/// name that is none of recordTypeColours().
LevelColours* coloursOfType(QStringView type, Settings& preferences);
const LevelColours* coloursOfType(QStringView type, const Settings& preferences);

} // namespace kvr
