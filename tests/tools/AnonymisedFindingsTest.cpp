/*
 * Checks that anonymising a GEDCOM document leaves the findings of the analysis as they were,
 * apart from entries a row lists as allowed to go, and that the words of broken or continued lines
 * are gone afterwards. Lines are put into a Document, saved to bytes, decoded again and analysed
 * by findingsOf; a second Document with the same lines passes through anonymise before it takes
 * the same path, and the two ordered lists are compared. compareUnderOptions does this for each
 * option set a test hands it, while the corpus test compares by itself because its documents come
 * from files. initTestCase sets the folder root and the language strings before the first row
 * runs.
 */
#include "AnonymiseOptionsOf.h"
#include "CorpusDocument.h"
#include "KvrTest.h"

#include "analysis/HeadlessAnalysis.h"
#include "analysis/run/AnalysisOptions.h"
#include "core/Folders.h"
#include "core/TextEntries.h"
#include "gedcom/Document.h"
#include "gedcom/Utf8Save.h"
#include "i18n/GermanTexts.h"
#include "tools/Anonymiser.h"

#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using namespace kvr;

namespace {

/// A finding as the comparison sees it: its line and the entry that names its rule.
struct Finding {
    qint64 line;
    qint32 entry;
    QString text;
    // The text is left out here and in the equality below. A message may quote the value it
    // complains about, and that value is what anonymising replaces, so two findings match when
    // line and entry agree.
    bool operator<(const Finding& other) const {
        return std::tie(line, entry) < std::tie(other.line, other.entry);
    }
    // QList's contains and its list comparison both go through this operator, so a change here
    // alters what the tests accept as the same finding. List comparison still counts duplicates:
    // two equal findings before and one after is a difference.
    bool operator==(const Finding& other) const {
        return line == other.line && entry == other.entry;
    }
};

/// The findings of the analysis of a saved file, ordered by line and entry; its header chooses
/// the addendum's release as the analysis window does.
QList<Finding> findingsOf(const QByteArray& saved) {
    // The analysis gets the bytes as a reader of the file would, not the lines held in memory. A
    // value with a line break in it or a malformed level therefore counts in the form it takes
    // after saving and decoding.
    RunInput input = indexedRunInput(decodeGedcomBytes(saved));
    // Read before input is moved into the run below. The addendum fields are changed where the
    // header names the addendum, so a row's release is decided by its own header lines and not by
    // a parameter.
    const AnalysisOptions header = ReadAnalysisOptions(*input.outline);
    if (header.addendum) {
        input.GEDCOM551 = true;
        input.GEDCOM_L_Release = header.release;
    }
    const auto run = runAnalysisToEnd(std::move(input));
    QList<Finding> findings;
    for (const Message& message : run->Meldung().entriesFrom(0)) {
        // Messages of other kinds are dropped, so they may differ between the original and the
        // anonymised file without failing a row.
        if (message.kind == MessageKind::Finding)
            findings.append({message.line, message.textEntry, message.text});
    }
    // The comparison works position by position and needs one fixed order. Findings that tie on
    // line and entry may come out in either order, which does no harm because equality ignores
    // their text as well.
    std::sort(findings.begin(), findings.end());
    return findings;
}

// Used for failure messages alone. It is the one place where the text of a finding is shown, to
// tell the reader which rule the number of the entry stands for.
QString listed(const QList<Finding>& findings) {
    QStringList lines;
    for (const Finding& finding : findings)
        lines.append(QStringLiteral("line %1, entry %2: %3")
                         .arg(finding.line)
                         .arg(finding.entry)
                         .arg(finding.text));
    return lines.join(u'\n');
}

/// A file around the record lines: header, submitter, a person, the lines, the trailer. The
/// header names the GEDCOM-L addendum in its release 2 where addendum is set.
QStringList fileAround(const QString& lines, bool addendum) {
    QStringList file =
        QStringLiteral("0 HEAD|1 SOUR KVR_TEST|1 SUBM @U1@|1 GEDC|2 VERS 5.5.1|%1"
                       "2 FORM LINEAGE-LINKED|1 CHAR UTF-8|0 @U1@ SUBM|"
                       "1 NAME Kalvora team|0 @I1@ INDI|1 NAME Anna /Berg/|1 SEX F")
            .arg(addendum ? QStringLiteral("3 _ADDENDUM GEDCOM-L|4 VERS R2|") : QString())
            .split(u'|');
    // Splitting an empty string yields one empty entry, not none. brokenLinesKeepNothing counts on
    // this when it calls fileAround with no lines: the result is the lines in front, one empty
    // line and the trailer, so its size less 2 is the index of the first row line, 14 - 2 = 12
    // without the addendum and 16 - 2 = 14 with it.
    file += lines.split(u'|');
    file.append(QStringLiteral("0 TRLR"));
    return file;
}

/// Every option alone, the dates in both modes, the window's default boxes, and all of them in
/// both modes.
const QStringList kOptionSets{"given",
                              "surname",
                              "date every",
                              "date year=1920",
                              "note",
                              "occu",
                              "file",
                              "contact",
                              "surname date year=1920 note",
                              "all",
                              "all every"};

/// text with "<note>" and "<more>" for the placeholders of a note and of its continuation.
QString placeholdersIn(QString text) {
    // text is a copy, so the caller's string stays as it is. Neither placeholder holds a "|", so
    // the result can be split into lines afterwards without gaining one. The two texts repeat what
    // the anonymiser writes and have to change together with it.
    return text
        .replace(QStringLiteral("<note>"),
                 QStringLiteral("Lorem ipsum dolor sit amet, consetetur sadipscing."))
        .replace(QStringLiteral("<more>"),
                 QStringLiteral("elitr, sed diam nonumy eirmod tempor invidunt ut labore et"));
}

// Both sides of a comparison are saved here with the same line ending, so a difference between
// their findings comes from the lines themselves.
QByteArray savedBytes(const Document& document) {
    return Utf8SaveBytes(document.lines(), u"\n");
}

} // namespace

/// An anonymised file, saved, keeps the analysis of its original: a placeholder is valid where
/// the value stood and a line without a value keeps none. Only a finding about the replaced
/// text itself (its form, its length) may go, where the placeholder is valid.
class AnonymisedFindingsTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

    /// Rows for a tag's line with a valid value, none and an invalid one. pattern holds the
    /// lines with "%1" where the line's value goes after a blank; invalidEntries are the
    /// entries of the findings on the invalid value, which go with it.
    static void addRows(const char* options, const char* name, const QString& pattern,
                        const QString& valid, const QString& invalid,
                        const QList<int>& invalidEntries) {
        // The options are part of the row name because one tag can be added under several of them,
        // as the date rows are: "DATE, date every, valid" and "DATE, date year=1920, valid" stay
        // apart.
        const QString prefix = QLatin1String(name) + QStringLiteral(", ") + QLatin1String(options);
        QTest::newRow(qPrintable(prefix + QStringLiteral(", valid")))
            << QString::fromLatin1(options) << pattern.arg(u' ' + valid) << QList<int>();
        // The blank before a value belongs to the argument and not to the pattern, so this row's
        // line ends right after the tag. "1 OCCU%1" gives "1 OCCU Farmer" in the valid row and "1
        // OCCU" here. The row fails if anonymising puts a placeholder with a finding of its own
        // where no value stood.
        QTest::newRow(qPrintable(prefix + QStringLiteral(", empty")))
            << QString::fromLatin1(options) << pattern.arg(QString()) << QList<int>();
        if (!invalid.isEmpty())
            QTest::newRow(qPrintable(prefix + QStringLiteral(", invalid")))
                << QString::fromLatin1(options) << pattern.arg(u' ' + invalid) << invalidEntries;
    }

private Q_SLOTS:
    // Qt Test calls this once before the first test function. The root points into a temporary
    // directory, which is removed together with the test object, so the run does not work in the
    // user's own folders.
    void initTestCase() {
        Folders::setRoot(folders.path());
        VariablenUndMethoden::LanguageStringsBelegen();
    }

    void anonymisedLinesKeepTheirFindings_data() {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QList<int>>("vanishing");
        // 260 characters exceed GEDCOM's limit of 255 for a whole line by themselves, so the
        // finding appears whatever level and tag stand in front. A placeholder is short, which is
        // why kLineTooLong may go with the value.
        const QString tooLong = QString(260, u'x');
        // GEDCOM 5.5.1 wants an @ inside a value doubled. The single one here raises the finding,
        // while the valid e-mail rows below write @@ and must stay without it.
        const QString atSign = QStringLiteral("hans@example.net");
        const int kLong = int(entry::kLineTooLong);
        const int kAt = int(entry::kAtNotDoubled);
        const int kBadDate = int(entry::kDateValueInvalid);

        // Names.
        addRows("given", "NAME", "1 NAME%1|2 GIVN Ida", "Ida /Berg/", tooLong, {kLong});
        addRows("surname", "NAME", "1 NAME%1", "Ida /Berg/", tooLong, {kLong});
        addRows("given", "GIVN", "1 NAME Ida /Berg/|2 GIVN%1", "Ida", tooLong, {kLong});
        addRows("given", "NPFX", "1 NAME Ida /Berg/|2 NPFX%1", "Dr.", tooLong, {kLong});
        addRows("given", "NICK", "1 NAME Ida /Berg/|2 NICK%1", "Idi", tooLong, {kLong});
        addRows("given", "SPFX", "1 NAME Ida /Berg/|2 SPFX%1", "von", tooLong, {kLong});
        addRows("given", "NSFX", "1 NAME Ida /Berg/|2 NSFX%1", "jr.", tooLong, {kLong});
        // Two entries can go in the next row: the run of x is too long and is also no part of the
        // name "Ida /Berg/".
        const int kCallName = int(entry::kCallNameNotInName);
        addRows("given", "_RUFNAME", "1 NAME Ida /Berg/|2 _RUFNAME%1", "Ida", tooLong,
                {kLong, kCallName});
        // "Friedrich" is one of the two given names and "Fritz" is not, so the invalid row alone
        // starts with the finding. The valid row allows nothing to vanish or appear: if NAME and
        // _RUFNAME were given placeholders that do not fit each other, a new call name finding
        // would fail it.
        addRows("given", "_RUFNAME of two given names",
                "1 NAME Karl Friedrich /Berg/|2 GIVN Karl Friedrich|2 _RUFNAME%1", "Friedrich",
                "Fritz", {kCallName});
        addRows("surname", "SURN", "1 NAME Ida /Berg/|2 SURN%1", "Berg", tooLong, {kLong});
        addRows("surname", "_MARNM", "1 NAME Ida /Berg/|2 _MARNM%1", "Lind", tooLong, {kLong});
        addRows("given", "ROMN", "1 NAME Ida /Berg/|2 ROMN%1|3 TYPE romaji", "Ida /Berg/", tooLong,
                {kLong});
        addRows("surname", "FONE", "1 NAME Ida /Berg/|2 FONE%1|3 TYPE kana", "Ida /Berg/", tooLong,
                {kLong});
        addRows("given", "_GODP", "1 BAPM|2 _GODP%1", "Otto Ohm", tooLong, {kLong});
        addRows("surname", "ALIA", "1 ALIA%1", "Ida Lind", tooLong, {kLong});
        addRows("given", "TITL", "1 TITL%1", "Graf", tooLong, {kLong});
        addRows("surname", "_NAMS", "1 _NAMS%1", "Labra the Mariner", tooLong, {kLong});
        addRows("surname", "REFN", "1 REFN%1|2 TYPE WikiTree", "Berg-1", tooLong, {kLong});
        addRows("surname", "_SORT", "1 RESI|2 ADDR Weg 1|3 _NAME Ida Berg|3 _SORT%1", "Berg, Ida",
                tooLong, {kLong});

        // Dates.
        for (const char* options : {"date every", "date year=1920"}) {
            // "31 FOO 1950" has no month a reader knows. Under "date every" and "date year=1920"
            // the finding may go or stay, depending on whether the date was replaced; in the "all
            // every" pass that follows for the same row it has to be gone.
            addRows(options, "DATE", "1 BIRT|2 DATE%1", "3 MAR 1950", "31 FOO 1950", {kBadDate});
            addRows(options, "SDATE", "1 BIRT|2 DATE 1950|2 SDATE%1", "3 MAR 1950", tooLong,
                    {kLong});
            addRows(options, "_DATE", "1 OBJE|2 FILE a.jpg|3 FORM jpg|2 _DATE%1", "4 Apr 2013",
                    tooLong, {kLong});
            addRows(options, "PHRASE", "1 BIRT|2 DATE 1950|3 PHRASE%1", "Spring 1950", tooLong,
                    {kLong});
        }

        // Notes and source texts.
        addRows("note", "NOTE", "1 NOTE%1", "Ida war Lehrerin.", atSign, {kAt});
        // The value stands on the record line itself, behind the cross-reference, while the person
        // holds a pointer to it. The pointer has to survive anonymising, or the record and its
        // reference would no longer match and the findings would change.
        addRows("note", "NOTE record", "1 NOTE @N1@|0 @N1@ NOTE%1", "Ida war Lehrerin.", tooLong,
                {kLong});
        addRows("note", "inline SOUR", "1 SOUR%1", "Kirchenbuch", tooLong, {kLong});
        addRows("note", "PAGE", "1 SOUR @S1@|2 PAGE%1|0 @S1@ SOUR|1 TITL Kirchenbuch", "S. 4",
                tooLong, {kLong});
        addRows("note", "TEXT", "1 SOUR @S1@|2 DATA|3 TEXT%1|0 @S1@ SOUR|1 TITL Kirchenbuch",
                "Taufe", atSign, {kAt});
        addRows("note", "AUTH", "1 SOUR @S1@|0 @S1@ SOUR|1 AUTH%1", "Pastor Ohm", atSign, {kAt});
        // The same tag belongs to different options depending on where it stands: TITL below a
        // person was tested with "given" above, TITL of a source record goes with "note". The
        // submitter's NAME further down likewise goes with "contact" and not with the name
        // options.
        addRows("note", "TITL of a source", "1 SOUR @S1@|0 @S1@ SOUR|1 TITL%1", "Kirchenbuch",
                atSign, {kAt});
        addRows("note", "PUBL", "1 SOUR @S1@|0 @S1@ SOUR|1 TITL x|1 PUBL%1", "Verlag Ohm", tooLong,
                {kLong});
        addRows("note", "ABBR", "1 SOUR @S1@|0 @S1@ SOUR|1 TITL x|1 ABBR%1", "KB", tooLong,
                {kLong});
        addRows("note", "CAUS", "1 DEAT Y|2 CAUS%1", "Cancer", tooLong, {kLong});
        addRows("note", "DSCR", "1 DSCR%1", "Brown hair", tooLong, {kLong});
        addRows("note", "EVEN", "1 EVEN%1|2 TYPE Military Service", "Air Force", tooLong, {kLong});
        addRows("note", "FACT", "1 FACT%1|2 TYPE Hobby", "Fishing", tooLong, {kLong});
        addRows("note", "HEAL", "1 HEAL%1", "Died of cancer.", tooLong, {kLong});
        addRows("note", "_TODO", "1 _TODO%1|2 DESC Obtain", "Call Ida", tooLong, {kLong});
        addRows("note", "DESC", "1 _TODO|2 DESC%1", "Obtain", tooLong, {kLong});

        // Occupations and file names.
        addRows("occu", "OCCU", "1 OCCU%1", "Farmer", tooLong, {kLong});
        addRows("file", "FILE", "1 OBJE|2 FILE%1|3 FORM jpg", "ida.jpg", tooLong, {kLong});
        addRows("file", "TRAN of a file", "1 OBJE|2 FILE a.mp3|3 FORM mp3|3 TRAN%1", "a.oga",
                tooLong, {kLong});

        // Contacts.
        addRows("contact", "EMAIL", "1 RESI|2 EMAIL%1", "hans@@example.net", atSign, {kAt});
        addRows("contact", "_EMAIL", "1 RESI|2 _EMAIL%1", "hans@@example.net", tooLong, {kLong});
        addRows("contact", "PHON", "1 RESI|2 PHON%1", "0123 456", tooLong, {kLong});
        addRows("contact", "FAX", "1 RESI|2 FAX%1", "0123 456", tooLong, {kLong});
        addRows("contact", "WWW", "1 RESI|2 WWW%1", "https://ida.example", tooLong, {kLong});
        addRows("contact", "_URL", "1 RESI|2 _URL%1", "https://ida.example", tooLong, {kLong});
        addRows("contact", "_JABBERID", "1 _JABBERID%1", "ida@@example.net", tooLong, {kLong});
        addRows("contact", "_SKYPEID", "1 _SKYPEID%1", "ida.berg", tooLong, {kLong});
        addRows("contact", "ADDR", "1 RESI|2 ADDR%1|3 CONT Bergdorf", "Weg 1", tooLong, {kLong});
        addRows("contact", "CITY", "1 RESI|2 ADDR Weg 1|3 CITY%1", "Bergdorf", tooLong, {kLong});
        addRows("contact", "POST", "1 RESI|2 ADDR Weg 1|3 POST%1", "12345", tooLong, {kLong});
        addRows("contact", "CTRY", "1 RESI|2 ADDR Weg 1|3 CTRY%1", "Germany", tooLong, {kLong});
        addRows("contact", "SSN", "1 SSN%1", "319-09-8080", tooLong, {kLong});
        addRows("contact", "IDNO", "1 IDNO%1|2 TYPE Pass", "4711", tooLong, {kLong});
        // An e-mail address with its @ doubled, an empty telephone, a bare note and an empty note
        // record, together.
        QTest::newRow("contacts and notes")
            << "contact note"
            << "1 RESI|2 EMAIL hans@@example.net|2 PHON|1 NOTE|1 NOTE @N1@|0 @N1@ NOTE"
            << QList<int>();
        addRows("contact", "submitter NAME", "0 @U2@ SUBM|1 NAME%1", "Ida Berg", tooLong, {kLong});
        addRows("contact", "AFN", "1 AFN%1", "K4TX-7W", tooLong, {kLong});
        addRows("contact", "RFN", "1 RFN%1", "U1:4711", tooLong, {kLong});
        addRows("contact", "FSID", "1 FSID%1", "GQS9-2KW", tooLong, {kLong});
        addRows("contact", "_LINK", "1 SOUR @S1@|2 _LINK%1|0 @S1@ SOUR|1 TITL x",
                "https://records.example/4711", tooLong, {kLong});

        // Free texts no row names go under the notes option; a flag stays.
        addRows("note", "event text", "1 BIRT%1|2 DATE 1950", "Y", "Birth to be confirmed", {});
        addRows("note", "family event text", "0 @F1@ FAM|1 HUSB @I1@|1 MARR%1", "Y",
                "1st Presby Church", {});
        addRows("note", "RESI text", "1 RESI%1|2 DATE 1950", "Age: 44; Occupation: Surgeon",
                tooLong, {kLong});
        addRows("note", "RELI", "1 RELI%1", "Methodist", tooLong, {kLong});
        addRows("note", "EDUC", "1 EDUC%1", "PhD", tooLong, {kLong});
        addRows("note", "NATI", "1 NATI%1", "Welsh", tooLong, {kLong});
        addRows("note", "CAST", "1 CAST%1", "Weaver", tooLong, {kLong});
        addRows("note", "PROP", "1 PROP%1", "Farm at the lake", tooLong, {kLong});
        addRows("note", "AGNC", "1 DEAT|2 AGNC%1", "Parish office", tooLong, {kLong});
        addRows("note", "CALN",
                "1 SOUR @S1@|0 @S1@ SOUR|1 TITL x|1 REPO @R1@|2 CALN%1|"
                "0 @R1@ REPO|1 NAME Archiv",
                "M-1950-B-042", tooLong, {kLong});
        addRows("note", "a user tag", "1 _MILT%1", "Regular Army", tooLong, {kLong});
        addRows("note", "continued user tag", "1 _DCAUSE Poison|2 CONC%1", "ing", tooLong, {kLong});
        // A broken pointer stays, with its finding and the findings of the lines below it.
        for (const char* tag : {"NOTE", "SOUR", "ALIA"})
            QTest::newRow(qPrintable(QStringLiteral("broken pointer of ") + QLatin1String(tag)))
                << "note" << QStringLiteral("1 %1 @N9|2 CONT more").arg(QLatin1String(tag))
                << QList<int>();
    }
    // Each row runs under its own options and then under "all every", first without and then with
    // the addendum. The original is analysed once per header and its findings serve as the
    // yardstick for both option sets.
    void anonymisedLinesKeepTheirFindings() {
        QFETCH(QString, options);
        QFETCH(QString, lines);
        QFETCH(QList<int>, vanishing);
        // Without the addendum and under its release 2, which checks more (the call name).
        QList<Finding> beforeAny;
        // The original has to be analysed anew for each header, because the addendum can add
        // findings of its own. Comparing across the two headers would report those as differences
        // made by anonymising.
        for (const bool addendum : {false, true}) {
            Document document;
            document.setLines(fileAround(lines, addendum));
            const QList<Finding> before = findingsOf(savedBytes(document));
            beforeAny += before;
            compareUnderOptions(fileAround(lines, addendum), addendum, before,
                                {options, QStringLiteral("all every")}, vanishing);
        }
        // Guards against a row that proves nothing: an entry listed as vanishing must have been
        // found in the original at least once. Both passes are pooled because some entries, such
        // as the call name's, come up under the addendum alone.
        for (int entry : vanishing)
            QVERIFY2(std::any_of(beforeAny.begin(), beforeAny.end(),
                                 [&](const Finding& finding) { return finding.entry == entry; }),
                     qPrintable(QString::number(entry)));
    }

    // Continued values and lines the walk cannot read, anonymised under every option set: no
    // word of their text is left, and the findings, those about each line's form among them,
    // stay as they were; only a finding about a replaced text's own blanks may go with it.
    void hostileLinesKeepTheirFindings_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QList<int>>("vanishing");
        const QList<int> none;
        // Values are cut in the middle, so that neither line holds the whole: the SSN is split
        // into "123-45" and "-6789", the path before its last backslash. Replacing the first line
        // and leaving its CONC would keep half of the value. Several CONC values start with a
        // second blank, which raises the one finding that may go here.
        QTest::newRow("continued values")
            << "1 TITL Dr. med. Karl|2 CONC  Friedrich Berg|1 OCCU Schlosser bei der Firma|"
               "2 CONC  Krupp in Essen|1 BAPM|2 _GODP Otto|3 CONC  Ohm aus Essen|"
               "1 EMAIL karl.berg|2 CONC @@example.de|1 SSN 123-45|2 CONC -6789|1 OBJE|"
               "2 FILE C:\\Users\\kberg\\Bilder|3 FORM jpg|3 CONC \\karl.jpg"
            << QStringList{"med.",       "Karl",   "Friedrich", "Schlosser", "Firma",
                           "Krupp",      "Essen",  "Otto",      "Ohm",       "karl",
                           "example.de", "123-45", "6789",      "kberg",     "Bilder"}
            << QList<int>{int(entry::kValueBeginsWithBlanks)};
        QTest::newRow("wrapped note")
            << "1 NOTE Karl wohnte in der|Hauptstrasse 5 bei Familie Meier|1 SEX M"
            << QStringList{"Karl", "wohnte", "Hauptstrasse", "Familie", "Meier"} << none;
        QTest::newRow("blanks and tabs between the fields")
            << "1  NAME Hans /Doppelblank/|1\tNAME Hans /Tab/|1 NOTE\tKarl Tabulator"
            << QStringList{"Hans", "Doppelblank", "Tab/", "Karl", "Tabulator"} << none;
        QTest::newRow("level run into the tag")
            << "1NOTE Karl Klebelevel|2 CONT Kleberest"
            << QStringList{"Karl", "Klebelevel", "Kleberest"} << none;
        // The levels are a full-width digit one, a one with a plus sign and a one with a leading
        // zero. They look like level 1 to a person, so the names behind them must go even where a
        // reader does not accept the level.
        QTest::newRow("other level forms")
            << "\uFF11 NAME Hans /Breit/|+1 TITL Graf Zahl|01 OCCU Hutmacher"
            << QStringList{"Hans", "Breit", "Graf", "Zahl", "Hutmacher"} << none;
        QTest::newRow("text line in a record")
            << "1 NOTE Karl wohnte|in der Hauptstrasse|1 TITL Graf Karl|1 SEX M"
            << QStringList{"Karl", "wohnte", "Hauptstrasse", "Graf"} << none;
        QTest::newRow("number and a sign for a level")
            << "1 NOTE Besitz|0,5 Morgen Ackerland|1. Ehe mit Karlheinz|2,5 km bis Meierhof|"
               "5:4 Siegtreffer|0-3 Jahre alt|0) siehe Meierhof|I WAS BORN IN ESSEN|"
               "I. WELTKRIEG MEIERHOF"
            << QStringList{"Morgen",      "Ackerland", "Karlheinz", "Meierhof",
                           "Siegtreffer", "Jahre",     "ESSEN",     "WELTKRIEG"}
            << none;
        // The first line starts with a small letter l and the fourth with a capital letter O,
        // where the digits 1 and 0 would belong; later come a full-width zero and a negative
        // level. The sub-lines below them are well formed but have no readable line above them to
        // say what they belong to.
        QTest::newRow("broken levels with sub-lines")
            << "l BIRT Karlheinz|2 DATE 1850|2 NOTE Meierhof|O @I9@ INDI|1 NAME Karl /Meier/|"
               "1 SEX M|\uFF10 @U9@ SUBM|1 NAME Karlheinz Meierhof|-1 SOUR Kirchenbuch|"
               "2 NAME Ortsfamilienbuch|2 CORP Meierhof Werke"
            << QStringList{"Karlheinz", "Meierhof",    "Karl",
                           "Meier",     "Kirchenbuch", "Ortsfamilienbuch"}
            << none;
        QTest::newRow("values beginning with @")
            << "1 NOTE @Karl Meier war Bauer in Essen@|1 OCCU @Bankdirektor|1 EMAIL @karlmeier|"
               "1 _GODP @Friedrich|1 NOTE @@@Meierhof"
            << QStringList{"Karl",         "Meier",     "Bauer",    "Essen",
                           "Bankdirektor", "karlmeier", "Friedrich"}
            << none;
        QTest::newRow("text in place of a tag")
            << "1 Karl Meier wohnte in Essen|2 CONT und dann in Bochum|1 KARLHEINZ MEIERHOF"
            << QStringList{"Karl", "Meier", "wohnte", "Essen", "Bochum"} << none;
        QTest::newRow("cross-reference with a blank")
            << "1 NOTE @NoTe ref@|0 @NoTe ref@ NOTE mixed case and space|1 CONT Fortsetzung"
            << QStringList{"mixed", "case", "space", "Fortsetzung"} << none;
    }
    // First checks that the words are gone, then that the findings stayed. The words are looked
    // for under "all every" alone, since a narrower option set may rightly leave some of them.
    void hostileLinesKeepTheirFindings() {
        QFETCH(QString, lines);
        QFETCH(QStringList, words);
        QFETCH(QList<int>, vanishing);
        for (const bool addendum : {false, true}) {
            Document document;
            document.setLines(fileAround(lines, addendum));
            const QList<Finding> before = findingsOf(savedBytes(document));
            const QString original = QString::fromUtf8(savedBytes(document));
            // Without this check a misspelt word in a row would pass unnoticed, as it would be
            // missing from the anonymised file too.
            for (const QString& word : words)
                QVERIFY2(original.contains(word), qPrintable(word));
            Document copy;
            copy.setLines(fileAround(lines, addendum));
            anonymise(copy, test::optionsOf(QStringLiteral("all every")));
            const QString saved = QString::fromUtf8(savedBytes(copy));
            // The search covers the whole saved file, ignores case and matches parts of words. A
            // row must therefore not list a word that the placeholders or the lines around it
            // contain: "dolor" would fail as soon as a note is replaced.
            for (const QString& word : words)
                QVERIFY2(!saved.contains(word, Qt::CaseInsensitive), qPrintable(word));
            // Beside the full set, the options are tried in groups, so a line may be replaced
            // while its neighbours keep their text. The findings have to hold in these mixed
            // states as well.
            compareUnderOptions(fileAround(lines, addendum), addendum, before,
                                {QStringLiteral("all every"), QStringLiteral("given surname"),
                                 QStringLiteral("note"), QStringLiteral("occu file contact")},
                                vanishing);
        }
    }

    // The first line is read as every other: text after the header's tag, a text line before
    // the header, a file without a header whose first person's inline source is no program.
    void firstLineIsRead_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("words");
        // The header lines that follow the HEAD line, which each row writes itself. These files
        // are not built by fileAround, as that would put a proper header line first.
        const QString rest = QStringLiteral(
            "1 SOUR KVR_TEST|1 SUBM @U1@|1 GEDC|2 VERS 5.5.1|2 FORM LINEAGE-LINKED|1 CHAR UTF-8|"
            "0 @U1@ SUBM|1 NAME Kalvora team|0 @I1@ INDI|1 NAME Anna /Berg/|0 TRLR");
        QTest::newRow("text after the header's tag")
            << "0 HEAD Karl Meier|" + rest << QStringList{"Karl", "Meier"};
        QTest::newRow("text line before the header")
            << "Karl Meier wohnte|0 HEAD|" + rest << QStringList{"Karl", "Meier", "wohnte"};
        // SOUR with NAME and CORP below it is how a header names the program that wrote the file,
        // and here the same lines belong to a person. "Meier" is matched as part of a word, so
        // Meierwerk and Meierhausen have to disappear too.
        QTest::newRow("no header")
            << "1 NAME Karl /Meier/|1 SOUR Kirchenbuch Essen|2 NAME Karl Meier|"
               "2 CORP Meierwerk|1 DEST Meierhausen|0 @I2@ INDI|1 NAME Anna /Berg/|0 TRLR"
            << QStringList{"Karl", "Meier", "Kirchenbuch", "Essen"};
    }
    void firstLineIsRead() {
        QFETCH(QString, file);
        QFETCH(QStringList, words);
        const QStringList lines = file.split(u'|');
        Document document;
        document.setLines(lines);
        const QList<Finding> before = findingsOf(savedBytes(document));
        Document copy;
        copy.setLines(lines);
        anonymise(copy, test::optionsOf(QStringLiteral("all every")));
        const QString saved = QString::fromUtf8(savedBytes(copy));
        for (const QString& word : words)
            QVERIFY2(!saved.contains(word, Qt::CaseInsensitive), qPrintable(word));
        // These files name no addendum, hence false. The empty list means that no finding may
        // vanish: before and after have to agree under every set in kOptionSets.
        compareUnderOptions(lines, false, before, kOptionSets, {});
    }

    // Broken lines under every option set: an option that names them hides them, any other
    // leaves them; with every option no word of their text is left, and the findings stay as
    // they were.
    void brokenLinesKeepNothing_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("hidingOptions");
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<QStringList>("words");
        // hidden is what the lines must look like under an option that hides them. The lone @
        // stays in front of the masked words, because it makes the line malformed and its findings
        // must survive; the value with @@ is an ordinary note and gets the placeholder.
        QTest::newRow("value beginning with @")
            << "1 NOTE @Karl Meier war Bauer|2 CONT in Essen|2 CONC hausen|1 NOTE @@Karl Meier"
            << "note"
            << "1 NOTE @Xxxx Xxxxx xxx Xxxxx|2 CONT <more>|2 CONC <more>|1 NOTE <note>"
            << QStringList{"Karl", "Meier", "Bauer", "Essen", "hausen"};
        QTest::newRow("text after a record's type")
            << "0 @I3@ INDI Karl Meier|1 SEX M|0 @S1@ SOUR Kirchenbuch Essen|1 CONT in Essen"
            << "note"
            << "0 @I3@ INDI Xxxx Xxxxx|1 SEX M|0 @S1@ SOUR Xxxxxxxxxxx Xxxxx|1 CONT <more>"
            << QStringList{"Karl", "Meier", "Kirchenbuch", "Essen"};
        // With a second blank the type is not read as one, so NOTE is masked along with the text,
        // as XXXX. Both blanks stay, since they are what the findings are about.
        QTest::newRow("two blanks before a record's type")
            << "0 @N1@  NOTE Karl Meier war Bauer|1 CONT in Essen"
            << "note"
            << "0 @N1@  XXXX Xxxx Xxxxx xxx Xxxxx|1 CONT <more>"
            << QStringList{"Karl", "Meier", "Bauer", "Essen"};
        QTest::newRow("level-0 text line")
            << "0 Karl Meier|1 CONT in Essen|0 Meier"
            << "note"
            << "0 Xxxx Xxxxx|1 CONT <more>|0 Xxxxx" << QStringList{"Karl", "Meier", "Essen"};
        QTest::newRow("text of a record line without a cross-reference")
            << "0 NOTE Karl Meier|0 SEX Meier|0 PLAC Essen"
            << "note"
            << "0 NOTE <note>|0 SEX Xxxxx|0 PLAC Xxxxx" << QStringList{"Karl", "Meier", "Essen"};
        // Pointers, the flag Y, the place, the type and the age are kept under "note", yet a
        // continuation below them can hold free text and is replaced. A kept value thus does not
        // protect the lines that continue it.
        QTest::newRow("continued kept values")
            << "1 FAMS @F1@|2 CONT Karl Meier|1 BIRT Y|2 CONC Meier|2 PLAC Lindau|"
               "3 CONT Karl Meier|2 TYPE Hausgeburt|3 CONC Meier|2 AGE 5y|3 CONT Meier|"
               "0 @F1@ FAM|1 WIFE @I1@|2 CONC Karl Meier"
            << "note"
            << "1 FAMS @F1@|2 CONT <more>|1 BIRT Y|2 CONC <more>|2 PLAC Lindau|3 CONT <more>|"
               "2 TYPE Hausgeburt|3 CONC <more>|2 AGE 5y|3 CONT <more>|0 @F1@ FAM|1 WIFE @I1@|"
               "2 CONC <more>"
            << QStringList{"Karl", "Meier"};
        // A wrapped rest of a replaced value holds words of the placeholder; a stray line, which
        // continues no value, is masked under every option of a free text.
        QTest::newRow("wrapped lines beginning with a year")
            << "1 NOTE Karl wohnte|1900 MEIER wohnte in Essen|100 NOTE Karl"
            << "note"
            << "1 NOTE Lorem ipsum dolor sit amet,|consetetur|sadipscing."
            << QStringList{"Karl", "MEIER", "wohnte", "Essen"};
        // The mask keeps the length and case of the words, but a number at the start of the line
        // becomes x: "1900 MEIER" turns into "xxxx XXXXX". In the next row the 5 inside a line
        // becomes 0 instead. A leading 0 would read as a level and change how the line is
        // understood.
        QTest::newRow("stray lines beginning with a year")
            << "1 SEX F|1900 MEIER wohnte in Essen|100 NOTE Karl"
            << "given surname note occu contact"
            << "1 SEX F|xxxx XXXXX xxxxxx xx Xxxxx|xxx XXXX Xxxx"
            << QStringList{"Karl", "MEIER", "wohnte", "Essen"};
        QTest::newRow("stray lines below a pointer")
            << "1 FAMS @F1@|Anna Berg wohnt Hauptstrasse 5 in Bonn|0 @F1@ FAM|1 WIFE @I1@|"
               "1 CHIL @I1@|Karl Meier"
            << "given surname note occu contact"
            << "1 FAMS @F1@|Xxxx Xxxx xxxxx Xxxxxxxxxxxx 0 xx Xxxx|0 @F1@ FAM|1 WIFE @I1@|"
               "1 CHIL @I1@|Xxxx Xxxxx"
            << QStringList{"Berg wohnt", "Hauptstrasse", "Bonn", "Karl", "Meier"};
        // The text after a TAB in the level field, which no reader reads, goes with the line.
        QTest::newRow("TAB after the level")
            << "1\tNOTE\tVermerk Quellenhof|1\tNAME Hans /Tabulator/"
            << "given surname note occu contact"
            << "1\tXXXX\tXxxxxxx Xxxxxxxxxx|1\tXXXX Xxxx /Xxxxxxxxx/"
            << QStringList{"Vermerk", "Quellenhof", "Hans", "Tabulator"};
        QTest::newRow("unclosed cross-reference")
            << "0 @I2 INDI|1 SEX M|0 @S2 SOUR Kirchenbuch Essen|0 @N2 NOTE Karl Meier|"
               "1 CONT in Essen"
            << "note"
            << "0 @I2 INDI|1 SEX M|0 @S2 SOUR Xxxxxxxxxxx Xxxxx|0 @N2 NOTE <note>|1 CONT <more>"
            << QStringList{"Karl", "Meier", "Kirchenbuch", "Essen"};
        // The record still counts as a person although its cross-reference is not closed, so TITL
        // follows the name options. The placeholder fits on the first line and leaves CONC without
        // a value; the line itself stays, which keeps the line numbers of the findings below it.
        QTest::newRow("unclosed cross-reference of a person")
            << "0 @I2 INDI|1 TITL Graf Karl|2 CONC Meier"
            << "given surname"
            << "0 @I2 INDI|1 TITL Jacky Doe|2 CONC" << QStringList{"Karl", "Meier"};
    }
    // Compares the exact lines for each option set, where the tests above look for words and
    // findings. hidden holds one result for all sets that hide the lines, so a row fits here only
    // if its outcome does not depend on which of them was chosen.
    void brokenLinesKeepNothing() {
        QFETCH(QString, lines);
        QFETCH(QString, hidingOptions);
        QFETCH(QString, hidden);
        QFETCH(QStringList, words);
        const QStringList original = lines.split(u'|');
        const QStringList replaced = placeholdersIn(hidden).split(u'|');
        for (const bool addendum : {false, true}) {
            Document document;
            document.setLines(fileAround(lines, addendum));
            const QList<Finding> before = findingsOf(savedBytes(document));
            // The lines stand after the lines fileAround puts before them.
            const qsizetype first = fileAround(QString(), addendum).size() - 2;
            for (const QString& chosen : kOptionSets) {
                Document copy;
                copy.setLines(fileAround(lines, addendum));
                anonymise(copy, test::optionsOf(chosen));
                QStringList part;
                // Takes as many lines as the row put in, so hidden needs the same number of lines
                // as the original; a shorter or longer list could not match.
                for (qsizetype i = first; i < first + original.size(); ++i)
                    part.append(QStringView(copy.line(i)).toString());
                const QStringList chosenWords = chosen.split(u' ');
                // The names are compared word by word. For a row hidden by "note", the set
                // "surname date year=1920 note" contains that word and must give the replaced
                // lines, while "given" must leave the original untouched.
                const bool hides =
                    chosenWords.contains(u"all") ||
                    std::any_of(chosenWords.begin(), chosenWords.end(), [&](const QString& word) {
                        return hidingOptions.split(u' ').contains(word);
                    });
                QVERIFY2(part == (hides ? replaced : original),
                         qPrintable(chosen + QStringLiteral(":\n") + part.join(u'\n')));
                if (chosen == QStringLiteral("all every")) {
                    const QString saved = QString::fromUtf8(savedBytes(copy));
                    for (const QString& word : words)
                        QVERIFY2(!saved.contains(word, Qt::CaseInsensitive), qPrintable(word));
                }
            }
            compareUnderOptions(fileAround(lines, addendum), addendum, before, kOptionSets, {});
        }
    }

    // The corpus's broken files keep their findings under every option set, a record line with
    // an unclosed cross-reference its type among them.
    void brokenCorpusFilesKeepTheirFindings_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("file");
        // One row per file, named after its path, so that a failure names the file. Files outside
        // the malformed folder are left out.
        for (const QString& file : test::corpusGedcomFiles()) {
            if (file.startsWith(u"malformed/"))
                QTest::newRow(qPrintable(file)) << file;
        }
    }
    void brokenCorpusFilesKeepTheirFindings() {
        QFETCH(QString, file);
        const std::unique_ptr<Document> original = test::loadCorpusDocument(file);
        const QList<Finding> before = findingsOf(savedBytes(*original));
        for (const QString& chosen : kOptionSets) {
            // anonymise changes the document it is given, so each option set starts from a newly
            // loaded copy. Reusing one would add up the effects of the sets before it.
            const std::unique_ptr<Document> copy = test::loadCorpusDocument(file);
            anonymise(*copy, test::optionsOf(chosen));
            const QList<Finding> after = findingsOf(savedBytes(*copy));
            // No entry is excused here, unlike in compareUnderOptions: the lists have to be equal
            // under each option set. The original was analysed once, before the loop.
            QVERIFY2(after == before,
                     qPrintable(chosen + QStringLiteral("\nbefore:\n") + listed(before) +
                                QStringLiteral("\nafter:\n") + listed(after)));
        }
    }

private:
    /// Anonymises file under each option set and compares its findings with before's.
    static void compareUnderOptions(const QStringList& file, bool addendum,
                                    const QList<Finding>& before, const QStringList& optionSets,
                                    const QList<int>& vanishing) {
        // The addendum flag serves the failure message alone; the release comes from the header in
        // file, so the caller has to pass a flag that fits. A check that fails returns from this
        // helper and not from the test, which then goes on with the row already marked as failed.
        for (const QString& chosen : optionSets) {
            Document copy;
            copy.setLines(file);
            anonymise(copy, test::optionsOf(chosen));
            QList<Finding> expected = before;
            const QList<Finding> after = findingsOf(savedBytes(copy));
            // A finding about the invalid value goes where a placeholder replaced it.
            const auto goes = [&](const Finding& finding) {
                // A listed entry is struck from the expectation only if it is really gone. If the
                // chosen options leave the value alone, its finding stands in both lists and still
                // has to match. With a too long OCCU line, "occu" drops the finding from both
                // sides, while "given" would keep it in both. A new finding with a listed entry is
                // still an error, as expected never gains one.
                return vanishing.contains(finding.entry) && !after.contains(finding);
            };
            expected.removeIf(goes);
            // With every option the invalid value is replaced wherever it stands.
            if (chosen == QStringLiteral("all every"))
                QVERIFY(std::none_of(after.begin(), after.end(), [&](const Finding& finding) {
                    // The filter above would accept a finding that stayed, so this check is what
                    // proves the replacement. It looks at the whole file, which means a listed
                    // entry must not be raised by a line that anonymising leaves as it is.
                    return vanishing.contains(finding.entry);
                }));
            // The message names the findings that differ: whole lists would be cut.
            const auto without = [](QList<Finding> findings, const QList<Finding>& other) {
                // The list is a copy, so expected and after are unchanged for the comparison.
                // Since contains ignores how often a finding occurs, lists that differ merely in
                // the number of equal findings fail with both parts of the message empty.
                findings.removeIf([&](const Finding& finding) { return other.contains(finding); });
                return findings;
            };
            QVERIFY2(after == expected,
                     qPrintable(QStringLiteral("under ") + chosen +
                                (addendum ? QStringLiteral(" with the addendum") : QString()) +
                                QStringLiteral("\ngone:\n") + listed(without(expected, after)) +
                                QStringLiteral("\nnew:\n") + listed(without(after, expected))));
        }
    }
};

// The include that follows is needed because the class with Q_OBJECT is declared in a source file:
// moc writes its code to the .moc file, which has to be compiled after the class definition.
KVR_TEST(AnonymisedFindingsTest)
#include "AnonymisedFindingsTest.moc"
