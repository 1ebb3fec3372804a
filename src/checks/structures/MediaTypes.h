#pragma once

#include <QStringView>

namespace kvr {

/// The source media types of GEDCOM, joined by " | " (a MEDI value is searched in it).
inline constexpr QStringView kMediaTypes =
    u"audio | book | card | electronic | fiche | film | magazine | manuscript | map | newspaper | "
    u"photo | tombstone | video";

} // namespace kvr
