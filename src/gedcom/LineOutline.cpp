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

LineOutline::LineOutline(LineStore lines) : lines_(std::move(lines)), slots_(lines_.size()) {
    buildProbe()(lines_);
}

LineOutline::LineOutline(const LineOutline& before, LineStore lines)
    : lines_(std::move(lines)), firstLine_(before.firstLine_), slots_(before.slots_),
      texts_(before.texts_), owners_(before.owners_), mistyped_(before.mistyped_),
      header_(before.header_), trailer_(before.trailer_), firstHead_(before.firstHead_) {}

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
            outline->slots_.element(at) = Slot{record, slot.tagStart, slot.tagLength, slot.level};
        } else {
            const LineForm form = outline->formOf(at);
            outline->slots_.element(at) = slotOf(form, record);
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

LineOutline::Slot LineOutline::readSlot(qsizetype index, qint64& record) const {
    const QStringView line = lines_.at(index);
    // The common form, one digit and a blank, read at once: readLineForm's answer with less
    // work.
    if (index > firstLine_ && line.size() >= 2 && line[1] == u' ' && line[0] >= u'0' &&
        line[0] <= u'9') {
        qsizetype second = 2;
        while (second < line.size() && line[second] != u' ')
            ++second;
        if (second - 2 <= 0xFF) {
            if (line[0] == u'0')
                record = index;
            return Slot{recordField(record), quint16(2 | (second < line.size() ? kHasRest : 0)),
                        quint8(second - 2), quint8(line[0].unicode() - u'0')};
        }
    }
    const LineForm form = formOf(index);
    if (form.kind == LineKind::Gedcom && form.level == 0)
        record = index;
    return slotOf(form, recordField(record));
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
            for (qsizetype rest = i; rest < end; ++rest)
                slots_.element(rest) = Slot{kNoRecord, 0, 0, kText};
            candidates += end - i;
            break;
        }
        const Slot slot = readSlot(i, record);
        candidates += !isPlainGedcom(slot.level);
        slots_.element(i) = slot;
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
        slots_.element(i) = slotOf(form, slots_[i].record);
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
    for (qsizetype i = size() - 1; i >= 0 && trailer_ < 0; --i)
        if (isTrailerLine(i))
            trailer_ = i;
    for (qsizetype i = 0; i < size() && firstHead_ < 0; ++i)
        if (isRecordLine(i) && EqualsNoCase(tag(i), u"HEAD"))
            firstHead_ = i;
    // After the trailer a line belongs to no record, a header line too.
    placeHeader();
}

bool LineOutline::isTrailerLine(qsizetype index) const {
    if (!isRecordLine(index))
        return false;
    const QStringView tagText = tag(index);
    return EqualsNoCase(tagText, u"TRLR") ||
           (tagText.size() == 5 && tagText.back() == QChar(0x1A) &&
            EqualsNoCase(tagText.first(4), u"TRLR"));
}

bool LineOutline::settleLine(qsizetype index, Slot& slot, SettleCursor& cursor) const {
    SettleWalk& walk = cursor.walk;
    const auto fields = [&](qsizetype i) {
        return LevelledLine<QStringView>{level(i), tag(i), rest(i)};
    };
    // A text continues the value of the line above it, or the wrapped rest above it.
    const auto settleText = [&] {
        const bool wrapped =
            index > 0 && !hasLevel(index - 1)
                ? slots_[index - 1].level == kText
                : walk.above >= 0 && holdsFreeText(fields(walk.above), walk.inHeader());
        slot.level = wrapped ? kText : kStray;
        return true;
    };
    const auto reached = [&] {
        walk.reached(index, levelIn(index, slot),
                     [&] { return EqualsNoCase(tagIn(index, slot), u"HEAD"); });
        return false;
    };
    if (slot.level == kText)
        return settleText();
    if (isPlainGedcom(slot.level))
        return reached();
    // The nearest GEDCOM line below, found on from the last one found, so that each line is
    // looked at once however many mistyped lines stand in a row.
    qsizetype& below = cursor.below;
    if (below <= index && below != size()) {
        below = index + 1;
        while (below < size() && !isPlainGedcom(slots_[below].level))
            ++below;
    }
    const qsizetype next = below == size() ? qsizetype(-1) : below;
    const qsizetype tagAt = slot.tagStart & kStartMask;
    const MistypedLine<QStringView> mistyped{slot.level & ~kMistyped, tagIn(index, slot),
                                             restIn(index, slot),
                                             tagAt == 0 || line(index)[tagAt - 1] != u' '};
    const LevelledLine<QStringView> above =
        walk.above >= 0 ? fields(walk.above) : LevelledLine<QStringView>();
    const LevelledLine<QStringView> nextLine =
        next >= 0 ? fields(next) : LevelledLine<QStringView>();
    const qint64 settled = settledLevel(mistyped, walk.above >= 0 ? &above : nullptr,
                                        walk.inHeader(), next >= 0 ? &nextLine : nullptr);
    if (settled < 0) {
        slot.level = kText;
        return settleText();
    }
    slot.level = quint8(settled) | kMistyped;
    return reached();
}

bool LineOutline::settle() {
    SettleCursor cursor;
    for (qsizetype i = 0; i < size(); ++i) {
        Slot& slot = slots_.element(i);
        if (settleLine(i, slot, cursor)) {
            texts_->push_back(i);
            owners_->push_back(cursor.walk.above);
        } else if (isMistyped(i)) {
            ++mistyped_;
            if (level(i) == 0)
                movedRecords_.push_back(i);
        }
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
            slots_.element(i).record = in;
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
    const auto at = std::lower_bound(texts_->begin(), texts_->end(), qint64(index));
    return qsizetype((*owners_)[std::size_t(at - texts_->begin())]);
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

namespace {

/// Replaced lines up to which an edit's outline settles the lines around each of them; past
/// it, and past an eighth of the lines, it is made afresh.
constexpr qsizetype kResettledLines = 4096;

/// The texts of a stretch of lines settled anew: those before (from first to end in the texts)
/// give way to texts with their owners.
struct TextRun {
    std::size_t first = 0;
    std::size_t end = 0;
    std::vector<qint64> texts;
    std::vector<qint64> owners;
};

} // namespace

EditedOutline LineOutline::edited(LineStore lines, const QList<qsizetype>& replaced) const {
    const qsizetype count = lines.size();
    if (count != size() || (replaced.size() > kResettledLines && replaced.size() > count / 8))
        return {outlineOf(std::move(lines)), {LineSpan{0, count}}};
    probeEditAllocation();
    std::shared_ptr<LineOutline> made(new LineOutline(*this, std::move(lines)));
    LineOutline& now = *made;
    EditedOutline result;
    if (replaced.isEmpty()) {
        result.outline = std::move(made);
        return result;
    }
    const auto put = [&](qsizetype index, const Slot& slot) {
        if (now.slots_[index] == slot)
            return;
        now.slots_.makeOwn(index, index + 1);
        now.slots_.element(index) = slot;
    };

    // An edit of the texts before every line or of the line after them reads the file's first
    // line anew, and the lines up to it, from the file's start.
    qsizetype reach = -1;
    if (replaced.front() <= firstLine_) {
        const auto readsAsText = [&](qsizetype i, bool first) {
            return slotOf(readLineForm(now.line(i), first), kNoRecord).level == kText;
        };
        now.firstLine_ = 0;
        if (count > 0 && readsAsText(0, true))
            for (qsizetype i = 1; i < count; ++i)
                if (!readsAsText(i, true) || !readsAsText(i, false)) {
                    now.firstLine_ = i;
                    break;
                }
        reach = std::max(firstLine_, now.firstLine_);
    }
    // The replaced lines read on their own first: a mistyped line settles by the GEDCOM line
    // below it.
    for (const qsizetype index : replaced) {
        qint64 record = -1;
        Slot slot = now.readSlot(index, record);
        slot.record = slots_[index].record;
        put(index, slot);
    }

    std::vector<LineSpan> spans;
    std::vector<TextRun> textRuns;
    qsizetype next = 0;
    while (next < replaced.size()) {
        // From the GEDCOM line above the first replaced line left, as the mistyped lines and
        // texts between read the lines below them, with the walk as it stood there.
        qsizetype start = reach >= 0 && spans.empty() ? 0 : replaced.at(next);
        while (start > 0 && !isPlainGedcom(now.slots_[start - 1].level))
            --start;
        SettleCursor cursor;
        if (start > 0) {
            cursor.walk.above = start - 1;
            cursor.walk.record = now.recordLine(start - 1);
        }
        cursor.walk.header = now.headBefore(start);
        TextRun run;
        qsizetype through = reach;
        qsizetype mistyped = 0;
        qsizetype i = start;
        for (; i < count; ++i) {
            while (next < replaced.size() && replaced.at(next) <= i)
                through = std::max(through, replaced.at(next++));
            qint64 record = -1;
            Slot slot = now.readSlot(i, record);
            if (now.settleLine(i, slot, cursor)) {
                run.texts.push_back(i);
                run.owners.push_back(cursor.walk.above);
            }
            slot.record = recordField(cursor.walk.record);
            mistyped += qsizetype(slot.level != kText && slot.level != kStray &&
                                  !isPlainGedcom(slot.level)) -
                        qsizetype(isMistyped(i));
            put(i, slot);
            // The settling goes on as before after an unchanged GEDCOM line in the same record
            // with the same header, or with other headers both left behind.
            if (i <= through || !isPlainGedcom(slot.level) || cursor.walk.record != recordLine(i))
                continue;
            const qsizetype header = cursor.walk.header;
            const qsizetype headerBefore = headBefore(i + 1);
            if (header == headerBefore ||
                (header >= 0 && headerBefore >= 0 && cursor.walk.record != header &&
                 cursor.walk.record != headerBefore))
                break;
        }
        const qsizetype end = std::min(i + 1, count);
        spans.push_back(LineSpan{start, end});
        now.mistyped_ += mistyped;
        if (cursor.walk.header >= 0 || end == count)
            now.firstHead_ = cursor.walk.header;
        const auto from = std::lower_bound(texts_->begin(), texts_->end(), qint64(start));
        const auto to = std::lower_bound(from, texts_->end(), qint64(end));
        run.first = std::size_t(from - texts_->begin());
        run.end = std::size_t(to - texts_->begin());
        if (!std::equal(from, to, run.texts.begin(), run.texts.end()) ||
            !std::equal(owners_->begin() + std::ptrdiff_t(run.first),
                        owners_->begin() + std::ptrdiff_t(run.end), run.owners.begin(),
                        run.owners.end()))
            textRuns.push_back(std::move(run));
    }

    if (!textRuns.empty()) {
        probeEditAllocation();
        std::size_t total = texts_->size();
        for (const TextRun& run : textRuns)
            total = total - (run.end - run.first) + run.texts.size();
        auto texts = std::make_shared<std::vector<qint64>>();
        auto owners = std::make_shared<std::vector<qint64>>();
        texts->reserve(total);
        owners->reserve(total);
        std::size_t kept = 0;
        const auto keepUpTo = [&](std::size_t at) {
            texts->insert(texts->end(), texts_->begin() + std::ptrdiff_t(kept),
                          texts_->begin() + std::ptrdiff_t(at));
            owners->insert(owners->end(), owners_->begin() + std::ptrdiff_t(kept),
                           owners_->begin() + std::ptrdiff_t(at));
        };
        for (const TextRun& run : textRuns) {
            keepUpTo(run.first);
            texts->insert(texts->end(), run.texts.begin(), run.texts.end());
            owners->insert(owners->end(), run.owners.begin(), run.owners.end());
            kept = run.end;
        }
        keepUpTo(texts_->size());
        now.texts_ = std::move(texts);
        now.owners_ = std::move(owners);
    }

    // The trailer: the last trailer line, which an edit may have made, moved or unmade.
    const auto settledAnew = [&](qsizetype index) {
        return std::any_of(spans.begin(), spans.end(), [index](const LineSpan& span) {
            return span.first <= index && index < span.end;
        });
    };
    qsizetype trailer = trailer_ >= 0 && !settledAnew(trailer_) ? trailer_ : -1;
    for (const LineSpan& span : spans)
        for (qsizetype i = std::max(span.first, trailer + 1); i < span.end; ++i)
            if (now.isTrailerLine(i))
                trailer = i;
    if (trailer_ >= 0 && settledAnew(trailer_) && trailer < trailer_)
        for (qsizetype i = trailer_ - 1; i > trailer; --i)
            if (now.isTrailerLine(i)) {
                trailer = i;
                break;
            }
    now.trailer_ = trailer;
    now.placeHeader();
    result.outline = std::move(made);
    result.spans = std::move(spans);
    return result;
}

} // namespace kvr
