#pragma once

#include <QStringView>

namespace kvr {

/// Whether a date's year is greater than limit. The year of an ISO date leads it; otherwise, a
/// time of day after it aside, it is the last digit with up to three digits before it. Values
/// ending in B.C. or BC and values without a digit have no year.
bool yearIsAfter(QStringView value, double limit);

} // namespace kvr
