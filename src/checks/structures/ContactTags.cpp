/*
 * Maps contact tags to fixed positions in a ContactCounts array and turns such counts back into
 * tag names.
 */
#include "checks/structures/ContactTags.h"

#include "core/TextHelpers.h"

namespace kvr {

namespace {
constexpr std::array<QStringView, kContactCount> kContactTags{u"PHON", u"EMAIL", u"FAX", u"WWW"};
}

int contactIndex(QStringView tag, bool gedcom551) {
    // Without 5.5.1 only the first entry is searched, so PHON must stay at the front of
    // kContactTags.
    const int allowed = gedcom551 ? kContactCount : 1;
    for (int c = 0; c < allowed; ++c)
        if (EqualsNoCase(tag, kContactTags[c]))
            return c;
    return -1;
}

QStringList countedContactTags(const ContactCounts& counts) {
    QStringList tags;
    for (int c = 0; c < kContactCount; ++c)
        if (counts[c] > 0)
            tags.append(kContactTags[c].toString());
    return tags;
}

} // namespace kvr
