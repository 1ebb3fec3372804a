#include "gedcom/LineSettling.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <string_view>

namespace kvr {

namespace {

using detail::unitAt;

/// The tags whose value is free text, which a text below the line may continue.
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

constexpr char16_t lowerAscii(char16_t u) {
    return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
}

/// Whether field is word (ASCII), case ignored as EqualsNoCase ignores it: a unit beyond ASCII
/// matches where it folds to the word's letter.
template <typename View> bool isWord(View field, std::u16string_view word) {
    if (field.size() != qsizetype(word.size()))
        return false;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char16_t u = unitAt(field, i);
        const char16_t w = lowerAscii(word[std::size_t(i)]);
        if ((u < 0x80 ? lowerAscii(u) : QChar::toCaseFolded(u)) != w)
            return false;
    }
    return true;
}

/// Whether field is word, case kept.
template <typename View> bool isExactly(View field, std::u16string_view word) {
    if (field.size() != qsizetype(word.size()))
        return false;
    for (qsizetype i = 0; i < field.size(); ++i)
        if (unitAt(field, i) != word[std::size_t(i)])
            return false;
    return true;
}

template <typename View, std::size_t N>
bool listed(const std::array<std::u16string_view, N>& list, View field) {
    return std::any_of(list.begin(), list.end(),
                       [&](std::u16string_view word) { return isWord(field, word); });
}

bool isContinuationTag(auto field) {
    return isWord(field, u"CONT") || isWord(field, u"CONC");
}

/// The field of text up to its first blank (all of it without one).
template <typename View> View firstField(View text) {
    const qsizetype blank = detail::blankFrom(text, 0);
    return blank < 0 ? text : text.first(blank);
}

/// text without the white space around it (isTrimSpace).
template <typename View> View trimmed(View text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimSpace(QChar(unitAt(text, begin))))
        ++begin;
    while (end > begin && isTrimSpace(QChar(unitAt(text, end - 1))))
        --end;
    return text.sliced(begin, end - begin);
}

/// Whether value, without the blanks around it, is a pointer to a record (isPointer).
template <typename View> bool isPointerValue(View value) {
    return detail::isPointerField(trimmed(value));
}

/// Whether value reads as a date: words of a date, numbers and a calendar escape, with a year.
template <typename View> bool looksLikeDate(View value) {
    bool year = false;
    bool any = false;
    for (qsizetype at = 0; at < value.size();) {
        const qsizetype blank = detail::blankFrom(value, at);
        const qsizetype end = blank < 0 ? value.size() : blank;
        const View word = value.sliced(at, end - at);
        at = end + 1;
        if (word.size() == 0)
            continue;
        any = true;
        if (word.size() >= 2 && unitAt(word, 0) == u'@' && unitAt(word, 1) == u'#')
            continue;
        bool number = true;
        for (qsizetype i = 0; i < word.size(); ++i)
            number = number && detail::isAsciiDigit(unitAt(word, i));
        if (number) {
            year = year || word.size() >= 3;
            continue;
        }
        if (!listed(kDateWords, word))
            return false;
    }
    return any && year;
}

/// Whether the mistyped line, of the level settled, below the wrapped text of above, is
/// confirmed as a line: a continuation where that text goes on, or a line that what follows
/// (below) or its value confirms.
template <typename View>
bool confirmedLine(const MistypedLine<View>& line, qint64 settled, const LevelledLine<View>& above,
                   const LevelledLine<View>* below) {
    if (isContinuationTag(line.tag))
        return settled == above.level + (isContinuationTag(above.ownTag()) ? 0 : 1);
    if (below && below->level == settled + 1 && !isContinuationTag(below->tag))
        return true;
    const View text = trimmed(line.rest);
    if (isWord(line.tag, u"DATE"))
        return looksLikeDate(text);
    if (isWord(line.tag, u"SEX"))
        return text.size() == 1 &&
               (unitAt(text, 0) == u'M' || unitAt(text, 0) == u'F' || unitAt(text, 0) == u'U');
    return listed(kPointerTags, line.tag) && detail::isPointerField(text);
}

} // namespace

template <typename View> View LevelledLine<View>::ownTag() const {
    return xref().isNull() ? tag : firstField(rest);
}

template <typename View> View LevelledLine<View>::value() const {
    if (xref().isNull())
        return rest;
    const qsizetype blank = detail::blankFrom(rest, 0);
    return blank < 0 ? View() : rest.sliced(blank + 1);
}

template <typename View> bool holdsFreeText(const LevelledLine<View>& line, bool inHeader) {
    const View own = line.ownTag();
    if (isPointerValue(line.value()))
        return false;
    if (own.size() > 0 && unitAt(own, 0) == u'_')
        return true;
    if (line.level == 0)
        return !line.xref().isNull() && isWord(own, u"NOTE");
    if (inHeader && line.level == 1 && isWord(own, u"SOUR"))
        return false;
    return listed(kFreeTextTags, own);
}

template <typename View>
qint64 settledLevel(const MistypedLine<View>& line, const LevelledLine<View>* above, bool inHeader,
                    const LevelledLine<View>* below) {
    const qint64 aboveLevel = above ? above->level : -1;
    const qint64 belowLevel = below ? below->level : -1;
    const bool recordForm = detail::isPointerField(line.tag);
    const bool fixed = isExactly(line.tag, u"HEAD") || isExactly(line.tag, u"TRLR");
    const auto valid = [&](qint64 level) {
        return level >= 0 && level <= kMaxLineLevel && level <= aboveLevel + 1 &&
               (level != 0 || (recordForm && belowLevel <= 1));
    };
    qint64 settled = fixed                   ? 0
                     : valid(line.shown)     ? line.shown
                     : valid(belowLevel - 1) ? belowLevel - 1
                     : valid(belowLevel)     ? belowLevel
                                             : -1;
    // Inside a wrapped text a look-alike of a level is text unless what follows confirms it.
    const bool lookAlike = !fixed && !recordForm && !line.glued;
    if (settled >= 0 && lookAlike && above) {
        const View aboveTag = above->ownTag();
        const bool inWrap = (isWord(aboveTag, u"NOTE") || isContinuationTag(aboveTag) ||
                             isWord(aboveTag, u"TEXT")) &&
                            holdsFreeText(*above, inHeader);
        if (inWrap && !confirmedLine(line, settled, *above, below))
            settled = -1;
    }
    return settled;
}

template struct LevelledLine<QStringView>;
template struct LevelledLine<QByteArrayView>;
template bool holdsFreeText(const LevelledLine<QStringView>&, bool);
template bool holdsFreeText(const LevelledLine<QByteArrayView>&, bool);
template qint64 settledLevel(const MistypedLine<QStringView>&, const LevelledLine<QStringView>*,
                             bool, const LevelledLine<QStringView>*);
template qint64 settledLevel(const MistypedLine<QByteArrayView>&,
                             const LevelledLine<QByteArrayView>*, bool,
                             const LevelledLine<QByteArrayView>*);

} // namespace kvr
