/*
 * Finds which character set a CHAR value names by searching it for known names in a fixed order.
 */
#include "checks/values/CharacterSetValue.h"

#include "core/TextHelpers.h"

#include <iterator>

namespace kvr {

namespace {

constexpr char16_t kNulSeparatedUnicode[] = {u'U', 0,    u'N', 0,    u'I', 0,   u'C',
                                             0,    u'O', 0,    u'D', 0,    u'E'};

bool contains(QStringView text, QStringView what) {
    // InStr counts positions from 1, so 0 means not found.
    return InStr(text, what) > 0;
}

} // namespace

QStringView nulSeparatedUnicode() {
    // The length is given because the array holds NULs; stopping at the first would leave only
    // "U".
    return QStringView(kNulSeparatedUnicode, std::size(kNulSeparatedUnicode));
}

// The order decides when several names occur: "UTF-8 UNICODE" gives Unicode.
CharacterSet characterSetOfValue(QStringView value) {
    if (contains(value, u"ANSEL"))
        return CharacterSet::Ansel;
    if (contains(value, nulSeparatedUnicode()) || contains(value, u"UNICODE"))
        return CharacterSet::Unicode;
    if (contains(value, u"UTF-8"))
        return CharacterSet::Utf8;
    if (contains(value, u"ASCII"))
        return CharacterSet::Ascii;
    if (contains(value, u"ANSI"))
        return CharacterSet::Ansi;
    return CharacterSet::Other;
}

} // namespace kvr
