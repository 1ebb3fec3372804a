#include "gedcom/LineOutline.h"

#include "core/MemoryTuning.h"
#include "core/ParallelParts.h"
#include "core/TestProbe.h"
#include "core/TextHelpers.h"

#include <algorithm>
#include <array>
#include <string_view>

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

LineOutline::LineOutline(LineStore lines, bool fileStart)
    : lines_(std::move(lines)), fileStart_(fileStart),
      slots_(new Slot[std::size_t(lines_.size())]) {
    adviseLargePages(slots_.get(), std::size_t(lines_.size()) * sizeof(Slot));
    buildProbe()(lines_);
}

std::shared_ptr<const LineOutline> LineOutline::of(LineStore lines, bool fileStart) {
    auto outline = std::make_shared<LineOutline>(std::move(lines), fileStart);
    outline->fill(0, outline->size());
    outline->resolve();
    return outline;
}

namespace {
/// Lines filled between two looks at the fill's goOn.
constexpr qsizetype kLinesPerStopLook = 16384;
/// Lines per part below which filling in parallel does not pay.
constexpr qsizetype kLinesPerPart = 65536;
} // namespace

std::shared_ptr<const LineOutline> outlineOf(LineStore lines, const std::function<bool()>& goOn,
                                             bool fileStart) {
    auto outline = std::make_shared<LineOutline>(std::move(lines), fileStart);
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

namespace {

/// The tags whose value is free text, which a text below the line may continue; sorted.
constexpr std::array<std::u16string_view, 47> kFreeTextTags = {
    u"ABBR", u"ADDR", u"ADR1", u"ADR2", u"ADR3", u"AGNC", u"AUTH", u"CAST",  u"CAUS", u"CITY",
    u"CONC", u"CONT", u"COPR", u"CORP", u"CTRY", u"DSCR", u"EDUC", u"EMAIL", u"EVEN", u"FACT",
    u"FAX",  u"FONE", u"GIVN", u"IDNO", u"NAME", u"NATI", u"NICK", u"NOTE",  u"NPFX", u"NSFX",
    u"OCCU", u"PAGE", u"PHON", u"PLAC", u"POST", u"PROP", u"PUBL", u"RELA",  u"RELI", u"ROMN",
    u"SOUR", u"SPFX", u"STAE", u"SURN", u"TEXT", u"TITL", u"TYPE"};

/// The tags whose value may be a pointer to a record.
constexpr std::array<std::u16string_view, 15> kPointerTags = {
    u"ALIA", u"ANCI", u"ASSO", u"CHIL", u"DESI", u"FAMC", u"FAMS", u"HUSB",
    u"NOTE", u"OBJE", u"REPO", u"SOUR", u"SUBM", u"SUBN", u"WIFE"};

/// The words a date value is made of besides numbers.
constexpr std::array<std::u16string_view, 24> kDateWords = {
    u"ABT", u"AFT", u"AND", u"APR",  u"AUG", u"BEF", u"BET",  u"CAL",
    u"DEC", u"EST", u"FEB", u"FROM", u"INT", u"JAN", u"JUL",  u"JUN",
    u"MAR", u"MAY", u"NOV", u"OCT",  u"SEP", u"TO",  u"B.C.", u"BC"};

template <std::size_t N>
bool listed(const std::array<std::u16string_view, N>& list, QStringView tag) {
    return std::any_of(list.begin(), list.end(), [&](std::u16string_view listedTag) {
        return EqualsNoCase(tag, QStringView(listedTag.data(), qsizetype(listedTag.size())));
    });
}

/// Whether value reads as a date: words of a date, numbers and a calendar escape, with a year.
bool looksLikeDate(QStringView value) {
    bool year = false;
    bool any = false;
    for (const QStringView word : value.tokenize(u' ', Qt::SkipEmptyParts)) {
        any = true;
        if (word.startsWith(u"@#"))
            continue;
        bool number = true;
        for (const QChar c : word)
            number = number && c >= u'0' && c <= u'9';
        if (number) {
            year = year || word.size() >= 3;
            continue;
        }
        if (!listed(kDateWords, word))
            return false;
    }
    return any && year;
}

bool isContinuationTag(QStringView tag) {
    return EqualsNoCase(tag, u"CONT") || EqualsNoCase(tag, u"CONC");
}

} // namespace

void LineOutline::resolve() {
    if (candidates_.load(std::memory_order_relaxed) > 0 && settle())
        findRecordLines();
    for (qsizetype i = 0; i < size() && header_ < 0; ++i)
        if (isRecordLine(i) && EqualsNoCase(tag(i), u"HEAD"))
            header_ = i;
    for (qsizetype i = size() - 1; i >= 0 && trailer_ < 0; --i) {
        if (!isRecordLine(i))
            continue;
        const QStringView tagText = tag(i);
        if (EqualsNoCase(tagText, u"TRLR") ||
            (tagText.size() == 5 && tagText.back() == QChar(0x1A) &&
             EqualsNoCase(tagText.first(4), u"TRLR")))
            trailer_ = i;
    }
}

bool LineOutline::holdsFreeText(qsizetype index, bool inHeader) const {
    if (index < 0)
        return false;
    const QStringView own = ownTag(index);
    if (isPointer(value(index)))
        return false;
    if (own.startsWith(u'_'))
        return true;
    if (level(index) == 0)
        return !xref(index).isNull() && EqualsNoCase(own, u"NOTE");
    if (inHeader && level(index) == 1 && EqualsNoCase(own, u"SOUR"))
        return false;
    return listed(kFreeTextTags, own);
}

bool LineOutline::confirmedLine(qsizetype index, qint64 settled, qsizetype above,
                                qsizetype below) const {
    const QStringView own = tag(index);
    // A continuation where the text above it goes on.
    if (isContinuationTag(own))
        return settled == level(above) + (isContinuationTag(ownTag(above)) ? 0 : 1);
    if (below >= 0 && level(below) == settled + 1 && !isContinuationTag(tag(below)))
        return true;
    const QStringView text = TrimView(rest(index));
    if (EqualsNoCase(own, u"DATE"))
        return looksLikeDate(text);
    if (EqualsNoCase(own, u"SEX"))
        return text == u"M" || text == u"F" || text == u"U";
    return listed(kPointerTags, own) && isPointer(text);
}

bool LineOutline::settle() {
    // The nearest GEDCOM line below each mistyped line, read from the end.
    std::vector<qsizetype> below;
    qsizetype nearest = -1;
    for (qsizetype i = size() - 1; i >= 0; --i) {
        const quint8 level = slots_[i].level;
        if (level != kText && (level & kMistyped) && level != kIrregular)
            below.push_back(nearest);
        else if (level != kText)
            nearest = i;
    }
    bool recordsMoved = false;
    qsizetype above = -1;
    qsizetype record = -1;
    qsizetype header = -1;
    const auto isText = [&](qsizetype i) {
        return slots_[i].level == kText || slots_[i].level == kStray;
    };
    // A text continues the value of the line above it, or the wrapped rest above it.
    const auto settleText = [&](qsizetype i) {
        const bool wrapped = i > 0 && isText(i - 1) ? slots_[i - 1].level == kText
                                                    : holdsFreeText(above, record == header);
        slots_[i].level = wrapped ? kText : kStray;
        texts_.push_back(i);
        owners_.push_back(above);
    };
    const auto reached = [&](qsizetype i) {
        above = i;
        if (level(i) != 0)
            return;
        record = i;
        if (header < 0 && EqualsNoCase(tag(i), u"HEAD"))
            header = i;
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
        const qsizetype next = below.back();
        below.pop_back();
        const qint64 shown = slot.level & ~kMistyped;
        const qint64 aboveLevel = above < 0 ? -1 : level(above);
        const qint64 nextLevel = next < 0 ? -1 : level(next);
        const QStringView tagText = tag(i);
        const bool recordForm = detail::isPointerField(tagText);
        const bool fixed = tagText == u"HEAD" || tagText == u"TRLR";
        const auto valid = [&](qint64 level) {
            return level >= 0 && level <= kMaxLineLevel && level <= aboveLevel + 1 &&
                   (level != 0 || (recordForm && nextLevel <= 1));
        };
        qint64 settled = fixed                  ? 0
                         : valid(shown)         ? shown
                         : valid(nextLevel - 1) ? nextLevel - 1
                         : valid(nextLevel)     ? nextLevel
                                                : -1;
        // Inside a wrapped text a look-alike of a level is text unless what follows confirms it.
        const qsizetype tagAt = slot.tagStart & kStartMask;
        const bool glued = tagAt == 0 || line(i)[tagAt - 1] != u' ';
        const bool lookAlike = !fixed && !recordForm && !glued;
        if (settled >= 0 && lookAlike && above >= 0) {
            const QStringView aboveTag = ownTag(above);
            const bool inWrap = (EqualsNoCase(aboveTag, u"NOTE") || isContinuationTag(aboveTag) ||
                                 EqualsNoCase(aboveTag, u"TEXT")) &&
                                holdsFreeText(above, record == header);
            if (inWrap && !confirmedLine(i, settled, above, next))
                settled = -1;
        }
        if (settled < 0) {
            slot.level = kText;
            settleText(i);
            continue;
        }
        slot.level = quint8(settled) | kMistyped;
        ++mistyped_;
        recordsMoved = recordsMoved || settled == 0;
        reached(i);
    }
    return recordsMoved;
}

void LineOutline::findRecordLines() {
    quint32 record = kNoRecord;
    for (qsizetype i = 0; i < size(); ++i) {
        if (hasLevel(i) && level(i) == 0 && i < qsizetype(kNoRecord))
            record = quint32(i);
        slots_[i].record = record;
    }
}

QStringView LineOutline::xref(qsizetype index) const {
    if (!hasLevel(index) || !hasRest(index))
        return {};
    const QStringView field = tag(index);
    return detail::isPointerField(field) ? field : QStringView();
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
