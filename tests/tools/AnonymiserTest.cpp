/*
 * Drives the anonymiser through GEDCOM lines and checks which values an option replaces, which it
 * leaves and in what exact form. Most cases are rows of a data table: an option string and lines
 * joined by "|" go in, splitLines() expands them, anonymised() runs them through a fresh Document,
 * and the result is compared line by line with the expected text. Other tests load whole files,
 * take a copy of the lines before the run, and search the saved UTF-8 text afterwards for values
 * that had to go or stay. The rest cover the stop token, an empty document, and LevelParents
 * against a slow search upward. The rows spell out the placeholders, so a change to a placeholder
 * or to how a value is cut over several lines has to be made here too.
 */
#include "AnonymiseOptionsOf.h"
#include "CorpusDocument.h"
#include "KvrTest.h"

#include "core/TextHelpers.h"
#include "gedcom/Document.h"
#include "gedcom/FileLoad.h"
#include "gedcom/LineStore.h"
#include "gedcom/Utf8Save.h"
#include "tools/Anonymiser.h"
#include "tools/LevelParents.h"

#include <QRandomGenerator>

#include <algorithm>
#include <memory>
#include <optional>
#include <stop_token>

namespace {

// The text expected wherever a row says "<note>". Some rows write it out instead, cut before
// "sadipscing.", because a wrapped value spreads it over two lines; those rows have to change
// together with this constant.
const QString kNote = QStringLiteral("Lorem ipsum dolor sit amet, consetetur sadipscing.");
// The text expected on continuation lines of a note, "<more>" in the rows. Like kNote it must hold
// no "|", since the expansion comes before the split.
const QString kMore = QStringLiteral("elitr, sed diam nonumy eirmod tempor invidunt ut labore et");

/// Lines split at "|", with "<note>" and "<more>" for the note placeholders.
QStringList splitLines(const QString& text) {
    // Works on a copy because replace() changes the string in place. The marks are expanded first
    // and the split follows, so "1 NOTE <note>|2 CONT <more>" still gives two lines.
    QString expanded = text;
    expanded.replace(QStringLiteral("<note>"), kNote).replace(QStringLiteral("<more>"), kMore);
    // Empty parts are kept, so "a||b" gives three lines with an empty one in the middle; the row
    // for bad lines relies on this.
    return expanded.split(u'|');
}

/// The document's lines, read one by one.
QStringList linesOf(const kvr::Document& document) {
    // The result owns its text: toString() copies the characters out of the view. A list taken
    // before a run therefore still holds the old lines when the document has been changed.
    QStringList lines;
    lines.reserve(document.lineCount());
    for (qsizetype i = 0; i < document.lineCount(); ++i)
        lines.append(QStringView(document.line(i)).toString());
    return lines;
}

// Starts from a new Document on each call, so no row can see state left by another. The lines pass
// through setLines() and are read back through line(), which means the storage is exercised along
// with the replacement.
QStringList anonymised(const QStringList& lines, const kvr::AnonymiseOptions& options) {
    kvr::Document document;
    document.setLines(lines);
    kvr::anonymise(document, options);
    return linesOf(document);
}

// Fields count from 1, so field 2 is the tag of "1 NAME x" but the identifier of "0 @I1@ INDI"; a
// record line needs field 3 for its tag. Capitals make "name" and "NAME" compare equal.
QString tagOf(QStringView line) {
    return kvr::NthField(line, u" ", 2).toUpper();
}

} // namespace

// Qt Test runs the private slots and calls a slot named X_data first to fill the table for X, so
// the two names must stay in step. A failed QCOMPARE or QVERIFY leaves the slot at once, which is
// why sizes are compared before loops that index two lists together.
class AnonymiserTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A row reads: name, option string, input lines, expected lines. The options are words
    // separated by blanks, with "every" or "year=" choosing how dates are picked. Input and
    // expected text have the same number of lines, since the anonymiser rewrites values and
    // neither adds nor removes lines.
    void replacesTheChosenValues_data() {
        // QFETCH finds a column by its name and type, so both must match the fetches in
        // replacesTheChosenValues().
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("expected");

        // Names.
        const char* name = "0 HEAD|1 NAME Given /Surname/ jr.";
        // The given-name part runs to the first slash, with its blank, and what follows the second
        // slash goes too: "Given /Surname/ jr." becomes "Jacky/Surname/".
        QTest::newRow("given names") << "given" << name << "0 HEAD|1 NAME Jacky/Surname/";
        // Here the part before the slash stays as written, with its blank, giving "Given /Doe/".
        // The suffix after the closing slash is dropped under this option as well.
        QTest::newRow("surnames") << "surname" << name << "0 HEAD|1 NAME Given /Doe/";
        QTest::newRow("both names") << "given surname" << name << "0 HEAD|1 NAME Jacky/Doe/";
        const char* noSlash = "0 HEAD|1 NAME Given Surname";
        // Without a slash the whole value counts as given name. It is replaced entirely and an
        // empty surname pair is written: "Jacky//".
        QTest::newRow("given names, no slash") << "given" << noSlash << "0 HEAD|1 NAME Jacky//";
        // The surname option has no part to replace in a value without slashes. It keeps the text
        // and appends "/Doe/", so "Given Surname" may still hold a real surname when this option
        // stands alone.
        QTest::newRow("surnames, no slash")
            << "surname" << noSlash << "0 HEAD|1 NAME Given Surname/Doe/";
        // A missing closing slash is supplied: the surname is taken as running to the end of the
        // value.
        QTest::newRow("one slash") << "given"
                                   << "0 HEAD|1 NAME Anna /Berg"
                                   << "0 HEAD|1 NAME Jacky/Berg/";
        // The tag is matched without regard to case, and the rewritten line carries it in
        // capitals.
        QTest::newRow("tag in small letters") << "given surname"
                                              << "0 HEAD|1 name Anna /Berg/"
                                              << "0 HEAD|1 NAME Jacky/Doe/";
        // Only the value is rewritten. The level field is written back as it stood, even when it
        // is not a plain number.
        QTest::newRow("level with more than digits") << "given surname"
                                                     << "0 HEAD|1.5 NAME Anna /Berg/"
                                                     << "0 HEAD|1.5 NAME Jacky/Doe/";
        // A value that is missing or made of blanks has nothing to hide, so no placeholder is
        // invented and the trailing blanks survive.
        QTest::newRow("bare NAME") << "given surname"
                                   << "0 HEAD|1 NAME|1 NAME  "
                                   << "0 HEAD|1 NAME|1 NAME  ";
        // Shared by the next two rows, which together show which option owns which piece of a
        // name.
        const char* pieces =
            "0 HEAD|2 NPFX Dr.|2 GIVN Anna|2 NICK Ann|2 SPFX van|2 NSFX jr.|2 _RUFNAME Anna|"
            "2 SURN Berg";
        // The given-name option takes the prefix, suffix, nickname and call name along, and also
        // SPFX, although that piece belongs in front of a surname. Only SURN is left.
        QTest::newRow("given-name pieces")
            << "given" << pieces
            << "0 HEAD|2 NPFX prefix.|2 GIVN Jacky|2 NICK Jacky|2 SPFX prefix.|2 NSFX suffix.|"
               "2 _RUFNAME Jacky|2 SURN Berg";
        // The surname option touches SURN alone. Its placeholder there is "Doe." with a full stop,
        // unlike the "/Doe/" written into a full name.
        QTest::newRow("surname pieces")
            << "surname" << pieces
            << "0 HEAD|2 NPFX Dr.|2 GIVN Anna|2 NICK Ann|2 SPFX van|2 NSFX jr.|2 _RUFNAME Anna|"
               "2 SURN Doe.";

        // Dates in every-date mode, and the EVEN parent.
        QTest::newRow("every date") << "date every"
                                    << "0 HEAD|1 BIRT|2 DATE BET 1800 AND 1850"
                                    << "0 HEAD|1 BIRT|2 DATE 28 JUL 1914";
        // A date directly below EVEN is written with "FROM" in front. The value "BIRT" of the EVEN
        // line makes no difference to this.
        QTest::newRow("under EVEN") << "date every"
                                    << "0 HEAD|2 EVEN BIRT|3 DATE FROM 1820 TO 1850"
                                    << "0 HEAD|2 EVEN BIRT|3 DATE FROM 28 JUL 1914";
        // The parent is the nearest earlier line exactly one level up, not the line just above.
        // The DATE at level 2 skips "3 NOTE" and "2 TYPE" and finds "1 EVEN".
        QTest::newRow("EVEN above deeper lines")
            << "date every"
            << "0 HEAD|1 EVEN|2 TYPE x|3 NOTE y|2 DATE 1950"
            << "0 HEAD|1 EVEN|2 TYPE x|3 NOTE y|2 DATE FROM 28 JUL 1914";
        // The nearest level-1 line above the DATE is BIRT, so the earlier EVEN has no effect and
        // "FROM" is left out.
        QTest::newRow("EVEN as a sibling") << "date every"
                                           << "0 HEAD|1 EVEN|1 BIRT|2 DATE 1950"
                                           << "0 HEAD|1 EVEN|1 BIRT|2 DATE 28 JUL 1914";
        // No line can stand one level above 0, so the search for a parent has to cope with finding
        // none.
        QTest::newRow("a level-0 DATE has no parent") << "date every"
                                                      << "0 HEAD|0 DATE 1950"
                                                      << "0 HEAD|0 DATE 28 JUL 1914";

        // Dates after a year.
        QTest::newRow("years after 1920")
            << "date year=1920"
            << "0 HEAD|2 DATE 3 MAR 1921|2 DATE ABT 1950|2 DATE FROM 1900 TO 1925|2 DATE 12345"
            << "0 HEAD|2 DATE 28 JUL 1914|2 DATE 28 JUL 1914|2 DATE 28 JUL 1914|"
               "2 DATE 28 JUL 1914";
        // Borderline values for a limit of 1920: the limit itself, a double year, years before
        // Christ, a date without a year, no value, and a year inside other text.
        const char* yearMode = "0 HEAD|2 DATE 1920|2 DATE 11 FEB 1731/32|2 DATE 44 B.C.|"
                               "2 DATE 2044 BC|2 DATE UNKNOWN|2 DATE|2 DATE 1999 (a guess)x";
        // Only years greater than the limit count, so 1920 stays and 1999 goes. "2044 BC" stays
        // although its number is larger, because the mark makes it an early year. A date without a
        // readable year is kept.
        QTest::newRow("years in year mode")
            << "date year=1920" << yearMode
            << "0 HEAD|2 DATE 1920|2 DATE 11 FEB 1731/32|2 DATE 44 B.C.|2 DATE 2044 BC|"
               "2 DATE UNKNOWN|2 DATE|2 DATE 28 JUL 1914";
        // With nothing after "year=" these lines behave as if the limit were 0: year 5 is
        // replaced, year 0 and "5 BC" stay, and "ABT" has no year to compare.
        QTest::newRow("empty year text")
            << "date year="
            << "0 HEAD|2 DATE 1 JAN 5|2 DATE 0|2 DATE 5 BC|2 DATE ABT"
            << "0 HEAD|2 DATE 28 JUL 1914|2 DATE 0|2 DATE 5 BC|2 DATE ABT";

        // Notes.
        QTest::newRow("note with continuation")
            << "note"
            << "0 HEAD|1 NOTE text|2 CONT more|2 CONC tail|2 SOUR @S1@"
            << "0 HEAD|1 NOTE <note>|2 CONT <more>|2 CONC <more>|2 SOUR @S1@";
        // A pointer is never continued: a CONT below it is a text of its own.
        QTest::newRow("note pointer") << "note"
                                      << "0 HEAD|1 NOTE @N12@|2 CONT x"
                                      << "0 HEAD|1 NOTE @N12@|2 CONT <more>";
        // The walk looks at following lines for the rest of a note; here there are none, so the
        // end of the list must be handled.
        QTest::newRow("note as last line") << "note"
                                           << "0 HEAD|1 NOTE last"
                                           << "0 HEAD|1 NOTE <note>";
        // A CONT that skips a level and a later one at the proper level both end up as "<more>",
        // so neither leaks its text whichever line it is taken to continue.
        QTest::newRow("continuation only one level down")
            << "note"
            << "0 HEAD|1 NOTE a|3 CONT b|2 CONT c"
            << "0 HEAD|1 NOTE <note>|3 CONT <more>|2 CONT <more>";
        // Continuation lines need not follow their value directly: "2 CONT d" comes after a source
        // and its page and still goes. "2 CONT f" below a BIRT without a value is masked as well.
        // PAGE has a placeholder of its own, "page.", and the pointer in SOUR stays.
        QTest::newRow("continuation after other sub-lines")
            << "note"
            << "0 HEAD|0 @I1@ INDI|1 SOUR Register|2 TEXT a|2 CONT b|1 NOTE c|2 SOUR @S1@|"
               "3 PAGE 4|2 CONT d|2 CONC e|1 BIRT|2 CONT f"
            << "0 HEAD|0 @I1@ INDI|1 SOUR <note>|2 TEXT <note>|2 CONT <more>|1 NOTE <note>|"
               "2 SOUR @S1@|3 PAGE page.|2 CONT <more>|2 CONC <more>|1 BIRT|2 CONT <more>";
        // Citation templates keep their structure: "3 NAME Footnote" stays as the name of a field,
        // while the VALUE next to it is a text and goes. _ABBR takes the title placeholder rather
        // than the note text.
        QTest::newRow("vendor source texts")
            << "note"
            << "0 HEAD|0 @S1@ SOUR|1 _SUBQ a|2 CONC b|1 _BIBL c|1 _TMPLT|2 FIELD|3 NAME Footnote|"
               "3 VALUE d|4 CONC e|0 @I1@ INDI|1 SOUR @S1@|2 _FOOT f|3 CONC g|2 _ABBR h|"
               "2 _TEXT i|3 CONC j|1 VALUE k"
            << "0 HEAD|0 @S1@ SOUR|1 _SUBQ <note>|2 CONC <more>|1 _BIBL <note>|1 _TMPLT|2 FIELD|"
               "3 NAME Footnote|3 VALUE <note>|4 CONC <more>|0 @I1@ INDI|1 SOUR @S1@|"
               "2 _FOOT <note>|3 CONC <more>|2 _ABBR title.|2 _TEXT <note>|3 CONC <more>|"
               "1 VALUE <note>";
        // The meaning of TRAN comes from its parent. Below NOTE or an SNOTE record it is a note
        // and is replaced, below NAME it is a name and the notes option leaves it. LANG and MIME
        // say how the text is written and stay.
        QTest::newRow("shared notes and translations")
            << "note"
            << "0 HEAD|1 NOTE a|2 TRAN b|3 LANG de|0 @N1@ SNOTE c|1 MIME text/plain|1 TRAN d|"
               "2 CONT e|0 @I1@ INDI|1 SNOTE @N1@|1 NAME A /B/|2 TRAN C /D/"
            << "0 HEAD|1 NOTE <note>|2 TRAN <note>|3 LANG de|0 @N1@ SNOTE <note>|"
               "1 MIME text/plain|1 TRAN <note>|2 CONT <more>|0 @I1@ INDI|1 SNOTE @N1@|"
               "1 NAME A /B/|2 TRAN C /D/";
        // In a note record the text follows the identifier and tag on a level-0 line, so the value
        // starts at the fourth field and the continuation lines stand at level 1.
        QTest::newRow("note record")
            << "note"
            << "0 HEAD|0 @N1@ NOTE text|1 CONT more|1 CONC tail|0 TRLR"
            << "0 HEAD|0 @N1@ NOTE <note>|1 CONT <more>|1 CONC <more>|0 TRLR";
        // An empty record line is not given a placeholder, yet its CONC text is masked: the two
        // lines are judged separately.
        QTest::newRow("note record without text") << "note"
                                                  << "0 HEAD|0 @N2@ NOTE|1 CONC x"
                                                  << "0 HEAD|0 @N2@ NOTE|1 CONC <more>";

        // Occupations.
        QTest::newRow("occupation") << "occu"
                                    << "0 HEAD|1 OCCU Farmer|2 DATE 1950"
                                    << "0 HEAD|1 OCCU occupation.|2 DATE 1950";

        // Media file names.
        QTest::newRow("FILE under a link with FORM lines between")
            << "file"
            << "0 HEAD|1 OBJE|2 FORM jpg|3 TYPE photo|2 FILE a.png|3 FORM png"
            << "0 HEAD|1 OBJE|2 FORM jpg|3 TYPE photo|2 FILE picture.jpg|3 FORM png";
        // The media record itself is the parent here, one level above FILE. The placeholder is the
        // same "picture.jpg" whatever the ending of the old name was.
        QTest::newRow("FILE under a media record") << "file"
                                                   << "0 HEAD|0 @M1@ OBJE|1 FILE b.png"
                                                   << "0 HEAD|0 @M1@ OBJE|1 FILE picture.jpg";
        // The parent decides again: directly below HEAD the name of the exported file becomes
        // "anonym.ged", while a FILE directly below a person is not taken for a media file and
        // stays.
        QTest::newRow("FILE in the header") << "file"
                                            << "0 HEAD|1 FILE family.ged|0 @I1@ INDI|1 FILE x"
                                            << "0 HEAD|1 FILE anonym.ged|0 @I1@ INDI|1 FILE x";
        // File names of family trees often carry the surname, so the header's FILE goes with a
        // name option even when "file" is not chosen.
        QTest::newRow("FILE in the header under names") << "surname"
                                                        << "0 HEAD|1 FILE berg.ged"
                                                        << "0 HEAD|1 FILE anonym.ged";
        // The counterpart: options for dates, notes, occupations and contacts do not reach the
        // header's FILE.
        QTest::newRow("FILE in the header without name options") << "date note occu contact"
                                                                 << "0 HEAD|1 FILE berg.ged"
                                                                 << "0 HEAD|1 FILE berg.ged";
        // FILE is replaced only in the places where it names a media file or the export. Below
        // SOUR it is left even with "file" chosen.
        QTest::newRow("FILE under another tag") << "file"
                                                << "0 HEAD|1 SOUR x|2 FILE c.png"
                                                << "0 HEAD|1 SOUR x|2 FILE c.png";
        // A FILE line without a value is not filled in.
        QTest::newRow("bare FILE") << "file"
                                   << "0 HEAD|1 OBJE|2 FILE"
                                   << "0 HEAD|1 OBJE|2 FILE";

        // Other whole names and name texts.
        const char* otherNames = "0 HEAD|2 ROMN Anna /Berg/|2 FONE Ana /Berk/|2 _AKA Anni /Bergi/|"
                                 "2 _MARNM Lind|2 _MARNM Anna /Lind/|2 _GODP Otto Ohm|2 _MARNM";
        // ROMN, FONE and _AKA are split at the slashes like NAME. _MARNM without slashes is a
        // surname and stays here, but with slashes it is a full name and its first part goes.
        // _GODP has no slashes to split at and is replaced whole.
        QTest::newRow("other names, given")
            << "given" << otherNames
            << "0 HEAD|2 ROMN Jacky/Berg/|2 FONE Jacky/Berk/|2 _AKA Jacky/Bergi/|2 _MARNM Lind|"
               "2 _MARNM Jacky/Lind/|2 _GODP Jacky Doe|2 _MARNM";
        // The same lines from the other side: "_MARNM Lind" now becomes "Doe.", and _GODP gives
        // the same "Jacky Doe" under either option.
        QTest::newRow("other names, surnames")
            << "surname" << otherNames
            << "0 HEAD|2 ROMN Anna /Doe/|2 FONE Ana /Doe/|2 _AKA Anni /Doe/|2 _MARNM Doe.|"
               "2 _MARNM Anna /Doe/|2 _GODP Jacky Doe|2 _MARNM";

        // Source texts and titles.
        QTest::newRow("quoted works")
            << "note"
            << "0 HEAD|0 @S1@ SOUR|1 AUTH Anna Berg|2 CONT more|1 TITL Berg family|"
               "1 TEXT Anna|2 CONC more|0 @I1@ INDI|1 TITL Graf|1 SOUR @S1@|2 PAGE Berg p. 3|"
               "1 OBJE|2 TITL Anna|0 @M1@ OBJE|1 FILE a.jpg|2 TITL Anna"
            << "0 HEAD|0 @S1@ SOUR|1 AUTH author.|2 CONT <more>|1 TITL title.|"
               "1 TEXT <note>|2 CONC <more>|0 @I1@ INDI|1 TITL Graf|1 SOUR @S1@|2 PAGE page.|"
               "1 OBJE|2 TITL title.|0 @M1@ OBJE|1 FILE a.jpg|2 TITL title.";

        // Name texts: ALIA and a person's title.
        const char* nameTexts = "0 HEAD|0 @I1@ INDI|1 TITL Graf|2 DATE 1950|1 ALIA Ida Berg|"
                                "1 ALIA @I2@|1 ALIA|0 @F1@ FAM|1 TITL x";
        // Either name option alone has to replace these values whole, since a text such as "Ida
        // Berg" does not say which part is the surname. Both rows therefore share one expected
        // text. The pointer in ALIA and the TITL of a family stay.
        for (const char* option : {"given", "surname"}) {
            QTest::newRow(qPrintable(QStringLiteral("name texts, %1").arg(QLatin1String(option))))
                << option << nameTexts
                << "0 HEAD|0 @I1@ INDI|1 TITL Jacky Doe|2 DATE 1950|1 ALIA Jacky Doe|"
                   "1 ALIA @I2@|1 ALIA|0 @F1@ FAM|1 TITL x";
        }
        // The record decides what TITL is. Below INDI it is a title of the person, named by the
        // name options and so kept here; below FAM the notes option treats it as free text.
        QTest::newRow("name texts, notes")
            << "note" << nameTexts
            << "0 HEAD|0 @I1@ INDI|1 TITL Graf|2 DATE 1950|1 ALIA Ida Berg|1 ALIA @I2@|1 ALIA|"
               "0 @F1@ FAM|1 TITL <note>";

        // Sources described inline, PUBL and ABBR.
        QTest::newRow("inline sources")
            << "note"
            << "0 HEAD|1 SOUR PROGRAM|2 CORP Maker|0 @I1@ INDI|1 SOUR Kirchenbuch|2 CONT more|"
               "2 CONC tail|2 TEXT x|1 BIRT|2 SOUR Urkunde|2 SOUR @S1@|3 PAGE 4|2 SOUR|"
               "0 @S1@ SOUR|1 ABBR KB|1 PUBL Verlag|2 CONT Ort|2 CONC tail"
            << "0 HEAD|1 SOUR PROGRAM|2 CORP Maker|0 @I1@ INDI|1 SOUR <note>|2 CONT <more>|"
               "2 CONC <more>|2 TEXT <note>|1 BIRT|2 SOUR <note>|2 SOUR @S1@|3 PAGE page.|"
               "2 SOUR|0 @S1@ SOUR|1 ABBR title.|1 PUBL publication.|2 CONT <more>|"
               "2 CONC <more>";
        // The header is found by its HEAD line and not by its position, so the program name below
        // it is kept even when a stray line comes first. The same SOUR tag below a person is a
        // source described in words and goes. The leading "x" would look the same masked, so it
        // proves nothing.
        QTest::newRow("header SOUR not on line 0")
            << "note"
            << "x|0 HEAD|1 SOUR PROGRAM|0 @I1@ INDI|1 SOUR Kirchenbuch"
            << "x|0 HEAD|1 SOUR PROGRAM|0 @I1@ INDI|1 SOUR <note>";

        // The submitter's name.
        const char* submitter = "0 HEAD|1 SOUR P|2 CORP Maker|0 @U1@ SUBM|1 NAME Hubertus Zabel|"
                                "1 ADDR Weg 1|2 CONT Ort|1 NAME|0 @R1@ REPO|1 NAME Archiv|"
                                "0 @I1@ INDI|1 NAME Ida Berg";
        // Only a NAME directly in a SUBM record belongs to the contact option. The names of the
        // archive and of the person stay, and a bare NAME in the submitter record stays bare.
        QTest::newRow("submitter name")
            << "contact" << submitter
            << "0 HEAD|1 SOUR P|2 CORP Maker|0 @U1@ SUBM|1 NAME N. N.|1 ADDR Example Street 1|"
               "2 CONT Example Street 1|1 NAME|0 @R1@ REPO|1 NAME Archiv|0 @I1@ INDI|"
               "1 NAME Ida Berg";
        // In a SUBM record "N. N." wins over the placeholder of the name options. The archive's
        // NAME is then treated as a name like the person's: it has no slashes, so "Archiv" is
        // dropped and "/Doe/" is written behind "Jacky".
        QTest::newRow("submitter name, with the name options")
            << "given surname contact" << submitter
            << "0 HEAD|1 SOUR P|2 CORP Maker|0 @U1@ SUBM|1 NAME N. N.|1 ADDR Example Street 1|"
               "2 CONT Example Street 1|1 NAME|0 @R1@ REPO|1 NAME Jacky/Doe/|"
               "0 @I1@ INDI|1 NAME Jacky/Doe/";

        // Addresses.
        QTest::newRow("address")
            << "contact"
            << "0 HEAD|1 ADDR Bergweg 1|2 CONT 12345 Bergdorf|2 ADR1 Bergweg 1|2 ADR2 c/o Berg|"
               "2 ADR3 x|2 CITY Bergdorf|2 STAE Bayern|2 POST 12345|2 CTRY Germany|2 _NAME Berg|"
               "1 RESI|2 ADDR|3 CITY Lindau|2 PLAC Lindau"
            << "0 HEAD|1 ADDR Example Street 1|2 CONT Example Street 1|2 ADR1 Example Street 1|"
               "2 ADR2 Example Street 1|2 ADR3 Example Street 1|2 CITY Example City|"
               "2 STAE Example State|2 POST 12345|2 CTRY Example Country|2 _NAME Jacky Doe|"
               "1 RESI|2 ADDR|3 CITY Example City|2 PLAC Lindau";

        // Contacts.
        QTest::newRow("contacts") << "contact"
                                  << "0 HEAD|1 EMAIL a@b.c|1 PHON 123|1 FAX 456|1 WWW http://x.y"
                                  << "0 HEAD|1 EMAIL anonymous@@example.org|1 PHON +49 123 456789|"
                                     "1 FAX +49 123 456789|1 WWW https://www.example.org";
        // "2 CONT Hof" continues the ADDR at level 1 although CITY stands between and ADDR itself
        // is empty. "2 CONT x" below RESI continues a value the contact option does not name, so
        // it stays. The _EMAIL below the CONT line is found at whatever depth it stands.
        QTest::newRow("address continued after its parts")
            << "contact"
            << "0 HEAD|1 ADDR|2 CITY Ort|2 CONT Hof|3 _EMAIL a@b.c|1 RESI|2 CONT x"
            << "0 HEAD|1 ADDR|2 CITY Example City|2 CONT Example Street 1|"
               "3 _EMAIL anonymous@@example.org|1 RESI|2 CONT x";
        QTest::newRow("identity numbers and the header's copyright")
            << "contact"
            << "0 HEAD|1 COPR Copyright Anna|2 CONC Berg|1 SOUR P|2 DATA|3 COPR Otto|"
               "0 @I1@ INDI|1 SSN 319-09-8080|1 IDNO 4711|2 TYPE Pass|1 IDNO|0 @O1@ OBJE|1 COPR x"
            << "0 HEAD|1 COPR copyright.|2 CONC copyright.|1 SOUR P|2 DATA|3 COPR copyright.|"
               "0 @I1@ INDI|1 SSN identity number.|1 IDNO identity number.|2 TYPE Pass|1 IDNO|"
               "0 @O1@ OBJE|1 COPR x";

        // The exporting program's name in the header stays; a NAME's translation is a name.
        const char* program =
            "0 HEAD|1 SOUR P|2 NAME Program|2 CORP Maker|0 @I1@ INDI|1 NAME A /B/|2 TRAN C /D/|"
            "1 SOUR x|2 NAME Yuri";
        // The program's NAME is protected by its place below the header's SOUR. Below a person's
        // SOUR the same tag is a name, and "Yuri" without slashes becomes "Jacky//". TRAN follows
        // its parent NAME.
        QTest::newRow("program name, given")
            << "given" << program
            << "0 HEAD|1 SOUR P|2 NAME Program|2 CORP Maker|0 @I1@ INDI|1 NAME Jacky/B/|"
               "2 TRAN Jacky/D/|1 SOUR x|2 NAME Jacky//";
        // The same places under the surname option: "Yuri" has no surname part, so it stays and
        // "/Doe/" is appended.
        QTest::newRow("program name, surnames")
            << "surname" << program
            << "0 HEAD|1 SOUR P|2 NAME Program|2 CORP Maker|0 @I1@ INDI|1 NAME A /Doe/|"
               "2 TRAN C /Doe/|1 SOUR x|2 NAME Yuri/Doe/";

        // Dates in GEDCOM 7 and other programs' forms.
        const char* otherDates =
            "0 HEAD|1 BIRT|2 DATE 1950|3 PHRASE Spring 1950|2 SDATE 27 MAR 2022|3 TIME 16:03|"
            "3 PHRASE Afternoon|1 OBJE|2 _DATE 4 Apr 2013|1 _TODO|2 _RDATE 30 Sep 2016|"
            "2 _CDATE 1 Oct 2016|1 CHAN|2 _DATE 5/20/2017 1:51:01 PM|1 DEAT|2 DATE|3 PHRASE x|"
            "2 AGE 8d|3 PHRASE Age phrase";
        // PHRASE goes when its parent is a date, even a DATE without a value, and stays below AGE.
        // TIME stays beside a replaced date because a time of day alone names no date.
        QTest::newRow("other dates, every date")
            << "date every" << otherDates
            << "0 HEAD|1 BIRT|2 DATE 28 JUL 1914|3 PHRASE date phrase.|2 SDATE 28 JUL 1914|"
               "3 TIME 16:03|3 PHRASE date phrase.|1 OBJE|2 _DATE 28 JUL 1914|1 _TODO|"
               "2 _RDATE 28 JUL 1914|2 _CDATE 28 JUL 1914|1 CHAN|2 _DATE 28 JUL 1914|1 DEAT|"
               "2 DATE|3 PHRASE date phrase.|2 AGE 8d|3 PHRASE Age phrase";
        // The limit is compared with the year wherever it stands in the form, first in
        // "1950-02-02" or last in "5/20/2017 1:51:01 PM". A PHRASE goes for either of two reasons:
        // it holds a late year itself ("Spring 1950" below the kept 1850), or the date above it
        // was replaced ("Spring" below 1950). "about 1880" below 1880 meets neither and stays.
        QTest::newRow("years of other forms")
            << "date year=1920"
            << "0 HEAD|2 DATE 1950-02-02|2 DATE 1910-02-02|2 _DATE 5/20/2017 1:51:01 PM|"
               "2 _DATE 06/18/2020 13:56:17|2 _DATE 5/20/1917 1:51:01 PM|2 DATE 1850|"
               "3 PHRASE Spring 1950|2 DATE 1950|3 PHRASE Spring|2 DATE 1880|3 PHRASE about 1880|"
               "2 SDATE 2022|2 SDATE 1800"
            << "0 HEAD|2 DATE 28 JUL 1914|2 DATE 1910-02-02|2 _DATE 28 JUL 1914|"
               "2 _DATE 28 JUL 1914|2 _DATE 5/20/1917 1:51:01 PM|2 DATE 1850|"
               "3 PHRASE date phrase.|2 DATE 28 JUL 1914|3 PHRASE date phrase.|2 DATE 1880|"
               "3 PHRASE about 1880|2 SDATE 28 JUL 1914|2 SDATE 1800";

        // Names in GEDCOM 7 and other programs' forms.
        const char* otherNames7 =
            "0 HEAD|0 @I1@ INDI|1 RESI|2 ADDR William Williams|3 _NAME William Williams|"
            "3 _SORT Williams, William|1 _NAMS Labra the Mariner|1 ASSO @VOID@|"
            "2 PHRASE Mr Stockdale|2 ROLE OTHER|3 PHRASE Role text|1 ALIA @I3@|2 PHRASE Alias|"
            "1 REFN Clinton-1|2 TYPE WikiTree|1 _SORT Main|0 @F1@ FAM|1 HUSB @I1@|"
            "2 PHRASE Husband phrase|1 MARR|2 HUSB|3 AGE 25y|4 PHRASE Adult";
        // PHRASE is a name below ASSO, ALIA and HUSB, but not below ROLE or AGE. _SORT is a name
        // inside an address, written surname first, while "1 _SORT Main" directly below the person
        // stays. The ADDR value itself waits for the contact option.
        QTest::newRow("other names, surnames")
            << "surname" << otherNames7
            << "0 HEAD|0 @I1@ INDI|1 RESI|2 ADDR William Williams|3 _NAME Jacky Doe|"
               "3 _SORT Doe, Jacky|1 _NAMS Jacky Doe|1 ASSO @VOID@|2 PHRASE Jacky Doe|"
               "2 ROLE OTHER|3 PHRASE Role text|1 ALIA @I3@|2 PHRASE Jacky Doe|"
               "1 REFN reference.|2 TYPE WikiTree|1 _SORT Main|0 @F1@ FAM|1 HUSB @I1@|"
               "2 PHRASE Jacky Doe|1 MARR|2 HUSB|3 AGE 25y|4 PHRASE Adult";
        // Differs from the surname row in one line only: REFN keeps "Clinton-1", because the
        // reference number goes with the surname option.
        QTest::newRow("other names, given names")
            << "given" << otherNames7
            << "0 HEAD|0 @I1@ INDI|1 RESI|2 ADDR William Williams|3 _NAME Jacky Doe|"
               "3 _SORT Doe, Jacky|1 _NAMS Jacky Doe|1 ASSO @VOID@|2 PHRASE Jacky Doe|"
               "2 ROLE OTHER|3 PHRASE Role text|1 ALIA @I3@|2 PHRASE Jacky Doe|"
               "1 REFN Clinton-1|2 TYPE WikiTree|1 _SORT Main|0 @F1@ FAM|1 HUSB @I1@|"
               "2 PHRASE Jacky Doe|1 MARR|2 HUSB|3 AGE 25y|4 PHRASE Adult";
        // The contact option takes the address with the names inside it, _NAME and _SORT, and
        // leaves the names elsewhere, among them the phrases and _NAMS.
        QTest::newRow("other names, contacts")
            << "contact" << otherNames7
            << "0 HEAD|0 @I1@ INDI|1 RESI|2 ADDR Example Street 1|3 _NAME Jacky Doe|"
               "3 _SORT Doe, Jacky|1 _NAMS Labra the Mariner|1 ASSO @VOID@|"
               "2 PHRASE Mr Stockdale|2 ROLE OTHER|3 PHRASE Role text|1 ALIA @I3@|"
               "2 PHRASE Alias|1 REFN Clinton-1|2 TYPE WikiTree|1 _SORT Main|0 @F1@ FAM|"
               "1 HUSB @I1@|2 PHRASE Husband phrase|1 MARR|2 HUSB|3 AGE 25y|4 PHRASE Adult";

        // Contacts in other programs' forms.
        QTest::newRow("other contacts")
            << "contact"
            << "0 HEAD|0 @I1@ INDI|1 _JABBERID person@example.com|1 _SKYPEID example.person|"
               "1 _URL http://x.example|1 _WEB www.x.example|1 _SKYPEID"
            << "0 HEAD|0 @I1@ INDI|1 _JABBERID anonymous@@example.org|1 _SKYPEID anonymous|"
               "1 _URL https://www.example.org|1 _WEB https://www.example.org|1 _SKYPEID";

        // The other files of a multimedia file.
        const char* files7 = "0 HEAD|0 @M1@ OBJE|1 FILE media/original.mp3|2 FORM audio/mp3|"
                             "2 TRAN media/derived.oga|3 FORM audio/ogg|0 @I1@ INDI|"
                             "1 NAME A /B/|2 TRAN C /D/|1 NOTE n|2 TRAN t";
        // TRAN is a file name only below FILE. Below NAME and NOTE it stays under the file option,
        // just as the notes option above left the translation of a name alone.
        QTest::newRow("file translations")
            << "file" << files7
            << "0 HEAD|0 @M1@ OBJE|1 FILE picture.jpg|2 FORM audio/mp3|2 TRAN picture.jpg|"
               "3 FORM audio/ogg|0 @I1@ INDI|1 NAME A /B/|2 TRAN C /D/|1 NOTE n|2 TRAN t";

        // Free texts and to-dos under the notes option.
        QTest::newRow("free texts")
            << "note"
            << "0 HEAD|0 @I1@ INDI|1 DEAT Y|2 CAUS Septisemia|1 HEAL Died of cancer.|2 CONC more|"
               "1 DSCR Brown hair|1 EVEN Air Force|2 TYPE Military Service|1 FACT Fishing|"
               "2 TYPE Hobby|1 SOUR @S1@|2 EVEN BIRT|1 _TODO|2 DESC Obtain|2 CONT it|"
               "2 DATA Still to do|2 _LOCL Somewhere|2 STAT Open|1 _TODO Call Ida|0 @F1@ FAM|"
               "1 EVEN Yes|1 EVEN|0 @S1@ SOUR|1 DATA|2 EVEN BIRT, DEAT"
            << "0 HEAD|0 @I1@ INDI|1 DEAT Y|2 CAUS <note>|1 HEAL <note>|2 CONC <more>|"
               "1 DSCR <note>|1 EVEN <note>|2 TYPE Military Service|1 FACT <note>|"
               "2 TYPE Hobby|1 SOUR @S1@|2 EVEN BIRT|1 _TODO|2 DESC <note>|2 CONT <more>|"
               "2 DATA <note>|2 _LOCL <note>|2 STAT Open|1 _TODO <note>|0 @F1@ FAM|"
               "1 EVEN <note>|1 EVEN|0 @S1@ SOUR|1 DATA|2 EVEN BIRT, DEAT";

        // Under the notes option every value no row names is a free text, of a standard or a
        // user tag, continued or not; what is kept stays under every option.
        QTest::newRow("values no row names")
            << "note"
            << "0 HEAD|0 @I1@ INDI|1 RESI StreetAddress: Lake Shore Drive; Age: 44|2 CONC ; x|"
               "1 BIRT Birth date needs to be confirmed|1 BURI Y|1 RELI Methodist|"
               "1 _MILT Regular Army|1 _DCAUSE Poisoning|2 CONT by arsenic|1 DEAT|2 AGNC Office|"
               "1 _PROG_ID I0001|0 @F1@ FAM|1 MARR 1st Presby Chur.|1 HUSB @I1@|2 _PREF Y"
            << "0 HEAD|0 @I1@ INDI|1 RESI <note>|2 CONC <more>|1 BIRT <note>|1 BURI Y|"
               "1 RELI <note>|1 _MILT <note>|1 _DCAUSE <note>|2 CONT <more>|1 DEAT|"
               "2 AGNC <note>|1 _PROG_ID <note>|0 @F1@ FAM|1 MARR <note>|1 HUSB @I1@|"
               "2 _PREF Y";
        // Codes, counts, identifiers, places and program data that have to survive with the whole
        // set of options chosen. A new tag whose value must be kept under every option can be
        // added here.
        const char* kept =
            "0 HEAD|1 SOUR PROGRAM|2 VERS 5.1|2 NAME Program|2 CORP Maker|1 DEST Target|"
            "1 GEDC|2 VERS 5.5.1|3 _ADDENDUM GEDCOM-L|4 VERS R2|2 FORM LINEAGE-LINKED|"
            "1 CHAR ANSI|2 VERS Z39|1 LANG German|1 PLAC|2 FORM City, Country|0 @I1@ INDI|"
            "1 SEX M|1 RESN locked|1 RIN 12|1 _UID A0DFC922|1 FAMC @F1@|2 PEDI adopted|"
            "2 STAT challenged|1 ADOP|2 FAMC @F1@|3 ADOP BOTH|1 ASSO @I2@|2 RELA Godfather|"
            "1 BIRT|2 TYPE Stillborn|2 AGE 0d|2 PLAC Lindau, Bayern|3 CONC , Germany|"
            "3 ROMN Lindau|4 TYPE romaji|3 MAP|4 LATI N47.5|4 LONG E9.7|2 DATE 1950|"
            "3 TIME 16:03|2 SOUR @S1@|3 QUAY 2|3 EVEN BIRT|4 ROLE CHIL|1 SLGC|2 TEMP SLAKE|"
            "1 OBJE @M1@|2 CROP|3 TOP 0|3 HEIGHT 100|0 @F1@ FAM|1 NCHI 3|1 NO DIV|0 @S1@ SOUR|"
            "1 DATA|2 EVEN BIRT, DEAT|1 REPO @R1@|2 CALN|3 MEDI Book|0 @U1@ SUBN|1 ANCE 2|"
            "1 DESC 1|1 ORDI yes|0 @M1@ OBJE|1 FILE a.jpg|2 FORM jpg|3 TYPE photo|1 _TYPE PHOTO";
        // The expected text is built from the input, so only the three lines that do change are
        // named: the date, the media file and the CONC below PLAC. That last one goes although the
        // place it continues stays. A changed line that is not listed here makes the row fail.
        QTest::newRow("what is kept")
            << "all every" << kept
            << QString::fromLatin1(kept)
                   .replace(QStringLiteral("2 DATE 1950"), QStringLiteral("2 DATE 28 JUL 1914"))
                   .replace(QStringLiteral("1 FILE a.jpg"), QStringLiteral("1 FILE picture.jpg"))
                   .replace(QStringLiteral("3 CONC , Germany"), QStringLiteral("3 CONC <more>"));
        // The trailer stays with the end-of-file mark that old programs glued on to it.
        QTest::newRow("trailer with the end-of-file mark")
            << "all every"
            << "0 HEAD|0 @I1@ INDI|1 SEX M|0 TRLR\x1A"
            << "0 HEAD|0 @I1@ INDI|1 SEX M|0 TRLR\x1A";
        // A pointer stays; the lines that continue it, which a pointer never has, are texts of
        // their own. A broken pointer, an escape, a value holding a blank between its "@" and a
        // text that begins with "@" are none: masked, their "@" kept, as the checks read them
        // as broken pointers.
        QTest::newRow("pointers")
            << "all every"
            << "0 HEAD|0 @I1@ INDI|1 NOTE @N9|2 CONT more|1 SOUR @N9|1 ALIA @N9|1 ALIA @I2@|"
               "2 CONC x|1 _PHOTO @M1@|1 NOTE @@home|1 BIRT|2 DATE @#DJULIAN@ 1 JAN 1950|"
               "1 NOTE @N 9@|1 NOTE @Karl Meier|1 SOUR @Kirchenbuch Essen|1 ALIA @Karl /Meier/|"
               "1 _MILT @Karl Meier"
            << "0 HEAD|0 @I1@ INDI|1 NOTE @X0|2 CONT <more>|1 SOUR @X0|1 ALIA @X0|1 ALIA @I2@|"
               "2 CONC <more>|1 _PHOTO @M1@|1 NOTE <note>|1 BIRT|2 DATE 28 JUL 1914|"
               "1 NOTE @X 0@|1 NOTE @Xxxx Xxxxx|1 SOUR @Xxxxxxxxxxx Xxxxx|1 ALIA @Xxxx /Xxxxx/|"
               "1 _MILT @Xxxx Xxxxx";
        // A value an unchosen option names stays, with its continuation lines.
        QTest::newRow("values of unchosen options")
            << "note"
            << "0 HEAD|0 @I1@ INDI|1 OCCU Farmer|2 CONC s|1 RESI|2 ADDR Weg 1|3 CONT Ort|"
               "1 AFN K4TX|1 _WITN Otto Ohm|1 OBJE|2 _SOUND a.wav|1 BIRT|2 DATE 1850"
            << "0 HEAD|0 @I1@ INDI|1 OCCU Farmer|2 CONC s|1 RESI|2 ADDR Weg 1|3 CONT Ort|"
               "1 AFN K4TX|1 _WITN Otto Ohm|1 OBJE|2 _SOUND a.wav|1 BIRT|2 DATE 1850";
        // Shows placeholders that depend on the kind of identifier or link, and that the TYPE
        // below EXID stays although it looks like a web address. FAMF is a file name and is
        // written like the header's FILE, while a sound gets a file name of its own kind.
        QTest::newRow("identifiers, witnesses and sounds")
            << "given surname file contact"
            << "0 HEAD|0 @I1@ INDI|1 AFN K4TX|1 RFN U1:4711|1 FSID GQS9-2KW|1 _FSFTID GQS9|"
               "1 EXID 123|2 TYPE http://example.com|1 SOUR @S1@|2 _LINK https://records.example|"
               "1 BAPM|2 _WITN Otto Ohm|1 OBJE|2 _SOUND a.wav|0 @U1@ SUBN|1 FAMF berg.ged"
            << "0 HEAD|0 @I1@ INDI|1 AFN identity number.|1 RFN identity number.|"
               "1 FSID identity number.|1 _FSFTID identity number.|1 EXID identity number.|"
               "2 TYPE http://example.com|1 SOUR @S1@|2 _LINK https://www.example.org|1 BAPM|"
               "2 _WITN Jacky Doe|1 OBJE|2 _SOUND sound.wav|0 @U1@ SUBN|1 FAMF anonym.ged";

        // Lines without a value keep none; the text of their continuation lines goes.
        QTest::newRow("lines without a value")
            << "all every"
            << "0 HEAD|0 @I1@ INDI|1 NAME|1 BIRT|2 DATE|1 NOTE|2 CONC text|1 NOTE |"
               "1 OCCU|1 RESI|2 PHON|2 EMAIL|2 ADDR|3 CONT Ort|1 OBJE|2 FILE|0 @N1@ NOTE|"
               "1 CONT x|1 CONT"
            << "0 HEAD|0 @I1@ INDI|1 NAME|1 BIRT|2 DATE|1 NOTE|2 CONC <more>|1 NOTE |"
               "1 OCCU|1 RESI|2 PHON|2 EMAIL|2 ADDR|3 CONT Example Street 1|1 OBJE|2 FILE|"
               "0 @N1@ NOTE|1 CONT <more>|1 CONT";

        // A mistyped line is read as the line it stands for, in the record above it. A replaced
        // value's wrapped rest holds words of its placeholder, so that the value the lines read
        // joined is the placeholder; a kept value's rest stays.
        QTest::newRow("mistyped line after a record line")
            << "contact"
            << "0 HEAD|0 @U1@ SUBM|l NAME Ulla Ulmer|O @I1@ INDI|l NAME Anna /Berg/"
            << "0 HEAD|0 @U1@ SUBM|l NAME N. N.|O @I1@ INDI|l NAME Anna /Berg/";
        // Lines without a level continue the value above them. "Friedrich /Meier/" belongs to
        // NAME, "der Grosse" to NICK and "Friedrich Meier" to NOTE, so one line of text may be a
        // name, a nickname or a note depending on what precedes it.
        const char* wrapped = "0 HEAD|0 @I1@ INDI|1 NAME Karl|Friedrich /Meier/|2 NICK Kalle|"
                              "der Grosse|1 NOTE Karl|Friedrich Meier";
        // The placeholder is spread over the same two lines and its last word goes to the rest.
        // "Jacky/Doe/" is a single word, so the NAME line is left without a value and the rest
        // holds it. NOTE is not chosen, and its rest stays too.
        QTest::newRow("wrapped names")
            << "given surname" << wrapped
            << "0 HEAD|0 @I1@ INDI|1 NAME|Jacky/Doe/|2 NICK|Jacky|1 NOTE Karl|Friedrich Meier";
        // The name is joined before it is split at the slashes: "Karl Friedrich /Meier/" becomes
        // "Karl Friedrich /Doe/". It is then cut again before its last word, which moves
        // "Friedrich" up to the first line. NICK belongs to the given names and stays with its
        // rest.
        QTest::newRow("wrapped names, surnames")
            << "surname" << wrapped
            << "0 HEAD|0 @I1@ INDI|1 NAME Karl Friedrich|/Doe/|2 NICK Kalle|der Grosse|"
               "1 NOTE Karl|Friedrich Meier";
        // A placeholder with fewer words than the lines it goes on: the line holds it, its rests
        // are words of letters, which add no "/" to the name.
        QTest::newRow("name wrapped twice")
            << "given surname"
            << "0 HEAD|0 @I1@ INDI|1 NAME Karl|Friedrich|/Meier/|0 TRLR"
            << "0 HEAD|0 @I1@ INDI|1 NAME Jacky/Doe/|Xxxxxxxxx|xXxxxxx|0 TRLR";
        // A rest is cut where it reads as a text, never as a line ("1" of "Example Street 1").
        QTest::newRow("address wrapped")
            << "contact"
            << "0 HEAD|0 @I1@ INDI|1 RESI|2 ADDR Hauptstrasse|in Bonn|0 TRLR"
            << "0 HEAD|0 @I1@ INDI|1 RESI|2 ADDR Example|Street 1|0 TRLR";
        // A text whose masked form would read as a level keeps reading as a text.
        QTest::newRow("stray text beginning with a year")
            << "note"
            << "0 HEAD|0 @I1@ INDI|1 SEX M|1900 zog er nach Essen|0 TRLR"
            << "0 HEAD|0 @I1@ INDI|1 SEX M|xxxx xxx xx xxxx Xxxxx|0 TRLR";

        // The whole set.
        const char* record = "0 HEAD|0 @I1@ INDI|1 NAME A /B/|1 OCCU C|1 BIRT|2 DATE 1950|"
                             "1 NOTE D|1 OBJE|2 FILE e.jpg|1 EMAIL f@g.h|0 TRLR";
        // Input and expected text are the same string, so any rewriting at all, even of blanks,
        // would show up.
        QTest::newRow("no option") << "" << record << record;
        // The first line is read as every other: a file without a header has none, so the
        // first person's inline source is no exporting program.
        QTest::newRow("first line") << "all every"
                                    << "1 NAME A /B/|1 NAME A /B/"
                                    << "1 NAME Jacky/Doe/|1 NAME Jacky/Doe/";
        // The text after HEAD is masked letter by letter, not replaced by a placeholder, and the
        // line still opens the header: the program name below it is kept.
        QTest::newRow("text on the first line")
            << "note"
            << "0 HEAD Karl Meier|1 SOUR P|2 NAME Program|0 TRLR"
            << "0 HEAD Xxxx Xxxxx|1 SOUR P|2 NAME Program|0 TRLR";
        // With no HEAD line the tags that are kept in a header lose that protection. CORP and DEST
        // become free text, and the NAME below SOUR is handled as a person's name.
        QTest::newRow("file without a header")
            << "all every"
            << "1 NAME Karl /Meier/|1 SOUR Kirchenbuch Essen|2 NAME Karl Meier|"
               "2 CORP Meierwerk|1 DEST Meierhausen|0 @I2@ INDI|1 NAME Anna /Berg/"
            << "1 NAME Jacky/Doe/|1 SOUR <note>|2 NAME Jacky/Doe/|2 CORP <note>|1 DEST <note>|"
               "0 @I2@ INDI|1 NAME Jacky/Doe/";
        // A line without a level number stands in the record it is found in, however far
        // before the lines whose placeholder depends on that record.
        QTest::newRow("text line in a record")
            << "all every"
            << "0 HEAD|0 @U1@ SUBM|Karl Meier|1 NAME Karl Meier|0 @I1@ INDI|1 NOTE Karl|"
               "Hauptstrasse 5|" +
                   QStringLiteral("1 RESI|").repeated(400) + "1 TITL Graf|0 TRLR"
            << "0 HEAD|0 @U1@ SUBM|Xxxx Xxxxx|1 NAME N. N.|0 @I1@ INDI|"
               "1 NOTE Lorem ipsum dolor sit amet, consetetur|sadipscing.|" +
                   QStringLiteral("1 RESI|").repeated(400) + "1 TITL Jacky Doe|0 TRLR";
        // A pointer is "@", the characters of an identifier and "@"; any other value that
        // begins with "@" is a text, masked with its signs kept.
        QTest::newRow("values beginning with @")
            << "all every"
            << "0 HEAD|0 @I1@ INDI|1 NOTE @Karl Meier war Bauer in Essen@|1 OCCU @Bankdirektor|"
               "1 EMAIL @karlmeier|1 _GODP @Friedrich|1 NOTE @@@Meierhof|1 NOTE @N1@|"
               "1 FAMS @F1@|1 NOTE @" +
                   QStringLiteral("Karl Meier ").repeated(900) + "@"
            << "0 HEAD|0 @I1@ INDI|1 NOTE @Xxxx Xxxxx xxx Xxxxx xx Xxxxx@|1 OCCU @Xxxxxxxxxxxx|"
               "1 EMAIL @xxxxxxxxx|1 _GODP @Xxxxxxxxx|1 NOTE @@@Xxxxxxxx|1 NOTE @N1@|"
               "1 FAMS @F1@|1 NOTE @" +
                   QStringLiteral("Xxxx Xxxxx ").repeated(900) + "@";
        // A tag the program does not know, no user tag, is a word of a text.
        QTest::newRow("text in place of a tag")
            << "note"
            << "0 HEAD|0 @I1@ INDI|1 Karl Meier wohnte|2 CONT in Essen|1 KARL @I2@|1 _KARL x"
            << "0 HEAD|0 @I1@ INDI|1 Xxxx Xxxxx xxxxxx|2 CONT <more>|1 XXXX @I2@|1 _KARL <note>";
        // A tag is known as a whole: a part of a known tag ("MA" of MARR) is a word of a text.
        QTest::newRow("part of a known tag") << "note"
                                             << "0 HEAD|0 @I1@ INDI|1 Ma Berg|1 IRT Karl|1 NO DIV"
                                             << "0 HEAD|0 @I1@ INDI|1 Xx Xxxx|1 XXX Xxxx|1 NO DIV";
        // A lone "NAME" has no level and is masked as a text. "1 NAME" has two text lines after
        // it, the indented one and the empty one, so it takes the whole placeholder, as in the
        // name wrapped twice. The indented line's digit turns into "x" and not "0", which keeps
        // the masked line from reading as a level.
        QTest::newRow("bad lines") << "all every"
                                   << "0 HEAD|NAME|1|1 NAME|  1 NAME Anna||0 TRLR"
                                   << "0 HEAD|XXXX|1|1 NAME Jacky/Doe/|  x XXXX Xxxx||0 TRLR";

        // Every CONT and CONC line below a replaced value goes with it, whatever the row: a row
        // without a continuation placeholder leaves it without a value.
        const char* continued =
            "0 HEAD|0 @I1@ INDI|1 TITL Dr. med. Karl|2 CONC  Friedrich Berg|"
            "1 OCCU Schlosser bei der Firma|2 CONC  Krupp in Essen|1 BAPM|2 _GODP Otto|"
            "3 CONC  Ohm aus Essen|1 EMAIL karl.berg|2 CONC @@example.de|1 SSN 123-45|"
            "2 CONC -6789|1 OBJE|2 FILE C:\\Users\\kberg\\Bilder|3 CONC \\karl.jpg|"
            "1 NAME Karl /Ber|2 CONC g/|1 NOTE a|2 CONT b";
        // Emptying the CONC lines matters because a reader joins them to the value: "Jacky/Doe/"
        // followed by an untouched "g/" would both damage the name and leave part of the old one.
        // NOTE is the value here that has a text for its continuation line.
        QTest::newRow("continued values")
            << "all every" << continued
            << "0 HEAD|0 @I1@ INDI|1 TITL Jacky Doe|2 CONC|1 OCCU occupation.|2 CONC|1 BAPM|"
               "2 _GODP Jacky Doe|3 CONC|1 EMAIL anonymous@@example.org|2 CONC|"
               "1 SSN identity number.|2 CONC|1 OBJE|2 FILE picture.jpg|3 CONC|"
               "1 NAME Jacky/Doe/|2 CONC|1 NOTE <note>|2 CONT <more>";
        // The surname is read from the NAME line alone, "/Ber", and closed with a slash; the "g/"
        // on the CONC line is dropped with the rest. Values of options not chosen keep their
        // continuation lines, including the leading blank in "  Krupp in Essen".
        QTest::newRow("continued values, given names")
            << "given" << continued
            << "0 HEAD|0 @I1@ INDI|1 TITL Jacky Doe|2 CONC|1 OCCU Schlosser bei der Firma|"
               "2 CONC  Krupp in Essen|1 BAPM|2 _GODP Jacky Doe|3 CONC|1 EMAIL karl.berg|"
               "2 CONC @@example.de|1 SSN 123-45|2 CONC -6789|1 OBJE|"
               "2 FILE C:\\Users\\kberg\\Bilder|3 CONC \\karl.jpg|1 NAME Jacky/Ber/|"
               "2 CONC|1 NOTE a|2 CONT b";

        // Levels read as the outline reads them: "01" is level 1, "10" level 10; "+1", "-1",
        // "1.5" and "1." before a tag are a mistyped level 1, and read as the line they stand for;
        // "0,5 Morgen Land" is a text, the wrapped rest of the name above it, masked with it.
        QTest::newRow("level forms")
            << "all every"
            << "0 HEAD|01 SOUR PROGRAM|02 NAME Program|00 @I1@ INDI|01 NAME Anna /Berg/|"
               "10 NOTE a|11 CONC b|1 EVEN|02 DATE 1950|+1 TITL Graf|-1 NAME Ida /Ohm/|"
               "1.5 NAME Eva /Ohm/|1. NAME Udo /Ohm/|0,5 Morgen Land"
            << "0 HEAD|01 SOUR PROGRAM|02 NAME Program|00 @I1@ INDI|01 NAME Jacky/Doe/|"
               "10 NOTE <note>|11 CONC <more>|1 EVEN|02 DATE FROM 28 JUL 1914|+1 TITL Jacky Doe|"
               "-1 NAME Jacky/Doe/|1.5 NAME Jacky/Doe/|1. NAME|Jacky/Doe/";
    }
    // One comparison for the whole table. Expected text goes through splitLines() as well, so the
    // marks expand in the same way on both sides, and a differing number of lines fails just as a
    // differing line does.
    void replacesTheChosenValues() {
        QFETCH(QString, options);
        QFETCH(QString, lines);
        QFETCH(QString, expected);
        QCOMPARE(anonymised(splitLines(lines), kvr::test::optionsOf(options)),
                 splitLines(expected));
    }

    // With the name, note and contact options nothing of a person's name or address is left.
    void noChosenNameIsLeft() {
        // A small complete file in which invented names recur in many places: pieces, variants,
        // addresses, sources, notes and the header's file name. It is one string of records, so a
        // tag left out of the walk shows up as a surviving word.
        const QStringList lines = splitLines(QStringLiteral(
            "0 HEAD|1 SOUR X|2 NAME Program|1 FILE Ohmstedt.ged|1 SUBM @U1@|"
            "0 @U1@ SUBM|1 NAME Ulla /Ulmer/|1 ADDR Ulmenweg 5|2 CONT Ulmhausen|2 CITY Ulmhausen|"
            "1 PHON 0123 99|1 EMAIL ulla@ulmer.example|1 WWW ulmer.example|"
            "0 @I1@ INDI|1 NAME Anna Maria /Ohmstedt/ jr.|2 NPFX Dr.|2 GIVN Annemie|"
            "2 NICK Mimi|2 SPFX von|2 SURN Ohmstedt|2 NSFX III|2 _RUFNAME Annemie|"
            "2 _MARNM Kalberlah|2 _AKA Mimi /Kalberlah/|2 ROMN Anna /Omstedt/|3 GIVN Annemie|"
            "2 FONE Ana /Omsted/|3 SURN Omsted|1 _GODP Gottlieb Garbsen|"
            "1 RESI|2 ADDR Lindenallee 7|3 CONT Garbsenhof|3 ADR1 Lindenallee 7|3 CITY Garbsenhof|"
            "3 STAE Weserland|3 POST 31234|3 CTRY Ohmland|3 _NAME Gottlieb Garbsen|"
            "2 PLAC Hannover|1 SOUR @S1@|2 PAGE Kirchbuch Ohmstedt|2 DATA|3 TEXT Annemie geb.|"
            "4 CONC Ohmstedt|1 NOTE Annemie|2 CONT Kalberlah|"
            "0 @S1@ SOUR|1 AUTH Pastor Garbsen|1 TITL Kirchbuch Ohmstedt|1 TEXT Annemie|"
            "1 REPO @R1@|0 @R1@ REPO|1 NAME Archiv|1 ADDR Archivweg 2|2 CITY Ulmhausen|"
            "0 @M1@ OBJE|1 FILE anna.jpg|2 TITL Annemie Ohmstedt|0 TRLR"));
        // Dates, occupations and media files are left out on purpose. The header's "Ohmstedt.ged"
        // has to go through the name options alone.
        const QStringList result =
            anonymised(lines, kvr::test::optionsOf(QStringLiteral("given surname note contact")));
        // Must hold before the loop at the end, which reads both lists with the same index.
        QCOMPARE(result.size(), lines.size());
        const QString text = result.join(u'\n');
        // The search is case-sensitive, so "Anna" is forbidden while the kept media file
        // "anna.jpg" does not trip it. None of these fragments may occur in a placeholder either,
        // or the test would fail on a correct result.
        for (const char* hidden :
             {"Ulla",      "Ulmer",    "Ulmen",   "Ulmhausen", "0123",     "ulla@",    "Anna",
              "Maria",     "Ohmstedt", "Dr.",     "Annemie",   "Mimi",     "von",      "III",
              "Kalberlah", "Omstedt",  "Omsted",  "Ana ",      "Gottlieb", "Garbsen",  "Linden",
              "Weserland", "31234",    "Ohmland", "Kirchbuch", "Pastor",   "Archivweg"})
            QVERIFY2(!text.contains(QLatin1String(hidden)), hidden);
        // Proof that the words did not vanish simply because the text was emptied: a place belongs
        // to none of these options and stays.
        QVERIFY(text.contains(QStringLiteral("2 PLAC Hannover")));
        // A media file name waits for the file option, unlike the header's FILE, which the name
        // options replace.
        QVERIFY(text.contains(QStringLiteral("1 FILE anna.jpg")));
        // The second field is the tag, or the identifier on a record line, and both have to come
        // through unchanged.
        for (qsizetype i = 0; i < lines.size(); ++i)
            QCOMPARE(kvr::NthField(result.at(i), u" ", 2), kvr::NthField(lines.at(i), u" ", 2));
    }

    // The saved text of the fixture holds none of the values an option hides and every value it
    // keeps; the lines keep their number, levels and tags.
    void savedTextHidesTheChosenValues_data() {
        // "hidden" lists fragments that must be gone from the saved text, "kept" those that must
        // still be found in it. Both are searched as plain substrings, not as whole lines.
        QTest::addColumn<QString>("options");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("kept");

        // Values below the header's SOUR. They are part of the kept list of every row, "all every"
        // included.
        const QStringList header{"0 HEAD", "1 SOUR KVR_EXPORT", "2 NAME Exporter",
                                 "2 CORP Exportwerk Musterhaus"};
        // Names written without slashes. They go under either name option, so both lists below
        // start with them.
        const QStringList nameTexts{"Graf von Zabelsberg", "Ida Wendelin"};
        const QStringList given = nameTexts + QStringList{"Idalia"};
        const QStringList surname = nameTexts + QStringList{"Sabelow"};
        // What the notes option has to hide: titles, citations, publication data, notes and the
        // contact data quoted inside them. The other single options must leave these values in
        // place.
        const QStringList sources{"Kirchenbuch Taufstein",
                                  "Taufen ab 1801",
                                  "bis Ostern",
                                  "Urkunde Brennau",
                                  "Standesamt",
                                  "KB Ottmar",
                                  "Verlag Quendel",
                                  "Druck Sellin",
                                  "Heiratsregister Fennwick",
                                  "Trauzeugen",
                                  "Gundolf",
                                  "Reeb",
                                  "Einsendung von Jana Dorn",
                                  "jana@dorn.example",
                                  "Dorn, Jana",
                                  "Quellbuch Peregrin",
                                  "Tossel",
                                  "Abschrift Wiegand",
                                  "Notiz über Wiebke",
                                  "Note on Wiebke",
                                  "Harmsdorf"};
        // What the contact option has to hide: the submitter's name, addresses, numbers and mail.
        // An entry such as "ida@zabel" is a fragment and matches longer values too.
        const QStringList submitter{"Hubertus",          "Zabelsberger", "Zabelweg", "0171",
                                    "Henrike Quast",     "Zabelheim",    "Quirin",   "ida@zabel",
                                    "Fabrikdaten Quast", "319-09-8080",  "4711-0815"};
        // Pointers, a place and the type of an identity number stay whichever options are chosen,
        // so these entries serve all five rows.
        const QStringList kept = header + QStringList{"1 ALIA @I2@", "2 PLAC Lindenau",
                                                      "2 TYPE Ausweis", "1 SNOTE @N1@"};
        // The added "1 TITL Jacky Doe" shows that the title was replaced by its placeholder and
        // not just removed. The source texts double as a check that the name options do not reach
        // into citations.
        QTest::newRow("given") << "given" << given
                               << kept + sources + QStringList{"1 TITL Jacky Doe"};
        QTest::newRow("surname") << "surname" << surname
                                 << kept + sources + QStringList{"1 ALIA Jacky Doe"};
        // Lists that other options hide turn up here as kept. A value that moves from one option
        // to another must therefore change its list, or two rows fail.
        QTest::newRow("note") << "note" << sources
                              << kept + given + surname + submitter + QStringList{"1 TITL title."};
        // The submitter's name is replaced while the repository's NAME survives, the same
        // distinction the small rows make.
        QTest::newRow("contact") << "contact" << submitter
                                 << kept + given + surname + sources +
                                        QStringList{"1 NAME N. N.", "1 NAME Archiv Rabenau"};
        // The union of the hidden lists, with only the common kept values left to find.
        QTest::newRow("all") << "all every" << given + surname + sources + submitter << kept;
    }
    // Covers the whole path from a file on disk to the bytes to be saved: load, set the lines,
    // anonymise, encode. A value that survived in the stored text would show up here even if the
    // single lines looked right.
    void savedTextHidesTheChosenValues() {
        QFETCH(QString, options);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, kept);
        kvr::LoadProgress progress;
        kvr::LoadedFile loaded = kvr::LoadGedcomFile(
            kvr::test::dataPath(QStringLiteral("anonymise-names.ged")), {}, progress);
        // A file that could not be loaded would give no lines, and the searches for hidden values
        // would pass without testing anything.
        QCOMPARE(loaded.outcome, kvr::LoadOutcome::Loaded);
        kvr::Document document;
        // The lines are moved into the document, so "loaded" must not be read for them after this
        // point.
        document.setLines(std::move(loaded.lines));
        const QStringList before = linesOf(document);
        kvr::anonymise(document, kvr::test::optionsOf(options));
        // Decoded again from UTF-8 so that values with an umlaut, such as "Notiz über Wiebke", are
        // compared as characters.
        const QString saved = QString::fromUtf8(kvr::Utf8SaveBytes(document.lines(), u"\n"));
        for (const QString& value : hidden)
            QVERIFY2(!saved.contains(value), qPrintable(value));
        for (const QString& value : kept)
            QVERIFY2(saved.contains(value), qPrintable(value));
        const QStringList after = linesOf(document);
        // Guards the indexed loop below and shows that values were replaced line for line.
        QCOMPARE(after.size(), before.size());
        for (qsizetype i = 0; i < after.size(); ++i)
            QCOMPARE(kvr::NthField(after.at(i), u" ", 2), kvr::NthField(before.at(i), u" ", 2));
    }

    // A stop request ends the walk between lines and gives no result; a walk shorter than the
    // stop check's interval ends as usual.
    void stopEndsTheWalk_data() {
        // A record counts as two lines of text, so with the HEAD line the long row has 40001 lines
        // and the short one 21.
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("finishes");
        // Long enough to reach at least one stop check, after which no result may come back.
        QTest::newRow("long") << 20000 << false;
        // Ends before the first stop check, so the request goes unnoticed and a full result is
        // expected. Changing the interval inside the walk may require other numbers in both rows.
        QTest::newRow("short") << 10 << true;
    }
    // An empty optional means the walk was stopped; a list means it went through to the end. The
    // two must be told apart, because a finished walk may also have changed nothing.
    void stopEndsTheWalk() {
        QFETCH(int, records);
        QFETCH(bool, finishes);
        QStringList text{QStringLiteral("0 HEAD")};
        for (int i = 0; i < records; ++i)
            text << QStringLiteral("0 @I%1@ INDI").arg(i) << QStringLiteral("1 NAME A /B/");
        kvr::LineStore lines(text);
        std::stop_source stop;
        // Requested before the walk begins, so the outcome depends only on the number of lines and
        // not on the timing of threads.
        stop.request_stop();
        // Calls the walk directly on a LineStore instead of a Document, which is where the stop
        // token can be passed in. The outline is built from the same, still unchanged lines.
        const std::optional<QList<qsizetype>> changed = kvr::anonymiseLines(
            lines, kvr::LineOutline::of(lines), kvr::test::optionsOf(QStringLiteral("all every")),
            stop.get_token());
        QCOMPARE(changed.has_value(), finishes);
        // The list names the changed lines. Only the NAME lines change here, not HEAD or the INDI
        // lines, so 10 records give 10 entries out of 21 lines.
        if (finishes)
            QCOMPARE(changed->size(), records);
    }

    void noLines() {
        kvr::Document document;
        kvr::anonymise(document, kvr::test::optionsOf(QStringLiteral("all every")));
        QCOMPARE(document.lineCount(), 0);
    }

    // Lines of odd forms are read as the outline reads them: a wrapped rest goes with the value
    // it continues; a mistyped level (a look-alike, a level with its tag run into it) is read as
    // the line it stands for; a tag field the program does not know (an empty field between two
    // blanks) is masked from there on under the notes option, its form kept; a line whose level
    // field holds a TAB and text is masked after its level under every option of a free text.
    // With every option no word of the text is left.
    void hidesWhatTheWalkCannotRead_data() {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("expected");
        // The input shared by three rows. The forms stand next to one another on purpose: the
        // indented "  1 OCCU" comes directly after a note and is taken as the rest of that note,
        // not as an occupation.
        const QString lines = QStringLiteral(
            "0 HEAD|0 @I1@ INDI|1 NOTE Karl wohnte in der|Hauptstrasse 5 bei Familie Meier|"
            "1  NAME Hans /Doppelblank/|1\tNAME Hans /Tab/|1 NOTE\tKarl Tabulator|"
            "\uFF11 NAME Hans /Breit/|1NOTE Karl Klebelevel|  1 OCCU Einrueckung|"
            "1 @I2@ INDI Verweistext|0 @NoTe ref@ NOTE mixed case and space|1 CONT Fortsetzung|"
            "0 TRLR");
        // The note text appears twice, cut before its last word, once over the wrapped line and
        // once over the indented OCCU line. "1 @I2@ INDI" keeps its tag and only the text behind
        // it is masked. The identifier "@NoTe ref@" holds a blank, so masking starts at its second
        // half and takes the NOTE tag with it.
        const QString hidden = QStringLiteral(
            "0 HEAD|0 @I1@ INDI|1 NOTE Lorem ipsum dolor sit amet, consetetur|sadipscing.|"
            "1  XXXX Xxxx /Xxxxxxxxxxx/|1\tXXXX Xxxx /Xxx/|1 XXXX\tXxxx Xxxxxxxxx|"
            "\uFF11 NAME Jacky/Doe/|1NOTE Lorem ipsum dolor sit amet, consetetur|sadipscing.|"
            "1 @I2@ INDI Xxxxxxxxxxx|0 @NoTe xxx@ XXXX xxxxx xxxx xxx xxxxx|1 CONT <more>|"
            "0 TRLR");
        // With the whole set chosen the line with the full-width level is read as a NAME and gets
        // the name placeholder, while the lines with two blanks or a TAB are only masked.
        QTest::newRow("every option") << "all every" << lines << hidden;
        // The names under the name options, the rest under the notes option; the line of a TAB
        // in its level field under both.
        QTest::newRow("names")
            << "given surname" << lines
            << QStringLiteral("0 HEAD|0 @I1@ INDI|1 NOTE Karl wohnte in der|"
                              "Hauptstrasse 5 bei Familie Meier|1  NAME Hans /Doppelblank/|"
                              "1\tXXXX Xxxx /Xxx/|1 NOTE\tKarl Tabulator|\uFF11 NAME Jacky/Doe/|"
                              "1NOTE Karl Klebelevel|  1 OCCU Einrueckung|"
                              "1 @I2@ INDI Verweistext|0 @NoTe ref@ NOTE mixed case and space|"
                              "1 CONT Fortsetzung|0 TRLR");
        // Reversed against the row of names: the NAME behind the full-width level stays readable,
        // and the line with two blanks is masked although its text looks like a name, because it
        // could not be read as one.
        QTest::newRow("notes")
            << "note" << lines
            << QStringLiteral("0 HEAD|0 @I1@ INDI|"
                              "1 NOTE Lorem ipsum dolor sit amet, consetetur|sadipscing.|"
                              "1  XXXX Xxxx /Xxxxxxxxxxx/|1\tXXXX Xxxx /Xxx/|"
                              "1 XXXX\tXxxx Xxxxxxxxx|\uFF11 NAME Hans /Breit/|"
                              "1NOTE Lorem ipsum dolor sit amet, consetetur|sadipscing.|"
                              "1 @I2@ INDI Xxxxxxxxxxx|0 @NoTe xxx@ XXXX xxxxx xxxx xxx xxxxx|"
                              "1 CONT <more>|0 TRLR");
        // Letters and digits of any script go, a character beyond the basic plane as one; signs,
        // tabs and control characters stay.
        QTest::newRow("masked characters")
            << "note"
            << QStringLiteral("0 HEAD|M\u00fcller-L\u00fcdenscheid, \u0418\u0432\u0430\u043d "
                              "\U0001D400 (\uFF15) @x@\u0001;\t!")
            << QStringLiteral("0 HEAD|Xxxxxx-Xxxxxxxxxxx, Xxxx x (0) @x@\u0001;\t!");
    }
    // Same comparison as the main table; kept apart so that lines no proper file should hold stay
    // together.
    void hidesWhatTheWalkCannotRead() {
        QFETCH(QString, options);
        QFETCH(QString, lines);
        QFETCH(QString, expected);
        QCOMPARE(anonymised(splitLines(lines), kvr::test::optionsOf(options)),
                 splitLines(expected));
    }

    // Checks the parent lookup used for dates and other tags that depend on the line above.
    // LevelParents answers while going forward, and its answers must equal those of a plain search
    // upward for 50 random outlines of 300 lines.
    void forwardParentsMatchTheUpwardSearch() {
        // The fixed seed gives the same outlines on each run, so a failure can be repeated.
        QRandomGenerator random(4711);
        for (int round = 0; round < 50; ++round) {
            QList<int> digits(300);
            // Carried from line to line, since a line's level is derived from the one before it.
            int digit = 0;
            // On average one line in eight takes any level from 0 to 9; the others move by -1, 0
            // or 1, as the upper bound 2 is exclusive. The clamp keeps the level within one digit.
            for (int& d : digits) {
                // Mostly one level down, up or the same, now and then a jump.
                digit = random.bounded(8) == 0 ? random.bounded(10)
                                               : std::clamp(digit + random.bounded(-1, 2), 0, 9);
                d = digit;
            }
            // A new object for each round, because answers depend on the lines already visited and
            // must not reach back into an earlier outline.
            kvr::LevelParents parents;
            for (qsizetype i = 0; i < digits.size(); ++i) {
                // Stands for "no parent", as for a level-0 line or one whose upper level has not
                // occurred yet.
                qsizetype expected = -1;
                // The search does not stop at lines of a lower level. For levels 2, 1, 3 the last
                // line finds index 0: the 1 is passed over and the 2 is one less than 3.
                // LevelParents has to give the same answer, even where a strict tree would see no
                // parent.
                for (qsizetype j = i - 1; j >= 0; --j) {
                    if (digits.at(j) == digits.at(i) - 1) {
                        expected = j;
                        break;
                    }
                }
                // Called once per line and in ascending order, because a call can only draw on the
                // lines visited before it.
                QCOMPARE(parents.visit(i, digits.at(i)), expected);
            }
        }
    }

    // Recomputes for a large real file what should have become of its NAME and DATE lines, keeping
    // track of the record it is in. This finds forms the short rows do not think of.
    void corpusFileWithEveryOption() {
        KVR_REQUIRE_CORPUS();
        const std::unique_ptr<kvr::Document> loaded =
            kvr::test::loadCorpusDocument(QStringLiteral("gedcom-5.5/pres2020.ged"));
        // Refers into the object that "loaded" owns, so the pointer must stay alive to the end of
        // the test.
        kvr::Document& document = *loaded;
        const QStringList before = linesOf(document);
        // Makes sure that a real file was read before anything is concluded from its lines.
        QVERIFY(before.size() > 1000);
        kvr::anonymise(document, kvr::test::optionsOf(QStringLiteral("all every")));
        QCOMPARE(document.lineCount(), before.size());
        QCOMPARE(linesOf(document).at(0), before.at(0));
        // Both counters exist so that the test fails if the loop met no NAME or no DATE to check.
        qsizetype names = 0;
        qsizetype dates = 0;
        bool inHeader = true;
        bool inSubmitter = false;
        for (qsizetype i = 1; i < document.lineCount(); ++i) {
            const QString line = QStringView(document.line(i)).toString();
            const QString level = kvr::NthField(line, u" ", 1);
            // State is updated before the tag is judged, so a record line already counts as part
            // of its own record. The record's tag is field 3, behind the identifier: "0 @U1@
            // SUBM".
            if (level == u"0") {
                inHeader = false;
                inSubmitter = kvr::NthField(line, u" ", 3) == u"SUBM";
            }
            // The header's NAME is the exporting program's.
            if (tagOf(line) == u"NAME" && inHeader) {
                QCOMPARE(line, before.at(i));
            } else if (tagOf(line) == u"NAME") {
                // Only a NAME at level 1 of the submitter record gets "N. N."; deeper ones there,
                // and those of other records, get the person's placeholder. The full line is
                // compared, so no remnant of the old value can follow.
                QCOMPARE(line, level + (inSubmitter && level == u"1"
                                            ? QStringLiteral(" NAME N. N.")
                                            : QStringLiteral(" NAME Jacky/Doe/")));
                ++names;
            } else if (tagOf(line) == u"DATE") {
                // Both forms are accepted because the parent is not tracked here; which of them
                // belongs below EVEN is settled by the small rows.
                QVERIFY2(line == level + QStringLiteral(" DATE 28 JUL 1914") ||
                             line == level + QStringLiteral(" DATE FROM 28 JUL 1914"),
                         qPrintable(line));
                ++dates;
            }
        }
        QVERIFY(names > 0);
        QVERIFY(dates > 0);
    }

    // Exports anonymised with every option hold none of the texts the options name, in the
    // forms their programs write; the header's program name and maker stay.
    void corpusExportsHideWhatTheOptionsName_data() {
        // The values are fragments and may begin in the middle of a word. A row holds a file of
        // the corpus and texts that have to be found in it before the run and gone after it.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("vendor source texts")
            << "edge-cases/rootsmagic-2026-export.ged"
            << QStringList{"Jane Doe", "janedoe@example.com", "Illinois Vital Records",
                           "ebruary 2026", "Springfield, Illinois 62756"};
        QTest::newRow("citation texts")
            << "encoding/ansi-cp1252-ftm17.ged"
            << QStringList{"Pedigrees or Origin", "ames Duffy",    "Irish Mythology",
                           "sity Press (1991))",  "Source Medium", "Irish Kings.ged"};
        QTest::newRow("shared notes, translations, identity numbers")
            << "gedcom-7.0/maximal70.ged"
            << QStringList{"Shared note 1",  "Diese Datei soll", "copyright statement",
                           "IDNO ID number", "SSN ssn",          "npfx John",
                           "John /Doe/",     "Note text",        "GEDCOM@example.com"};
        QTest::newRow("social security numbers")
            << "gedcom-5.5/pres2020.ged"
            << QStringList{"319-09-8080", "157-20-1640", "086403622", "535408522", "Census Place"};
    }
    // Compares each file with itself before and after, so a row needs no expected output, only the
    // texts to look for.
    void corpusExportsHideWhatTheOptionsName() {
        KVR_REQUIRE_CORPUS();
        QFETCH(QString, file);
        QFETCH(QStringList, hidden);
        const std::unique_ptr<kvr::Document> document = kvr::test::loadCorpusDocument(file);
        const QStringList before = linesOf(*document);
        const QString original = before.join(u'\n');
        // Without this check a misspelt value would pass the search after the run, since it was
        // never there.
        for (const QString& value : hidden)
            QVERIFY2(original.contains(value), qPrintable(value));
        kvr::anonymise(*document, kvr::test::optionsOf(QStringLiteral("all every")));
        const QString saved = QString::fromUtf8(kvr::Utf8SaveBytes(document->lines(), u"\n"));
        for (const QString& value : hidden)
            QVERIFY2(!saved.contains(value), qPrintable(value));
        const QStringList after = linesOf(*document);
        qsizetype programLines = 0;
        // Walks the header only: from the line below HEAD to the next line that starts with "0 ".
        // The index serves both lists, as the anonymiser keeps the number of lines.
        for (qsizetype i = 1; i < before.size() && !before.at(i).startsWith(u"0 "); ++i) {
            if (before.at(i).startsWith(u"2 NAME ") || before.at(i).startsWith(u"2 CORP ")) {
                QCOMPARE(after.at(i), before.at(i));
                ++programLines;
            }
        }
        // Fails when the header held neither a program name nor a maker, because the comparison
        // above would then have shown nothing.
        QVERIFY(programLines > 0);
    }

    // Runs the options over a file built to hold rare forms. Only three things are asked: the line
    // count stays, the first line stays, and something did change.
    void tortureFileKeepsItsFirstLine() {
        KVR_REQUIRE_CORPUS();
        const std::unique_ptr<kvr::Document> loaded =
            kvr::test::loadCorpusDocument(QStringLiteral("gedcom-5.5/torture-test/TGC551LF.ged"));
        kvr::Document& document = *loaded;
        const QStringList before = linesOf(document);
        QVERIFY(!before.isEmpty());
        kvr::anonymise(document, kvr::test::optionsOf(QStringLiteral("all every")));
        QCOMPARE(document.lineCount(), before.size());
        const QStringList after = linesOf(document);
        QCOMPARE(after.at(0), before.at(0));
        // Without it a run that did nothing would pass the two checks above.
        QVERIFY(after != before);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the output of moc has to be included at
// the end, after the class is complete.
KVR_TEST(AnonymiserTest)
#include "AnonymiserTest.moc"
