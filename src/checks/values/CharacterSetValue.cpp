#include "checks/values/CharacterSetValue.h"

#include "core/TextHelpers.h"

#include <iterator>

namespace kvr {

namespace {

constexpr char16_t kNulSeparatedUnicode[] = {u'U', 0,    u'N', 0,    u'I', 0,   u'C',
                                             0,    u'O', 0,    u'D', 0,    u'E'};

bool contains(QStringView line, QStringView what) {
    return InStr(line, what) > 0;
}

} // namespace

QStringView nulSeparatedUnicode() {
    return QStringView(kNulSeparatedUnicode, std::size(kNulSeparatedUnicode));
}

CharacterSet characterSetOfLine(QStringView line) {
    if (contains(line, u"ANSEL"))
        return CharacterSet::Ansel;
    if (contains(line, nulSeparatedUnicode()) || contains(line, u"UNICODE"))
        return CharacterSet::Unicode;
    if (contains(line, u"UTF-8"))
        return CharacterSet::Utf8;
    if (contains(line, u"ASCII"))
        return CharacterSet::Ascii;
    if (contains(line, u"ANSI"))
        return CharacterSet::Ansi;
    return CharacterSet::Other;
}

} // namespace kvr
