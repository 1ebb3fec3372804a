/*
 * Finds a record type's colour array by looking its name up in a fixed table.
 */
#include "settings/RecordTypeColours.h"

#include "core/TextHelpers.h"

namespace kvr {

namespace {

// Must keep the order of kColourListTypes, since the row found there is the index here: "fam"
// matches row 1, FarbeFAM.
const std::array<LevelColours Settings::*, 10> kListArrays{
    &Settings::FarbeHEAD, &Settings::FarbeFAM,  &Settings::FarbeINDI, &Settings::FarbeOBJE,
    &Settings::FarbeNOTE, &Settings::FarbeREPO, &Settings::FarbeSOUR, &Settings::FarbeSUBN,
    &Settings::FarbeSUBM, &Settings::Farbe_LOC};

} // namespace

LevelColours* coloursOfType(QStringView type, Settings& preferences) {
    for (std::size_t row = 0; row < kColourListTypes.size(); ++row) {
        if (EqualsNoCase(type, kColourListTypes[row]))
            return &(preferences.*kListArrays[row]);
    }
    return nullptr;
}

} // namespace kvr
