/*
 * Tests whether a value occurs in a list text, ignoring case. The list is folded once at
 * construction; a short ASCII value is folded into a local buffer and searched for there, and
 * other values go to inList.
 */
#include "analysis/run/FoldedList.h"

#include "checks/CheckLine.h"

#include <array>

namespace kvr {

namespace {
constexpr char16_t upperAscii(char16_t u) {
    return u >= u'a' && u <= u'z' ? char16_t(u - 32) : u;
}
} // namespace

FoldedList::FoldedList(QStringView list) : list(list), folded(list.toString()) {
    for (QChar& c : folded)
        if (c.unicode() < 0x80)
            c = QChar(upperAscii(c.unicode()));
}

bool FoldedList::contains(QStringView value) const {
    std::array<char16_t, 64> buffer;
    // An empty value must not reach the search below, which would find it in any text. A value of
    // 65 characters would overrun the buffer of 64.
    if (value.isEmpty() || value.size() > qsizetype(buffer.size()))
        return inList(list, value);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t u = value[i].unicode();
        // A character beyond ASCII may fold onto an ASCII letter: the general test decides.
        if (u >= 0x80)
            return inList(list, value);
        buffer[i] = upperAscii(u);
    }
    return QStringView(folded).contains(QStringView(buffer.data(), value.size()));
}

} // namespace kvr
