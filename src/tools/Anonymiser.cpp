#include "tools/Anonymiser.h"

#include "core/ResourceShortage.h"
#include "core/TextHelpers.h"
#include "gedcom/Document.h"
#include "gedcom/LineStore.h"
#include "tools/AnonymiseRules.h"
#include "tools/LevelParents.h"
#include "tools/StopCheck.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

namespace kvr {

namespace {

constexpr int kPasses = int(AnonymisePass::Kept);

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

/// The fields of a line split at single blanks.
struct LineFields {
    QStringView level;
    QStringView tag;
    QStringView third;
};

LineFields fieldsOf(QStringView line) {
    return {NthFieldView(line, u" ", 1), NthFieldView(line, u" ", 2), NthFieldView(line, u" ", 3)};
}

bool sameNoCase(QStringView a, QStringView b) {
    return a.size() == b.size() && EqualsNoCase(a, b);
}

bool isTag(const LineFields& fields, QStringView tag) {
    return sameNoCase(fields.tag, tag);
}

bool isRecordLine(const LineFields& fields) {
    return fields.level == u"0";
}

/// The text after level, a blank, the tag and a blank (up to that text's next occurrence);
/// empty when the line does not hold it.
QStringView valueOf(QStringView line, const LineFields& fields) {
    const QString separator = joined({fields.level, u" ", fields.tag, u" "});
    return NthFieldView(line, separator, 2);
}

/// The text of a record line after its level, cross-reference and type.
QStringView recordValueOf(QStringView line, const LineFields& fields) {
    const qsizetype start = fields.level.size() + fields.tag.size() + fields.third.size() + 3;
    return start < line.size() ? line.sliced(start) : QStringView();
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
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

/// Whether a value points to a record (@...@) rather than holding a text.
bool isPointer(QStringView value) {
    const QStringView trimmed = TrimView(value);
    return trimmed.startsWith(u'@') && trimmed.endsWith(u'@');
}

/// Whether a value is meant to point to a record, whole or broken: a value that begins with
/// "@" once the doubled "@@" of its text are dropped; an escape ("@#") is text.
bool isMeantAsPointer(QStringView value) {
    const QStringView trimmed = TrimView(value);
    qsizetype start = 0;
    while (trimmed.sliced(start).startsWith(u"@@"))
        start += 2;
    const QStringView rest = trimmed.sliced(start);
    return rest.startsWith(u'@') && !rest.startsWith(u"@#");
}

/// Whether the line has a level and a tag: a level that begins with a digit, as levelDigit reads
/// it ("1.5 NAME" is a level-1 name too); a tag that is a cross-reference belongs to a record
/// line.
bool isTaggedLine(const LineFields& fields) {
    return !fields.level.isEmpty() && isDigit(fields.level.front()) && !fields.tag.isEmpty() &&
           !fields.tag.startsWith(u'@');
}

bool isContinuation(const LineFields& fields) {
    return isTag(fields, u"CONT") || isTag(fields, u"CONC");
}

/// The texts a pass chose, as the parents of a forward walk see them: per level digit the last
/// one with the placeholder of its continuation lines. A line stands below a chosen text when
/// its parent is the last chosen text one level up, which holds exactly when that parent was
/// chosen, since the parent is the last line of that level.
class ChosenTexts {
public:
    void add(qsizetype index, int digit, QStringView continuation) {
        last_.at(std::size_t(digit)) = {index, continuation};
    }

    /// Whether the line with digit under parent stands below a chosen text.
    bool below(qsizetype parent, int digit) const {
        return parent >= 0 && digit > 0 && last_.at(std::size_t(digit - 1)).index == parent;
    }

    /// The placeholder of a CONT or CONC line with digit under parent; none when the text above
    /// it was not chosen or is not continued.
    std::optional<QStringView> continuation(qsizetype parent, int digit) const {
        if (!below(parent, digit))
            return std::nullopt;
        const QStringView placeholder = last_.at(std::size_t(digit - 1)).continuation;
        return placeholder.isEmpty() ? std::nullopt : std::optional(placeholder);
    }

private:
    struct Text {
        qsizetype index = -1;
        QStringView continuation;
    };
    std::array<Text, 10> last_{};
};

/// The line a walk step looks at.
struct Step {
    qsizetype index;
    int digit;
    qsizetype parent;
    QStringView line;
    LineFields fields;
};

class Anonymiser {
public:
    Anonymiser(LineStore& lines, const AnonymiseOptions& options, std::stop_token stop)
        : lines_(lines), options_(options), stop_(std::move(stop)), last_(lines.size() - 1),
          headerEnd_(headerEnd()), limit_(Val(options.afterYear)),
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
        for (qsizetype i = 1; i <= last_; ++i) {
            if (stopDue(i, stop_))
                return std::nullopt;
            const int digit = levelDigit(lines_.at(i));
            const qsizetype parent = parents.visit(i, digit);
            const QStringView line = lines_.at(i);
            const Step step{i, digit, parent, line, fieldsOf(line)};
            if (!isTaggedLine(step.fields) && !isRecordLine(step.fields))
                continue;
            if (isContinuation(step.fields))
                continueText(step);
            else
                visit(step);
        }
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

    /// The index of the first record line after the header: a level-0 line from index 1 on
    /// that is no HEAD; past the last line when there is none.
    qsizetype headerEnd() const {
        for (qsizetype i = 1; i <= last_; ++i) {
            const LineFields fields = fieldsOf(lines_.at(i));
            if (isRecordLine(fields) && !isTag(fields, u"HEAD"))
                return i;
        }
        return last_ + 1;
    }

    /// Whether the line at index is the header's SOUR, which names the exporting program.
    bool isHeaderSource(qsizetype index) const {
        if (index < 0 || index >= headerEnd_)
            return false;
        const QStringView line = lines_.at(index);
        return levelDigit(line) == 1 && isTag(fieldsOf(line), u"SOUR");
    }

    LineFields parentFields(const Step& step) const {
        return step.parent >= 0 ? fieldsOf(lines_.at(step.parent)) : LineFields{};
    }

    bool parentTagIs(const Step& step, std::initializer_list<QStringView> tags) const {
        const LineFields parent = parentFields(step);
        return std::any_of(tags.begin(), tags.end(),
                           [&](QStringView tag) { return isTag(parent, tag); });
    }

    /// Whether the parent is a record line of one of types (level 0, cross-reference, type).
    bool parentRecordIs(const Step& step, std::initializer_list<QStringView> types) const {
        const LineFields parent = parentFields(step);
        return step.parent >= 0 && isRecordLine(parent) &&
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
            return isMeantAsPointer(valueOf(step.line, step.fields));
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
            return step.index < headerEnd_;
        case Stands::HeaderLevel1:
            return step.index < headerEnd_ && step.fields.level == u"1";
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
            return texts.below(step.parent, step.digit);
        }
        return false;
    }

    /// The first rule of a pass that takes the line.
    const AnonymiseRule* ruleFor(const std::vector<const AnonymiseRule*>& rules, const Step& step,
                                 const ChosenTexts& texts) const {
        for (const AnonymiseRule* rule : rules) {
            const bool record = rule->stands == Stands::Record;
            if (record ? isRecordLine(step.fields) && sameNoCase(step.fields.third, rule->tag)
                       : isTaggedLine(step.fields) &&
                             (rule->tag.isEmpty() || isTag(step.fields, rule->tag)) &&
                             stands(*rule, step, texts))
                return rule;
        }
        return nullptr;
    }

    /// Whether a date rule takes the line: every date, or one whose year is after the limit, or
    /// the phrase of a date taken.
    bool dateChosen(const AnonymiseRule& rule, const Step& step, QStringView value,
                    const ChosenTexts& texts) const {
        return options_.everyDate || yearIsAfter(value, limit_) ||
               (rule.stands == Stands::BelowDate && texts.below(step.parent, step.digit));
    }

    /// A line that is no CONT or CONC: kept when a kept row names it; else each pass whose row
    /// names it acts on it, in their order, each on the line as the ones before left it; a line
    /// below level 0 that no row names is a free text of the notes option.
    void visit(const Step& step) {
        if (ruleFor(kept_, step, named_)) {
            named_.add(step.index, step.digit, {});
            return;
        }
        bool named = false;
        for (std::size_t pass = 0; pass < rules_.size(); ++pass) {
            const QStringView line = lines_.at(step.index);
            const Step current{step.index, step.digit, step.parent, line, fieldsOf(line)};
            if (const AnonymiseRule* rule = ruleFor(rules_[pass], current, texts_[pass])) {
                named = true;
                if (chosen_[pass])
                    apply(*rule, texts_[pass], current);
            }
        }
        if (named) {
            named_.add(step.index, step.digit, {});
        } else if (options_.notes && !isRecordLine(step.fields)) {
            texts_[std::size_t(AnonymisePass::Notes)].add(step.index, step.digit,
                                                          freeTextContinuation());
            replaceValue(step, valueOf(step.line, step.fields),
                         rebuilt(step.fields, freeTextPlaceholder()));
        }
    }

    /// A CONT or CONC line goes with the text it continues: replaced by the continuation
    /// placeholder of the pass that chose its parent, kept below a value a row names, and a free
    /// text of its own below anything else (a record line, no parent).
    void continueText(const Step& step) {
        bool chosenParent = false;
        for (std::size_t pass = 0; pass < rules_.size(); ++pass) {
            if (!texts_[pass].below(step.parent, step.digit))
                continue;
            chosenParent = true;
            if (const auto placeholder = texts_[pass].continuation(step.parent, step.digit)) {
                const QStringView line = lines_.at(step.index);
                const LineFields fields = fieldsOf(line);
                replaceValue(step, valueOf(line, fields), rebuilt(fields, *placeholder));
            }
        }
        if (chosenParent || named_.below(step.parent, step.digit) || !options_.notes)
            return;
        replaceValue(step, valueOf(step.line, step.fields),
                     rebuilt(step.fields, freeTextContinuation()));
    }

    void apply(const AnonymiseRule& rule, ChosenTexts& texts, const Step& step) {
        const bool record = rule.stands == Stands::Record;
        const QStringView value =
            record ? recordValueOf(step.line, step.fields) : valueOf(step.line, step.fields);
        if (rule.rebuild == Rebuild::Date && !dateChosen(rule, step, value, texts))
            return;
        texts.add(step.index, step.digit, rule.continuation);
        const LineFields& fields = step.fields;
        switch (rule.rebuild) {
        case Rebuild::Value:
            if (record)
                replaceValue(step, value,
                             joined({fields.level, u" ", fields.tag, u" ",
                                     fields.third.toString().toUpper(), u" ", rule.placeholder}));
            else
                replaceValue(step, value, rebuilt(fields, rule.placeholder));
            return;
        case Rebuild::GivenName:
            replaceValue(step, value,
                         joined({fields.level, u" ", fields.tag.toString().toUpper(), u" ",
                                 rule.placeholder, u"/", NthFieldView(value, u"/", 2), u"/"}));
            return;
        case Rebuild::Surname:
            replaceValue(step, value,
                         joined({fields.level, u" ", fields.tag.toString().toUpper(), u" ",
                                 NthFieldView(value, u"/", 1), u"/", rule.placeholder, u"/"}));
            return;
        case Rebuild::Date:
            if (isTag(fields, u"DATE") && parentTagIs(step, {u"EVEN"}))
                replaceValue(step, value, joined({fields.level, u" DATE FROM ", rule.placeholder}));
            else
                replaceValue(step, value, rebuilt(fields, rule.placeholder));
            return;
        }
    }

    /// level + " " + the tag in capitals + " " + value.
    static QString rebuilt(const LineFields& fields, QStringView value) {
        return joined({fields.level, u" ", fields.tag.toString().toUpper(), u" ", value});
    }

    /// Replaces the line of a step that holds a value by line; a line without a value stays.
    void replaceValue(const Step& step, QStringView value, const QString& line) {
        if (TrimView(value).isEmpty())
            return;
        lines_.replace(step.index, line);
        changed_[std::size_t(step.index)] = true;
    }

    LineStore& lines_;
    const AnonymiseOptions& options_;
    const std::stop_token stop_;
    const qsizetype last_;
    /// The first index after the header; set before the walk, which changes no level or tag.
    const qsizetype headerEnd_;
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

int levelDigit(QStringView line) {
    const QStringView trimmed = TrimView(line);
    if (trimmed.isEmpty() || !isDigit(trimmed.front()))
        return 0;
    return trimmed.front().unicode() - u'0';
}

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
