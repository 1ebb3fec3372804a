/*
 * Fills the table in two passes. fill turns each line into a slot through slotOf, carries the
 * current level-0 line along and counts the lines without a level number; markBrokenLineHeads then
 * goes over the slots in line order and adds the lines that such lines head. The second pass needs
 * every slot filled, so of runs it last, before it hands the table out as const.
 */
#include "checks/LineTable.h"

#include "core/MemoryTuning.h"
#include "core/TextHelpers.h"
#include "gedcom/BrokenLineHeads.h"

#include <algorithm>

namespace kvr {

LineTable::LineTable(LineStore lines)
    : lines_(std::move(lines)), slots_(new Slot[std::size_t(lines_.size())]) {
    adviseLargePages(slots_.get(), std::size_t(lines_.size()) * sizeof(Slot));
}

std::shared_ptr<const LineTable> LineTable::of(LineStore lines) {
    auto table = std::make_shared<LineTable>(std::move(lines));
    table->fill(0, table->size());
    table->markBrokenLineHeads();
    return table;
}

namespace {
/// Lines filled between two looks at the fill's goOn.
constexpr qsizetype kLinesPerStopLook = 16384;
} // namespace

void LineTable::fill(qsizetype begin, qsizetype end, const std::function<bool()>& goOn) {
    // Line indexes past the range of a slot's record have no record line in the table; such a
    // store would not fit in memory, but the answer stays defined.
    qint64 record = begin - 1;
    // A range may begin inside a record, so its record line is sought backwards in the text, not
    // in slots that another thread may still be writing.
    while (record >= 0 && !isLevelZeroLine(lines_.at(record)))
        --record;
    qsizetype textLines = 0;
    for (qsizetype i = begin; i < end; ++i) {
        if (goOn && (i - begin) % kLinesPerStopLook == 0 && !goOn()) {
            // An irregular slot sends level, tag and rest to the line's text, so the unparsed
            // lines still answer correctly.
            std::fill(slots_.get() + i, slots_.get() + end, Slot{kNoRecord, 0, 0, kIrregular});
            break;
        }
        const QStringView line = lines_.at(i);
        if (isLevelZeroLine(line))
            record = i;
        const Slot slot =
            slotOf(line, record < 0 || record >= qint64(kNoRecord) ? kNoRecord : quint32(record));
        textLines += slot.level == kNoLevel && (i > 0 || !isHeaderLine(line, 0));
        slots_[i] = slot;
    }
    if (textLines > 0)
        textLines_.fetch_add(textLines, std::memory_order_relaxed);
}

void LineTable::markBrokenLineHeads() {
    if (textLineCount() == 0)
        return;
    // A first line that holds the header is the header's, whatever stands before its level.
    BrokenLineHeads heads;
    qsizetype headed = 0;
    for (qsizetype i = size() > 0 && isHeaderLine(lines_.at(0), 0) ? 1 : 0; i < size(); ++i) {
        Slot& slot = slots_[i];
        if (slot.level == kNoLevel) {
            heads.passesOver(lines_.at(i), LevelReading{0, false}, {});
            continue;
        }
        if (heads.heading() &&
            heads.passesOver(lines_.at(i), LevelReading{level(i), true}, tag(i))) {
            // level and tag still answer from the line's text after this; hasLevel turns false,
            // while the slot's record stays as it was.
            slot.level = kNoLevel;
            ++headed;
        }
    }
    textLines_.fetch_add(headed, std::memory_order_relaxed);
}

LineTable::Slot LineTable::slotOf(QStringView line, quint32 record) {
    Slot slot{record, 0, 0, kIrregular};
    const LevelReading reading = readLevel(line);
    if (!reading.isNumber) {
        slot.level = kNoLevel;
        return slot;
    }
    const qsizetype first = line.indexOf(u' ');
    // The tag start, first + 1, must stay below the kHasRest bit: a blank at 32766 gives 32767 and
    // fits, one at 32767 does not.
    if (first >= qsizetype(kStartMask))
        return slot;
    const qint64 level = reading.level;
    if (first < 0) {
        slot.level = quint8(level);
        return slot;
    }
    const qsizetype second = line.indexOf(u' ', first + 1);
    const qsizetype tagLength = (second < 0 ? line.size() : second) - first - 1;
    if (tagLength > 0xFF)
        return slot;
    slot.level = quint8(level);
    // For "1 NAME Jo" the blanks stand at 1 and 6: the start is 2 with kHasRest set, the length is
    // 4, and rest begins at 2 + 4 + 1 = 7.
    slot.tagStart = quint16(first + 1) | (second < 0 ? 0 : kHasRest);
    slot.tagLength = quint8(tagLength);
    return slot;
}

} // namespace kvr
