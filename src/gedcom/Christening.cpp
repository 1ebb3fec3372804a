/*
 * Sorts a level-1 tag into CHR, CHRA or neither, and lets a CHRA line count where the record has
 * no CHR line.
 */
#include "gedcom/Christening.h"

#include "core/TextHelpers.h"

namespace kvr {

ChristeningLine christeningLineOf(QStringView tag) {
    if (EqualsNoCase(tag, u"CHR"))
        return ChristeningLine::Chr;
    if (EqualsNoCase(tag, u"CHRA"))
        return ChristeningLine::Chra;
    return ChristeningLine::None;
}

bool givesChristening(ChristeningLine kind, bool recordHasChr) {
    return kind == ChristeningLine::Chr || (kind == ChristeningLine::Chra && !recordHasChr);
}

} // namespace kvr
