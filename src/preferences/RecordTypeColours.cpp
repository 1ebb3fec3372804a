#include "preferences/RecordTypeColours.h"

#include "core/TextHelpers.h"

#include <array>
#include <utility>

namespace kvr {

namespace {

const std::array<RecordTypeColour, 10> kRecordTypeColours{{
    {u"HEAD", u"FarbeHEAD(0)", &Settings::FarbeHEAD, {50, 180, 130, 255}, 1},
    {u"FAM", u"FarbeFAM(0)", &Settings::FarbeFAM, {180, 200, 70, 255}, 0},
    {u"INDI", u"FarbeINDI(0)", &Settings::FarbeINDI, {30, 150, 255, 255}, 2},
    {u"OBJE", u"FarbeOBJE(0)", &Settings::FarbeOBJE, {255, 20, 240, 255}, 5},
    {u"NOTE", u"FarbeNOTE(0)", &Settings::FarbeNOTE, {100, 180, 100, 255}, 3},
    {u"REPO", u"FarbeREPO(0)", &Settings::FarbeREPO, {130, 130, 130, 255}, 6},
    {u"SOUR", u"FarbeSOUR(0)", &Settings::FarbeSOUR, {60, 180, 255, 255}, 7},
    {u"SUBN", u"FarbeSUBN(0)", &Settings::FarbeSUBN, {180, 100, 130, 255}, 8},
    {u"SUBM", u"FarbeSUBM(0)", &Settings::FarbeSUBM, {100, 100, 255, 255}, 4},
    {u"_LOC", u"Farbe_LOC(0)", &Settings::Farbe_LOC, {255, 128, 0, 255}, 9},
}};

} // namespace

std::span<const RecordTypeColour> recordTypeColours() {
    return kRecordTypeColours;
}

const LevelColours* coloursOfType(QStringView type, const Settings& preferences) {
    for (const RecordTypeColour& entry : kRecordTypeColours) {
        if (EqualsNoCase(type, entry.type))
            return &(preferences.*entry.colours);
    }
    return nullptr;
}

LevelColours* coloursOfType(QStringView type, Settings& preferences) {
    return const_cast<LevelColours*>(coloursOfType(type, std::as_const(preferences)));
}

} // namespace kvr
