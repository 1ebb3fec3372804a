/*
 * Collects web addresses in one forward pass: find "http", check the rest of the scheme, extend to
 * a terminator.
 */
#include "core/UriScan.h"

namespace kvr {

namespace {
bool endsAddress(QChar c) {
    return c == u'>' || c.unicode() < 33;
}
} // namespace

QList<UriRange> findUris(QStringView text) {
    QList<UriRange> found;
    qsizetype i = 0;
    while (true) {
        const qsizetype at = text.indexOf(u"http", i, Qt::CaseInsensitive);
        if (at < 0)
            return found;
        qsizetype prefix = 0;
        const QStringView rest = text.mid(at + 4);
        if (rest.startsWith(u"://"))
            prefix = 7;
        else if (rest.startsWith(u"s://", Qt::CaseInsensitive))
            prefix = 8;
        if (prefix == 0) {
            i = at + 1;
            continue;
        }
        qsizetype end = at + prefix;
        while (end < text.size() && !endsAddress(text[end]))
            ++end;
        found.append({at, end - at});
        // Resuming at the end keeps an address inside another from being reported separately.
        i = end;
    }
}

} // namespace kvr
