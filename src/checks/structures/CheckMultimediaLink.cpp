/*
 * Checks one multimedia link and gives back the index its walk ended on, or 0 when the walk fails
 * or an exception is caught. The link takes one of two paths: a value starting with "@" is a
 * pointer, below which _PRIM is the one tag handled here, while any other value is an embedded
 * link whose FILE, FORM and MEDI lines are walked by nested lambdas, one level deeper each.
 * Without GEDCOM551 an embedded link goes to CheckMultimediaRecord_5_5 instead. The lambdas share
 * the counters of the link by reference, so repeats are found across the whole walk.
 */
#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "checks/structures/MediaTypes.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <algorithm>

using kvr::EqualsNoCase;

qint64 GEDCOMStrukturen::CheckMultimediaLink(qint64 level, qint64 index,
                                             const QString& context) try {
    if (!isLine(index))
        return index;
    const QStringView value = valueAt(index);
    const bool pointer = value.startsWith(u'@');
    if (!pointer && !GEDCOM551)
        return CheckMultimediaRecord_5_5(level, index, context);

    kvr::AtMostOnce primaries;
    // Serves both forms of the link. A repeat is numbered with the _PRIM line, a value other than
    // Y with the link line, and one _PRIM line can raise both messages.
    const auto primary = [&](qint64 at) {
        if (primaries.repeats())
            addMessage(context, kError, at, kvr::entry::kLinkTagRepeated, QStringLiteral("_PRIM"));
        if (!EqualsNoCase(kvr::TrimView(restAt(at)), u"Y"))
            addMessage(context, kError, index, kvr::entry::kPrimaryOnlyY);
    };

    if (pointer) {
        // Trailing blanks do not matter here: "@M1@ " counts as closed, "@M1" is reported.
        if (!kvr::TrimView(value).endsWith(u'@'))
            addMessage(context, kError, index, kvr::entry::kObjeReferenceUnclosed);
        // A link takes no lines but _PRIM: the first other standard tag below it reports the
        // link once; user tags pass.
        return passBelowLeaf(
            level, index, context, tagAt(index), true, [&](qint64 next) -> std::optional<qint64> {
                if (!EqualsNoCase(tagAt(next), u"_PRIM"))
                    return std::nullopt;
                primary(next);
                // Lines that run out below it end the link just past them.
                return std::min(CheckBelowLeaf(level + 1, next, context), lastIndex());
            });
    }

    kvr::AtMostOnce titles;
    bool fileSeen = false;
    // The caller owns the MEDI count because it runs over a whole FILE: two FORM lines with one
    // MEDI each report the second MEDI as well as the second FORM.
    const auto mediaLines = [&](qint64 form, kvr::AtMostOnce& media) -> qint64 {
        const auto end = walkChildren(level + 2, form, context, [&](qint64 next, QStringView tag) {
            if (!EqualsNoCase(tag, u"MEDI"))
                return CheckForIndividualTag(level + 3, next, context);
            const QString medium = kvr::Trim(restAt(next));
            if (GEDCOM_L_Release == 0 && !kvr::inList(kvr::kMediaTypes, medium))
                addMessage(context, kError, next, kvr::entry::kMediumInvalid, medium);
            if (media.repeats())
                addMessage(context, kError, next, kvr::entry::kLinkTagRepeated,
                           QStringLiteral("MEDI"));
            return next;
        });
        return end ? *end : kWalkFailed;
    };
    const auto fileLines = [&](qint64 file) -> qint64 {
        // Both start afresh for each FILE line, so a link may hold several files, each with its
        // own FORM and MEDI.
        bool formSeen = false;
        kvr::AtMostOnce media;
        const auto end = walkChildren(level + 1, file, context, [&](qint64 next, QStringView tag) {
            if (!EqualsNoCase(tag, u"FORM"))
                return CheckForIndividualTag(level + 2, next, context);
            if (formSeen)
                addMessage(context, kError, next, kvr::entry::kLinkFormRepeated);
            formSeen = true;
            return mediaLines(next, media);
        });
        if (!end)
            return kWalkFailed;
        // Numbered with the link line, so two FILE lines without a FORM give two messages at the
        // same index.
        if (!formSeen)
            addMessage(context, kError, index, kvr::entry::kLinkFormMissing);
        return *end;
    };
    const auto end =
        walkChildren(level, index, context, [&](qint64 next, QStringView tag) -> qint64 {
            if (EqualsNoCase(tag, u"FILE")) {
                fileSeen = true;
                return fileLines(next);
            }
            if (EqualsNoCase(tag, u"TITL")) {
                if (titles.repeats())
                    addMessage(context, kError, next, kvr::entry::kLinkTagRepeated,
                               QStringLiteral("TITL"));
                return next;
            }
            if (GEDCOM_L_Release >= 1 && EqualsNoCase(tag, u"_PRIM")) {
                primary(next);
                return next;
            }
            return CheckForIndividualTag(level + 1, next, context);
        });
    // This has to precede the FILE test: a walk that broke off may not have reached the FILE line,
    // and the link would be reported as having none.
    if (!end)
        return 0;
    if (!fileSeen)
        addMessage(context, kError, index, kvr::entry::kLinkFileMissing);
    return *end;
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckMultimediaLink"));
    return 0;
}
