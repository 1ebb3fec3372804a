#include "gedcom/Christening.h"

namespace kvr {

ChristeningLine christeningLineOf(const LineFields& line) {
    if (line.is(1, u"CHR"))
        return ChristeningLine::Chr;
    if (line.is(1, u"CHRA"))
        return ChristeningLine::Chra;
    return ChristeningLine::None;
}

bool givesChristening(ChristeningLine kind, bool recordHasChr) {
    return kind == ChristeningLine::Chr || (kind == ChristeningLine::Chra && !recordHasChr);
}

} // namespace kvr
