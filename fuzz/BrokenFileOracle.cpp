#include "BrokenFileOracle.h"

#include "analysis/HeadlessAnalysis.h"
#include "core/TextTable.h"
#include "gedcom/RecordIndex.h"
#include "i18n/GermanTexts.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <random>

namespace kvr::fuzz {

namespace {

// The oracle's own reading of the lines it breaks. It reads only plain lines, whose form is
// beyond doubt, and the tag lists the rules of reading name; it asks the program nothing.

/// A plain GEDCOM line: a level of one or two ASCII digits written plainly, one blank, a tag
/// field; a cross-reference before the tag where the tag field is a pointer and a blank follows.
struct Plain {
    /// -1 for a line that is not plain.
    qint64 level = -1;
    QStringView xref;
    /// The line's own tag: the field after the cross-reference, else the tag field.
    QStringView tag;
    /// The text after the own tag and one blank.
    QStringView value;
    /// Whether a blank follows the own tag.
    bool hasValue = false;
};

bool isPointerText(QStringView text) {
    if (text.size() < 3 || text.front() != u'@' || text.back() != u'@' || text[1] == u'#')
        return false;
    for (qsizetype i = 1; i + 1 < text.size(); ++i)
        if (text[i] == u'@' || text[i] == u' ' || text[i] == u'\t')
            return false;
    return true;
}

/// The text up to the first blank of text; text is left with what follows that blank, and
/// hadBlank tells whether there was one.
QStringView takeField(QStringView& text, bool& hadBlank) {
    const qsizetype blank = text.indexOf(u' ');
    hadBlank = blank >= 0;
    const QStringView field = hadBlank ? text.first(blank) : text;
    text = hadBlank ? text.sliced(blank + 1) : QStringView();
    return field;
}

Plain readPlain(QStringView line) {
    qsizetype digits = 0;
    while (digits < line.size() && digits < 3 && line[digits] >= u'0' && line[digits] <= u'9')
        ++digits;
    if (digits == 0 || digits > 2 || (digits == 2 && line[0] == u'0') || digits >= line.size() ||
        line[digits] != u' ')
        return {};
    Plain plain;
    QStringView rest = line.sliced(digits + 1);
    bool blank = false;
    QStringView field = takeField(rest, blank);
    if (blank && isPointerText(field)) {
        plain.xref = field;
        field = takeField(rest, blank);
    }
    if (field.isEmpty())
        return {};
    plain.level = line.first(digits).toInt();
    plain.tag = field;
    plain.hasValue = blank;
    plain.value = rest;
    return plain;
}

bool listed(const QSet<QString>& list, QStringView tag) {
    return list.contains(tag.toString());
}

QSet<QString> setOf(const char16_t* words) {
    QSet<QString> set;
    for (const QString& word : QString::fromUtf16(words).split(u' '))
        set.insert(word);
    return set;
}

/// The tags of the GEDCOM 5.5.1 grammar, record types among them.
const QSet<QString>& grammarTags() {
    static const QSet<QString> tags = setOf(
        u"ABBR ADDR ADOP ADR1 ADR2 ADR3 AFN AGE AGNC ALIA ANCE ANCI ANUL ASSO AUTH BAPL BAPM BARM "
        u"BASM BIRT BLES BURI CALN CAST CAUS CENS CHAN CHAR CHIL CHR CHRA CITY CONC CONF CONL CONT "
        u"COPR CORP CREM CTRY DATA DATE DEAT DESC DESI DEST DIV DIVF DSCR EDUC EMAIL EMIG ENDL "
        u"ENGA "
        u"EVEN FACT FAM FAMC FAMF FAMS FAX FCOM FILE FONE FORM GEDC GIVN GRAD HEAD HUSB IDNO IMMI "
        u"INDI LANG LATI LONG MAP MARB MARC MARL MARR MARS MEDI NAME NATI NATU NCHI NICK NMR NOTE "
        u"NPFX NSFX OBJE OCCU ORDI ORDN PAGE PEDI PHON PLAC POST PROB PROP PUBL QUAY REFN RELA "
        u"RELI "
        u"REPO RESI RESN RETI RFN RIN ROLE ROMN SEX SLGC SLGS SOUR SPFX SSN STAE STAT SUBM SUBN "
        u"SURN "
        u"TEMP TEXT TIME TITL TRLR TYPE VERS WIFE WILL WWW");
    return tags;
}

/// The types of records.
const QSet<QString>& recordTypes() {
    static const QSet<QString> tags = setOf(u"INDI FAM NOTE SOUR REPO OBJE SUBM SUBN");
    return tags;
}

/// The tags whose value may be a pointer to a record.
const QSet<QString>& pointerTags() {
    static const QSet<QString> tags =
        setOf(u"FAMS FAMC HUSB WIFE CHIL SUBM SUBN SOUR NOTE OBJE REPO ASSO ALIA ANCI DESI");
    return tags;
}

/// The events that hold no text: a line of text after one with no value or Y is a stray line.
const QSet<QString>& events() {
    static const QSet<QString> tags =
        setOf(u"BIRT CHR DEAT BURI CREM ADOP BAPM BARM BASM BLES CHRA CONF FCOM ORDN NATU EMIG "
              u"IMMI CENS PROB WILL GRAD RETI RESI MARR DIV ANUL ENGA MARB MARC MARL MARS DIVF");
    return tags;
}

/// Tags that hold no free text anywhere.
const QSet<QString>& noTextTags() {
    static const QSet<QString> tags =
        setOf(u"DATE SEX CHAN TIME QUAY RIN RFN AFN AGE GEDC VERS FORM CHAR DEST");
    return tags;
}

/// The tags whose value is free text; in the header SOUR is none.
const QSet<QString>& freeTextTags() {
    static const QSet<QString> tags =
        setOf(u"NOTE CONT CONC TEXT PLAC OCCU NAME TITL ADDR ADR1 ADR2 ADR3 CITY STAE POST CTRY "
              u"CAUS AGNC "
              u"PAGE PUBL AUTH ABBR ROMN FONE NICK GIVN SURN NPFX NSFX SPFX DSCR EDUC NATI RELI "
              u"PROP CAST "
              u"IDNO TYPE RELA FACT EVEN CORP COPR PHON EMAIL FAX WWW SOUR");
    return tags;
}

bool isUserTag(QStringView tag) {
    if (tag.size() < 2 || tag.front() != u'_')
        return false;
    return std::all_of(tag.begin() + 1, tag.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

bool isRecordForm(const Plain& plain) {
    return plain.level == 0 && !plain.xref.isEmpty() && listed(recordTypes(), plain.tag);
}

QString fullWidth(qint64 level) {
    QString text;
    for (const QChar digit : QString::number(level))
        text += QChar(char16_t(0xFF10 + digit.digitValue()));
    return text;
}

/// The level field of a line of level, written with a look-alike; the forms that fit it.
QStringList levelForms(qint64 level) {
    if (level == 0)
        return {u"O"_qs, u"o"_qs, fullWidth(0), u"-0"_qs, u"+0"_qs, u"0.5"_qs, u"0,5"_qs, u"0."_qs};
    if (level == 1)
        return {u"l"_qs,  u"I"_qs,   u"|"_qs,  fullWidth(1), u"-1"_qs,
                u"+1"_qs, u"1.5"_qs, u"1."_qs, u"1,5"_qs};
    const QString digits = QString::number(level);
    return {u"-"_qs + digits, u"+"_qs + digits,  digits + u".5"_qs,
            digits + u"."_qs, digits + u",5"_qs, fullWidth(level)};
}

/// A look-alike showing a level that is no valid place: level 0 (forms 0 to 5), or two deeper
/// than the line above, which is at above (forms 6 to 10).
QString invalidLevelForm(int form, qint64 above) {
    static const QStringList zero{u"O"_qs, u"o"_qs, fullWidth(0), u"-0"_qs, u"0."_qs, u"0,5"_qs};
    if (form < zero.size())
        return zero.at(form);
    const qint64 deep = above + 2;
    const QString digits = QString::number(deep);
    const QStringList forms{u"-"_qs + digits, u"+"_qs + digits, digits + u".5"_qs,
                            digits + u",5"_qs, fullWidth(deep)};
    return forms.at((form - zero.size()) % forms.size());
}

/// The beginnings of a wrapped part of a value.
const QStringList& wrappedForms() {
    static const QStringList forms{
        u"und weiter"_qs, u"0-3 Jahre"_qs,  u"0) siehe oben"_qs, u"0,5 Morgen Land"_qs,
        u"1. Ehe"_qs,     u"I WAS BORN"_qs, u"I. WELTKRIEG"_qs,  u"KRIEG UND FRIEDEN"_qs,
        u"0% Anteil"_qs,  u"12er Jahre"_qs, u"2-3 Kinder"_qs,    u"1) Ehe"_qs,
        u"0\" breit"_qs,  u"1@ Hof"_qs,     u"O Tannenbaum"_qs,  u"1900 wohnte er dort"_qs};
    return forms;
}

/// Lines of text that stray after a line holding no free text.
const QStringList& strayForms() {
    static const QStringList forms{u"Anna Berg wohnt Hauptstrasse 5 in Bonn"_qs,
                                   u"und weiter"_qs,
                                   u"0-3 Jahre"_qs,
                                   u"0) siehe oben"_qs,
                                   u"I WAS BORN"_qs,
                                   u"0,5 Morgen Land"_qs,
                                   u"1@ Hof"_qs,
                                   u"@F2@"_qs,
                                   u"Y"_qs};
    return forms;
}

/// Prose in capitals that starts like a line.
const QStringList& proseForms() {
    static const QStringList forms{u"I NAME MY WIFE EXECUTRIX"_qs, u"I NOTE THAT HE DIED YOUNG"_qs,
                                   u"I TYPE THIS FROM THE CHURCH BOOK"_qs, u"I WILL GO ON"_qs,
                                   u"O DATE SOMETIME"_qs};
    return forms;
}

const QStringList& headerForms() {
    static const QStringList forms{u"l HEAD"_qs, u"HEAD"_qs, u"0HEAD"_qs, u"1 HEAD"_qs,
                                   QChar(0xFEFF) + u"O HEAD"_qs};
    return forms;
}

const QList<QStringList>& afterTrailerForms() {
    static const QList<QStringList> forms{{u"Ende der Datei"_qs},
                                          {u"Anna Berg wohnt Hauptstrasse 5 in Bonn"_qs},
                                          {u"0 HEAD"_qs},
                                          {u"1 NOTE nach dem Ende"_qs},
                                          {u"0 @I99@ INDI"_qs, u"1 NAME Nach /Ende/"_qs}};
    return forms;
}

/// What a break reads of the file it breaks: the mended lines, the lines that breaks already
/// touch (each broken line's mended line), the header's lines and the trailer.
class Places {
public:
    explicit Places(const BrokenFile& file) : lines_(file.mended) {
        for (const BrokenLine& broken : file.brokenLines)
            touched_.insert(file.mendedLine.at(broken.line));
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            const Plain plain = at(i);
            if (plain.level != 0)
                continue;
            if (headerStart_ < 0 && plain.xref.isEmpty() && plain.tag == u"HEAD")
                headerStart_ = i;
            else if (headerStart_ >= 0 && headerEnd_ < 0)
                headerEnd_ = i;
            if (plain.xref.isEmpty() && plain.tag == u"TRLR")
                trailer_ = i;
        }
    }

    qsizetype size() const { return lines_.size(); }
    Plain at(qsizetype index) const {
        return index < 0 || index >= lines_.size() ? Plain() : readPlain(lines_.at(index));
    }
    /// The level of the line above index; -1 for the first line.
    qint64 levelAbove(qsizetype index) const { return index == 0 ? -1 : at(index - 1).level; }
    /// Whether a break may go at index: neither it nor a line next to it is broken, and it is not
    /// after the trailer.
    bool free(qsizetype index) const {
        return !touched_.contains(index - 1) && !touched_.contains(index) &&
               !touched_.contains(index + 1) && (trailer_ < 0 || index <= trailer_);
    }
    bool inHeader(qsizetype index) const {
        return headerStart_ >= 0 && index >= headerStart_ && (headerEnd_ < 0 || index < headerEnd_);
    }
    qsizetype headerStart() const { return headerStart_; }
    /// The last "0 TRLR" line; -1 when none.
    qsizetype trailer() const { return trailer_; }

    /// Whether line index may stand at level: at most one deeper than the line above, level 0
    /// only for a record line, HEAD or TRLR over a line no deeper than 1.
    bool validAt(qsizetype index, qint64 level) const {
        if (level > levelAbove(index) + 1)
            return false;
        if (level > 0)
            return true;
        const Plain plain = at(index);
        const bool recordStart =
            isRecordForm(plain) ||
            (plain.xref.isEmpty() && (plain.tag == u"HEAD" || plain.tag == u"TRLR"));
        return recordStart && (index + 1 >= size() || at(index + 1).level <= 1);
    }
    /// Whether line index stands inside a wrapped text: the line above is a NOTE, CONT, CONC or
    /// TEXT line.
    bool inWrap(qsizetype index) const {
        const Plain above = at(index - 1);
        return above.level >= 0 && (above.tag == u"NOTE" || above.tag == u"CONT" ||
                                    above.tag == u"CONC" || above.tag == u"TEXT");
    }
    /// Whether what follows confirms line index, read at level, as a line in a wrapped text: the
    /// next line one deeper and no CONT or CONC, or the line's value of its tag's own form, or a
    /// record line's form.
    bool confirmed(qsizetype index, qint64 level) const {
        const Plain plain = at(index);
        if (isRecordForm(plain))
            return true;
        const Plain next = at(index + 1);
        if (next.level == level + 1 && next.tag != u"CONT" && next.tag != u"CONC")
            return true;
        if (plain.tag == u"SEX")
            return plain.value == u"M" || plain.value == u"F" || plain.value == u"U";
        return listed(pointerTags(), plain.tag) && isPointerText(plain.value);
    }
    /// Whether a line of text after line index is a stray line: the line holds no free text.
    bool holdsNoText(qsizetype index) const {
        const Plain plain = at(index);
        if (plain.level < 0 || index == trailer_)
            return false;
        if (plain.level >= 1 && isPointerText(plain.value))
            return true;
        if (plain.level == 0)
            return index == headerStart_ ||
                   (!plain.xref.isEmpty() && listed(recordTypes(), plain.tag) &&
                    plain.tag != u"NOTE" && plain.tag != u"SOUR");
        if (listed(noTextTags(), plain.tag))
            return true;
        if (listed(events(), plain.tag))
            return plain.value.isEmpty() || plain.value == u"Y";
        return inHeader(index) && listed(grammarTags(), plain.tag) &&
               (!listed(freeTextTags(), plain.tag) || plain.tag == u"SOUR");
    }

private:
    QStringList lines_;
    QSet<qsizetype> touched_;
    qsizetype headerStart_ = -1;
    qsizetype headerEnd_ = -1;
    qsizetype trailer_ = -1;
};

/// Whether the tag of plain is one a level look-alike may stand before: a tag of the grammar
/// (userTag: a user tag) with no cross-reference, HEAD and TRLR only at level 0, or a record
/// line's form.
bool tagFits(const Plain& plain, bool userTag) {
    if (userTag)
        return plain.xref.isEmpty() && isUserTag(plain.tag);
    if (!plain.xref.isEmpty())
        return isRecordForm(plain);
    return listed(grammarTags(), plain.tag) &&
           (plain.level == 0 || (plain.tag != u"HEAD" && plain.tag != u"TRLR"));
}

/// Whether the value of plain has text to join a wrapped part on to.
bool joinable(const Plain& plain) {
    return plain.hasValue && !plain.value.isEmpty() && !plain.value.endsWith(u' ') &&
           !isPointerText(plain.value);
}

/// Whether breakage fits line index of the file places reads, in each of its forms.
bool fits(const Places& places, qsizetype index, Breakage breakage) {
    if (index < 0 || index >= places.size() || !places.free(index))
        return false;
    const Plain plain = places.at(index);
    const Plain next = places.at(index + 1);
    switch (breakage) {
    case Breakage::MistypedLevel:
    case Breakage::MistypedUserTag:
    case Breakage::MistypedOverLevelJump:
        if (!tagFits(plain, breakage == Breakage::MistypedUserTag) ||
            !places.validAt(index, plain.level) ||
            (next.level > plain.level + 1) != (breakage == Breakage::MistypedOverLevelJump))
            return false;
        if (plain.level == 0 && plain.xref.isEmpty())
            return plain.tag == u"HEAD" ? index == 0 : index == places.trailer();
        return !places.inWrap(index) || places.confirmed(index, plain.level);
    case Breakage::WrappedValue:
        return (plain.tag == u"NOTE" || plain.tag == u"CONT" || plain.tag == u"PLAC" ||
                plain.tag == u"OCCU") &&
               joinable(plain);
    case Breakage::StrayLine:
        return places.holdsNoText(index) && index + 1 < places.size();
    case Breakage::GluedLevel:
        if (!places.validAt(index, plain.level))
            return false;
        return plain.level == 0 ? isRecordForm(plain) : tagFits(plain, isUserTag(plain.tag));
    case Breakage::CapitalsProse:
        // Where the next line goes on with the note or starts a record, nothing below confirms
        // the prose as a line, whatever level it would take.
        return (plain.tag == u"NOTE" || plain.tag == u"CONT" || plain.tag == u"CONC") &&
               joinable(plain) &&
               (next.level == 0 ||
                (next.level > 0 && (next.tag == u"CONT" || next.tag == u"CONC")));
    case Breakage::LevelFromBelowLessOne:
    case Breakage::LevelFromBelow: {
        const qint64 below =
            breakage == Breakage::LevelFromBelowLessOne ? plain.level + 1 : plain.level;
        return plain.level >= 1 && tagFits(plain, isUserTag(plain.tag)) &&
               places.validAt(index, plain.level) && !places.inWrap(index) &&
               (breakage == Breakage::LevelFromBelowLessOne || plain.level == 1) &&
               next.level == below;
    }
    case Breakage::HeaderForm:
        return index == 0 && places.headerStart() == 0 && !plain.hasValue && places.size() > 1;
    case Breakage::EarlyTrailer:
        return index >= 1 && isRecordForm(plain) && index < places.trailer();
    case Breakage::AfterTrailer:
        return index == places.size() - 1 && index == places.trailer() && !plain.hasValue;
    }
    return false;
}

/// The broken line that line index of the mended lines reads from, where no break touches it.
qsizetype brokenIndexOf(const BrokenFile& file, qsizetype index) {
    return std::lower_bound(file.mendedLine.begin(), file.mendedLine.end(), index) -
           file.mendedLine.begin();
}

void replaceLine(BrokenFile& file, qsizetype at, const QString& text, Breakage breakage) {
    file.broken[at] = text;
    file.brokenLines.append({at, breakage});
}

/// Inserts text before line at of the broken lines, read as line mendedIndex of the mended ones.
void insertLine(BrokenFile& file, qsizetype at, const QString& text, qsizetype mendedIndex,
                Breakage breakage) {
    file.broken.insert(at, text);
    file.mendedLine.insert(at, mendedIndex);
    for (BrokenLine& later : file.brokenLines)
        later.line += later.line >= at ? 1 : 0;
    file.brokenLines.append({at, breakage});
}

/// Breaks line index of file, where fits says the break fits.
void applyBreak(BrokenFile& file, qsizetype index, Breakage breakage, int form) {
    const QString line = file.mended.at(index);
    const Plain plain = readPlain(line);
    const qsizetype at = brokenIndexOf(file, index);
    const qsizetype digits = QString::number(plain.level).size();
    const qint64 above = index == 0 ? -1 : readPlain(file.mended.at(index - 1)).level;
    switch (breakage) {
    case Breakage::MistypedLevel:
    case Breakage::MistypedUserTag:
    case Breakage::MistypedOverLevelJump: {
        const QStringList forms = levelForms(plain.level);
        replaceLine(file, at, forms.at(form % forms.size()) + line.sliced(digits), breakage);
        break;
    }
    case Breakage::WrappedValue: {
        const QString part = wrappedForms().at(form % wrappedForms().size());
        file.mended[index] = line + u' ' + part;
        insertLine(file, at + 1, part, index, breakage);
        break;
    }
    case Breakage::StrayLine:
        insertLine(file, at + 1, strayForms().at(form % strayForms().size()), index, breakage);
        break;
    case Breakage::GluedLevel:
        replaceLine(file, at, line.first(digits) + line.sliced(digits + 1), breakage);
        break;
    case Breakage::CapitalsProse: {
        const QString prose = proseForms().at(form % proseForms().size());
        file.mended[index] = line + u' ' + prose;
        insertLine(file, at + 1, prose, index, breakage);
        break;
    }
    case Breakage::LevelFromBelowLessOne:
    case Breakage::LevelFromBelow:
        replaceLine(file, at, invalidLevelForm(form, above) + line.sliced(digits), breakage);
        break;
    case Breakage::HeaderForm: {
        const QString header = headerForms().at(form % headerForms().size());
        // A byte-order mark before the header stays in the file mended.
        if (header.startsWith(QChar(0xFEFF)))
            file.mended[index] = QChar(0xFEFF) + line;
        replaceLine(file, at, header, breakage);
        break;
    }
    case Breakage::EarlyTrailer:
        insertLine(file, at, u"0 TRLR"_qs, index - 1, breakage);
        break;
    case Breakage::AfterTrailer: {
        qsizetype end = file.broken.size();
        for (const QString& text : afterTrailerForms().at(form % afterTrailerForms().size()))
            insertLine(file, end++, text, index, breakage);
        break;
    }
    }
    std::sort(file.brokenLines.begin(), file.brokenLines.end(),
              [](const BrokenLine& a, const BrokenLine& b) { return a.line < b.line; });
}

QString keyOf(const Message& message, qint64 line) {
    return u"line "_qs + QString::number(line) + u" ["_qs + message.source + u", "_qs +
           QString::number(int(message.severity)) + u"] "_qs + message.text;
}

QString joined(const QStringList& items) {
    return escaped(items.join(u"; "));
}

} // namespace

const QList<Breakage>& allBreakages() {
    static const QList<Breakage> all{Breakage::MistypedLevel,
                                     Breakage::MistypedUserTag,
                                     Breakage::MistypedOverLevelJump,
                                     Breakage::WrappedValue,
                                     Breakage::StrayLine,
                                     Breakage::GluedLevel,
                                     Breakage::CapitalsProse,
                                     Breakage::LevelFromBelowLessOne,
                                     Breakage::LevelFromBelow,
                                     Breakage::HeaderForm,
                                     Breakage::EarlyTrailer,
                                     Breakage::AfterTrailer};
    return all;
}

QString nameOf(Breakage breakage) {
    switch (breakage) {
    case Breakage::MistypedLevel:
        return u"mistyped level"_qs;
    case Breakage::MistypedUserTag:
        return u"mistyped level before a user tag"_qs;
    case Breakage::MistypedOverLevelJump:
        return u"mistyped level over a level jump"_qs;
    case Breakage::WrappedValue:
        return u"wrapped value"_qs;
    case Breakage::StrayLine:
        return u"stray line"_qs;
    case Breakage::GluedLevel:
        return u"glued level"_qs;
    case Breakage::CapitalsProse:
        return u"capitals prose in a note"_qs;
    case Breakage::LevelFromBelowLessOne:
        return u"level from the line below, less one"_qs;
    case Breakage::LevelFromBelow:
        return u"level of the line below"_qs;
    case Breakage::HeaderForm:
        return u"header form"_qs;
    case Breakage::EarlyTrailer:
        return u"early trailer"_qs;
    case Breakage::AfterTrailer:
        return u"lines after the trailer"_qs;
    }
    return {};
}

int formCount(Breakage breakage) {
    switch (breakage) {
    case Breakage::MistypedLevel:
    case Breakage::MistypedUserTag:
    case Breakage::MistypedOverLevelJump:
        return int(levelForms(1).size());
    case Breakage::WrappedValue:
        return int(wrappedForms().size());
    case Breakage::StrayLine:
        return int(strayForms().size());
    case Breakage::CapitalsProse:
        return int(proseForms().size());
    case Breakage::LevelFromBelowLessOne:
    case Breakage::LevelFromBelow:
        return 11;
    case Breakage::HeaderForm:
        return int(headerForms().size());
    case Breakage::AfterTrailer:
        return int(afterTrailerForms().size());
    case Breakage::GluedLevel:
    case Breakage::EarlyTrailer:
        return 1;
    }
    return 1;
}

QString formText(Breakage breakage, int form) {
    switch (breakage) {
    case Breakage::MistypedLevel:
    case Breakage::MistypedUserTag:
    case Breakage::MistypedOverLevelJump:
        return levelForms(1).at(form % levelForms(1).size());
    case Breakage::WrappedValue:
        return wrappedForms().at(form % wrappedForms().size());
    case Breakage::StrayLine:
        return strayForms().at(form % strayForms().size());
    case Breakage::GluedLevel:
        return u"1NAME"_qs;
    case Breakage::CapitalsProse:
        return proseForms().at(form % proseForms().size());
    case Breakage::LevelFromBelowLessOne:
    case Breakage::LevelFromBelow:
        return invalidLevelForm(form, 0);
    case Breakage::HeaderForm:
        return escaped(headerForms().at(form % headerForms().size()));
    case Breakage::EarlyTrailer:
        return u"0 TRLR"_qs;
    case Breakage::AfterTrailer:
        return afterTrailerForms().at(form % afterTrailerForms().size()).join(u" / ");
    }
    return {};
}

BrokenFile whole(const QStringList& lines) {
    BrokenFile file;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A byte-order mark before the first line is no part of it.
        const QString line =
            i == 0 && lines.at(0).startsWith(QChar(0xFEFF)) ? lines.at(0).sliced(1) : lines.at(i);
        if (readPlain(line).level >= 0)
            file.mended.append(line);
    }
    file.broken = file.mended;
    for (qsizetype i = 0; i < file.mended.size(); ++i)
        file.mendedLine.append(i);
    return file;
}

BrokenFile breakOne(const QStringList& lines, qsizetype index, Breakage breakage, int form) {
    BrokenFile file = whole(lines);
    if (fits(Places(file), index, breakage))
        applyBreak(file, index, breakage, form);
    return file;
}

BrokenFile breakAtRandom(const QStringList& lines, quint64 seed, int places,
                         const QList<Breakage>& breakages) {
    BrokenFile file = whole(lines);
    if (file.mended.isEmpty() || breakages.isEmpty())
        return file;
    std::mt19937_64 random(seed);
    int breaks = 0;
    for (int tries = 0; tries < places * 4 && breaks < places; ++tries) {
        const Breakage breakage = breakages.at(qsizetype(random() % quint64(breakages.size())));
        const int form = int(random() % quint64(formCount(breakage)));
        const Places at(file);
        const qsizetype start = qsizetype(random() % quint64(at.size()));
        // The first place from start on, round the end, that the break fits.
        for (qsizetype k = 0; k < at.size(); ++k) {
            const qsizetype index = (start + k) % at.size();
            if (fits(at, index, breakage)) {
                applyBreak(file, index, breakage, form);
                ++breaks;
                break;
            }
        }
    }
    return file;
}

QString escaped(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0))
            out += u"\\x"_qs + QString::number(u, 16).rightJustified(2, u'0').toUpper();
        else if (u == 0xFEFF)
            out += u"\\uFEFF"_qs;
        else if (u == u'\\')
            out += u"\\\\"_qs;
        else
            out += c;
    }
    return out;
}

QString describe(const BrokenFile& file) {
    QStringList lines;
    for (const BrokenLine& broken : file.brokenLines)
        lines.append(u"line "_qs + QString::number(broken.line + 1) + u" ("_qs +
                     nameOf(broken.breakage) + u"): "_qs + file.broken.at(broken.line));
    return joined(lines);
}

QList<Message> programFindings(const QStringList& lines, bool gedcom551, qint64 release) {
    // The lines as they stand: a file's bytes would be decoded by its header's CHAR line, which
    // may name an encoding in which the text the lines hold reads otherwise.
    RunInput input = indexedRunInput(DecodedLines{LineStore(lines), true});
    input.GEDCOM551 = gedcom551;
    input.GEDCOM_L_Release = release;
    static const auto texts = [] {
        QStringList german(kTextTableSize);
        i18n::writeGermanTexts(german);
        return std::make_shared<const QStringList>(german);
    }();
    input.LanguageStrings = texts;
    QList<Message> findings;
    for (const Message& message : runAnalysisToEnd(std::move(input))->Meldung().entriesFrom(0))
        if (message.kind != MessageKind::Closing && message.kind != MessageKind::Cancelled)
            findings.append(message);
    return findings;
}

QStringList programIndex(const QStringList& lines, const QList<qsizetype>& mendedLine) {
    LineStore store(lines);
    const RecordIndex index = BuildRecordIndex(store);
    const auto mapped = [&](qint64 line) {
        return line < 0 || line >= mendedLine.size() ? line : qint64(mendedLine.at(line));
    };
    QStringList out;
    for (const TopRow& row : index.rows)
        if (mapped(row.line) >= 0)
            out.append(u"row "_qs + QString::number(mapped(row.line)) +
                       (row.folder ? QString() : u" (trailer)"_qs));
    for (int k = 0; k < kRecordTypeCount; ++k) {
        for (const auto& entry : index.ordinals[std::size_t(k)])
            out.append(
                entry.key.toString() + u'=' + QString::number(entry.value) + u" at line "_qs +
                QString::number(mapped(index.lineIndexes[std::size_t(k)].value(entry.key, -1))));
        out.append(index.captions[std::size_t(k)]);
    }
    for (const Datensatz& person : index.Personendaten) {
        QStringList fields;
        for (int field = 0; field < Datensatz::kFieldCount; ++field)
            fields.append(person.text(Datensatz::Field(field)).toString());
        out.append(u"person "_qs + QString::number(mapped(person.recordLine)) + u'/' +
                   QString::number(mapped(person.GEDCOMzeile)) + u": "_qs + fields.join(u'|'));
    }
    out.append(u"trailer "_qs + QString::number(mapped(index.trailer)));
    return out;
}

QString findingsDiffer(const BrokenFile& file, bool gedcom551, qint64 release,
                       const FindingsReader& read) {
    QHash<QString, int> expected;
    // A file without a header has that one finding, and no check reads its lines.
    bool linesChecked = true;
    for (const Message& message : read(file.mended, gedcom551, release)) {
        ++expected[keyOf(message, message.line)];
        linesChecked = linesChecked && message.kind != MessageKind::HeaderMissing;
    }
    QHash<qsizetype, QStringList> ownFindings;
    for (const BrokenLine& broken : file.brokenLines)
        ownFindings.insert(broken.line, {});
    const QList<Message> found = read(file.broken, gedcom551, release);
    QStringList extra;
    // The findings on lines that are not broken first: a finding of the mended file is theirs
    // before it is a broken line's.
    for (const bool onBroken : {false, true}) {
        for (const Message& message : found) {
            const qsizetype index = qsizetype(message.line) - 1;
            if (ownFindings.contains(index) != onBroken)
                continue;
            const qint64 line = index < 0 || index >= file.mendedLine.size()
                                    ? message.line
                                    : qint64(file.mendedLine.at(index)) + 1;
            const QString key = keyOf(message, line);
            const auto match = expected.find(key);
            if (match != expected.end() && *match > 0)
                --*match;
            else if (onBroken)
                ownFindings[index].append(keyOf(message, message.line));
            else
                extra.append(key);
        }
    }
    QStringList missing;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        for (int k = 0; k < it.value(); ++k)
            missing.append(it.key());
    // One finding of its own on each broken line, beyond the mended file's.
    QStringList own;
    const qsizetype expectedOwn = linesChecked ? 1 : 0;
    for (const BrokenLine& broken : file.brokenLines) {
        const QStringList& findings = ownFindings.value(broken.line);
        if (findings.size() == expectedOwn)
            continue;
        own.append(u"broken line "_qs + QString::number(broken.line + 1) + u" has "_qs +
                   QString::number(findings.size()) + u" findings of its own"_qs +
                   (findings.isEmpty() ? QString() : u": "_qs + joined(findings)));
    }
    if (missing.isEmpty() && extra.isEmpty() && own.isEmpty())
        return {};
    missing.sort();
    extra.sort();
    QStringList parts;
    if (!missing.isEmpty())
        parts.append(u"missing: "_qs + joined(missing));
    if (!extra.isEmpty())
        parts.append(u"extra: "_qs + joined(extra));
    parts.append(own);
    return parts.join(u" | ");
}

QString indexDiffers(const BrokenFile& file, const IndexReader& read) {
    QList<qsizetype> same;
    for (qsizetype i = 0; i < file.mended.size(); ++i)
        same.append(i);
    const QStringList expected = read(file.mended, same);
    // A line the file mended leaves out (a stray line, an early trailer) stands for no line.
    QList<qsizetype> mendedLine = file.mendedLine;
    for (const BrokenLine& broken : file.brokenLines)
        if (broken.breakage == Breakage::StrayLine || broken.breakage == Breakage::EarlyTrailer ||
            broken.breakage == Breakage::AfterTrailer)
            mendedLine[broken.line] = -1;
    const QStringList found = read(file.broken, mendedLine);
    if (expected == found)
        return {};
    for (qsizetype i = 0; i < std::min(expected.size(), found.size()); ++i)
        if (expected.at(i) != found.at(i))
            return u"mended: "_qs + escaped(expected.at(i)) + u" | broken: "_qs +
                   escaped(found.at(i));
    return QStringLiteral("%1 entries mended against %2 broken")
        .arg(expected.size())
        .arg(found.size());
}

} // namespace kvr::fuzz
