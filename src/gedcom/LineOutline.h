#pragma once

#include "core/BlockArray.h"
#include "gedcom/LineForm.h"
#include "gedcom/LineSettling.h"
#include "gedcom/LineStore.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace kvr {

class LineOutline;

/// Lines from first to end (exclusive).
struct LineSpan {
    qsizetype first = 0;
    qsizetype end = 0;

    friend bool operator==(const LineSpan&, const LineSpan&) = default;
};

/// The outline of lines after an edit, made from the outline before it, and the lines whose
/// reading may differ from it.
struct EditedOutline {
    std::shared_ptr<const LineOutline> outline;
    /// The lines whose text or any answer of the outline may differ from before, ascending and
    /// apart; every line where the number of lines changed.
    std::vector<LineSpan> spans;
};

/// The one reading of a file's lines: for each line its kind (a GEDCOM line, a GEDCOM line whose
/// level was mistyped, a text), its level, its tag, cross-reference and value, the record line in
/// force and the line it belongs to. Every reader of lines asks it and nothing else.
///
/// Each line is first read on its own (readLineForm); then, in file order, a mistyped line takes
/// the level it shows where that is a valid place (at most one deeper than the line above it;
/// level 0 only for a record line that no deeper line than level 1 follows, the header and the
/// trailer, which always have it), else the level of the GEDCOM line below it less one, else
/// that line's level, where either is a valid place; otherwise it is a text. Inside a wrapped
/// text (below a NOTE, CONT, CONC or TEXT line) a look-alike of a level is a mistyped line only
/// where what follows confirms it (a sub-line other than CONT and CONC, or a value of its tag's
/// own form: a date, a pointer, a sex); otherwise it is a text.
///
/// A text is the wrapped rest of the value above it where that line holds free text (a note, a
/// place, a name, an address line, …) or is itself followed by a wrapped rest: it is joined on to
/// that value. After any other line (a pointer, a date, a sex, an event, a header or record line)
/// it is a stray line, which belongs to no value and which the file mended leaves out. Neither
/// kind heads anything.
///
/// Each line has an 8-byte slot; a GEDCOM line whose fields do not fit one (a first field of
/// 32 767 units or more, a tag of 256 units or more) is read from its text, so every answer stays
/// that of the rule. Filled once, then read by any number of threads at once. The slots lie in
/// blocks that the outline of an edit shares (edited): it reads anew the lines an edit replaced
/// and settles anew the lines around them up to where the reading is the one before, and makes
/// its own only the blocks of the slots that changed.
class LineOutline {
public:
    LineOutline() = default;
    /// An outline of lines whose slots are still to be filled (fill, then resolve).
    explicit LineOutline(LineStore lines);
    /// The outline of lines, made on the calling thread.
    static std::shared_ptr<const LineOutline> of(LineStore lines);
    /// The outline of mended, the lines of file as it reads mended (mendedText of each line that
    /// is no text, in order), taken from file's slots: only the lines mended are read anew.
    static std::shared_ptr<const LineOutline> ofMended(const LineOutline& file, LineStore mended);

    /// Reads the lines from begin to end (exclusive) on their own. Disjoint ranges may be filled
    /// on several threads at once. Once goOn (asked every few thousand lines) answers false, the
    /// rest of the range is left as text: the outline of a stopped run, made at once.
    void fill(qsizetype begin, qsizetype end, const std::function<bool()>& goOn = {});
    /// Once every slot is filled: settles the mistyped lines, the lines the texts belong to, the
    /// record lines in force, the header and the trailer. Cheap where every line is a GEDCOM
    /// line.
    void resolve();

    /// The outline of lines, which are this outline's lines with those at replaced (ascending,
    /// each once) replaced by other texts, as many lines as before: the replaced lines read
    /// anew, and from the GEDCOM line above each, the lines settled anew up to the first GEDCOM
    /// line after it from which the settling goes on as before (the same record line in force,
    /// the same header); every other slot is this outline's, in blocks shared with it. Where the
    /// replaced lines are many, or their number changed, the outline is made afresh. A shortage
    /// throws std::bad_alloc; this outline stays as it is either way.
    EditedOutline edited(LineStore lines, const QList<qsizetype>& replaced) const;

    qsizetype size() const { return lines_.size(); }
    const LineStore& lines() const { return lines_; }
    QStringView line(qsizetype index) const { return lines_.at(index); }

    LineKind kind(qsizetype index) const {
        const quint8 level = slots_[index].level;
        return level == kText || level == kStray            ? LineKind::Text
               : (level & kMistyped) && level != kIrregular ? LineKind::Mistyped
                                                            : LineKind::Gedcom;
    }
    /// Whether the line is a GEDCOM line or a mistyped one: a line that the readers read. A text
    /// is none: it is the wrapped rest of the line above it, or a stray line (owner).
    bool hasLevel(qsizetype index) const {
        const quint8 level = slots_[index].level;
        return level < kStray || level == kIrregular;
    }
    /// Whether the line is a text that is the wrapped rest of the value of the line above it.
    bool isWrapped(qsizetype index) const { return slots_[index].level == kText; }
    /// Whether the line is a stray text: one that continues no value.
    bool isStray(qsizetype index) const { return slots_[index].level == kStray; }
    bool isMistyped(qsizetype index) const { return kind(index) == LineKind::Mistyped; }
    /// The level of a GEDCOM or mistyped line (as settled); -1 for a text.
    qint64 level(qsizetype index) const { return levelIn(index, slots_[index]); }
    /// The tag field: the second blank-separated field of the line (a record line's
    /// cross-reference); null when the line has no blank.
    QStringView tag(qsizetype index) const { return tagIn(index, slots_[index]); }
    /// The text after the tag field and one blank; null when no blank follows the tag field.
    QStringView rest(qsizetype index) const { return restIn(index, slots_[index]); }
    /// Whether a second blank follows the tag (rest is not null).
    bool hasRest(qsizetype index) const { return !rest(index).isNull(); }
    /// The text before the tag field: the whole line when it has none; the level a tag is
    /// written on to ("1" of "1NAME").
    QStringView levelField(qsizetype index) const {
        const QStringView line = lines_.at(index);
        const QStringView tagText = tag(index);
        if (tagText.isNull())
            return line;
        const qsizetype at = tagText.data() - line.data();
        return line.first(at > 0 && line[at - 1] == u' ' ? at - 1 : at);
    }
    /// The rest up to its first blank: field 3 of the line split at single blanks; null when
    /// the line has no rest.
    QStringView thirdField(qsizetype index) const {
        const QStringView text = rest(index);
        const qsizetype blank = text.indexOf(u' ');
        return blank < 0 ? text : text.first(blank);
    }
    /// The line's cross-reference: its tag field when that is a pointer ("@I1@") and a tag
    /// follows it; null otherwise.
    QStringView xref(qsizetype index) const {
        if (!hasLevel(index))
            return {};
        const QStringView field = tag(index);
        if (field.size() < 3 || field.front() != u'@' || !hasRest(index))
            return {};
        return detail::isPointerField(field) ? field : QStringView();
    }
    /// The line's own tag: the field after its cross-reference, else its tag field.
    QStringView ownTag(qsizetype index) const {
        return xref(index).isNull() ? tag(index) : thirdField(index);
    }
    /// The text after the line's own tag and one blank: null when none follows.
    QStringView value(qsizetype index) const;

    /// Index of the last record line (isRecordLine) at or before index; -1 when there is none.
    qint64 recordLine(qsizetype index) const {
        const quint32 record = slots_[index].record;
        return record == kNoRecord ? -1 : qint64(record);
    }
    /// Whether the line is a line of level 0 (a GEDCOM or mistyped line).
    bool isRecordLine(qsizetype index) const { return slots_[index].record == quint32(index); }
    /// The line a line belongs to: itself for a GEDCOM or mistyped line; for a text, the nearest
    /// such line above it, -1 when there is none.
    qsizetype owner(qsizetype index) const;
    /// The last wrapped rest of the line at index (isWrapped); index itself when none follows.
    qsizetype lastWrapOf(qsizetype index) const {
        while (index + 1 < size() && isWrapped(index + 1))
            ++index;
        return index;
    }
    /// The header's record line: the first line of level 0 before the trailer whose tag is HEAD;
    /// -1 when none.
    qsizetype headerLine() const { return header_; }
    /// The trailer: the last line of level 0 whose tag is TRLR (the end-of-file mark may end
    /// it); -1 when none.
    qsizetype trailerLine() const { return trailer_; }

    /// The number of texts (lines that hasLevel does not read).
    qsizetype textLineCount() const { return qsizetype(texts_->size()); }
    /// The number of mistyped lines.
    qsizetype mistypedLineCount() const { return mistyped_; }
    /// The texts, ascending.
    const std::vector<qint64>& textLines() const { return *texts_; }
    /// Index of the nearest line at or after index that hasLevel reads: size() when none.
    qsizetype gedcomLineFrom(qsizetype index) const {
        while (index < size() && !hasLevel(index))
            ++index;
        return index;
    }

    /// The line as the file would read mended: a mistyped line with its level written right, a
    /// line with its wrapped rests joined on (each after one blank); a GEDCOM line with no
    /// wrapped rest after it as it stands. Empty for a text: a stray line is left out.
    QString mendedText(qsizetype index) const;
    /// The lines of the file as it reads mended: mendedText of every line that is no text.
    QStringList mendedLines() const;
    /// Whether mendedText differs from the line.
    bool isMended(qsizetype index) const {
        return isMistyped(index) || (hasLevel(index) && index + 1 < size() && isWrapped(index + 1));
    }

private:
    struct Slot {
        quint32 record;
        /// One past the first blank (0: the line has none); kHasRest when a second blank follows
        /// the tag.
        quint16 tagStart;
        quint8 tagLength;
        quint8 level;

        friend bool operator==(const Slot&, const Slot&) = default;
    };
    static_assert(sizeof(Slot) == 8);
    /// Slots per block: 512 KB.
    using Slots = BlockArray<Slot, 16>;
    /// Added to the level of a mistyped line.
    static constexpr quint8 kMistyped = 0x80;
    /// A stray text.
    static constexpr quint8 kStray = 0xFD;
    /// A text: a wrapped rest once settled.
    static constexpr quint8 kText = 0xFE;
    /// A GEDCOM line whose fields do not fit the slot, read from its text.
    static constexpr quint8 kIrregular = 0xFF;
    static constexpr quint16 kHasRest = 0x8000;
    static constexpr quint16 kStartMask = 0x7FFF;
    static constexpr quint32 kNoRecord = 0xFFFFFFFF;

    /// The level, tag and rest of the line at index whose slot is slot.
    qint64 levelIn(qsizetype index, const Slot slot) const {
        if (slot.level == kText || slot.level == kStray)
            return -1;
        if (slot.level == kIrregular)
            return formOf(index).level;
        return slot.level & ~kMistyped;
    }
    QStringView tagIn(qsizetype index, const Slot slot) const {
        if (slot.level < kStray) [[likely]] {
            const qsizetype start = slot.tagStart & kStartMask;
            return start == 0 && slot.tagLength == 0
                       ? QStringView()
                       : lines_.at(index).sliced(start, slot.tagLength);
        }
        const LineForm form = formOf(index);
        return form.hasTag() ? line(index).sliced(form.tagStart, form.tagLength) : QStringView();
    }
    QStringView restIn(qsizetype index, const Slot slot) const {
        if (slot.level < kStray) [[likely]] {
            if ((slot.tagStart & kHasRest) == 0)
                return {};
            return lines_.at(index).sliced((slot.tagStart & kStartMask) + slot.tagLength + 1);
        }
        const LineForm form = formOf(index);
        return form.hasRest ? line(index).sliced(form.tagStart + form.tagLength + 1)
                            : QStringView();
    }
    /// An outline of lines that shares every slot and answer of before.
    LineOutline(const LineOutline& before, LineStore lines);

    LineForm formOf(qsizetype index) const {
        return readLineForm(line(index), index <= firstLine_);
    }
    static Slot slotOf(const LineForm& form, quint32 record);
    static quint32 recordField(qint64 record) {
        return record < 0 || record >= qint64(kNoRecord) ? kNoRecord : quint32(record);
    }
    /// The slot of line index read on its own, before the settling: the record line in force
    /// record, which becomes index where the line is a GEDCOM line of level 0.
    Slot readSlot(qsizetype index, qint64& record) const;
    /// Whether a slot read on its own is a GEDCOM line (neither text nor mistyped): the
    /// settling leaves such a line as it is.
    static bool isPlainGedcom(quint8 level) {
        return level != kText && (!(level & kMistyped) || level == kIrregular);
    }
    /// Where the settling stands: the walk, and the nearest GEDCOM line below the mistyped
    /// line settled last (-1 before the first, size() when none).
    struct SettleCursor {
        SettleWalk walk;
        qsizetype below = -1;
    };
    /// Settles line index, whose slot (read on its own) is slot, after the lines before it
    /// (cursor): its level, or its kind of text. Tells whether it is a text; the walk takes a
    /// line with a level.
    bool settleLine(qsizetype index, Slot& slot, SettleCursor& cursor) const;
    /// The level-0 line at which the walk of the lines before first (which end with a GEDCOM
    /// line or start the file) found the header: firstHead_ where it lies before first.
    qsizetype headBefore(qsizetype first) const {
        return firstHead_ >= 0 && firstHead_ < first ? firstHead_ : -1;
    }
    bool isTrailerLine(qsizetype index) const;
    /// The header before the trailer, from firstHead_.
    void placeHeader() {
        header_ = firstHead_ >= 0 && (trailer_ < 0 || firstHead_ < trailer_) ? firstHead_ : -1;
    }
    /// Reads the lines after texts at the file's start as a file's first line up to the first
    /// that reads as a line.
    void readFirstLineAfterTexts();
    /// Settles the mistyped lines and the kinds of the texts by the rule of LineSettling.h; tells
    /// whether a mistyped line took level 0.
    bool settle();
    void findRecordLines();

    LineStore lines_;
    /// The line read as a file's first line (readLineForm): the first that reads as a line, the
    /// texts before it read so too.
    qsizetype firstLine_ = 0;
    Slots slots_;
    /// The texts, ascending, and the line each belongs to; shared with the outlines of edits
    /// that leave them as they are.
    std::shared_ptr<std::vector<qint64>> texts_ = std::make_shared<std::vector<qint64>>();
    std::shared_ptr<std::vector<qint64>> owners_ = std::make_shared<std::vector<qint64>>();
    /// The mistyped lines settled at level 0, ascending, until the record lines are found.
    std::vector<qsizetype> movedRecords_;
    std::atomic<qsizetype> candidates_ = 0;
    qsizetype mistyped_ = 0;
    qsizetype header_ = -1;
    qsizetype trailer_ = -1;
    /// The first line of level 0 whose tag is HEAD, before the trailer or after it.
    qsizetype firstHead_ = -1;
};

/// The outline of lines, filled in parts on the workers when they are many; goOn as for fill.
std::shared_ptr<const LineOutline> outlineOf(LineStore lines,
                                             const std::function<bool()>& goOn = {});

/// Tests: called with the lines of each outline as it is made, on the thread that makes it. An
/// empty function removes it.
void setOutlineBuildProbe(std::function<void(const LineStore& lines)> probe);

} // namespace kvr
