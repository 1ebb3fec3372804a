#pragma once

#include <QList>
#include <QStringView>

namespace kvr {

/// One web address in a text: its 0-based start and its length.
struct UriRange {
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const UriRange&, const UriRange&) = default;
};

/// Every address that begins with "http://" or "https://" (any case), in text order. An address
/// runs up to the end of the text, a ">" or a character below 33 (blanks, line ends).
QList<UriRange> findUris(QStringView text);

} // namespace kvr
