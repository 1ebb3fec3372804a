#include "tools/Anonymiser.h"

#include "checks/CheckLine.h"
#include "checks/GEDCOMStrukturen.h"
#include "core/ResourceShortage.h"
#include "core/TextHelpers.h"
#include "gedcom/BrokenLineHeads.h"
#include "gedcom/Document.h"
#include "gedcom/GedcomLine.h"
#include "gedcom/LineStore.h"
#include "tools/AnonymiseRules.h"
#include "tools/LevelParents.h"
#include "tools/StopCheck.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kvr {

namespace {

constexpr int kPasses = int(AnonymisePass::Kept);
static_assert(int(AnonymisePass::Contacts) + 1 == kPasses, "contacts are the last pass");

QString joined(std::initializer_list<QStringView> parts) {
    qsizetype size = 0;
    for (QStringView part : parts)
        size += part.size();
    QString text;
    text.reserve(size);
    for (QStringView part : parts)
        text.append(part);
    return text;
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isSpace(QChar c) {
    return c == u' ' || c == u'\t';
}

/// Whether field has the form of a number: a sign, digits, a "." and digits ("01", "+1", "1.5").
bool isNumberForm(QStringView field) {
    qsizetype i = 0;
    if (i < field.size() && (field[i] == u'+' || field[i] == u'-'))
        ++i;
    const qsizetype digits = i;
    while (i < field.size() && isDigit(field[i]))
        ++i;
    if (i == digits)
        return false;
    if (i < field.size() && field[i] == u'.') {
        ++i;
        while (i < field.size() && isDigit(field[i]))
            ++i;
    }
    return i == field.size();
}

bool isTagChar(QChar c) {
    return isDigit(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isTagForm(QStringView field) {
    return !field.isEmpty() && std::all_of(field.begin(), field.end(), isTagChar);
}

/// A tag as a record line without a cross-reference holds it: letters in capitals, digits and
/// "_" ("HEAD", "TRLR"); a word of a text ("0 Karl Meier") is none.
bool isRecordTagForm(QStringView field) {
    return isTagForm(field) &&
           std::none_of(field.begin(), field.end(), [](QChar c) { return c >= u'a' && c <= u'z'; });
}

/// Whether field is a record's cross-reference: a text without "@" between two "@" ("@I1@"),
/// or one whose closing "@" is missing ("@I1").
bool isCrossReference(QStringView field) {
    return field.size() >= 2 && field.startsWith(u'@') &&
           field.sliced(1).chopped(field.endsWith(u'@') ? 1 : 0).indexOf(u'@') < 0;
}

/// A line as the walk reads it. A readable line is split at single blanks: a level field in the
/// form of a number of at most kMaxLineLevel, a tag (letters, digits, "_") and the rest; a level-0
/// line holds a tag in capitals, or a cross-reference without blanks (closed or not) in place of
/// the tag, followed by its type. Any other line is text: its form, as far as it can be told
/// (leading blanks and tabs, the level, the blanks and tabs after it, a cross-reference, a tag in
/// capitals after a level of at most kMaxLineLevel and the blanks after it), comes before text,
/// which is what follows.
struct WalkFields {
    /// The level as the line check reads it, and whether it is a level number (levelNumber).
    qint64 level = 0;
    bool hasLevel = false;
    bool readable = false;
    QStringView levelText;
    QStringView tag;
    QStringView third;
    QStringView text;
};

/// A line the walk cannot read: its form and its text.
/// The index just after the field that begins at from: its first blank, or the line's end.
qsizetype fieldEnd(QStringView line, qsizetype from) {
    const qsizetype blank = line.indexOf(u' ', from);
    return blank < 0 ? line.size() : blank;
}

WalkFields textFields(QStringView line, LevelReading reading) {
    const qint64 level = reading.level;
    WalkFields fields;
    fields.level = level;
    fields.hasLevel = reading.isNumber;
    const qsizetype n = line.size();
    const auto skipSpace = [&](qsizetype i) {
        while (i < n && isSpace(line[i]))
            ++i;
        return i;
    };
    qsizetype i = skipSpace(0);
    const qsizetype leading = i;
    if (i < n && (line[i] == u'+' || line[i] == u'-'))
        ++i;
    const qsizetype digits = i;
    while (i < n && line[i].isDigit())
        ++i;
    if (i < n && i > digits && line[i] == u'.') {
        ++i;
        while (i < n && line[i].isDigit())
            ++i;
    }
    if (i == digits) {
        if (!brokenLineLevel(line)) {
            fields.text = line.sliced(leading);
            return fields;
        }
        // A look-alike of a level ("l BIRT", "O @I2@ INDI") is the level field of a mistyped
        // line, whose form stays so that every reader takes it and the lines it heads as before.
        i = fieldEnd(line, leading);
    }
    i = skipSpace(i);
    if (i < n && line[i] == u'@') {
        const qsizetype close = line.indexOf(u'@', i + 1);
        if (close > i)
            i = skipSpace(close + 1);
    }
    qsizetype end = i;
    while (end < n && (isTagChar(line[end]) && !(line[end] >= u'a' && line[end] <= u'z')))
        ++end;
    const bool tag =
        level <= kMaxLineLevel && end > i && !isDigit(line[i]) && (end == n || isSpace(line[end]));
    if (tag) {
        fields.tag = line.sliced(i, end - i);
        i = skipSpace(end);
    }
    fields.text = line.sliced(i);
    return fields;
}

WalkFields fieldsOf(QStringView line) {
    const LevelReading reading = readLevel(line);
    WalkFields fields;
    fields.level = reading.level;
    fields.hasLevel = reading.isNumber;
    fields.levelText = NthFieldView(line, u" ", 1);
    fields.tag = NthFieldView(line, u" ", 2);
    fields.third = NthFieldView(line, u" ", 3);
    if (fields.hasLevel && isNumberForm(fields.levelText)) {
        if (fields.level != 0)
            fields.readable = isTagForm(fields.tag);
        else if (isCrossReference(fields.tag))
            fields.readable = isTagForm(fields.third) ||
                              fields.levelText.size() + 1 + fields.tag.size() >= line.size();
        else
            fields.readable = isRecordTagForm(fields.tag);
    }
    return fields.readable ? fields : textFields(line, reading);
}

bool sameNoCase(QStringView a, QStringView b) {
    return a.size() == b.size() && EqualsNoCase(a, b);
}

bool isTag(const WalkFields& fields, QStringView tag) {
    return sameNoCase(fields.tag, tag);
}

/// Whether the line is a record line: of level 0 (HEAD and TRLR too).
bool isRecordLine(const WalkFields& fields) {
    return fields.level == 0;
}

/// Whether the line is read as a record line with a cross-reference and a type.
bool isReadRecord(const WalkFields& fields) {
    return fields.readable && isRecordLine(fields) && fields.tag.startsWith(u'@');
}

/// The value of a readable line: the text after level, a blank, the tag and a blank (up to that
/// text's next occurrence), empty when the line does not hold it; the text of a line the walk
/// cannot read.
QStringView valueOf(QStringView line, const WalkFields& fields) {
    if (!fields.readable)
        return fields.text;
    const QString separator = joined({fields.levelText, u" ", fields.tag, u" "});
    return NthFieldView(line, separator, 2);
}

/// The text that ends a line: of a readable line all that follows its level, its tag (a record
/// line's cross-reference and type) and a blank; of a line the walk cannot read all that follows
/// its form.
QStringView textOf(QStringView line, const WalkFields& fields) {
    if (!fields.readable)
        return fields.text;
    qsizetype start = fields.levelText.size() + fields.tag.size() + 2;
    if (fields.tag.startsWith(u'@'))
        start += fields.third.size() + 1;
    return start < line.size() ? line.sliced(start) : QStringView();
}

/// text with each letter, digit and other character beyond ASCII replaced (capitals by "X",
/// digits by "0", the others by "x", a surrogate pair by one "x"); blanks, tabs, control
/// characters and ASCII signs stay, so a line keeps its fields, its length and the findings
/// about its form.
QString masked(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.append(u'x');
            ++i;
        } else if (c.unicode() < 128 && !c.isLetterOrNumber()) {
            out.append(c);
        } else if (c.isDigit()) {
            out.append(u'0');
        } else {
            out.append(c.isUpper() ? u'X' : u'x');
        }
    }
    return out;
}

bool isTimeChar(QChar c) {
    return isDigit(c) || c == u':' || c == u'.';
}

/// The date without a time of day after it ("1:51:01 PM", "13:56").
QStringView withoutTime(QStringView date) {
    if (EndsWithNoCase(date, u"AM") || EndsWithNoCase(date, u"PM")) {
        const QStringView rest = RTrimView(date.chopped(2));
        if (!rest.isEmpty() && isDigit(rest.back()))
            date = rest;
    }
    const qsizetype blank = date.lastIndexOf(u' ');
    const QStringView last = date.sliced(blank + 1);
    if (blank > 0 && last.contains(u':') && std::all_of(last.begin(), last.end(), isTimeChar))
        return RTrimView(date.first(blank));
    return date;
}

/// Whether date begins in the ISO form, four digits of the year and a "-".
bool isIsoDate(QStringView date) {
    return date.size() > 5 && std::all_of(date.begin(), date.begin() + 4, isDigit) &&
           date.at(4) == u'-' && isDigit(date.at(5));
}

/// Whether a date's year is greater than limit. The year of an ISO date leads it; otherwise, a
/// time of day after it aside, it is the last digit with up to three digits before it. Values
/// ending in B.C. or BC and values without a digit have no year.
bool yearIsAfter(QStringView value, double limit) {
    const QStringView trimmed = TrimView(value);
    if (EndsWithNoCase(trimmed, u"B.C.") || EndsWithNoCase(trimmed, u"BC"))
        return false;
    const QStringView date = withoutTime(trimmed);
    if (isIsoDate(date))
        return double(ValInt(date.first(4))) > limit;
    qsizetype end = date.size();
    while (end > 0 && !isDigit(date.at(end - 1)))
        --end;
    if (end == 0)
        return false;
    qsizetype start = end - 1;
    while (start > 0 && end - start < 4 && isDigit(date.at(start - 1)))
        --start;
    return double(ValInt(date.mid(start, end - start))) > limit;
}

/// The value from its "@" on when it begins with "@" once the doubled "@@" of its text are
/// dropped, as a pointer does, whole or broken; empty for any other value and for an escape
/// ("@#").
QStringView pointerForm(QStringView value) {
    const QStringView trimmed = TrimView(value);
    qsizetype start = 0;
    while (trimmed.sliced(start).startsWith(u"@@"))
        start += 2;
    const QStringView rest = trimmed.sliced(start);
    return rest.startsWith(u'@') && !rest.startsWith(u"@#") ? rest : QStringView();
}

bool isContinuation(const WalkFields& fields) {
    return isTag(fields, u"CONT") || isTag(fields, u"CONC");
}

bool lessNoCase(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

/// The tags of the newer grammar that the walk reads, and those it looks for above a line
/// (a source template's FIELD).
constexpr QStringView kOtherTags =
    u"CREA#CROP#EXID#FIELD#HEIGHT#INIL#LEFT#MIME#NO#PHRASE#SCHMA#SDATE#SNOTE#TAG#TOP#TRAN#UID#"
    u"WIDTH";

/// Whether tag is one the program knows: a tag of the grammars the checks read, as they test
/// it (inList), one of the newer grammar, or one a rule names.
bool isKnownTag(QStringView tag) {
    // Each known tag by itself, for the common case of a tag written whole.
    static const std::vector<QString> known = [] {
        std::vector<QString> tags;
        for (const QStringView list :
             {GEDCOMStrukturen::TagList551, GEDCOMStrukturen::TagList55, kOtherTags})
            for (const QStringView listed : list.tokenize(u'#'))
                tags.push_back(listed.toString());
        for (const AnonymiseRule& rule : anonymiseRules())
            if (!rule.tag.isEmpty())
                tags.push_back(rule.tag.toString());
        std::sort(tags.begin(), tags.end(), lessNoCase);
        return tags;
    }();
    return std::binary_search(known.begin(), known.end(), tag, lessNoCase) ||
           inList(GEDCOMStrukturen::TagList551, tag) || inList(GEDCOMStrukturen::TagList55, tag);
}

/// The tag a line's text goes with: a record line's type after its cross-reference, any other
/// line's tag, read or told from its form.
QStringView ownTag(const WalkFields& fields) {
    return fields.readable && fields.tag.startsWith(u'@') ? fields.third : fields.tag;
}

/// Whether a line's own tag is a word of a text ("1 Karl Meier wohnte"): no user tag ("_"), and
/// one that the program does not know, nor would know once masked.
bool holdsTextTag(const WalkFields& fields) {
    const QStringView tag = ownTag(fields);
    return !tag.isEmpty() && !tag.startsWith(u'_') && !tag.startsWith(u'@') && !isKnownTag(tag) &&
           !isKnownTag(masked(tag));
}

/// The level of a walk step whose line has no level number: it stands in the record it is
/// found in and has no parent.
constexpr qint64 kNoLevel = -1;

/// Whether a line without a level number has the form of a GEDCOM line whose level is broken,
/// and so heads the lines below it: a tag in capitals, or a cross-reference and a type, after a
/// level out of range or of other digits ("-1 SOUR", "\uFF10 @U1@ SUBM") or after one character
/// in place of the level digit ("l BIRT", "O @I2@ INDI"). A wrapped text heads nothing.
bool headsLines(QStringView line, const WalkFields& fields) {
    if (!fields.tag.isEmpty())
        return true;
    if (line.size() < 3 || isSpace(line[0]) || isDigit(line[0]) || line[1] != u' ')
        return false;
    const QStringView second = NthFieldView(line, u" ", 2);
    return isRecordTagForm(second) ||
           (isCrossReference(second) && isRecordTagForm(NthFieldView(line, u" ", 3)));
}

/// Whether a line that heads lines (headsLines) stands for a record: a cross-reference comes
/// before its type.
bool standsForRecord(QStringView line) {
    const QStringView rest = TrimView(line.sliced(std::min(line.indexOf(u' ') + 1, line.size())));
    return rest.startsWith(u'@');
}

/// The broken line a walk is below: the lines after it hang on it where they would hang on a
/// line above it, up to a line no deeper than the last line with a level before it, or for one
/// that stands for a record up to the next level-0 line.
class BrokenHead {
public:
    /// Sees the line at index, of level (kNoLevel without a level number), with parent as its
    /// level gives it; returns its parent below the broken line.
    qsizetype visit(qsizetype index, qint64 level, qsizetype parent, QStringView line,
                    const WalkFields& fields) {
        if (level == kNoLevel) {
            if (headsLines(line, fields))
                head_ = {index, levelBefore_, standsForRecord(line)};
            return parent;
        }
        levelBefore_ = level;
        if (head_.index >= 0 && (level == 0 || (!head_.record && level <= head_.above)))
            head_ = {};
        return head_.index >= 0 && parent < head_.index ? head_.index : parent;
    }

private:
    struct Head {
        qsizetype index = -1;
        qint64 above = 0;
        bool record = false;
    };
    Head head_;
    qint64 levelBefore_ = 0;
};

/// The texts a pass chose, as the parents of a forward walk see them: per level the last one
/// with the placeholder of its continuation lines. A line stands below a chosen text when its
/// parent is the last chosen text one level up, which holds exactly when that parent was
/// chosen, since the parent is the last line of that level.
class ChosenTexts {
public:
    /// Records the text of the line at index; a line without a level number (kNoLevel) heads
    /// no line.
    void add(qsizetype index, qint64 level, QStringView continuation) {
        if (level != kNoLevel)
            last_[level] = {index, continuation};
    }

    /// Whether the line of level under parent stands below a chosen text.
    bool below(qsizetype parent, qint64 level) const {
        if (parent < 0 || level <= 0)
            return false;
        const auto found = last_.find(level - 1);
        return found != last_.end() && found->second.index == parent;
    }

    /// The placeholder of the CONT and CONC lines of the chosen text above a line of level
    /// under parent (below holds); empty when the text's row has none.
    QStringView continuation(qsizetype parent, qint64 level) const {
        return below(parent, level) ? last_.at(level - 1).continuation : QStringView();
    }

private:
    struct Text {
        qsizetype index = -1;
        QStringView continuation;
    };
    std::unordered_map<qint64, Text> last_;
};

/// The lines from begin to before end.
struct LineRange {
    qsizetype begin = 0;
    qsizetype end = 0;
    bool holds(qsizetype index) const { return index >= begin && index < end; }
};

/// The line a walk step looks at.
struct Step {
    qsizetype index;
    qint64 level;
    qsizetype parent;
    QStringView line;
    WalkFields fields;
};

class Anonymiser {
public:
    Anonymiser(LineStore& lines, const AnonymiseOptions& options, std::stop_token stop)
        : lines_(lines), options_(options), stop_(std::move(stop)), last_(lines.size() - 1),
          byteOrderMark_(takeByteOrderMark()), header_(header()), limit_(Val(options.afterYear)),
          changed_(std::size_t(std::max<qsizetype>(lines.size(), 0)), false) {
        for (const AnonymiseRule& rule : anonymiseRules()) {
            if (rule.pass == AnonymisePass::Kept)
                kept_.push_back(&rule);
            else
                rules_.at(std::size_t(rule.pass)).push_back(&rule);
        }
        for (std::size_t pass = 0; pass < chosen_.size(); ++pass)
            chosen_[pass] = chosen(AnonymisePass(pass));
    }

    std::optional<QList<qsizetype>> run() {
        LevelParents parents;
        BrokenHead head;
        for (qsizetype i = 0; i <= last_; ++i) {
            // The first look comes after an interval of lines, as in every long walk.
            if (stopDue(i + 1, stop_))
                return std::nullopt;
            const QStringView line = lines_.at(i);
            const WalkFields fields = fieldsOf(line);
            const qint64 level = fields.hasLevel ? fields.level : kNoLevel;
            const qsizetype parent =
                head.visit(i, level, fields.hasLevel ? parents.visit(i, level) : -1, line, fields);
            const Step step{i, level, parent, line, fields};
            if (!fields.readable)
                hideText(step);
            else if (isContinuation(step.fields))
                continueText(step);
            else
                visit(step);
        }
        if (byteOrderMark_)
            lines_.replace(0, QChar::ByteOrderMark + lines_.at(0).toString());
        QList<qsizetype> changed;
        for (std::size_t i = 0; i < changed_.size(); ++i) {
            if (changed_[i])
                changed.append(qsizetype(i));
        }
        return changed;
    }

private:
    bool chosen(AnonymisePass pass) const {
        switch (pass) {
        case AnonymisePass::Kept:
            return false;
        case AnonymisePass::GivenNames:
            return options_.givenNames;
        case AnonymisePass::Surnames:
            return options_.surnames;
        case AnonymisePass::Dates:
            return options_.dates;
        case AnonymisePass::Notes:
            return options_.notes;
        case AnonymisePass::Occupations:
            return options_.occupations;
        case AnonymisePass::FileNames:
            return options_.fileNames;
        case AnonymisePass::HeaderFile:
            return options_.givenNames || options_.surnames || options_.fileNames;
        case AnonymisePass::Contacts:
            return options_.contacts;
        }
        return false;
    }

    /// Takes the byte-order mark off the first line, so that the line is read as the checks
    /// read it; returns whether there was one, which the walk puts back at its end.
    bool takeByteOrderMark() {
        if (last_ < 0 || !lines_.at(0).startsWith(QChar::ByteOrderMark))
            return false;
        lines_.replace(0, lines_.at(0).sliced(1).toString());
        return true;
    }

    /// The header: from the first level-0 HEAD line, wherever it stands, to the next level-0
    /// line; none in a file without one.
    LineRange header() const {
        for (qsizetype i = 0; i <= last_; ++i) {
            if (!isLine(lines_.at(i), 0, u"HEAD"))
                continue;
            qsizetype end = i + 1;
            while (end <= last_ && !isLevelZeroLine(lines_.at(end)))
                ++end;
            return {i, end};
        }
        return {};
    }

    /// Whether the line at index is the header's SOUR, which names the exporting program.
    bool isHeaderSource(qsizetype index) const {
        if (!header_.holds(index))
            return false;
        const QStringView line = lines_.at(index);
        const WalkFields fields = fieldsOf(line);
        return fields.level == 1 && isTag(fields, u"SOUR");
    }

    WalkFields parentFields(const Step& step) const {
        return step.parent >= 0 ? fieldsOf(lines_.at(step.parent)) : WalkFields{};
    }

    bool parentTagIs(const Step& step, std::initializer_list<QStringView> tags) const {
        const WalkFields parent = parentFields(step);
        return std::any_of(tags.begin(), tags.end(),
                           [&](QStringView tag) { return isTag(parent, tag); });
    }

    /// Whether the parent is a record line of one of types (level 0, cross-reference, type).
    bool parentRecordIs(const Step& step, std::initializer_list<QStringView> types) const {
        const WalkFields parent = parentFields(step);
        return step.parent >= 0 && isReadRecord(parent) &&
               std::any_of(types.begin(), types.end(),
                           [&](QStringView type) { return sameNoCase(parent.third, type); });
    }

    bool stands(const AnonymiseRule& rule, const Step& step, const ChosenTexts& texts) const {
        switch (rule.stands) {
        case Stands::Anywhere:
            return true;
        case Stands::NotProgramName:
            return !isHeaderSource(step.parent);
        case Stands::WithSlash:
            return valueOf(step.line, step.fields).contains(u'/');
        case Stands::NoPointer:
            return !isPointer(valueOf(step.line, step.fields));
        case Stands::Pointer:
            return isPointer(valueOf(step.line, step.fields));
        case Stands::Flag:
            return sameNoCase(TrimView(valueOf(step.line, step.fields)), u"Y");
        case Stands::Record:
            return true;
        case Stands::InPerson:
            return parentRecordIs(step, {u"INDI"});
        case Stands::InPersonOrFamily:
            return parentRecordIs(step, {u"INDI", u"FAM"});
        case Stands::InSubmitter:
            return parentRecordIs(step, {u"SUBM"});
        case Stands::InSubmission:
            return parentRecordIs(step, {u"SUBN"});
        case Stands::InHeader:
            return header_.holds(step.index);
        case Stands::HeaderLevel1:
            return header_.holds(step.index) && step.level == 1;
        case Stands::BelowHeaderSource:
            return isHeaderSource(step.parent);
        case Stands::BelowQuotedWork:
            return parentTagIs(step, {u"SOUR", u"OBJE", u"FILE"}) ||
                   parentRecordIs(step, {u"SOUR", u"OBJE", u"FILE"});
        case Stands::BelowObject:
            return step.parent >= 0 && (parentTagIs(step, {u"OBJE"}) ||
                                        EndsWithNoCase(TrimView(lines_.at(step.parent)), u"OBJE"));
        case Stands::BelowFile:
            return parentTagIs(step, {u"FILE"});
        case Stands::BelowName:
            return parentTagIs(step, {u"NAME"});
        case Stands::BelowAddress:
            return parentTagIs(step, {u"ADDR"});
        case Stands::BelowPlace:
            return parentTagIs(step, {u"PLAC"});
        case Stands::BelowMap:
            return parentTagIs(step, {u"MAP"});
        case Stands::BelowFamilyLink:
            return parentTagIs(step, {u"FAMC"});
        case Stands::BelowCrop:
            return parentTagIs(step, {u"CROP"});
        case Stands::BelowSourceData:
            return parentTagIs(step, {u"DATA", u"SOUR"});
        case Stands::BelowSchema:
            return parentTagIs(step, {u"SCHMA"});
        case Stands::BelowField:
            return parentTagIs(step, {u"FIELD"});
        case Stands::BelowDate:
            return parentTagIs(step, {u"DATE", u"SDATE"});
        case Stands::BelowPersonPointer:
            return step.parent >= 0 &&
                   parentTagIs(step, {u"ASSO", u"ALIA", u"HUSB", u"WIFE", u"CHIL"}) &&
                   isPointer(valueOf(lines_.at(step.parent), parentFields(step)));
        case Stands::BelowToDo:
            return parentTagIs(step, {u"_TODO"});
        case Stands::InlineSource:
            return !isPointer(valueOf(step.line, step.fields)) && !isHeaderSource(step.index);
        case Stands::BelowReplacedText:
            return texts.below(step.parent, step.level);
        }
        return false;
    }

    /// The first rule of a pass that takes the line. A record row takes a record line read
    /// with its type; any other row a line with a tag, read or told from its form.
    const AnonymiseRule* ruleFor(const std::vector<const AnonymiseRule*>& rules, const Step& step,
                                 const ChosenTexts& texts) const {
        const WalkFields& fields = step.fields;
        for (const AnonymiseRule* rule : rules) {
            const bool taken = rule->stands == Stands::Record
                                   ? isReadRecord(fields) && sameNoCase(fields.third, rule->tag)
                                   : !fields.tag.isEmpty() && !fields.tag.startsWith(u'@') &&
                                         (rule->tag.isEmpty() || isTag(fields, rule->tag)) &&
                                         stands(*rule, step, texts);
            if (taken)
                return rule;
        }
        return nullptr;
    }

    /// Whether a date rule takes the line: every date, or one whose year is after the limit, or
    /// the phrase of a date taken.
    bool dateChosen(const AnonymiseRule& rule, const Step& step, QStringView value,
                    const ChosenTexts& texts) const {
        return options_.everyDate || yearIsAfter(value, limit_) ||
               (rule.stands == Stands::BelowDate && texts.below(step.parent, step.level));
    }

    /// The step of the line at its index as the passes before left it.
    Step current(const Step& step) const {
        const QStringView line = lines_.at(step.index);
        return {step.index, step.level, step.parent, line, fieldsOf(line)};
    }

    /// A line whose own tag is a word of a text (holdsTextTag), under the notes option: masked
    /// from that tag on, its form kept, a pointer after the tag of a line below level 0 kept
    /// too; its CONT and CONC lines take the note's continuation.
    void hideTextTag(const Step& step) {
        texts_[std::size_t(AnonymisePass::Notes)].add(step.index, step.level,
                                                      freeTextContinuation());
        const QStringView line = step.line;
        const QStringView tag = ownTag(step.fields);
        const qsizetype at = tag.data() - line.data();
        const bool keepsPointer =
            !isRecordLine(step.fields) && isPointer(valueOf(line, step.fields));
        replaceLine(step.index, keepsPointer ? joined({line.first(at), masked(tag),
                                                       line.sliced(at + tag.size())})
                                             : joined({line.first(at), masked(line.sliced(at))}));
    }

    /// Lets each pass up to last whose row names the line act on it, in their order; returns
    /// whether a row named it.
    bool applyPasses(const Step& step, AnonymisePass last) {
        bool named = false;
        for (std::size_t at = 0; at <= std::size_t(last); ++at) {
            const Step now = current(step);
            if (const AnonymiseRule* rule = ruleFor(rules_[at], now, texts_[at])) {
                named = true;
                if (chosen_[at])
                    apply(*rule, texts_[at], now);
            }
        }
        if (named)
            named_.add(step.index, step.level, {});
        return named;
    }

    /// A line that is no CONT or CONC: below level 0 kept when a kept row names it; else each
    /// pass whose row names it acts on it, in their order, each on the line as the ones before
    /// left it; a line that no row names is a free text of the notes option, of a record line
    /// the text after its type.
    void visit(const Step& step) {
        if (options_.notes && holdsTextTag(step.fields)) {
            hideTextTag(step);
            return;
        }
        const bool record = isRecordLine(step.fields);
        if (!record && ruleFor(kept_, step, named_))
            return;
        using enum AnonymisePass;
        if (applyPasses(step, Contacts) || !options_.notes)
            return;
        if (record) {
            maskText(step, Rebuild::Value);
            return;
        }
        texts_[std::size_t(Notes)].add(step.index, step.level, freeTextContinuation());
        if (!pointerForm(valueOf(step.line, step.fields)).isEmpty())
            maskText(step, Rebuild::Value);
        else
            replaceValue(step, valueOf(step.line, step.fields),
                         rebuilt(step.fields, freeTextPlaceholder()));
    }

    /// Masks the text of the step's line (textOf) as rebuild hides it, its form kept: a line the
    /// walk cannot read, a value that has the form of a pointer but is none, which the checks
    /// read as a broken pointer, and the text after a record line's type.
    void maskText(const Step& step, Rebuild rebuild) {
        const QStringView text = textOf(step.line, step.fields);
        replaceValue(step, text,
                     joined({step.line.chopped(text.size()), maskedName(rebuild, text)}));
    }

    /// A line the walk cannot read is text, masked with its form kept: one whose form tells a
    /// name goes with the name options, any other with the notes option, and its CONT and CONC
    /// lines take the note's continuation.
    void hideText(const Step& step) {
        using enum AnonymisePass;
        if (applyPasses(step, Surnames) || !options_.notes)
            return;
        if (holdsTextTag(step.fields)) {
            hideTextTag(step);
            return;
        }
        texts_[std::size_t(Notes)].add(step.index, step.level, freeTextContinuation());
        maskText(step, Rebuild::Value);
    }

    /// A CONT or CONC line goes with the text it continues: below a text a pass chose it takes
    /// that row's continuation placeholder, or with a row that has none it keeps no text (the
    /// placeholder of the first line stands for the whole value); kept below a value a row of an
    /// unchosen pass names, and a free text of its own below anything else (a kept value, which
    /// is never continued, a record line, no parent).
    void continueText(const Step& step) {
        bool chosenParent = false;
        for (std::size_t pass = 0; pass < rules_.size(); ++pass) {
            if (!texts_[pass].below(step.parent, step.level))
                continue;
            chosenParent = true;
            const Step now = current(step);
            const QStringView placeholder = texts_[pass].continuation(step.parent, step.level);
            replaceValue(now, valueOf(now.line, now.fields),
                         placeholder.isEmpty() ? withoutValue(now.fields)
                                               : rebuilt(now.fields, placeholder));
        }
        if (chosenParent || named_.below(step.parent, step.level) || !options_.notes)
            return;
        replaceValue(step, valueOf(step.line, step.fields),
                     rebuilt(step.fields, freeTextContinuation()));
    }

    void apply(const AnonymiseRule& rule, ChosenTexts& texts, const Step& step) {
        const bool record = rule.stands == Stands::Record;
        const QStringView value =
            record ? textOf(step.line, step.fields) : valueOf(step.line, step.fields);
        if (rule.rebuild == Rebuild::Date && !dateChosen(rule, step, value, texts))
            return;
        texts.add(step.index, step.level, rule.continuation);
        const WalkFields& fields = step.fields;
        if (!fields.readable || !pointerForm(value).isEmpty()) {
            maskText(step, rule.rebuild);
            return;
        }
        switch (rule.rebuild) {
        case Rebuild::Value:
            if (record)
                replaceValue(step, value,
                             joined({fields.levelText, u" ", fields.tag, u" ",
                                     fields.third.toString().toUpper(), u" ", rule.placeholder}));
            else
                replaceValue(step, value, rebuilt(fields, rule.placeholder));
            return;
        case Rebuild::GivenName:
            replaceValue(step, value,
                         rebuilt(fields, joined({rule.placeholder, u"/",
                                                 NthFieldView(value, u"/", 2), u"/"})));
            return;
        case Rebuild::Surname:
            replaceValue(step, value,
                         rebuilt(fields, joined({NthFieldView(value, u"/", 1), u"/",
                                                 rule.placeholder, u"/"})));
            return;
        case Rebuild::Date:
            if (fields.readable && isTag(fields, u"DATE") && parentTagIs(step, {u"EVEN"}))
                replaceValue(step, value,
                             joined({fields.levelText, u" DATE FROM ", rule.placeholder}));
            else
                replaceValue(step, value, rebuilt(fields, rule.placeholder));
            return;
        }
    }

    /// level + " " + the tag in capitals + " " + value.
    static QString rebuilt(const WalkFields& fields, QStringView value) {
        return joined({fields.levelText, u" ", fields.tag.toString().toUpper(), u" ", value});
    }

    /// The name text of a line the walk cannot read, masked as rebuild hides a name: of a whole
    /// name the given name replaces all but the part from the first "/" to the second, the
    /// surname that part (all of a name without "/"); any other name all.
    static QString maskedName(Rebuild rebuild, QStringView value) {
        const qsizetype first = value.indexOf(u'/');
        if (first < 0 || (rebuild != Rebuild::GivenName && rebuild != Rebuild::Surname))
            return masked(value);
        const qsizetype second = value.indexOf(u'/', first + 1);
        const qsizetype end = second < 0 ? value.size() : second + 1;
        const QStringView before = value.first(first);
        const QStringView surname = value.sliced(first, end - first);
        const QStringView after = value.sliced(end);
        if (rebuild == Rebuild::GivenName)
            return joined({masked(before), surname, masked(after)});
        return joined({before, masked(surname), after});
    }

    /// A readable line without its value: level + " " + the tag in capitals.
    static QString withoutValue(const WalkFields& fields) {
        return joined({fields.levelText, u" ", fields.tag.toString().toUpper()});
    }

    /// Replaces the line of a step that holds a value by line; a line without a value stays.
    void replaceValue(const Step& step, QStringView value, const QString& line) {
        if (!TrimView(value).isEmpty())
            replaceLine(step.index, line);
    }

    void replaceLine(qsizetype index, const QString& line) {
        lines_.replace(index, line);
        changed_[std::size_t(index)] = true;
    }

    LineStore& lines_;
    const AnonymiseOptions& options_;
    const std::stop_token stop_;
    const qsizetype last_;
    /// Whether the first line began with a byte-order mark, taken off for the walk.
    const bool byteOrderMark_;
    /// The header's lines; set before the walk, which changes no level or tag.
    const LineRange header_;
    const double limit_;
    std::vector<bool> changed_;
    /// The passes' rules, per pass in the table's order, and whether each pass is chosen.
    std::array<std::vector<const AnonymiseRule*>, kPasses> rules_;
    std::array<bool, kPasses> chosen_{};
    /// The rows of what is kept.
    std::vector<const AnonymiseRule*> kept_;
    /// Per pass the texts it chose.
    std::array<ChosenTexts, kPasses> texts_;
    /// The values a row named that no pass replaced: their CONT and CONC lines stay.
    ChosenTexts named_;
};

} // namespace

std::optional<QList<qsizetype>> anonymiseLines(LineStore& lines, const AnonymiseOptions& options,
                                               std::stop_token stop) {
    try {
        return Anonymiser(lines, options, std::move(stop)).run();
    } catch (...) {
        // Only the snapshot was touched.
        rethrowAsEditShortage();
    }
}

void applyAnonymisedLines(Document& document, const LineStore& lines,
                          const QList<qsizetype>& changed) {
    if (changed.isEmpty())
        return;
    try {
        QStringList texts;
        reserveOrThrow(texts, changed.size());
        for (const qsizetype index : changed)
            texts.append(lines.text(index));
        document.replaceLinesAt(changed, texts);
    } catch (...) {
        rethrowAsEditShortage();
    }
    document.keepOpenedFile();
}

void anonymise(Document& document, const AnonymiseOptions& options) {
    LineStore lines = document.lines();
    if (const std::optional<QList<qsizetype>> changed = anonymiseLines(lines, options))
        applyAnonymisedLines(document, lines, *changed);
}

} // namespace kvr
