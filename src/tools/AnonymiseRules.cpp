/*
 * Holds the table that decides, for a line of a GEDCOM file, which option replaces its value, with
 * what text, or whether it stays. The walk reads the table once, when it is built, and sorts the
 * rows into one list per pass and one for the kept rows. A line below level 0 is first held
 * against the kept rows; if none takes it, each pass looks for its own row and works on the line
 * as the pass before left it. One line can therefore have rows in several passes, and the last
 * chosen one decides the final text. The data is constant and holds no state.
 */
#include "tools/AnonymiseRules.h"

#include <array>

namespace kvr {

namespace {

// Stands alone in GIVN, NICK and _RUFNAME, and before the slashes in whole names: under the given
// names option "Karl /Meier/" becomes "Jacky/Meier/", since the rebuild joins the parts without a
// blank.
constexpr QStringView kGivenName = u"Jacky";
constexpr QStringView kPrefix = u"prefix.";
constexpr QStringView kSuffix = u"suffix.";
// Goes between the slashes of a whole name, so it has no full stop. After the given names pass has
// made "Jacky/Meier/", the surnames pass makes "Jacky/Doe/"; alone it turns "Karl /Meier/ jun."
// into "Karl /Doe/", dropping what follows the surname.
constexpr QStringView kSurname = u"Doe";
// The surname as a value of its own, in SURN and in a _MARNM without slashes.
constexpr QStringView kSurnameValue = u"Doe.";
// For names written as plain text, where no slash tells the given name from the surname. Either
// name option therefore replaces the whole value: under surnames alone, "_GODP Karl Meier" still
// becomes "Jacky Doe". With both options the second pass writes the same text again.
constexpr QStringView kFullName = u"Jacky Doe";
constexpr QStringView kSortName = u"Doe, Jacky";
constexpr QStringView kReference = u"reference.";
// Has to be a valid GEDCOM date by itself and after "FROM ", because a DATE directly below EVEN
// becomes "FROM 28 JUL 1914". When the options set a year limit instead of choosing every date, a
// date not after that year keeps its own value.
constexpr QStringView kDate = u"28 JUL 1914";
constexpr QStringView kDatePhrase = u"date phrase.";
constexpr QStringView kNote = u"Lorem ipsum dolor sit amet, consetetur sadipscing.";
// Each CONT or CONC line of a replaced text takes this same text, so a note with three of them
// repeats it three times; the number of lines stays. Rows with a first line of their own, such as
// PAGE with "page.", continue with it too.
constexpr QStringView kContinuation = u"elitr, sed diam nonumy eirmod tempor invidunt ut labore et";
constexpr QStringView kAuthor = u"author.";
// For TITL below a quoted work and for ABBR and _ABBR. A TITL directly below a person is taken by
// the name passes instead, and an ABBR below PLAC is kept.
constexpr QStringView kTitle = u"title.";
constexpr QStringView kPage = u"page.";
constexpr QStringView kPublication = u"publication.";
// Its row has no continuation, so "OCCU Black" followed by "CONC smith" becomes "occupation." and
// a CONC line without text.
constexpr QStringView kOccupation = u"occupation.";
constexpr QStringView kFileName = u"picture.jpg";
constexpr QStringView kSoundFileName = u"sound.wav";
// Shared by two passes: the header's own FILE, which a name option alone is enough to replace, and
// FAMF of a submission, which needs the file names option.
constexpr QStringView kHeaderFileName = u"anonym.ged";
// A GEDCOM line doubles the "@" of its text.
constexpr QStringView kEmail = u"anonymous@@example.org";
// A plain account name without "@", so nothing in it needs doubling.
constexpr QStringView kAccount = u"anonymous";
constexpr QStringView kPhone = u"+49 123 456789";
constexpr QStringView kWebAddress = u"https://www.example.org";
// Also the continuation of ADDR: an address of one ADDR and two CONT lines becomes this street
// three times, so neither the town nor the country survives in a CONT line.
constexpr QStringView kStreet = u"Example Street 1";
constexpr QStringView kCity = u"Example City";
constexpr QStringView kState = u"Example State";
constexpr QStringView kPostalCode = u"12345";
constexpr QStringView kCountry = u"Example Country";
// A submitter's NAME also matches the NAME rows of both name passes. Contacts run last and replace
// the whole value, so "Karl /Meier/" may first become "Jacky/Meier/" and still ends as "N. N.".
constexpr QStringView kSubmitterName = u"N. N.";
constexpr QStringView kIdentityNumber = u"identity number.";
// Used for the first line and its continuation lines alike. It applies within the header; a COPR
// elsewhere matches no row and is treated as free text.
constexpr QStringView kCopyright = u"copyright.";

using enum AnonymisePass;
using enum Stands;
using enum Rebuild;

// The order of rows counts within one pass when a tag has several: in Surnames, _MARNM with a
// slash must come before _MARNM anywhere, or "Anna /Schmidt/" would become "Doe." instead of "Anna
// /Doe/". Rows of different passes may change places, as the enum sets the order of the passes.
// Among the kept rows order has no effect, since the walk asks just whether one matches. A kept
// row wins over every option: "EVEN Y" stays although EVEN has a notes row. A new kept row thus
// takes its lines out of reach of all passes.
constexpr std::array kRules = std::to_array<AnonymiseRule>({
    // Whole names, the surname between slashes.
    {u"NAME", NotProgramName, GivenNames, GivenName, kGivenName},
    {u"ROMN", Anywhere, GivenNames, GivenName, kGivenName},
    {u"FONE", Anywhere, GivenNames, GivenName, kGivenName},
    {u"_AKA", Anywhere, GivenNames, GivenName, kGivenName},
    {u"TRAN", BelowName, GivenNames, GivenName, kGivenName},
    {u"_MARNM", WithSlash, GivenNames, GivenName, kGivenName},
    {u"NAME", NotProgramName, Surnames, Surname, kSurname},
    {u"ROMN", Anywhere, Surnames, Surname, kSurname},
    {u"FONE", Anywhere, Surnames, Surname, kSurname},
    {u"_AKA", Anywhere, Surnames, Surname, kSurname},
    {u"TRAN", BelowName, Surnames, Surname, kSurname},
    {u"_MARNM", WithSlash, Surnames, Surname, kSurname},
    // Parts of names.
    {u"NPFX", Anywhere, GivenNames, Value, kPrefix},
    {u"GIVN", Anywhere, GivenNames, Value, kGivenName},
    {u"NICK", Anywhere, GivenNames, Value, kGivenName},
    {u"SPFX", Anywhere, GivenNames, Value, kPrefix},
    {u"NSFX", Anywhere, GivenNames, Value, kSuffix},
    // A call name is a part of the given name.
    {u"_RUFNAME", Anywhere, GivenNames, Value, kGivenName},
    {u"SURN", Anywhere, Surnames, Value, kSurnameValue},
    {u"_MARNM", Anywhere, Surnames, Value, kSurnameValue},
    {u"REFN", Anywhere, Surnames, Value, kReference},
    // Names as plain text.
    {u"_GODP", Anywhere, GivenNames, Value, kFullName},
    {u"_GODP", Anywhere, Surnames, Value, kFullName},
    {u"_NAME", Anywhere, GivenNames, Value, kFullName},
    {u"_NAME", Anywhere, Surnames, Value, kFullName},
    {u"_NAMS", Anywhere, GivenNames, Value, kFullName},
    {u"_NAMS", Anywhere, Surnames, Value, kFullName},
    {u"_WITN", Anywhere, GivenNames, Value, kFullName},
    {u"_WITN", Anywhere, Surnames, Value, kFullName},
    {u"ALIA", NoPointer, GivenNames, Value, kFullName},
    {u"ALIA", NoPointer, Surnames, Value, kFullName},
    {u"TITL", InPerson, GivenNames, Value, kFullName},
    {u"TITL", InPerson, Surnames, Value, kFullName},
    {u"PHRASE", BelowPersonPointer, GivenNames, Value, kFullName},
    {u"PHRASE", BelowPersonPointer, Surnames, Value, kFullName},
    {u"_SORT", BelowAddress, GivenNames, Value, kSortName},
    {u"_SORT", BelowAddress, Surnames, Value, kSortName},
    // Dates.
    {u"DATE", Anywhere, Dates, Date, kDate},
    {u"SDATE", Anywhere, Dates, Date, kDate},
    {u"_DATE", Anywhere, Dates, Date, kDate},
    {u"_RDATE", Anywhere, Dates, Date, kDate},
    {u"_CDATE", Anywhere, Dates, Date, kDate},
    {u"PHRASE", BelowDate, Dates, Date, kDatePhrase},
    // Notes and the texts of sources.
    {u"NOTE", Record, Notes, Value, kNote, kContinuation},
    {u"SNOTE", Record, Notes, Value, kNote, kContinuation},
    {u"NOTE", NoPointer, Notes, Value, kNote, kContinuation},
    {u"TRAN", BelowReplacedText, Notes, Value, kNote, kContinuation},
    {u"SOUR", InlineSource, Notes, Value, kNote, kContinuation},
    {u"TEXT", Anywhere, Notes, Value, kNote, kContinuation},
    {u"_TEXT", Anywhere, Notes, Value, kNote, kContinuation},
    {u"_SUBQ", Anywhere, Notes, Value, kNote, kContinuation},
    {u"_BIBL", Anywhere, Notes, Value, kNote, kContinuation},
    {u"_FOOT", Anywhere, Notes, Value, kNote, kContinuation},
    {u"VALUE", BelowField, Notes, Value, kNote, kContinuation},
    {u"AUTH", Anywhere, Notes, Value, kAuthor, kContinuation},
    {u"PAGE", Anywhere, Notes, Value, kPage, kContinuation},
    {u"PUBL", Anywhere, Notes, Value, kPublication, kContinuation},
    {u"ABBR", Anywhere, Notes, Value, kTitle, kContinuation},
    {u"_ABBR", Anywhere, Notes, Value, kTitle, kContinuation},
    {u"TITL", BelowQuotedWork, Notes, Value, kTitle, kContinuation},
    // Free texts about a person or family.
    {u"EVEN", InPersonOrFamily, Notes, Value, kNote, kContinuation},
    {u"FACT", InPersonOrFamily, Notes, Value, kNote, kContinuation},
    {u"DSCR", Anywhere, Notes, Value, kNote, kContinuation},
    {u"CAUS", Anywhere, Notes, Value, kNote, kContinuation},
    {u"HEAL", Anywhere, Notes, Value, kNote, kContinuation},
    {u"_TODO", Anywhere, Notes, Value, kNote, kContinuation},
    {u"DESC", BelowToDo, Notes, Value, kNote, kContinuation},
    {u"DATA", BelowToDo, Notes, Value, kNote, kContinuation},
    // Occupations.
    {u"OCCU", Anywhere, Occupations, Value, kOccupation},
    // File names.
    {u"FILE", BelowObject, FileNames, Value, kFileName},
    {u"TRAN", BelowFile, FileNames, Value, kFileName},
    {u"_SOUND", BelowObject, FileNames, Value, kSoundFileName},
    {u"FAMF", InSubmission, FileNames, Value, kHeaderFileName},
    {u"FILE", HeaderLevel1, HeaderFile, Value, kHeaderFileName},
    // Contacts, addresses and identity numbers.
    {u"EMAIL", Anywhere, Contacts, Value, kEmail},
    {u"_EMAIL", Anywhere, Contacts, Value, kEmail},
    {u"_JABBERID", Anywhere, Contacts, Value, kEmail},
    {u"_SKYPEID", Anywhere, Contacts, Value, kAccount},
    {u"PHON", Anywhere, Contacts, Value, kPhone},
    {u"FAX", Anywhere, Contacts, Value, kPhone},
    {u"WWW", Anywhere, Contacts, Value, kWebAddress},
    {u"_URL", Anywhere, Contacts, Value, kWebAddress},
    {u"_WEB", Anywhere, Contacts, Value, kWebAddress},
    {u"ADDR", Anywhere, Contacts, Value, kStreet, kStreet},
    {u"ADR1", Anywhere, Contacts, Value, kStreet},
    {u"ADR2", Anywhere, Contacts, Value, kStreet},
    {u"ADR3", Anywhere, Contacts, Value, kStreet},
    {u"CITY", Anywhere, Contacts, Value, kCity},
    {u"STAE", Anywhere, Contacts, Value, kState},
    {u"POST", Anywhere, Contacts, Value, kPostalCode},
    {u"CTRY", Anywhere, Contacts, Value, kCountry},
    {u"_NAME", Anywhere, Contacts, Value, kFullName},
    {u"_SORT", BelowAddress, Contacts, Value, kSortName},
    {u"NAME", InSubmitter, Contacts, Value, kSubmitterName},
    {u"SSN", Anywhere, Contacts, Value, kIdentityNumber},
    {u"IDNO", Anywhere, Contacts, Value, kIdentityNumber},
    // Identifiers that lead to the person in other files and services.
    {u"AFN", Anywhere, Contacts, Value, kIdentityNumber},
    {u"RFN", Anywhere, Contacts, Value, kIdentityNumber},
    {u"EXID", Anywhere, Contacts, Value, kIdentityNumber},
    {u"FSID", Anywhere, Contacts, Value, kIdentityNumber},
    {u"_FSFTID", Anywhere, Contacts, Value, kIdentityNumber},
    {u"_LINK", Anywhere, Contacts, Value, kWebAddress},
    // The copyright of the file names whoever made it.
    {u"COPR", InHeader, Contacts, Value, kCopyright, kCopyright},

    // What stays below level 0: pointers and flags of any tag, places, the header's description
    // of the file and its program, and values that are codes.
    {u"", Pointer, Kept, Value, {}},
    {u"", Flag, Kept, Value, {}},
    {u"PLAC", Anywhere, Kept, Value, {}},
    {u"FONE", BelowPlace, Kept, Value, {}},
    {u"ROMN", BelowPlace, Kept, Value, {}},
    {u"TRAN", BelowPlace, Kept, Value, {}},
    {u"ABBR", BelowPlace, Kept, Value, {}},
    {u"LATI", BelowMap, Kept, Value, {}},
    {u"LONG", BelowMap, Kept, Value, {}},
    {u"SOUR", HeaderLevel1, Kept, Value, {}},
    {u"NAME", BelowHeaderSource, Kept, Value, {}},
    {u"CORP", BelowHeaderSource, Kept, Value, {}},
    {u"DEST", HeaderLevel1, Kept, Value, {}},
    {u"_ADDENDUM", InHeader, Kept, Value, {}},
    {u"TAG", BelowSchema, Kept, Value, {}},
    {u"VERS", Anywhere, Kept, Value, {}},
    {u"FORM", Anywhere, Kept, Value, {}},
    {u"CHAR", Anywhere, Kept, Value, {}},
    {u"LANG", Anywhere, Kept, Value, {}},
    {u"MIME", Anywhere, Kept, Value, {}},
    {u"TYPE", Anywhere, Kept, Value, {}},
    {u"_TYPE", Anywhere, Kept, Value, {}},
    {u"SEX", Anywhere, Kept, Value, {}},
    {u"PEDI", Anywhere, Kept, Value, {}},
    {u"_FREL", Anywhere, Kept, Value, {}},
    {u"_MREL", Anywhere, Kept, Value, {}},
    {u"ADOP", BelowFamilyLink, Kept, Value, {}},
    {u"QUAY", Anywhere, Kept, Value, {}},
    {u"RESN", Anywhere, Kept, Value, {}},
    {u"ROLE", Anywhere, Kept, Value, {}},
    {u"RELA", Anywhere, Kept, Value, {}},
    {u"MEDI", Anywhere, Kept, Value, {}},
    {u"STAT", Anywhere, Kept, Value, {}},
    {u"TEMP", Anywhere, Kept, Value, {}},
    {u"AGE", Anywhere, Kept, Value, {}},
    {u"TIME", Anywhere, Kept, Value, {}},
    {u"NCHI", Anywhere, Kept, Value, {}},
    {u"NMR", Anywhere, Kept, Value, {}},
    {u"NO", Anywhere, Kept, Value, {}},
    {u"EVEN", BelowSourceData, Kept, Value, {}},
    {u"ANCE", InSubmission, Kept, Value, {}},
    {u"DESC", InSubmission, Kept, Value, {}},
    {u"ORDI", InSubmission, Kept, Value, {}},
    {u"HEIGHT", BelowCrop, Kept, Value, {}},
    {u"WIDTH", BelowCrop, Kept, Value, {}},
    {u"TOP", BelowCrop, Kept, Value, {}},
    {u"LEFT", BelowCrop, Kept, Value, {}},
    {u"RIN", Anywhere, Kept, Value, {}},
    {u"UID", Anywhere, Kept, Value, {}},
    {u"_UID", Anywhere, Kept, Value, {}},
});

} // namespace

// The span refers to a table of static storage, and the walk keeps pointers to single rows for as
// long as it runs. A table built inside this function would leave those pointers dangling.
std::span<const AnonymiseRule> anonymiseRules() {
    return kRules;
}

// Shares its text with the NOTE rows, so a line whose tag has no row looks like any replaced note.
QStringView freeTextPlaceholder() {
    return kNote;
}

// Must not be empty: the walk reads an empty continuation as "not continued" and would strip the
// text of the CONT and CONC lines instead of replacing it.
QStringView freeTextContinuation() {
    return kContinuation;
}

} // namespace kvr
