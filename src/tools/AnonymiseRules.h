#pragma once

#include <QStringView>

#include <span>

namespace kvr {

/// The passes of an anonymisation, in the order they act on a line; each is switched on by one
/// option (the header's file name by any name or file-name option). A Kept row names a value
/// that stays under every option; it is tried before the passes' rows.
enum class AnonymisePass {
    GivenNames,
    Surnames,
    Dates,
    Notes,
    Occupations,
    FileNames,
    HeaderFile,
    Contacts,
    Kept
};

/// Where a tag's line stands for a rule to take it.
enum class Stands {
    /// Anywhere.
    Anywhere,
    /// Anywhere but directly below the header's SOUR, where NAME names the exporting program.
    NotProgramName,
    /// With a "/" in its value.
    WithSlash,
    /// With a value that points to no record.
    NoPointer,
    /// With a value that points to a record as the checks read a pointer (isPointer): not a
    /// broken one (@N9), an escape (@#) nor a text that begins or ends with "@".
    Pointer,
    /// With the value Y, a flag.
    Flag,
    /// As a record line of the tag's type (level 0, cross-reference, type).
    Record,
    /// Directly below a person record.
    InPerson,
    /// Directly below a person or family record: an event or fact of its own.
    InPersonOrFamily,
    /// Directly below a submitter record.
    InSubmitter,
    /// Directly below a submission record.
    InSubmission,
    /// In the header.
    InHeader,
    /// At level 1 in the header.
    HeaderLevel1,
    /// Directly below the header's SOUR, which names the exporting program.
    BelowHeaderSource,
    /// Directly below a SOUR, OBJE or FILE line or record: the title of a quoted work.
    BelowQuotedWork,
    /// Directly below an OBJE line or record.
    BelowObject,
    /// Directly below a FILE line.
    BelowFile,
    /// Directly below a NAME line.
    BelowName,
    /// Directly below an ADDR line.
    BelowAddress,
    /// Directly below a PLAC line.
    BelowPlace,
    /// Directly below a MAP line.
    BelowMap,
    /// Directly below a FAMC line.
    BelowFamilyLink,
    /// Directly below a CROP line.
    BelowCrop,
    /// Directly below a DATA or SOUR line: the events a source records.
    BelowSourceData,
    /// Directly below a SCHMA line.
    BelowSchema,
    /// Directly below a FIELD line (a source template's).
    BelowField,
    /// Directly below a DATE or SDATE line.
    BelowDate,
    /// Directly below an ASSO, ALIA, HUSB, WIFE or CHIL line that points to a person.
    BelowPersonPointer,
    /// Directly below a _TODO line.
    BelowToDo,
    /// A SOUR that describes its source as text: no pointer, not the header's.
    InlineSource,
    /// Directly below a text this pass replaced (the translation of a note).
    BelowReplacedText,
};

/// How a rule rebuilds a line.
enum class Rebuild {
    /// The placeholder replaces the value.
    Value,
    /// A whole name, surname between slashes: the given name becomes the placeholder, the
    /// surname stays and what follows it goes.
    GivenName,
    /// A whole name: the part before the first "/" stays, the surname becomes the placeholder.
    Surname,
    /// A date, replaced by the placeholder when the options choose it; a DATE below EVEN gets
    /// "FROM" before it.
    Date,
};

/// One tag the anonymisation replaces or keeps: the tag, where its line stands, the pass that
/// takes it, how the line is rebuilt with the placeholder, and the placeholder of the CONT and
/// CONC lines that continue its text (empty: the text is not continued). A line without a value
/// keeps none; its continuation lines are replaced all the same. A row without a tag takes a
/// line of any tag by its value alone (a pointer, a flag). A kept value is never continued: a
/// CONT or CONC line below it is a free text of its own.
struct AnonymiseRule {
    QStringView tag;
    Stands stands;
    AnonymisePass pass;
    Rebuild rebuild;
    QStringView placeholder;
    QStringView continuation = {};
};

/// Every rule, in the order they are tried: per pass and tag the first whose place fits takes
/// the line. A line that no row names holds a free text: the notes option replaces it by the
/// note placeholder, its CONT and CONC lines by the note's continuation placeholder.
std::span<const AnonymiseRule> anonymiseRules();

/// The placeholders of a free text and of its CONT and CONC lines.
QStringView freeTextPlaceholder();
QStringView freeTextContinuation();

} // namespace kvr
