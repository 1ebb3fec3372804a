/*
 * Two small helpers: one works out a loading bar's next position, the other picks a path from
 * dropped urls.
 */
#include "app/LoadingProgress.h"

#include <algorithm>
#include <limits>

namespace kvr {

int loadingBarValue(int current, qint64 value, qint64 divisor) {
    const double quotient = double(value) / double(divisor == 0 ? 1 : divisor);
    const double highest = std::max(double(current), quotient);
    // Converting a double outside int's range is undefined, hence the clamp; 7 / 2 with current 0
    // gives 3.
    const double clamped = std::clamp(highest, double(std::numeric_limits<int>::min()),
                                      double(std::numeric_limits<int>::max()));
    return int(clamped);
}

QString firstLocalFile(const QList<QUrl>& urls) {
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

} // namespace kvr
