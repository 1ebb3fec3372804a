/*
 * Ties each coloured row type to its type name, preferences key, base colour, preset rank and
 * colour array in Settings, in one table built at compile time. Lookup by row type goes through an
 * index derived from that table; lookup by name walks the table. The table holds member pointers
 * rather than colours, so the caller supplies the Settings object whose array is wanted. Two
 * static_asserts check the table, so an incomplete or inconsistent one stops the build.
 */
#include "preferences/RecordTypeColours.h"

#include "core/TextHelpers.h"

#include <array>
#include <utility>

namespace kvr {

namespace {

constexpr QStringView typeOf(RowType row) {
    if (row == RowType::HEAD)
        return u"HEAD";
    // HEAD has no tag in kRecordTypeTags, hence the extra - 1: the row type directly after HEAD
    // takes tag 0. The record types must therefore follow HEAD in the order of the tags.
    return kRecordTypeTags[std::size_t(row) - std::size_t(RowType::HEAD) - 1];
}

constexpr RecordTypeColour entryOf(RowType row, QStringView preferenceKey,
                                   LevelColours Settings::*colours, Rgba defaultBase,
                                   int presetRank) {
    return {row, typeOf(row), preferenceKey, colours, defaultBase, presetRank};
}

// An entry left out would be filled with zeros, and its rank 0 would then clash with that of FAM
// in ranksArePlaces().
constexpr std::array<RecordTypeColour, kColouredRowTypeCount> kRecordTypeColours{{
    entryOf(RowType::HEAD, u"FarbeHEAD(0)", &Settings::FarbeHEAD, {50, 180, 130, 255}, 1),
    entryOf(RowType::FAM, u"FarbeFAM(0)", &Settings::FarbeFAM, {180, 200, 70, 255}, 0),
    entryOf(RowType::INDI, u"FarbeINDI(0)", &Settings::FarbeINDI, {30, 150, 255, 255}, 2),
    entryOf(RowType::OBJE, u"FarbeOBJE(0)", &Settings::FarbeOBJE, {255, 20, 240, 255}, 5),
    entryOf(RowType::NOTE, u"FarbeNOTE(0)", &Settings::FarbeNOTE, {100, 180, 100, 255}, 3),
    entryOf(RowType::REPO, u"FarbeREPO(0)", &Settings::FarbeREPO, {130, 130, 130, 255}, 6),
    entryOf(RowType::SOUR, u"FarbeSOUR(0)", &Settings::FarbeSOUR, {60, 180, 255, 255}, 7),
    entryOf(RowType::SUBN, u"FarbeSUBN(0)", &Settings::FarbeSUBN, {180, 100, 130, 255}, 8),
    entryOf(RowType::SUBM, u"FarbeSUBM(0)", &Settings::FarbeSUBM, {100, 100, 255, 255}, 4),
    entryOf(RowType::LOC, u"Farbe_LOC(0)", &Settings::Farbe_LOC, {255, 128, 0, 255}, 9),
}};

/// The place of each coloured row type's entry in the table (HEAD first, then RecordType's
/// order); -1 for a type without an entry.
constexpr std::array<int, kColouredRowTypeCount> placesByRow() {
    std::array<int, kColouredRowTypeCount> places{};
    places.fill(-1);
    for (std::size_t k = 0; k < kRecordTypeColours.size(); ++k) {
        const int row = int(kRecordTypeColours[k].row) - int(RowType::HEAD);
        if (row >= 0 && row < kColouredRowTypeCount)
            places[std::size_t(row)] = int(k);
    }
    return places;
}
constexpr std::array<int, kColouredRowTypeCount> kPlacesByRow = placesByRow();

// The table has exactly as many entries as there are places, so a row type entered twice leaves
// another one at -1 and fails here too.
constexpr bool eachRowTypeOnce() {
    for (int place : kPlacesByRow) {
        if (place < 0)
            return false;
    }
    return true;
}
static_assert(eachRowTypeOnce(), "every record type and the header need one colour entry");

constexpr bool ranksArePlaces() {
    std::array<bool, kColouredRowTypeCount> taken{};
    for (const RecordTypeColour& entry : kRecordTypeColours) {
        // The range is tested first because the rank then indexes taken.
        if (entry.presetRank < 0 || entry.presetRank >= kColouredRowTypeCount ||
            taken[std::size_t(entry.presetRank)])
            return false;
        taken[std::size_t(entry.presetRank)] = true;
    }
    return true;
}
static_assert(ranksArePlaces(), "the preset ranks are 0 to the count of entries - 1, each once");

} // namespace

std::span<const RecordTypeColour> recordTypeColours() {
    return kRecordTypeColours;
}

const RecordTypeColour* recordTypeColourOf(RowType row) {
    const int at = int(row) - int(RowType::HEAD);
    if (at < 0 || at >= kColouredRowTypeCount)
        return nullptr;
    // The place cannot be -1 here, as eachRowTypeOnce() has ruled that out at compile time.
    return &kRecordTypeColours[std::size_t(kPlacesByRow[std::size_t(at)])];
}

const LevelColours* coloursOfType(QStringView type, const Settings& preferences) {
    for (const RecordTypeColour& entry : kRecordTypeColours) {
        if (EqualsNoCase(type, entry.type))
            return &(preferences.*entry.colours);
    }
    return nullptr;
}

LevelColours* coloursOfType(QStringView type, Settings& preferences) {
    // as_const picks the const overload; without it this function would call itself without end.
    // Casting const away is allowed because preferences came in as non-const.
    return const_cast<LevelColours*>(coloursOfType(type, std::as_const(preferences)));
}

} // namespace kvr
