#include "gedcom/GedcomLine.h"

#include "core/TextHelpers.h"

#include <limits>

namespace kvr {

namespace {
/// Index of the first blank of line at or after from, -1 when there is none. The fields before
/// a line's value are short: a plain loop finds their blanks sooner than a call of indexOf.
qsizetype blankFrom(QStringView line, qsizetype from) {
    for (qsizetype i = from; i < line.size(); ++i) {
        if (line[i] == u' ')
            return i;
    }
    return -1;
}
} // namespace

LevelReading detail::readAnyLevel(QStringView line) {
    // ValInt of the first field, read on the line itself: the field holds no blank, so only
    // TABs come before the number, and its digits end at the blank that ends the field.
    constexpr qint64 maxValue = std::numeric_limits<qint64>::max();
    constexpr qint64 minValue = std::numeric_limits<qint64>::min();
    const qsizetype size = line.size();
    qsizetype i = 0;
    while (i < size && line[i] == u'\t')
        ++i;
    const bool negative = i < size && line[i] == u'-';
    if (i < size && (negative || line[i] == u'+'))
        ++i;
    const qsizetype digits = i;
    qint64 value = 0;
    for (; i < size && line[i] >= u'0' && line[i] <= u'9'; ++i)
        if (!addDecimalDigit(value, line[i].unicode() - u'0', negative))
            return {negative ? minValue : maxValue, false};
    return {value, i > digits && readLineForm(line).kind == LineKind::Gedcom};
}

std::optional<qint64> levelNumber(QStringView line) {
    const LevelReading reading = readLevel(line);
    return reading.isNumber ? std::optional<qint64>(reading.level) : std::nullopt;
}

bool isGedcomLine(QStringView line) {
    return readLevel(line).isNumber;
}

bool detail::isAnyLevelZeroLine(QStringView line) {
    // readLevel cut short: after the TABs and the sign that the number may begin with, the
    // number is one or more zeros that no digit 1 to 9 follows.
    const qsizetype size = line.size();
    qsizetype i = 0;
    while (i < size && line[i] == u'\t')
        ++i;
    if (i == size || line[i] != u'0')
        return false;
    const LineForm form = readLineForm(line);
    return form.kind == LineKind::Gedcom && form.level == 0;
}

bool isHeaderLine(QStringView line, qsizetype index) {
    const LineForm form = readLineForm(line, index == 0);
    return form.kind == LineKind::Gedcom && form.level == 0 && form.tagStart > 0 &&
           EqualsNoCase(line.sliced(form.tagStart, form.tagLength), u"HEAD");
}

QStringView lineTag(QStringView line) {
    const qsizetype first = blankFrom(line, 0);
    if (first < 0)
        return {};
    const qsizetype second = blankFrom(line, first + 1);
    return second < 0 ? line.mid(first + 1) : line.mid(first + 1, second - first - 1);
}

QStringView restAfterTag(QStringView line) {
    const qsizetype first = blankFrom(line, 0);
    if (first < 0)
        return {};
    const qsizetype second = blankFrom(line, first + 1);
    return second < 0 ? QStringView() : line.sliced(second + 1);
}

LineFields::LineFields(QStringView line) : line_(line) {
    const LevelReading reading = readLevel(line);
    level_ = reading.level;
    hasLevel_ = reading.isNumber;
    const qsizetype first = blankFrom(line, 0);
    if (first < 0)
        return;
    const qsizetype second = blankFrom(line, first + 1);
    if (second < 0) {
        tag_ = line.sliced(first + 1);
        return;
    }
    tag_ = line.sliced(first + 1, second - first - 1);
    valueStart_ = second + 1;
}

bool LineFields::is(qint64 level, QStringView tag) const {
    return level_ == level && hasLevel_ && EqualsNoCase(tag_, tag);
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
