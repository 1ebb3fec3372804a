#include "gedcom/LineOutline.h"

#include "core/MemoryTuning.h"
#include "core/ParallelParts.h"
#include "core/TestProbe.h"
#include "core/TextHelpers.h"
#include "gedcom/LineSettling.h"

#include <algorithm>

namespace kvr {

namespace {
TestProbe<std::function<void(const LineStore&)>>& buildProbe() {
    static TestProbe<std::function<void(const LineStore&)>> probe;
    return probe;
}
} // namespace

void setOutlineBuildProbe(std::function<void(const LineStore& lines)> probe) {
    buildProbe().set(std::move(probe));
}

LineOutline::LineOutline(LineStore lines)
    : lines_(std::move(lines)), slots_(new Slot[std::size_t(lines_.size())]) {
    adviseLargePages(slots_.get(), std::size_t(lines_.size()) * sizeof(Slot));
    buildProbe()(lines_);
}

std::shared_ptr<const LineOutline> LineOutline::of(LineStore lines) {
    auto outline = std::make_shared<LineOutline>(std::move(lines));
    outline->fill(0, outline->size());
    outline->resolve();
    return outline;
}

std::shared_ptr<const LineOutline> LineOutline::ofMended(const LineOutline& file,
                                                         LineStore mended) {
    auto outline = std::make_shared<LineOutline>(std::move(mended));
    quint32 record = kNoRecord;
    qsizetype at = 0;
    for (qsizetype i = 0; i < file.size(); ++i) {
        if (!file.hasLevel(i))
            continue;
        if (file.isRecordLine(i) && at < qsizetype(kNoRecord))
            record = quint32(at);
        // A line as it stands, read as it was read in the file, keeps its slot.
        const bool readAlike = (i <= file.firstLine_) == (at == 0);
        if (!file.isMended(i) && readAlike) {
            const Slot slot = file.slots_[i];
            outline->slots_[at] = Slot{record, slot.tagStart, slot.tagLength, slot.level};
        } else {
            const LineForm form = outline->formOf(at);
            outline->slots_[at] = slotOf(form, record);
            if (form.kind != LineKind::Gedcom)
                outline->candidates_.fetch_add(1, std::memory_order_relaxed);
        }
        ++at;
    }
    outline->resolve();
    return outline;
}

namespace {
/// Lines filled between two looks at the fill's goOn.
constexpr qsizetype kLinesPerStopLook = 16384;
/// Lines per part below which filling in parallel does not pay.
constexpr qsizetype kLinesPerPart = 65536;
} // namespace

std::shared_ptr<const LineOutline> outlineOf(LineStore lines, const std::function<bool()>& goOn) {
    auto outline = std::make_shared<LineOutline>(std::move(lines));
    const qsizetype count = outline->size();
    runParts(splitIntoParts(count, partCountFor(count, kLinesPerPart)),
             [&](const Part& part) { outline->fill(part.begin, part.end, goOn); });
    outline->resolve();
    return outline;
}

void LineOutline::fill(qsizetype begin, qsizetype end, const std::function<bool()>& goOn) {
    // Line indexes past the range of a slot's record have no record line in the outline; such a
    // store would not fit in memory, but the answer stays defined.
    qint64 record = begin - 1;
    while (record >= 0) {
        const LineForm form = formOf(record);
        if (form.kind == LineKind::Gedcom && form.level == 0)
            break;
        --record;
    }
    qsizetype candidates = 0;
    for (qsizetype i = begin; i < end; ++i) {
        if (goOn && (i - begin) % kLinesPerStopLook == 0 && !goOn()) {
            std::fill(slots_.get() + i, slots_.get() + end, Slot{kNoRecord, 0, 0, kText});
            candidates += end - i;
            break;
        }
        const QStringView line = lines_.at(i);
        // The common form, one digit and a blank, read at once: readLineForm's answer with less
        // work.
        if (i > 0 && line.size() >= 2 && line[1] == u' ' && line[0] >= u'0' && line[0] <= u'9') {
            qsizetype second = 2;
            while (second < line.size() && line[second] != u' ')
                ++second;
            if (second - 2 <= 0xFF) {
                if (line[0] == u'0')
                    record = i;
                const quint32 in =
                    record < 0 || record >= qint64(kNoRecord) ? kNoRecord : quint32(record);
                slots_[i] = Slot{in, quint16(2 | (second < line.size() ? kHasRest : 0)),
                                 quint8(second - 2), quint8(line[0].unicode() - u'0')};
                continue;
            }
        }
        const LineForm form = formOf(i);
        if (form.kind == LineKind::Gedcom && form.level == 0)
            record = i;
        const Slot slot =
            slotOf(form, record < 0 || record >= qint64(kNoRecord) ? kNoRecord : quint32(record));
        candidates += slot.level == kText || form.kind == LineKind::Mistyped;
        slots_[i] = slot;
    }
    if (candidates > 0)
        candidates_.fetch_add(candidates, std::memory_order_relaxed);
}

LineOutline::Slot LineOutline::slotOf(const LineForm& form, quint32 record) {
    Slot slot{record, 0, 0, kText};
    if (form.kind == LineKind::Text)
        return slot;
    const bool fits = form.tagStart < qsizetype(kStartMask) && form.tagLength <= 0xFF;
    if (!fits) {
        if (form.kind == LineKind::Gedcom)
            slot.level = kIrregular;
        return slot;
    }
    slot.level = quint8(form.level) | (form.kind == LineKind::Mistyped ? kMistyped : 0);
    slot.tagStart = quint16(form.tagStart) | (form.hasRest ? kHasRest : 0);
    slot.tagLength = quint8(form.tagLength);
    return slot;
}

void LineOutline::readFirstLineAfterTexts() {
    for (qsizetype i = 1; i < size(); ++i) {
        const LineForm form = readLineForm(line(i), true);
        if (form.kind == LineKind::Text && slots_[i].level == kText)
            continue;
        firstLine_ = i;
        slots_[i] = slotOf(form, slots_[i].record);
        return;
    }
}

void LineOutline::resolve() {
    // Texts before every line (a title, a pasted word) leave the header's forms of a file's
    // first line to the first line that reads as one.
    if (size() > 0 && slots_[0].level == kText)
        readFirstLineAfterTexts();
    if (candidates_.load(std::memory_order_relaxed) > 0 && settle())
        findRecordLines();
    for (qsizetype i = size() - 1; i >= 0 && trailer_ < 0; --i) {
        if (!isRecordLine(i))
            continue;
        const QStringView tagText = tag(i);
        if (EqualsNoCase(tagText, u"TRLR") ||
            (tagText.size() == 5 && tagText.back() == QChar(0x1A) &&
             EqualsNoCase(tagText.first(4), u"TRLR")))
            trailer_ = i;
    }
    // After the trailer a line belongs to no record, a header line too.
    const qsizetype end = trailer_ >= 0 ? trailer_ : size();
    for (qsizetype i = 0; i < end && header_ < 0; ++i)
        if (isRecordLine(i) && EqualsNoCase(tag(i), u"HEAD"))
            header_ = i;
}

bool LineOutline::settle() {
    // The nearest GEDCOM line below a mistyped line, found on from the last one found, so that
    // each line is looked at once however many mistyped lines stand in a row.
    qsizetype below = -1;
    const auto gedcomBelow = [&](qsizetype i) {
        if (below > i || below == size())
            return below == size() ? qsizetype(-1) : below;
        below = i + 1;
        while (below < size()) {
            const quint8 level = slots_[below].level;
            if (level != kText && (!(level & kMistyped) || level == kIrregular))
                break;
            ++below;
        }
        return below == size() ? qsizetype(-1) : below;
    };
    SettleWalk walk;
    const auto isText = [&](qsizetype i) {
        return slots_[i].level == kText || slots_[i].level == kStray;
    };
    const auto fields = [&](qsizetype i) {
        return LevelledLine<QStringView>{level(i), tag(i), rest(i)};
    };
    // A text continues the value of the line above it, or the wrapped rest above it.
    const auto settleText = [&](qsizetype i) {
        const bool wrapped =
            i > 0 && isText(i - 1)
                ? slots_[i - 1].level == kText
                : walk.above >= 0 && holdsFreeText(fields(walk.above), walk.inHeader());
        slots_[i].level = wrapped ? kText : kStray;
        texts_.push_back(i);
        owners_.push_back(walk.above);
    };
    const auto reached = [&](qsizetype i) {
        walk.reached(i, level(i), [&] { return EqualsNoCase(tag(i), u"HEAD"); });
    };
    for (qsizetype i = 0; i < size(); ++i) {
        Slot& slot = slots_[i];
        if (slot.level == kText) {
            settleText(i);
            continue;
        }
        if (slot.level == kIrregular || !(slot.level & kMistyped)) {
            reached(i);
            continue;
        }
        const qsizetype next = gedcomBelow(i);
        const qsizetype tagAt = slot.tagStart & kStartMask;
        const MistypedLine<QStringView> mistyped{slot.level & ~kMistyped, tag(i), rest(i),
                                                 tagAt == 0 || line(i)[tagAt - 1] != u' '};
        const LevelledLine<QStringView> above =
            walk.above >= 0 ? fields(walk.above) : LevelledLine<QStringView>();
        const LevelledLine<QStringView> nextLine =
            next >= 0 ? fields(next) : LevelledLine<QStringView>();
        const qint64 settled = settledLevel(mistyped, walk.above >= 0 ? &above : nullptr,
                                            walk.inHeader(), next >= 0 ? &nextLine : nullptr);
        if (settled < 0) {
            slot.level = kText;
            settleText(i);
            continue;
        }
        slot.level = quint8(settled) | kMistyped;
        ++mistyped_;
        if (settled == 0)
            movedRecords_.push_back(i);
        reached(i);
    }
    return !movedRecords_.empty();
}

void LineOutline::findRecordLines() {
    // The fill took only GEDCOM lines of level 0 for record lines: each mistyped one is the
    // record line in force from it on to the next line of level 0.
    for (const qsizetype record : movedRecords_) {
        const quint32 in = record < qsizetype(kNoRecord) ? quint32(record) : kNoRecord;
        for (qsizetype i = record; i < size(); ++i) {
            if (i > record && hasLevel(i) && level(i) == 0)
                break;
            slots_[i].record = in;
        }
    }
    movedRecords_.clear();
    movedRecords_.shrink_to_fit();
}

QStringView LineOutline::value(qsizetype index) const {
    if (xref(index).isNull())
        return rest(index);
    const QStringView text = rest(index);
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? QStringView() : text.sliced(blank + 1);
}

qsizetype LineOutline::owner(qsizetype index) const {
    if (hasLevel(index))
        return index;
    const auto at = std::lower_bound(texts_.begin(), texts_.end(), qint64(index));
    return qsizetype(owners_[std::size_t(at - texts_.begin())]);
}

QString LineOutline::mendedText(qsizetype index) const {
    if (!hasLevel(index))
        return {};
    QString text;
    if (isMistyped(index)) {
        const QStringView from = line(index).sliced(slots_[index].tagStart & kStartMask);
        text = QString::number(level(index)) + u' ' + from.toString();
    } else {
        text = line(index).toString();
    }
    for (qsizetype next = index + 1; next < size() && isWrapped(next); ++next)
        text += u' ' + line(next).toString();
    return text;
}

QStringList LineOutline::mendedLines() const {
    QStringList mended;
    mended.reserve(size() - textLineCount());
    for (qsizetype i = 0; i < size(); ++i)
        if (hasLevel(i))
            mended.append(mendedText(i));
    return mended;
}

} // namespace kvr
