#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <stop_token>

namespace kvr {

class Document;
class LineOutline;
class LineStore;

/// What an anonymisation replaces; the tags each option names, where they stand and their
/// placeholders are the rules of AnonymiseRules.h.
struct AnonymiseOptions {
    /// Given names: the given-name part of NAME and of the other whole names, the parts of
    /// names that are no surname, and names written as plain text. The NAME of the header's SOUR
    /// names the exporting program and stays.
    bool givenNames = false;
    /// Surnames: the surname part of the whole names, SURN, _MARNM, REFN (often made of a
    /// surname) and names written as plain text.
    bool surnames = true;
    /// Dates: the dates of every form, every one or those after the year.
    bool dates = true;
    bool everyDate = false;
    /// The year text: only dates whose year is greater than its leading number are replaced.
    QString afterYear = QStringLiteral("1920");
    /// Notes: note texts and records, the texts and titles of sources, free texts about a
    /// person or family and to-dos, with their CONT and CONC lines, and every value of a
    /// standard or user tag that no row of the rules names, as a free text, the text after a
    /// record line's type, and every line the walk cannot read.
    bool notes = true;
    /// OCCU values.
    bool occupations = false;
    /// The files of multimedia objects, their sound files and the header's file name.
    bool fileNames = false;
    /// Contact data: e-mail, telephone and web addresses and accounts, postal addresses, the
    /// name of a submitter record, identity numbers and identifiers that lead to the person
    /// elsewhere (their TYPE stays) and the header's copyright.
    bool contacts = false;
};

/// Replaces the chosen values of lines by fixed placeholders, as the rules of the chosen passes
/// say, in one walk over every line, the first one too; on each line the passes act in their
/// order (given names before surnames, contacts last), each on the line as the ones before left
/// it. Every line is read from outline, the outline of lines as they are before the call (the
/// document's, whose lines they share), and the walk reads the file as mended:
/// a mistyped level written right ("l BIRT" is a birth, "O @I2@ INDI" a person), each text joined
/// on to the line it belongs to (the wrapped rest of a value is part of that value). So the lines
/// a file reads take the placeholders they take in the mended file, and a wrapped rest goes with
/// the value it continues when that value is replaced (writeAnonymisedLines); a stray line (a text
/// before the first line too) is masked under every option of a free text (masksFreeText), and
/// the text of a level field after its TAB with it. The header is the outline's. What the kept rows
/// name (pointers, flags, places, codes, the header's description) stays under every option, and
/// so do the level, cross-reference and type of a record line; the text after its type is masked
/// under the notes option (a note record's is replaced). A pointer is one as the checks read it
/// (isPointer: "@", the characters of an identifier, "@"). Under the notes option a line whose
/// tag the program does not know and that is no user tag ("1 Karl Meier wohnte") or whose tag
/// field is empty is masked from that tag on, a pointer after it kept (the trailer's TRLR is known
/// with the end-of-file mark glued on too); masked text keeps its form
/// (letters and digits hidden), and with it the findings about it. A value that begins with "@"
/// but is no pointer ("@Karl Meier war Bauer@", "@Bankdirektor") is masked, as the checks read it
/// as a broken pointer. No line is inserted or removed, and a line without a value keeps none. A
/// CONT or CONC line goes with the text it continues: it is replaced when its parent line is a
/// chosen text, wherever it stands among that text's sub-lines (by the row's continuation
/// placeholder, or without a value where the row has none), and kept with a value of an unchosen
/// option; below a kept value, which is never continued, it is a free text of the notes option.
/// Returns the indexes of the lines replaced, ascending. A stop request ends the walk between
/// lines and gives none: the lines are then partly replaced and to be dropped. Touches nothing but
/// lines, so it may run on a snapshot on any thread; short of memory, it throws EditShortage, as no
/// line of the document the snapshot was taken from has changed.
std::optional<QList<qsizetype>> anonymiseLines(LineStore& lines,
                                               const std::shared_ptr<const LineOutline>& outline,
                                               const AnonymiseOptions& options,
                                               std::stop_token stop = {});

/// Puts the changed lines of an anonymised snapshot into document in one edit, whole or none (a
/// shortage of memory changes no line and throws EditShortage), and then, when a line changed,
/// marks the lines as no longer the opened file's (keepOpenedFile).
void applyAnonymisedLines(Document& document, const LineStore& lines,
                          const QList<qsizetype>& changed);

/// anonymiseLines on document's lines and outline, the replacements through the document's edit
/// calls.
void anonymise(Document& document, const AnonymiseOptions& options);

} // namespace kvr
