/*
 * Feeds small headers, written as lines joined with "|", to readHeader and compares the result as
 * a list of short facts. Only what differs from an untouched header becomes a fact, so a row also
 * proves that nothing else was set. A second group puts damaged lines at many places of a full
 * header and demands the same display as for the mended lines. The tool tips are checked last,
 * from a small text table.
 */
#include "KvrTest.h"

#include "core/TextTable.h"
#include "gedcom/Document.h"
#include "gedcom/LineOutline.h"
#include "views/AddressScan.h"
#include "views/HeaderScan.h"

using kvr::HeaderFields;

namespace {

/// What a header scan found, as facts: "N:text" for each value label N that is not "-", then
/// the note, the program details, the button and the marks that are set.
QStringList facts(const HeaderFields& header) {
    // The order is fixed by this function, not by the header's lines: labels by rising number,
    // then the details and the marks. Expected lists must follow it.
    QStringList out;
    for (int number = HeaderFields::kFirst; number <= HeaderFields::kLast; ++number) {
        // Only "-" counts as unset. A label that was set to an empty text is reported, as "11:"
        // for a DEST line without a value.
        if (header.value(number) != u"-")
            out << QString::number(number) + u':' + header.value(number);
    }
    if (!header.note.isEmpty())
        out << QStringLiteral("note:") + header.note;
    if (!header.name.isEmpty())
        out << QStringLiteral("name:") + header.name;
    if (!header.ver.isEmpty())
        out << QStringLiteral("ver:") + header.ver;
    if (!header.corp.isEmpty())
        out << QStringLiteral("corp:") + header.corp;
    // An index of 0 stands for no address.
    if (header.AdresseVorhanden != 0)
        out << QStringLiteral("address:") + QString::number(header.AdresseVorhanden);
    if (header.mehrShown)
        out << QStringLiteral("mehr");
    if (header.charsetNotAllowed)
        out << QStringLiteral("red");
    if (header.submitterRead)
        out << QStringLiteral("submitter tooltip");
    if (header.submissionRead)
        out << QStringLiteral("submission tooltip");
    return out;
}

HeaderFields scan(const QStringList& lines) {
    // The document is gone when the caller looks at the result, so HeaderFields must not refer to
    // its lines.
    kvr::Document document;
    document.setLines(lines);
    return kvr::readHeader(document);
}

QStringList split(const char* text) {
    // Empty parts are kept, so an empty C string would give a list with one empty text; rows that
    // expect nothing use QStringList() instead. A value with a "|" in it cannot be written this
    // way.
    return QString::fromUtf8(text).split(u'|');
}

/// What the header window and its address viewer show of lines: the facts of the header, the
/// address's fields in place of the index of its first line.
QStringList shown(const QStringList& lines) {
    kvr::Document document;
    document.setLines(lines);
    const HeaderFields header = kvr::readHeader(document);
    QStringList out = facts(header);
    // Mending joins or drops lines, which moves the address to another index although the same
    // address is shown. The fields read from that index are compared instead.
    out.removeIf([](const QString& fact) { return fact.startsWith(u"address:"); });
    // Also called with 0 when the header has no address, so both sides of a comparison go through
    // the same reading.
    const kvr::AddressFields address = kvr::readAddress(document, header.AdresseVorhanden);
    out << QStringLiteral("address:") + address.addr + u'|' + address.cont + u'|' + address.city +
               u'|' + address.phon[0] + u'|' + address.phon[1];
    return out;
}

/// The lines as the file reads mended: each mistyped level written right, each text joined on
/// to the line above it.
QStringList mendedOf(const QStringList& lines) {
    return kvr::LineOutline::of(kvr::LineStore(lines))->mendedLines();
}

} // namespace

class HeaderScanTest : public QObject {
    Q_OBJECT
private slots:
    void headers_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("facts");
        const QString programAndAddress =
            "0 HEAD|1 SOUR PRG|2 VERS 2.1|2 NAME The Program|2 CORP The Firm|3 ADDR Street 1|"
            "3 PHON 123|1 CHAR UTF-8|0 TRLR";
        // The address index counts from 0 with the HEAD line: SOUR is 1, VERS 2, NAME 3, CORP 4
        // and ADDR 5.
        QTest::newRow("program with name, version, maker and address")
            << programAndAddress.split(u'|')
            << split("12:PRG|13:UTF-8|name:The Program|ver:2.1|corp:The Firm|address:5|mehr");
        // Without a NAME line the program's name is taken from the SOUR line itself.
        QTest::newRow("program without a name line")
            << split("0 HEAD|1 SOUR PRG|2 VERS 2.1|2 CORP The Firm|3 ADDR Street 1|0 TRLR")
            << split("12:PRG|name:PRG|ver:2.1|corp:The Firm|address:4|mehr");
        QTest::newRow("a DATA line shows the button without an address")
            << split("0 HEAD|1 SOUR PRG|2 DATA Source data|1 DEST X")
            << split("11:X|12:PRG|name:PRG|mehr");
        QTest::newRow("a maker without address, then DATA")
            << split("0 HEAD|1 SOUR PRG|2 CORP The Firm|2 DATA Source data|0 TRLR")
            << split("12:PRG|name:PRG|corp:The Firm|mehr");
        QTest::newRow("a level-3 COPR shows the button")
            << split("0 HEAD|1 SOUR PRG|2 VERS 1|3 COPR Rights")
            << split("12:PRG|name:PRG|ver:1|mehr");
        QTest::newRow("a program line without a block")
            << split("0 HEAD|1 SOUR PRG|1 DEST X|0 TRLR") << split("11:X|12:PRG|name:PRG");
        QTest::newRow("an earlier block's details stay, the button too")
            << split("0 HEAD|1 SOUR A|2 NAME First|2 VERS 1|2 CORP Firm|3 ADDR x|2 DATA d|"
                     "1 SOUR B|2 VERS 2|2 CORP Other")
            << split("12:B|name:First|ver:2|corp:Other|address:5|mehr");

        // The check of the character set ignores case, but the label keeps the spelling of the
        // file.
        QTest::newRow("character set in small letters")
            << split("0 HEAD|1 CHAR utf-8") << split("13:utf-8");
        QTest::newRow("UTF8 is no character set")
            << split("0 HEAD|1 CHAR UTF8") << split("13:UTF8|red");
        QTest::newRow("ANSI is no character set")
            << split("0 HEAD|1 CHAR ANSI") << split("13:ANSI|red");
        // The value is compared untrimmed, so one blank at the end is enough for the red mark.
        QTest::newRow("a trailing blank is kept")
            << split("0 HEAD|1 CHAR UTF-8 ") << split("13:UTF-8 |red");
        QTest::newRow("ANSEL with its version")
            << split("0 HEAD|1 CHAR ANSEL|2 VERS 1988") << split("13:ANSEL / 1988");
        // The mark is only ever set during a scan; a later valid line replaces the label but does
        // not clear it.
        QTest::newRow("the red mark stays for a later allowed one")
            << split("0 HEAD|1 CHAR ANSI|1 CHAR UTF-8") << split("13:UTF-8|red");

        QTest::newRow("date and time") << split("0 HEAD|1 DATE 1 JAN 2023|2 TIME 12:00:00")
                                       << split("10:1 JAN 2023 / 12:00:00");
        QTest::newRow("date alone")
            << split("0 HEAD|1 DATE 1 JAN 2023|1 LANG German") << split("10:1 JAN 2023|16:German");
        // The version is followed by a blank before the form is known, which is why the blank
        // remains when there is no FORM line.
        QTest::newRow("GEDC with its version only")
            << split("0 HEAD|1 GEDC|2 VERS 5.5.1|0 TRLR") << split("15:5.5.1 ");
        QTest::newRow("GEDC with version and form")
            << split("0 HEAD|1 GEDC|2 VERS 5.5.1|2 FORM LINEAGE-LINKED")
            << split("15:5.5.1 LINEAGE-LINKED");
        // The text on the GEDC line itself is not used; only the VERS and FORM lines below it fill
        // the label.
        QTest::newRow("GEDC without lines below")
            << split("0 HEAD|1 GEDC 5.5|1 FILE a.ged") << split("7:a.ged");
        QTest::newRow("place hierarchy")
            << split("0 HEAD|1 PLAC|2 FORM Town, County") << split("17:Town, County");
        QTest::newRow("PLAC without FORM")
            << split("0 HEAD|1 PLAC Town|1 COPR Me") << split("14:Me");
        QTest::newRow("DEST without value") << split("0 HEAD|1 DEST|0 TRLR") << split("11:");
        // Label 8 comes before 9 in the facts although the SUBM line comes first in the header.
        // NAME belongs to the record after the header and is not read.
        QTest::newRow("SUBM shows its pointer")
            << split("0 HEAD|1 SUBM @U1@|1 SUBN @S1@|0 @U1@ SUBM|1 NAME Someone")
            << split("8:@S1@|9:@U1@|submitter tooltip|submission tooltip");
        // Tags must match as a whole. VERSION is not VERS, so the version part is empty and label
        // 15 holds only the blank and the form.
        QTest::newRow("a longer tag is none of the header's tags")
            << split("0 HEAD|1 SOURCE PRG|1 CHARSET ANSI|1 FILENAME a.ged|1 LANGUAGE German|"
                     "1 DESTINATION X|1 PLAC|2 FORMAT Town|1 GEDC|2 VERSION 5.5|2 FORM L")
            << split("15: L");
        QTest::newRow("the last FILE wins")
            << split("0 HEAD|1 FILE one.ged|1 FILE two.ged") << split("7:two.ged");

        // CONC joins without a blank, "par" and "t" giving "part", while CONT starts a new line.
        QTest::newRow("note with CONC and CONT")
            << split("0 HEAD|1 NOTE First par|2 CONC t|2 CONT Second line|0 TRLR")
            << split("note:First part\nSecond line");
        QTest::newRow("note with an empty CONT")
            << split("0 HEAD|1 NOTE A|2 CONT|2 CONT B") << split("note:A\n\nB");

        QTest::newRow("a file without a header shows none")
            << split("0 @I1@ INDI|1 NOTE x|1 FILE f") << QStringList();
        // Level 0 alone does not end the header; it takes a cross-reference after it, as in "0
        // @I1@".
        QTest::newRow("a record without cross-reference is read on")
            << split("0 HEAD|0 XYZ|1 NOTE from the record|0 @I1@ INDI|1 FILE not read")
            << split("note:from the record");
        // A leading zero, a plus sign, a tab and a minus sign before the digit all leave the level
        // at 1 or 2, and "00 @U1@" still ends the header.
        QTest::newRow("levels read as every reader reads them")
            << split("0 HEAD|01 DEST X|+1 FILE f|\t1 GEDC|2 VERS 5.5.1|-1 NOTE yes|"
                     "01 SOUR P|02 VERS 3|00 @U1@ SUBM|1 NOTE not read")
            << split("7:f|11:X|12:P|15:5.5.1 |note:yes|name:P|ver:3");
        QTest::newRow("each form of a level-0 line with a cross-reference stops")
            << split("0 HEAD|1 DEST X|+0 @U1@ SUBM|1 FILE not read") << split("11:X");
        // The header as the file reads mended: a mistyped level is the level it stands for, a
        // text is a part of the line above it.
        QTest::newRow("a full-width zero before a tag of no record takes the level below")
            << split("0 HEAD|1 DEST X|\xEF\xBC\x90 SUBM|1 FILE f")
            << split("7:f|9:|11:X|submitter tooltip");
        QTest::newRow("a full-width zero before a cross-reference starts its record")
            << split("0 HEAD|1 DEST X|\xEF\xBC\x90 @U1@ SUBM|1 FILE not read") << split("11:X");
        // Label 12 is empty because "-1 SOUR" is read as a second SOUR line without a value, while
        // name and ver stay from the first. The loose texts appear in no fact, so TESTPROG and
        // 5.5.1 keep their plain values.
        QTest::newRow("texts among the header's lines: wrapped rests joined, stray lines left out")
            << split("0 HEAD|1 SOUR TESTPROG|und dann weiter im Text ohne Nummer|2 VERS 1.0|"
                     "-1 SOUR|1 GEDC|Ambassador|2 VERS 5.5.1|1900 MEIER|2 FORM L|1 CHAR UTF-8|"
                     "0 @U1@ SUBM|1 FILE not read")
            << split("12:|13:UTF-8|15:5.5.1 L|name:TESTPROG|ver:1.0");
        QTest::newRow("0.5 before a cross-reference starts its record")
            << split("0 HEAD|1 DEST X|0.5 @U1@ SUBM|1 FILE not read") << split("11:X");
        QTest::newRow("0. before a cross-reference starts its record")
            << split("0 HEAD|1 DEST X|0. @U1@ SUBM|1 FILE not read") << split("11:X");
        // The letter l is read as level 1, so Q replaces P as the program and VERS belongs to it.
        // The name stays P, as in the row with two program blocks.
        QTest::newRow("l SOUR with its sub-line is a source")
            << split("0 HEAD|1 SOUR P|l SOUR Q|2 VERS 9|1 DEST X")
            << split("11:X|12:Q|name:P|ver:9");
        QTest::newRow("-1 SOUR with its sub-lines is the program")
            << split("0 HEAD|1 CHAR UTF-8|-1 SOUR ANDERES|2 VERS 2.0|2 NAME Anderes Programm|"
                     "2 CORP Firma|0 TRLR")
            << split("12:ANDERES|13:UTF-8|name:Anderes Programm|ver:2.0|corp:Firma");
        QTest::newRow("l NOTE with its continuation")
            << split("0 HEAD|l NOTE x|2 CONT y|1 FILE f") << split("7:f|note:x\ny");
        // Texts that start with no valid level are joined to the line above with a blank, unlike
        // CONC: "0,5 Morgen Land" goes to the NOTE line and "I. WELTKRIEG" to the CONT line.
        QTest::newRow("a wrapped note part joins its line")
            << split("0 HEAD|1 NOTE Der Hof hatte|0,5 Morgen Land|2 CONT und|I. WELTKRIEG|"
                     "1 CHAR ANSEL")
            << split("13:ANSEL|note:Der Hof hatte 0,5 Morgen Land\nund I. WELTKRIEG");
        QTest::newRow("O HEAD on the first line is the header")
            << split("O HEAD|1 SOUR P|1 CHAR UTF-8|0 TRLR") << split("12:P|13:UTF-8|name:P");
        // The header is the one level-0 HEAD line, wherever it stands.
        QTest::newRow("a record before the header is none of its lines")
            << split("0 @I1@ INDI|1 NOTE x|0 HEAD|1 FILE f|0 TRLR") << split("7:f");
        // A damaged level is mended only as part of the header it stands in; before the HEAD line
        // it adds nothing.
        QTest::newRow("a broken line before the header is not its source")
            << split("l SOUR Q|0 HEAD|1 DEST X") << split("11:X");
        // From here on the header stops right on a line that may have lines below it. The scan
        // must not read past the end of the document when it looks for them.
        QTest::newRow("ends on its NOTE line") << split("0 HEAD|1 NOTE Last") << split("note:Last");
        QTest::newRow("ends on its SOUR line")
            << split("0 HEAD|1 SOUR PRG") << split("12:PRG|name:PRG");
        QTest::newRow("ends on the maker line")
            << split("0 HEAD|1 SOUR PRG|2 CORP Firm") << split("12:PRG|name:PRG|corp:Firm");
        QTest::newRow("ends on its CHAR line") << split("0 HEAD|1 CHAR ANSEL") << split("13:ANSEL");
        QTest::newRow("ends on its DATE line") << split("0 HEAD|1 DATE 2023") << split("10:2023");
        QTest::newRow("ends on its GEDC and PLAC lines")
            << split("0 HEAD|1 PLAC|1 GEDC") << QStringList();
        QTest::newRow("no lines") << QStringList() << QStringList();
        // The lists are built directly because split() reads a C string, which would end at the
        // zero character. The single surrogate could not come from UTF-8 either. All of these must
        // pass through unchanged.
        QTest::newRow("binary bytes in values")
            << QStringList{"0 HEAD", QStringLiteral("1 FILE a\u0000b\xdc80"), "1 LANG \x01"}
            << QStringList{QStringLiteral("7:a\u0000b\xdc80"), "16:\x01"};
    }
    void headers() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, facts);
        // The leading :: is needed, since the local variable made by QFETCH hides the function of
        // the same name.
        QCOMPARE(::facts(scan(lines)), facts);
    }

    // A broken header shows what the header mended shows.
    void mendedHeader_data() {
        QTest::addColumn<QStringList>("lines");
        // Holds every kind of block the scan knows how to follow into its sub-lines, so the
        // damaged lines below land between a line and its sub-lines as well as between blocks.
        const QStringList header =
            split("0 HEAD|1 SOUR PRG|2 VERS 2.1|2 NAME The Program|2 CORP The Firm|"
                  "3 ADDR Street 1|4 CONT Town|3 PHON 123|1 DEST X|1 DATE 1 JAN 2023|"
                  "2 TIME 12:00|1 CHAR UTF-8|2 VERS 1|1 GEDC|2 VERS 5.5.1|2 FORM LINEAGE-LINKED|"
                  "1 NOTE First|2 CONT Second|1 PLAC|2 FORM Town|1 SUBM @U1@|0 @U1@ SUBM|"
                  "1 NAME x|0 TRLR");
        // Each form is one or more lines: texts that belong to the line above, and lines whose
        // level is mistyped but can be recognised.
        const QList<std::pair<const char*, const char*>> forms = {
            {"bare text", "und dann weiter im Text ohne Nummer"},
            {"number with a comma", "0,5 Morgen Land"},
            {"number with a dash", "0-3 Jahre"},
            {"all-caps ordinal", "I. WELTKRIEG"},
            {"level -1 with sub-lines", "-1 SOUR ANDERES|2 VERS 2.0|2 NAME Anderes Programm"},
            {"letter l for a note", "l NOTE x|2 CONT y"},
            {"full-width level", "\xEF\xBC\x91 DEST Y"},
            {"full-width sub-line", "\xEF\xBC\x92 VERS 9"},
            {"letter l for the character set", "l CHAR ANSEL"},
            {"decimal level", "1.5 FILE f.ged"}};
        for (qsizetype at = 1; at < header.indexOf(u"0 @U1@ SUBM"); ++at) {
            for (const auto& [name, form] : forms) {
                QStringList lines = header;
                const QStringList inserted = split(form);
                for (qsizetype k = 0; k < inserted.size(); ++k)
                    lines.insert(at + k, inserted.at(k));
                // The row name gives the form and the line above the insertion, which is enough to
                // find the failing header again.
                QTest::addRow("%s after %s", name, qPrintable(header.at(at - 1))) << lines;
            }
        }
    }
    void mendedHeader() {
        QFETCH(QStringList, lines);
        // No expected text is written down: the scan of the damaged lines is compared with the
        // scan of the mended ones. This proves that both agree, while the fixed rows of headers()
        // prove what is shown.
        QCOMPARE(shown(lines), shown(mendedOf(lines)));
    }

    void toolTips() {
        // The list has the full table size, and places that are not set stay empty, so reading a
        // wrong index shows up as a missing text.
        QStringList texts(kvr::kTextTableSize);
        texts[4] = QStringLiteral("Version:");
        texts[5] = QStringLiteral("Developer:");
        texts[6] = QStringLiteral("Submitter");
        texts[7] = QStringLiteral("Name");
        texts[8] = QStringLiteral("Street");
        texts[9] = QStringLiteral("Town");
        const kvr::TextTable table = std::make_shared<const QStringList>(texts);
        HeaderFields header = scan(split("0 HEAD|1 SOUR PRG|2 CORP Firm"));
        // There is no VERS line, yet the label "Version:" stays with nothing after it. This text
        // ends with a line break; the submitter template, made of texts 6 to 9, does not.
        QCOMPARE(kvr::sourceToolTip(header, table),
                 QStringLiteral("PRG\nVersion: \nDeveloper: Firm\n"));
        QCOMPARE(kvr::submitterTemplate(table), QStringLiteral("Submitter\nName\nStreet\nTown"));
    }
};

KVR_TEST(HeaderScanTest)
#include "HeaderScanTest.moc"
