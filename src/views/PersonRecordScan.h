#pragma once

#include "gedcom/Datensatz.h"
#include "views/PersonSources.h"

#include <QString>
#include <QStringList>

namespace kvr {

/// What one reading of a person's record found.
struct PersonScan {
    /// The summary read, with the places, notes, occupation and religion that the record's lines
    /// set; a field that no line sets keeps the value it had.
    Datensatz person;
    /// The parents of the last parent family found (FamilyParents); empty where none is given.
    QString father;
    QString mother;
    /// The partners and children of every own family found, in the order of the FAMS lines;
    /// a family named by several FAMS lines is listed once, at the first.
    QStringList partners;
    QStringList children;
};

/// Reads the record of person from its level-0 line (Datensatz::recordLine) to the next level-0
/// line or the end of the lines, as the file reads mended (PersonSources): the places and notes of
/// the birth, christening (its CHR lines, or its CHRA lines where it has no CHR line), death and
/// burial or cremation blocks, the occupation, the religion, the person's own note, the parent
/// families and the own families. The last line of a kind wins.
PersonScan scanPerson(const PersonSources& sources, const Datensatz& person);

} // namespace kvr
