/*
 * Supplies the texts and colours of the person details and finds the person a reference means. The
 * functions keep no state: eventLine takes its symbols from symbolsOf, and personNamedIn cuts a
 * reference out of a text and leaves the lookup to personWithReference.
 */
#include "views/PersonView.h"

#include "core/TextHelpers.h"
#include "views/MendedLine.h"

namespace kvr {

namespace {

// Each form carries its own blanks and dash, so eventLine adds no separator after the symbol.
struct EventSymbols {
    QStringView withDate;
    QStringView placeOnly;
    QStringView alone;
};

EventSymbols symbolsOf(PersonEvent event) {
    switch (event) {
    case PersonEvent::Birth:
        return {u"* ", u"* - ", u"*"};
    case PersonEvent::Christening:
        return {u"~ ", u"~  - ", u"~"};
    case PersonEvent::Death:
        return {u"\u2020 ", u"\u2020 - ", u"\u2020"};
    case PersonEvent::Burial:
        break;
    }
    return {u"[] ", u"[] - ", u"[]"};
}

} // namespace

// With the word "in", a birth on "1900" at "Ulm" reads "* 1900 in Ulm"; without the date it reads
// "* - in Ulm".
QString eventLine(PersonEvent event, QStringView date, QStringView place, QStringView word) {
    const EventSymbols symbols = symbolsOf(event);
    QString line;
    const auto appendPlace = [&] {
        line.append(word);
        line.append(u' ');
        line.append(place);
    };
    if (!date.isEmpty()) {
        line.append(symbols.withDate);
        line.append(date);
        if (!place.isEmpty()) {
            line.append(u' ');
            appendPlace();
        }
    } else if (!place.isEmpty()) {
        line.append(symbols.placeOnly);
        appendPlace();
    } else {
        line.append(symbols.alone);
    }
    return line;
}

Rgba nameColour(QStringView sex) {
    if (EqualsNoCase(sex, u"M"))
        return {0, 0, 255};
    if (EqualsNoCase(sex, u"F"))
        return {255, 0, 0};
    return {50, 150, 0};
}

QString nameOf(const LineOutline& outline, const Datensatz& person) {
    // The index leaves GEDCOMzeile at 0 for a record without a NAME line; a NAME line always
    // comes after its record line.
    if (person.GEDCOMzeile <= person.recordLine)
        return {};
    return MendedLine(outline, person.GEDCOMzeile)
        .valueOf(1, u"NAME")
        .value_or(QStringView())
        .toString();
}

// In "Anna (@I5@) x" the part before the first ")" is "Anna (@I5@", and its second field at "(" is
// "@I5@".
qint64 personNamedIn(QStringView text, const RecordDictionary& ordinals) {
    const QStringView head = NthFieldView(text, u")", 1);
    return personWithReference(NthFieldView(head, u"(", 2), ordinals);
}

qint64 personWithReference(QStringView reference, const RecordDictionary& ordinals) {
    const qint64* ordinal = ordinals.find(reference.toString() + QStringLiteral(" INDI"));
    // The dictionary counts from 0, so ordinal 0 becomes person 1 and 0 stays free for "not
    // found".
    return ordinal ? *ordinal + 1 : 0;
}

} // namespace kvr
