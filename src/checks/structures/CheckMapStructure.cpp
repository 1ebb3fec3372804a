/*
 * Checks the coordinates below a MAP line, for a place or for a location record. CheckMapStructure
 * walks the lines and counts LATI and LONG, checkCoordinate picks letters and bound and adds the
 * messages, and examineCoordinate applies the rules to the text alone. The counts belong to the
 * caller, so they can span more than one call.
 */
#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <QVarLengthArray>

namespace {

constexpr qsizetype kMaxDecimals = 6;

/// What the rules find in one coordinate value.
struct CoordinateFindings {
    bool directionMissing = false;
    bool tooLarge = false;
    bool tooManyDecimals = false;
};

/// The coordinate rules on value: the direction letter (positive or negative) must come first;
/// the first of each letter is removed wherever it stands; the whole degrees before the first
/// "." are read as a number and bounded; the decimals between the first and the second "."
/// (trimmed) are counted.
CoordinateFindings examineCoordinate(QStringView value, QChar positive, QChar negative,
                                     double bound) {
    CoordinateFindings found;
    found.directionMissing = !value.startsWith(positive, Qt::CaseInsensitive) &&
                             !value.startsWith(negative, Qt::CaseInsensitive);
    // An index of -1 for a letter that is absent never equals i, so nothing is removed for it:
    // "N50.94" gives 0 and -1 and leaves "50.94".
    const qsizetype first = value.indexOf(positive, 0, Qt::CaseInsensitive);
    const qsizetype second = value.indexOf(negative, 0, Qt::CaseInsensitive);
    QVarLengthArray<QChar, 64> rest;
    rest.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i)
        if (i != first && i != second)
            rest.append(value[i]);
    const QStringView number(rest.constData(), rest.size());

    const qsizetype point = number.indexOf(u'.');
    // The bound itself is allowed: "N90" passes, "N91.2" is read as 91 and is too large. Without a
    // point the whole text is the number.
    found.tooLarge = kvr::Val(point < 0 ? number : number.left(point)) > bound;
    if (point >= 0) {
        const QStringView after = number.mid(point + 1);
        const qsizetype next = after.indexOf(u'.');
        // Trimming keeps blanks at the end from counting as decimals. "50.123456" has six and
        // passes, "50.1234567" has seven.
        const QStringView decimals = kvr::TrimView(next < 0 ? after : after.left(next));
        found.tooManyDecimals = decimals.size() > kMaxDecimals;
    }
    return found;
}

} // namespace

void GEDCOMStrukturen::checkCoordinate(qint64 index, QStringView tag, bool latitude,
                                       const QString& context) {
    // Leading blanks must go first, because the direction letter is looked for at the very start
    // of the value.
    const QStringView value = kvr::LTrimView(restAt(index));
    const CoordinateFindings found = latitude ? examineCoordinate(value, u'N', u'S', 90)
                                              : examineCoordinate(value, u'E', u'W', 180);
    if (found.directionMissing)
        addMessage(context, kError, index, kvr::entry::kCompassDirectionMissing, tag.toString());
    if (found.tooLarge)
        addMessage(context, kError, index,
                   latitude ? kvr::entry::kLatitudeTooLarge : kvr::entry::kLongitudeTooLarge);
    // Too many decimals give only a note, while the other two findings are errors.
    if (found.tooManyDecimals)
        addMessage(context, kNote, index, kvr::entry::kTooManyDecimals, tag.toString());
}

// There is no catch here, so an exception passes on to the caller. The messages argument only
// chooses between the place and the location wording; the rules are the same for both.
qint64 GEDCOMStrukturen::CheckMapStructure(qint64 level, qint64 mapIndex, qint64 structureIndex,
                                           const QString& context, kvr::AtMostOnce& latiCount,
                                           kvr::AtMostOnce& longCount, MapMessages messages) {
    if (!isLine(mapIndex))
        return mapIndex;
    const bool place = messages == MapMessages::Place;
    const auto coordinate = [&](qint64 at, QStringView tag, kvr::AtMostOnce& count, bool latitude) {
        // A repeated coordinate gets this message alone; its value is not examined.
        if (count.repeats())
            addMessage(context, kError, at,
                       place ? kvr::entry::kPlaceTagRepeated : kvr::entry::kLocationTagRepeated,
                       tag.toString());
        else
            checkCoordinate(at, tag, latitude, context);
    };
    const auto end = walkChildren(level + 1, mapIndex, context, [&](qint64 next, QStringView tag) {
        if (kvr::EqualsNoCase(tag, u"LATI"))
            coordinate(next, tag, latiCount, true);
        else if (kvr::EqualsNoCase(tag, u"LONG"))
            coordinate(next, tag, longCount, false);
        else
            return CheckForIndividualTag(level + 2, next, context);
        return next;
    });
    // A failed walk ends here, before the tests for missing coordinates, which would otherwise
    // judge incomplete counts.
    if (!end)
        return 0;
    // A missing coordinate has no line of its own, so the message goes to structureIndex. A LATI
    // counted in an earlier call with the same count also satisfies this test.
    if (latiCount.count() == 0)
        addMessage(context, kError, structureIndex,
                   place ? kvr::entry::kPlaceLatitudeMissing
                         : kvr::entry::kLocationLatitudeMissing);
    if (longCount.count() == 0)
        addMessage(context, kError, structureIndex,
                   place ? kvr::entry::kPlaceLongitudeMissing
                         : kvr::entry::kLocationLongitudeMissing);
    return *end;
}
