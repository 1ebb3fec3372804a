/*
 * Checks the lines below one submission record: walkChildren hands them to a handler that counts
 * the tags allowed once, passes notes, change dates and unmatched tags to their own checks, and
 * returns the last line consumed. Repeats are reported on the repeating line, so the record needs
 * no closing messages.
 */
#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <array>

using kvr::EqualsNoCase;

namespace {

/// The level-1 tags of a submission record allowed once, in the order of the dispatch.
constexpr std::array<QStringView, 7> kOnceTags{u"SUBM", u"FAMF", u"TEMP", u"ANCE",
                                               u"DESC", u"ORDI", u"RIN"};

} // namespace

void GEDCOMStrukturen::CheckSubmissionRecord(qint64 level, qint64 index,
                                             const QString& context) try {
    if (!isLine(index))
        return;
    // Slot t counts the tag at kOnceTags[t], so both arrays share their size and order. A second
    // TEMP, for instance, finds counts[2] already used and is reported.
    std::array<kvr::AtMostOnce, kOnceTags.size()> counts{};
    kvr::AtMostOnce changes;

    const auto handle = [&](qint64 at, QStringView tag) -> qint64 {
        for (std::size_t t = 0; t < kOnceTags.size(); ++t) {
            if (!EqualsNoCase(tag, kOnceTags[t]))
                continue;
            if (counts[t].repeats())
                addMessage(context, kError, at, kvr::entry::kSubmissionTagRepeated,
                           kvr::tagText(tag));
            return at;
        }
        if (GEDCOM551 && EqualsNoCase(tag, u"NOTE"))
            return CheckNoteStructure(level + 1, at, context);
        if (GEDCOM551 && EqualsNoCase(tag, u"CHAN")) {
            if (changes.repeats())
                addMessage(context, kError, at, kvr::entry::kSubmissionTagRepeated,
                           kvr::tagText(tag));
            return CheckChangeDateStructure(level + 1, at, context);
        }
        return CheckForIndividualTag(level + 1, at, context);
    };

    walkChildren(level, index, context, handle);
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckSubmissionRecord"));
}
