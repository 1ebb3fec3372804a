#pragma once

#include "core/Rgba.h"
#include "gedcom/Datensatz.h"
#include "gedcom/LineOutline.h"
#include "gedcom/RecordDictionary.h"

#include <QString>
#include <QStringView>

namespace kvr {

/// The four events of the person details, each with its symbol.
enum class PersonEvent { Birth, Christening, Death, Burial };

/// The line of an event: its symbol, then the date and " " + word + " " + the place, the date
/// alone, or " - " + word + " " + the place; the symbol alone without either. A text of blanks
/// counts as given.
QString eventLine(PersonEvent event, QStringView date, QStringView place, QStringView word);

/// The colour of a person's name by the sex: blue for "M", red for "F" (either case), green
/// for anything else.
Rgba nameColour(QStringView sex);

/// The value of the person's last "1 NAME " line (Datensatz::GEDCOMzeile) as the file reads
/// mended; empty without one.
QString nameOf(const LineOutline& outline, const Datensatz& person);

/// The person (1-based, as in Personendaten) whose cross-reference stands between the first
/// "(" of text and the ")" after it, looked up as "xref INDI" in the ordinals dictionary
/// (ordinal(RecordType::INDI)); 0 when there is none.
qint64 personNamedIn(QStringView text, const RecordDictionary& ordinals);
/// The person (1-based) whose record has the cross-reference ("@I1@"), 0 for none.
qint64 personWithReference(QStringView reference, const RecordDictionary& ordinals);

} // namespace kvr
