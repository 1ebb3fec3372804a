#pragma once

#include "checks/CheckLine.h"
#include "gedcom/LineStore.h"

#include <QStringView>

#include <atomic>
#include <functional>
#include <memory>

namespace kvr {

/// The fields of every line of a snapshot as the checks read them, parsed once: the level
/// (lineLevel), the tag (lineTag), the text after the tag (restAfterTag), whether the checks read
/// the line (a line without a level number (isGedcomLine) and a line that one heads
/// (BrokenLineHeads) they pass over) and the record line in force. Each line has an 8-byte slot; a
/// line without a level number and a line whose fields do not fit one (a first field of 32 767
/// units or more, a tag of 256 units or more) are marked and read from their text, so every answer
/// equals that of the functions on the line. Filled once, then read by any number of threads at
/// once.
class LineTable {
public:
    LineTable() = default;
    /// A table of the lines of lines whose slots are still to be filled; its storage is
    /// advised for large pages before it is written.
    explicit LineTable(LineStore lines);
    /// A table of lines, filled on the calling thread.
    static std::shared_ptr<const LineTable> of(LineStore lines);

    /// Fills the slots of the lines from begin to end (exclusive). Disjoint ranges may be
    /// filled on several threads at once. Once goOn (asked every few thousand lines) answers
    /// false, the rest of the range is read from the lines' text, with no record line: the table
    /// of a stopped run, made at once.
    void fill(qsizetype begin, qsizetype end, const std::function<bool()>& goOn = {});
    /// Once every slot is filled: marks the lines that a line without a level number heads
    /// (BrokenLineHeads) as passed over with it. Reads nothing when no line lacks a level.
    void markBrokenLineHeads();

    qsizetype size() const { return lines_.size(); }
    const LineStore& lines() const { return lines_; }
    QStringView line(qsizetype index) const { return lines_.at(index); }

    qint64 level(qsizetype index) const {
        const Slot slot = slots_[index];
        return slot.level >= kNoLevel ? lineLevel(lines_.at(index)) : slot.level;
    }
    QStringView tag(qsizetype index) const {
        const Slot slot = slots_[index];
        if (slot.level >= kNoLevel)
            return lineTag(lines_.at(index));
        const qsizetype start = slot.tagStart & kStartMask;
        return start == 0 ? QStringView() : lines_.at(index).sliced(start, slot.tagLength);
    }
    QStringView rest(qsizetype index) const {
        const Slot slot = slots_[index];
        if (slot.level >= kNoLevel)
            return restAfterTag(lines_.at(index));
        if ((slot.tagStart & kHasRest) == 0)
            return {};
        return lines_.at(index).sliced((slot.tagStart & kStartMask) + slot.tagLength + 1);
    }
    /// Whether a second blank follows the tag (restAfterTag is not null).
    bool hasRest(qsizetype index) const {
        const Slot slot = slots_[index];
        if (slot.level >= kNoLevel)
            return !restAfterTag(lines_.at(index)).isNull();
        return (slot.tagStart & kHasRest) != 0;
    }
    /// The text before the first blank: the whole line when it has none.
    QStringView levelField(qsizetype index) const {
        const QStringView line = lines_.at(index);
        const QStringView tagText = tag(index);
        return tagText.isNull() ? line : line.first(tagText.data() - line.data() - 1);
    }
    /// The rest up to its first blank: field 3 of the line split at single blanks; null when
    /// the line has no rest.
    QStringView thirdField(qsizetype index) const {
        const QStringView text = rest(index);
        const qsizetype blank = text.indexOf(u' ');
        return blank < 0 ? text : text.first(blank);
    }
    /// Index of the last line of level 0 (isLevelZeroLine) at or before index; -1 when there is
    /// none.
    qint64 recordLine(qsizetype index) const {
        const quint32 record = slots_[index].record;
        return record == kNoRecord ? -1 : qint64(record);
    }
    /// Whether the line at index is a line of level 0 (isLevelZeroLine).
    bool isRecordLine(qsizetype index) const { return slots_[index].record == quint32(index); }
    /// Whether the line at index has a level number (isGedcomLine) and no broken line above it
    /// heads it (markBrokenLineHeads): a line without one is a text that stands among the lines,
    /// and the checks pass over it and the lines it heads.
    bool hasLevel(qsizetype index) const { return slots_[index].level != kNoLevel; }
    /// The number of lines without a level number and of the lines they head (BrokenLineHeads),
    /// the header's first line left out (it is the header's, whatever stands before its level).
    qsizetype textLineCount() const { return textLines_.load(std::memory_order_relaxed); }
    /// Index of the nearest line at or after index that hasLevel reads: size() when none.
    qsizetype gedcomLineFrom(qsizetype index) const {
        while (index < size() && !hasLevel(index))
            ++index;
        return index;
    }

private:
    struct Slot {
        quint32 record;
        /// One past the first blank (0: the line has none); kHasRest when a second blank follows
        /// the tag.
        quint16 tagStart;
        quint8 tagLength;
        quint8 level;
    };
    static_assert(sizeof(Slot) == 8);
    static constexpr quint8 kIrregular = 0xFF;
    /// The level of a line without a level number or one a broken line heads, read from its
    /// text as an irregular one.
    static constexpr quint8 kNoLevel = 0xFE;
    static constexpr quint16 kHasRest = 0x8000;
    static constexpr quint16 kStartMask = 0x7FFF;
    static constexpr quint32 kNoRecord = 0xFFFFFFFF;

    static Slot slotOf(QStringView line, quint32 record);

    LineStore lines_;
    std::unique_ptr<Slot[]> slots_;
    std::atomic<qsizetype> textLines_ = 0;
};

} // namespace kvr
