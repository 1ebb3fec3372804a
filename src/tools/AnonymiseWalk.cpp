#include "tools/AnonymiseWalk.h"

#include "checks/CheckLine.h"
#include "core/TextHelpers.h"
#include "tools/AnonymiseRules.h"
#include "tools/ChosenTexts.h"
#include "tools/DateYear.h"
#include "tools/KnownTags.h"
#include "tools/LevelParents.h"
#include "tools/RulePlaces.h"
#include "tools/StopCheck.h"
#include "tools/TextMask.h"
#include "tools/WalkedLine.h"

#include <array>

namespace kvr {

namespace {

constexpr int kPasses = int(AnonymisePass::Kept);
static_assert(int(AnonymisePass::Contacts) + 1 == kPasses, "contacts are the last pass");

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

class Walk {
public:
    Walk(const LineOutline& outline, const AnonymiseOptions& options, std::stop_token stop)
        : outline_(outline), lines_(outline.lines()), options_(options), stop_(std::move(stop)),
          places_(outline), limit_(Val(options.afterYear)), freeText_(masksFreeText(options)),
          changed_(std::size_t(outline.size()), false) {
        for (const AnonymiseRule& rule : anonymiseRules()) {
            if (rule.pass == AnonymisePass::Kept)
                kept_.push_back(&rule);
            else
                rules_.at(std::size_t(rule.pass)).push_back(&rule);
        }
        for (std::size_t pass = 0; pass < chosen_.size(); ++pass)
            chosen_[pass] = chosen(AnonymisePass(pass));
    }

    std::optional<WalkResult> run() {
        LevelParents parents;
        for (qsizetype i = 0; i < outline_.size(); ++i) {
            // The first look comes after an interval of lines, as in every long walk.
            if (stopDue(i + 1, stop_))
                return std::nullopt;
            if (!outline_.hasLevel(i))
                continue;
            const qint64 level = outline_.level(i);
            const WalkedLine fields(outline_, i);
            const WalkStep step{i, level, parents.visit(i, level), lines_.at(i), fields};
            if (isContinuation(step))
                continueText(step);
            else
                visit(step);
            // The text before the tag, which no reader reads.
            if (fields.hasLevelText() && freeText_)
                replaceLine(i, fields.levelTextMasked(lines_.at(i)));
        }
        WalkResult result{lines_, {}};
        for (std::size_t i = 0; i < changed_.size(); ++i) {
            if (changed_[i])
                result.changed.push_back(qsizetype(i));
        }
        return result;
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

    static bool isContinuation(const WalkStep& step) {
        return step.isTag(u"CONT") || step.isTag(u"CONC");
    }

    /// The first rule of a pass that takes the line. A record row takes a record line with its
    /// cross-reference and type; any other row a line with a tag and no cross-reference.
    const AnonymiseRule* ruleFor(const std::vector<const AnonymiseRule*>& rules,
                                 const WalkStep& step, const ChosenTexts& texts) const {
        const QStringView tag = step.fields.tag();
        const bool record = outline_.isRecordLine(step.index) && step.fields.hasCrossReference();
        for (const AnonymiseRule* rule : rules) {
            const bool taken = rule->stands == Stands::Record
                                   ? record && sameNoCase(step.fields.ownTag(), rule->tag)
                                   : !tag.isEmpty() && !step.fields.hasCrossReference() &&
                                         !tag.startsWith(u'@') &&
                                         (rule->tag.isEmpty() || step.isTag(rule->tag)) &&
                                         places_.stands(*rule, step, texts);
            if (taken)
                return rule;
        }
        return nullptr;
    }

    /// Whether a date rule takes the line: every date, or one whose year is after the limit, or
    /// the phrase of a date taken.
    bool dateChosen(const AnonymiseRule& rule, const WalkStep& step, QStringView value,
                    const ChosenTexts& texts) const {
        return options_.everyDate || yearIsAfter(value, limit_) ||
               (rule.stands == Stands::BelowDate && texts.below(step.parent, step.level));
    }

    /// The step of the line at its index as the passes before left it.
    WalkStep current(const WalkStep& step) const {
        return {step.index, step.level, step.parent, lines_.at(step.index), step.fields};
    }

    /// Whether the line's own tag is a word of a text (isTextTag), or the line holds a value
    /// after an empty tag field (two blanks after the level). The trailer's tag is none, the
    /// end-of-file mark glued on to it too ("TRLR" and 0x1A).
    bool holdsTextTag(const WalkStep& step) const {
        const QStringView tag = step.fields.ownTag();
        if (step.index == outline_.trailerLine())
            return false;
        return isTextTag(tag) || (!tag.isNull() && tag.isEmpty() && !step.value().isNull());
    }

    /// A line whose own tag is a word of a text (holdsTextTag), under the notes option: masked
    /// from that tag on, its form kept, a pointer after the tag of a line below level 0 kept
    /// too; its CONT and CONC lines take the note's continuation.
    void hideTextTag(const WalkStep& step) {
        texts_[std::size_t(AnonymisePass::Notes)].add(step.index, step.level,
                                                      freeTextContinuation());
        const QStringView line = step.line;
        const qsizetype at = step.fields.ownTagAt();
        const QStringView tag = step.fields.ownTag();
        const bool keepsPointer = !outline_.isRecordLine(step.index) && isPointer(step.value());
        replaceLine(step.index, keepsPointer ? joined({line.first(at), masked(tag),
                                                       line.sliced(at + tag.size())})
                                             : joined({line.first(at), masked(line.sliced(at))}));
    }

    /// Lets each pass up to last whose row names the line act on it, in their order; returns
    /// whether a row named it.
    bool applyPasses(const WalkStep& step, AnonymisePass last) {
        bool named = false;
        for (std::size_t at = 0; at <= std::size_t(last); ++at) {
            const WalkStep now = current(step);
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
    /// the text after its type. A line whose tag is a word of a text after a TAB in its level
    /// field ("1<TAB>NAME Karl /Meier/") is text as a whole, masked under every option that
    /// masksFreeText.
    void visit(const WalkStep& step) {
        const bool hidesText = options_.notes || (step.fields.hasLevelText() && freeText_);
        if (hidesText && holdsTextTag(step)) {
            hideTextTag(step);
            return;
        }
        const bool record = places_.isRecordForm(step);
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
        if (!pointerForm(step.value()).isEmpty())
            maskText(step, Rebuild::Value);
        else
            replaceValue(step, step.fields.rebuilt(step.line, freeTextPlaceholder()));
    }

    /// Masks the value of the step's line as rebuild hides it, its form kept: a value that has
    /// the form of a pointer but is none, which the checks read as a broken pointer, and the
    /// text after a record line's type.
    void maskText(const WalkStep& step, Rebuild rebuild) {
        replaceValue(step, step.fields.maskedValue(step.line, rebuild));
    }

    /// A CONT or CONC line goes with the text it continues: below a text a pass chose it takes
    /// that row's continuation placeholder, or with a row that has none it keeps no text (the
    /// placeholder of the first line stands for the whole value); kept below a value a row of an
    /// unchosen pass names, and a free text of its own below anything else (a kept value, which
    /// is never continued, a record line, no parent).
    void continueText(const WalkStep& step) {
        bool chosenParent = false;
        for (std::size_t pass = 0; pass < rules_.size(); ++pass) {
            if (!texts_[pass].below(step.parent, step.level))
                continue;
            chosenParent = true;
            const WalkStep now = current(step);
            const QStringView placeholder = texts_[pass].continuation(step.parent, step.level);
            replaceValue(now, placeholder.isEmpty() ? now.fields.withoutValue(now.line)
                                                    : now.fields.rebuilt(now.line, placeholder));
        }
        if (chosenParent || named_.below(step.parent, step.level) || !options_.notes)
            return;
        replaceValue(step, step.fields.rebuilt(step.line, freeTextContinuation()));
    }

    void apply(const AnonymiseRule& rule, ChosenTexts& texts, const WalkStep& step) {
        const QStringView value = step.value();
        if (rule.rebuild == Rebuild::Date && !dateChosen(rule, step, value, texts))
            return;
        texts.add(step.index, step.level, rule.continuation);
        if (!pointerForm(value).isEmpty()) {
            maskText(step, rule.rebuild);
            return;
        }
        const WalkedLine& fields = step.fields;
        switch (rule.rebuild) {
        case Rebuild::Value:
            replaceValue(step, fields.rebuilt(step.line, rule.placeholder));
            return;
        case Rebuild::GivenName:
            replaceValue(step,
                         fields.rebuilt(step.line, joined({rule.placeholder, u"/",
                                                           NthFieldView(value, u"/", 2), u"/"})));
            return;
        case Rebuild::Surname:
            replaceValue(step, fields.rebuilt(step.line, joined({NthFieldView(value, u"/", 1), u"/",
                                                                 rule.placeholder, u"/"})));
            return;
        case Rebuild::Date:
            replaceValue(step, fields.rebuilt(step.line, step.isTag(u"DATE") && places_.parentTagIs(
                                                                                    step, {u"EVEN"})
                                                             ? joined({u"FROM ", rule.placeholder})
                                                             : rule.placeholder.toString()));
            return;
        }
    }

    /// Replaces the line of a step that holds a value by line; a line without a value stays.
    void replaceValue(const WalkStep& step, const QString& line) {
        if (!TrimView(step.value()).isEmpty())
            replaceLine(step.index, line);
    }

    void replaceLine(qsizetype index, const QString& line) {
        lines_.replace(index, line);
        changed_[std::size_t(index)] = true;
    }

    const LineOutline& outline_;
    LineStore lines_;
    const AnonymiseOptions& options_;
    const std::stop_token stop_;
    const RulePlaces places_;
    const double limit_;
    const bool freeText_;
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

bool masksFreeText(const AnonymiseOptions& options) {
    return options.givenNames || options.surnames || options.notes || options.occupations ||
           options.contacts;
}

std::optional<WalkResult> anonymiseWalk(const LineOutline& outline, const AnonymiseOptions& options,
                                        std::stop_token stop) {
    return Walk(outline, options, std::move(stop)).run();
}

} // namespace kvr
