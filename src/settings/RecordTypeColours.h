#pragma once

#include "core/Rgba.h"
#include "core/Settings.h"

#include <QStringView>

#include <array>

namespace kvr {

/// The record types of the settings window's colour list, top to bottom (the order of the
/// preferences file). Their names are never translated.
inline constexpr std::array<QStringView, 10> kColourListTypes{
    u"HEAD", u"FAM", u"INDI", u"OBJE", u"NOTE", u"REPO", u"SOUR", u"SUBN", u"SUBM", u"_LOC"};

/// The colour array in preferences of the record type named type (ignoring case); null for a
/// name that is none of kColourListTypes.
LevelColours* coloursOfType(QStringView type, Settings& preferences);

} // namespace kvr
