#include "analysis/run/RecordLines.h"

#include "core/TextHelpers.h"

namespace kvr {

namespace {
std::array<QString, kRecordTypeCount> typeNames() {
    std::array<QString, kRecordTypeCount> names;
    for (int t = 0; t < kRecordTypeCount; ++t)
        names[t] = recordTypeName(RecordType(t));
    return names;
}
} // namespace

std::optional<RecordType> recordLineType(QStringView line) {
    // Field 1 is "0" exactly when the line is "0" or starts with "0 ".
    if (line.size() < 2 || line[0] != u'0' || line[1] != u' ')
        return std::nullopt;
    const QStringView type = NthFieldView(line, u" ", 3);
    if (type.isEmpty())
        return std::nullopt;
    static const std::array<QString, kRecordTypeCount> names = typeNames();
    for (int t = 0; t < kRecordTypeCount; ++t)
        if (EqualsNoCase(type, names[t]))
            return RecordType(t);
    return std::nullopt;
}

void RecordLines::add(qsizetype index, QStringView line) {
    if (const auto type = recordLineType(line))
        indexes[int(*type)].append(index);
}

} // namespace kvr
