#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <stop_token>

namespace kvr {

class Document;
class LineStore;

/// What an anonymisation replaces.
struct AnonymiseOptions {
    /// Given names: the given-name part of NAME and of the other whole names (ROMN, FONE, _AKA,
    /// _MARNM with slashes, the TRAN of a NAME), NPFX, GIVN, NICK, SPFX, NSFX, _RUFNAME, and the
    /// names of _GODP, _NAME, an ALIA that is no pointer and a person's TITL. The NAME of the
    /// header's SOUR names the exporting program and stays.
    bool givenNames = false;
    /// Surnames: the surname part of NAME and of the other whole names, SURN, _MARNM, and the
    /// names of _GODP, _NAME, an ALIA that is no pointer and a person's TITL.
    bool surnames = true;
    /// Dates: DATE values, every one or those after the year.
    bool dates = true;
    bool everyDate = false;
    /// The year text: only dates whose year is greater than its leading number are replaced.
    QString afterYear = QStringLiteral("1920");
    /// Notes: NOTE texts (not pointers), note and shared-note records (SNOTE) with the TRAN
    /// lines that translate them, source texts (TEXT, _TEXT, _SUBQ, _BIBL, _FOOT), AUTH, PUBL,
    /// ABBR, _ABBR, PAGE, the TITL of sources and multimedia objects, the VALUE of a template
    /// FIELD and a source described inline (a SOUR text that is no pointer, the header's SOUR
    /// aside), with their CONT and CONC lines.
    bool notes = true;
    /// OCCU values.
    bool occupations = false;
    /// FILE under a multimedia link or record.
    bool fileNames = false;
    /// EMAIL, _EMAIL, PHON, FAX and WWW values, addresses (ADDR with its CONT and CONC lines,
    /// ADR1 to ADR3, CITY, STAE, POST, CTRY and _NAME), the NAME of a submitter record, the
    /// identity numbers SSN and IDNO (their TYPE stays) and the header's COPR texts.
    bool contacts = false;
};

/// Replaces the chosen values of lines by fixed placeholders, pass by pass (given names,
/// surnames, dates, notes, occupations, file names, the header's FILE with any name or file-name
/// option, contacts), each pass one walk over the lines from index 1 to the last. Line 0 is
/// never read or changed, and no line is inserted or removed. A CONT or CONC line goes with the
/// text it continues: it is replaced when its parent line is a text replaced, wherever it
/// stands among that text's sub-lines. Returns the indexes of the lines replaced, ascending.
/// A stop request ends the walk between lines and gives none: the lines are then partly
/// replaced and to be dropped. Touches nothing but lines, so it may run on a snapshot on any
/// thread.
std::optional<QList<qsizetype>> anonymiseLines(LineStore& lines, const AnonymiseOptions& options,
                                               std::stop_token stop = {});

/// Puts the changed lines of an anonymised snapshot into document through its edit calls.
void applyAnonymisedLines(Document& document, const LineStore& lines,
                          const QList<qsizetype>& changed);

/// anonymiseLines on document's lines, the replacements through the document's edit calls.
void anonymise(Document& document, const AnonymiseOptions& options);

} // namespace kvr
