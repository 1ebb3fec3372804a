#include "gedcom/GedcomLine.h"

#include "core/TextHelpers.h"

namespace kvr {

qint64 lineLevel(QStringView line) {
    const qsizetype blank = line.indexOf(u' ');
    return ValInt(blank < 0 ? line : line.left(blank));
}

QStringView lineTag(QStringView line) {
    const qsizetype first = line.indexOf(u' ');
    if (first < 0)
        return {};
    const qsizetype second = line.indexOf(u' ', first + 1);
    return second < 0 ? line.mid(first + 1) : line.mid(first + 1, second - first - 1);
}

QStringView restAfterTag(QStringView line) {
    const qsizetype first = line.indexOf(u' ');
    if (first < 0)
        return {};
    const qsizetype second = line.indexOf(u' ', first + 1);
    return second < 0 ? QStringView() : line.sliced(second + 1);
}

LineFields::LineFields(QStringView line) : line_(line), level_(lineLevel(line)) {
    const qsizetype first = line.indexOf(u' ');
    if (first < 0)
        return;
    const qsizetype second = line.indexOf(u' ', first + 1);
    if (second < 0) {
        tag_ = line.sliced(first + 1);
        return;
    }
    tag_ = line.sliced(first + 1, second - first - 1);
    valueStart_ = second + 1;
}

bool LineFields::is(qint64 level, QStringView tag) const {
    return level_ == level && EqualsNoCase(tag_, tag);
}

std::optional<QStringView> LineFields::value(qint64 level, QStringView tag) const {
    if (valueStart_ < 0 || !is(level, tag))
        return std::nullopt;
    return line_.sliced(valueStart_);
}

bool isLine(QStringView line, qint64 level, QStringView tag) {
    return LineFields(line).is(level, tag);
}

std::optional<QStringView> lineValue(QStringView line, qint64 level, QStringView tag) {
    return LineFields(line).value(level, tag);
}

} // namespace kvr
