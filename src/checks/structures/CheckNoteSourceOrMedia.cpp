/*
 * Hands a NOTE, SOUR or OBJE line to its own check at the same level. An empty result means the
 * tag is none of these; a check that failed gives 0, which is still a value.
 */
#include "checks/GEDCOMStrukturen.h"

#include "core/TextHelpers.h"

std::optional<qint64> GEDCOMStrukturen::CheckNoteSourceOrMedia(qint64 level, qint64 index,
                                                               const QString& context,
                                                               QStringView tag) {
    if (kvr::EqualsNoCase(tag, u"NOTE"))
        return CheckNoteStructure(level, index, context);
    if (kvr::EqualsNoCase(tag, u"SOUR"))
        return CheckSourceCitationStructure(level, index, context, true);
    if (kvr::EqualsNoCase(tag, u"OBJE"))
        return CheckMultimediaLink(level, index, context);
    return std::nullopt;
}
