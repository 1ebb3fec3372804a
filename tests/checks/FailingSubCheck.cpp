/*
 * Replaces selected sub-checks of the real checker so that tests can make a walk fail, throw or
 * stop at a chosen place. Each override of FailingSubCheck asks fails() with its own name and the
 * index it was called for; it then either answers 0 or hands the unchanged arguments to the base
 * class. Because the checks are virtual, calls made from inside the base class walks arrive here
 * as well. The two smaller checkers disturb the fallback alone.
 */
#include "FailingSubCheck.h"

#include <stdexcept>

namespace kvr::test {

qint64 FailingSubCheck::CheckForIndividualTag(qint64 level, qint64 index, const QString& context) {
    if (fails(u"fallback", index))
        return 0;
    const qint64 result = GEDCOMStrukturen::CheckForIndividualTag(level, index, context);
    // The stop is requested after the base class has done its work, so the fallback's message is
    // already made and only the following lines are affected.
    if (stopAfterFallback)
        stopAfterFallback->request_stop();
    return result;
}

// This check takes the context first and the index last, unlike the others, so the arguments of
// fails() and of the base call need care.
qint64 FailingSubCheck::CheckNoSubStructure(const QString& context, qint64 level,
                                            const QString& tag, qint64 index) {
    return fails(u"leaf", index)
               ? 0
               : GEDCOMStrukturen::CheckNoSubStructure(context, level, tag, index);
}

qint64 FailingSubCheck::CheckNoteStructure(qint64 level, qint64 index, const QString& context) {
    // On a failure the base class is not called at all, so no message from inside the note can
    // appear.
    return fails(u"note", index) ? 0 : GEDCOMStrukturen::CheckNoteStructure(level, index, context);
}

qint64 FailingSubCheck::CheckChangeDateStructure(qint64 level, qint64 index,
                                                 const QString& context) {
    return fails(u"change", index)
               ? 0
               : GEDCOMStrukturen::CheckChangeDateStructure(level, index, context);
}

qint64 FailingSubCheck::CheckSourceCitationStructure(qint64 level, qint64 index,
                                                     const QString& context,
                                                     bool reportUnknownTags) {
    return fails(u"citation", index) ? 0
                                     : GEDCOMStrukturen::CheckSourceCitationStructure(
                                           level, index, context, reportUnknownTags);
}

qint64 FailingSubCheck::CheckMultimediaRecord_5_5(qint64 level, qint64 index,
                                                  const QString& context) {
    return fails(u"embedded", index)
               ? 0
               : GEDCOMStrukturen::CheckMultimediaRecord_5_5(level, index, context);
}

qint64 FailingSubCheck::CheckMultimediaLink(qint64 level, qint64 index, const QString& context) {
    return fails(u"link", index) ? 0 : GEDCOMStrukturen::CheckMultimediaLink(level, index, context);
}

qint64 FailingSubCheck::CheckAdressStructure(qint64 level, qint64 index, const QString& context) {
    return fails(u"address", index) ? 0
                                    : GEDCOMStrukturen::CheckAdressStructure(level, index, context);
}

qint64 FailingSubCheck::CheckSourceRepositoryCitation(qint64 level, qint64 index,
                                                      const QString& context) {
    return fails(u"repository citation", index)
               ? 0
               : GEDCOMStrukturen::CheckSourceRepositoryCitation(level, index, context);
}

qint64 FailingSubCheck::CheckEventDetail(qint64 level, qint64 index, const QString& context,
                                         bool isIndividual, bool isFamily,
                                         const QString& eventTag) {
    if (failing == u"unconsumed" && index == at)
        return index - 1;
    return fails(u"detail", index) ? 0
                                   : GEDCOMStrukturen::CheckEventDetail(
                                         level, index, context, isIndividual, isFamily, eventTag);
}

qint64 FailingSubCheck::CheckFamilyEventStructure(qint64 level, qint64 index,
                                                  const QString& context) {
    return fails(u"event", index)
               ? 0
               : GEDCOMStrukturen::CheckFamilyEventStructure(level, index, context);
}

qint64 FailingSubCheck::CheckStatusStrukture(qint64 level, qint64 index, const QString& context) {
    return fails(u"status", index) ? 0
                                   : GEDCOMStrukturen::CheckStatusStrukture(level, index, context);
}

qint64 FailingSubCheck::CheckPlaceStructure(qint64 level, qint64 index, const QString& context) {
    return fails(u"place", index) ? 0
                                  : GEDCOMStrukturen::CheckPlaceStructure(level, index, context);
}

// Decides by name first and by line second. With failing "note" and at 7, a note at index 4 runs
// normally and one at index 7 fails; a negative at drops the line condition.
bool FailingSubCheck::fails(QStringView check, qint64 index) const {
    if (check != failing || (at >= 0 && index != at))
        return false;
    // The exception leaves through the override into the check that called it, which is the one
    // whose error handling is being tested.
    if (throws)
        throw std::runtime_error("sub-check failed");
    return true;
}

qint64 ThrowingFallback::CheckForIndividualTag(qint64, qint64, const QString&) {
    // Nothing reaches the base class, so the unknown tag that led here gets no message.
    throw std::runtime_error("fallback failed");
}

qint64 StoppingFallback::CheckForIndividualTag(qint64 level, qint64 index, const QString& context) {
    const qint64 result = GEDCOMStrukturen::CheckForIndividualTag(level, index, context);
    // Later calls request the stop again, which has no effect on a std::stop_source that is
    // already stopped.
    source->request_stop();
    return result;
}

} // namespace kvr::test
