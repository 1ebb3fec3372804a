/*
 * Sorts lines into one index list per record type. add asks recordLineType for the type and
 * appends to that list, so each list keeps the order of the calls; other lines are dropped.
 */
#include "analysis/RecordLines.h"

#include "core/TextHelpers.h"

namespace kvr {

namespace {
// Indexed by the value of RecordType in both directions, so the order here must match the enum.
const std::array<QString, kRecordTypes> kTags = {
    QStringLiteral("FAM"),  QStringLiteral("INDI"), QStringLiteral("OBJE"),
    QStringLiteral("NOTE"), QStringLiteral("REPO"), QStringLiteral("SOUR"),
    QStringLiteral("SUBM"), QStringLiteral("SUBN"), QStringLiteral("_LOC")};
} // namespace

QString recordTypeTag(RecordType type) {
    return kTags[int(type)];
}

std::optional<RecordType> recordLineType(QStringView line) {
    // Field 1 is "0" exactly when the line is "0" or starts with "0 ".
    if (line.size() < 2 || line[0] != u'0' || line[1] != u' ')
        return std::nullopt;
    // "0 @I1@ INDI" yields INDI here, while "0 HEAD" has no third field and gives no type.
    const QStringView type = NthFieldView(line, u" ", 3);
    if (type.isEmpty())
        return std::nullopt;
    for (int t = 0; t < kRecordTypes; ++t)
        if (EqualsNoCase(type, kTags[t]))
            return RecordType(t);
    return std::nullopt;
}

void RecordLines::add(qsizetype index, QStringView line) {
    if (const auto type = recordLineType(line))
        indexes[int(*type)].append(index);
}

} // namespace kvr
