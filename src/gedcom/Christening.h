#pragma once

#include <QStringView>

namespace kvr {

/// A level-1 line of an individual record that may give the person's christening.
enum class ChristeningLine { None, Chr, Chra };

/// Which christening line a level-1 line of a person's record with tag is (case ignored): a CHR
/// line, a CHRA line (adult christening) or neither; tags are matched whole, so CHRX is neither.
ChristeningLine christeningLineOf(QStringView tag);

/// Whether a christening line of kind gives the person's christening (its date in the summary,
/// its place, note and religion in the details), in a record that has a CHR line (recordHasChr)
/// or has none. CHR lines do. The adult christening does by a deliberate rule, the one place
/// where a tag stands in for another: where the record has no CHR line.
bool givesChristening(ChristeningLine kind, bool recordHasChr);

} // namespace kvr
