/*
 * Builds a message text by replacing part of another one; an empty search text also gives the
 * fallback.
 */
#include "checks/DerivedText.h"

#include "core/TextHelpers.h"

namespace kvr {

QString derivedText(const QString& base, QStringView from, QStringView to,
                    const QString& fallback) {
    if (from.isEmpty() || InStr(base, from) == 0)
        return fallback;
    return Replace(base, from, to);
}

} // namespace kvr
