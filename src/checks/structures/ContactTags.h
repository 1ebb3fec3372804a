#pragma once

#include <QStringList>
#include <QStringView>

#include <array>

namespace kvr {

/// Counts of the contact lines of a record: PHON, EMAIL, FAX, WWW, in the order of the closing
/// tests.
constexpr int kContactCount = 4;
using ContactCounts = std::array<int, kContactCount>;

/// The index of a contact tag (ignoring case), or -1; EMAIL, FAX and WWW count in 5.5.1 only.
int contactIndex(QStringView tag, bool gedcom551);

/// The tags of the contacts counted at least once, in the order of the closing tests.
QStringList countedContactTags(const ContactCounts& counts);

} // namespace kvr
