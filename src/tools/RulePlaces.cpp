/*
 * Answers whether a line of the walk stands where an anonymisation rule wants it. stands() picks a
 * test by rule.stands, and the tests look at the line's value, its parent or whether it belongs to
 * the header, comparing tags without regard to case. A negative parent index means that there is
 * no parent, and it is ruled out before the outline is asked about it. The object keeps a
 * reference to the outline, which must outlive it.
 */
#include "tools/RulePlaces.h"

#include "checks/CheckLine.h"

#include <algorithm>

namespace kvr {

namespace {

bool isOneOf(QStringView tag, std::initializer_list<QStringView> tags) {
    return std::any_of(tags.begin(), tags.end(),
                       [&](QStringView one) { return sameNoCase(tag, one); });
}

} // namespace

/// Whether the line is a record line or one with a cross-reference: its text after its type
/// is no value a row names.
bool RulePlaces::isRecordForm(const WalkStep& step) const {
    return outline_.isRecordLine(step.index) || step.fields.hasCrossReference();
}

/// Whether the line at index stands in the header: the record of the first level-0 HEAD.
bool RulePlaces::inHeader(qsizetype index) const {
    // Without a header no line counts as standing in it, whatever recordLine gives.
    return header_ >= 0 && outline_.recordLine(index) == header_;
}

/// Whether the line at index is the header's SOUR, which names the exporting program.
bool RulePlaces::isHeaderSource(qsizetype index) const {
    // Callers pass a parent's index as well as a line's own, so -1 can arrive here and is ruled
    // out first. Level 1 keeps a deeper SOUR in the header from matching.
    return index >= 0 && inHeader(index) && outline_.level(index) == 1 &&
           sameNoCase(outline_.tag(index), u"SOUR");
}

bool RulePlaces::parentTagIs(const WalkStep& step, std::initializer_list<QStringView> tags) const {
    return step.parent >= 0 && isOneOf(outline_.tag(step.parent), tags);
}

/// Whether the parent is a record line of one of types (level 0, cross-reference, type).
bool RulePlaces::parentRecordIs(const WalkStep& step,
                                std::initializer_list<QStringView> types) const {
    if (step.parent < 0 || !outline_.isRecordLine(step.parent))
        return false;
    // step.fields belongs to the walked line, so the parent needs a WalkedLine of its own.
    const WalkedLine parent(outline_, step.parent);
    return parent.hasCrossReference() && isOneOf(parent.ownTag(), types);
}

bool RulePlaces::stands(const AnonymiseRule& rule, const WalkStep& step,
                        const ChosenTexts& texts) const {
    switch (rule.stands) {
    case Stands::Anywhere:
        return true;
    case Stands::NotProgramName:
        // The exact opposite of BelowHeaderSource, so a line without a parent fits here.
        return !isHeaderSource(step.parent);
    case Stands::WithSlash:
        return step.value().contains(u'/');
    case Stands::NoPointer:
        return !isPointer(step.value());
    case Stands::Pointer:
        return isPointer(step.value());
    case Stands::Flag:
        // "y" and " Y " fit; "Yes" does not, as the sizes must agree.
        return sameNoCase(TrimView(step.value()), u"Y");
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
        return inHeader(step.index);
    case Stands::HeaderLevel1:
        return inHeader(step.index) && step.level == 1;
    case Stands::BelowHeaderSource:
        return isHeaderSource(step.parent);
    case Stands::BelowQuotedWork:
        return parentTagIs(step, {u"SOUR", u"OBJE", u"FILE"}) ||
               parentRecordIs(step, {u"SOUR", u"OBJE", u"FILE"});
    case Stands::BelowObject:
        // Unlike parentRecordIs, this asks for neither a record line nor a cross-reference.
        return step.parent >= 0 && sameNoCase(WalkedLine(outline_, step.parent).ownTag(), u"OBJE");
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
    // The parent must itself hold a pointer: a line below "1 HUSB @I1@" fits, one below "1 HUSB
    // Karl" does not. The tag test stands first because it also rules out a missing parent.
    case Stands::BelowPersonPointer:
        return parentTagIs(step, {u"ASSO", u"ALIA", u"HUSB", u"WIFE", u"CHIL"}) &&
               isPointer(outline_.value(step.parent));
    case Stands::BelowToDo:
        return parentTagIs(step, {u"_TODO"});
    case Stands::InlineSource:
        // Tests the line itself and not its parent, since the header's own SOUR holds a program's
        // name and no quoted source.
        return !isPointer(step.value()) && !isHeaderSource(step.index);
    case Stands::BelowReplacedText:
        return texts.below(step.parent, step.level);
    }
    // Each case returns, so only a value without a case gets here, and it fits nowhere.
    return false;
}

} // namespace kvr
