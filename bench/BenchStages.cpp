#include "BenchStages.h"

#include "core/DateSortKey.h"

namespace kvr::bench {

namespace {

/// The value of a DATE line ("n DATE value"), or a null view.
QStringView dateValue(QStringView line) {
    qsizetype i = 0;
    while (i < line.size() && line[i].isSpace())
        ++i;
    while (i < line.size() && line[i].isDigit())
        ++i;
    while (i < line.size() && line[i] == u' ')
        ++i;
    if (!line.mid(i).startsWith(u"DATE"))
        return {};
    i += 4;
    if (i < line.size() && line[i] != u' ')
        return {};
    return line.mid(i).trimmed();
}

QString sortKeys(const QStringList& lines) {
    qsizetype dates = 0;
    qsizetype noYear = 0;
    for (const QString& line : lines) {
        const QStringView value = dateValue(line);
        if (value.isNull())
            continue;
        ++dates;
        if (VariablenUndMethoden::Sortierwert(value.toString()) == u"00000000")
            ++noYear;
    }
    return QStringLiteral("%1 dates, %2 without a year").arg(dates).arg(noYear);
}

} // namespace

const std::vector<Stage>& stages() {
    static const std::vector<Stage> list{
        {"sortkey", &sortKeys},
    };
    return list;
}

} // namespace kvr::bench
