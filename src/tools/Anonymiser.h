#pragma once

#include <QString>

namespace kvr {

class Document;

/// What an anonymisation replaces.
struct AnonymiseOptions {
    /// Given names: the given-name part of NAME, NPFX, GIVN, NICK, SPFX, NSFX and _RUFNAME.
    bool givenNames = false;
    /// Surnames: the surname part of NAME, and SURN.
    bool surnames = true;
    /// Dates: DATE values, every one or those after the year.
    bool dates = true;
    bool everyDate = false;
    /// The year text: only dates whose year is greater than its leading number are replaced.
    QString afterYear = QStringLiteral("1920");
    /// Notes: NOTE texts (not pointers) and note records, with their CONT and CONC lines.
    bool notes = true;
    /// OCCU values.
    bool occupations = false;
    /// FILE under a multimedia link or record.
    bool fileNames = false;
    /// EMAIL, PHON, FAX and WWW values.
    bool contacts = false;
};

/// Replaces the chosen values of document's lines by fixed placeholders, pass by pass (given
/// names, surnames, dates, notes, occupations, file names, contacts), each pass one walk over
/// the lines from index 1 to the last. Line 0 is never read or changed, and no line is inserted
/// or removed; every replacement goes through the document's edit calls.
void anonymise(Document& document, const AnonymiseOptions& options);

} // namespace kvr
