/*
 * Checks which address fields readAddress() gathers from the lines of a GEDCOM header, beginning
 * at a given line index. A row writes the header as one string with '|' between lines; addresses()
 * splits it into a Document, reads the address and turns the result into a list of texts with
 * facts(). Since facts() leaves out empty fields, a matching list also proves that no other field
 * was filled.
 */
#include "KvrTest.h"

#include "gedcom/Document.h"
#include "views/AddressScan.h"

using kvr::AddressFields;

namespace {

/// The filled fields of address as "TAG:value" in the viewer's order, "CONT:" with the area's
/// whole text; a repeatable tag with its place, "PHON2:".
QStringList facts(const AddressFields& address) {
    QStringList out;
    // Leaves out empty values, but a value of a lone line break is not empty and appears as
    // "CONT:\n".
    const auto single = [&](const QString& tag, const QString& value) {
        if (!value.isEmpty())
            out << tag + u':' + value;
    };
    // The number is the place in the array plus one, so a gap would stay visible: a first and
    // third value without a second give "PHON1:" and "PHON3:".
    const auto three = [&](const QString& tag, const std::array<QString, 3>& values) {
        for (std::size_t i = 0; i < values.size(); ++i)
            single(tag + QString::number(i + 1), values[i]);
    };
    // The order is fixed here, not by the lines read, so expected lists follow it even where the
    // header has ADR3 before ADR1.
    single(QStringLiteral("ADDR"), address.addr);
    single(QStringLiteral("CONT"), address.cont);
    single(QStringLiteral("ADR1"), address.adr1);
    single(QStringLiteral("ADR2"), address.adr2);
    single(QStringLiteral("ADR3"), address.adr3);
    single(QStringLiteral("CITY"), address.city);
    single(QStringLiteral("STAE"), address.stae);
    single(QStringLiteral("POST"), address.post);
    single(QStringLiteral("CTRY"), address.ctry);
    three(QStringLiteral("PHON"), address.phon);
    three(QStringLiteral("EMAIL"), address.email);
    three(QStringLiteral("FAX"), address.fax);
    three(QStringLiteral("WWW"), address.www);
    return out;
}

} // namespace

class AddressScanTest : public QObject {
    Q_OBJECT
private slots:
    void addresses_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<qsizetype>("first");
        QTest::addColumn<QStringList>("facts");
        // Three lines, index 0 to 2, so the address that a row appends starts at index 3.
        const QString corp = QStringLiteral("0 HEAD|1 SOUR P|2 CORP Firm|");
        // The DATA line on level 2 ends the address, so the phone number after it is not taken. A
        // CONT value carries a line break at its end.
        QTest::newRow("address up to the DATA line")
            << corp + "3 ADDR Main Street 1|4 CONT 12345 Town|4 CITY Town|4 POST 12345|"
                      "3 PHON 111|3 PHON 222|2 DATA d|3 PHON 999|0 TRLR"
            << qsizetype(3) << QStringList{"ADDR:Main Street 1", "CONT:12345 Town\n", "CITY:Town",
                                           "POST:12345",         "PHON1:111",         "PHON2:222"};
        QTest::newRow("a fourth of a kind is dropped")
            << corp + "3 PHON 1|3 PHON 2|3 PHON 3|3 PHON 4|3 WWW a|3 WWW b|3 WWW c|3 WWW d"
            << qsizetype(3)
            << QStringList{"PHON1:1", "PHON2:2", "PHON3:3", "WWW1:a", "WWW2:b", "WWW3:c"};
        // The second ADDR replaces the first value, while the CONT lines of both add up: "one\n",
        // "two\n" and a bare "\n" for the one without text.
        QTest::newRow("two ADDR lines with their CONT lines")
            << corp + "3 ADDR First|4 CONT one|3 ADDR Second|4 CONT two|4 CONT|1 DEST x"
            << qsizetype(3) << QStringList{"ADDR:Second", "CONT:one\ntwo\n\n"};
        QTest::newRow("tags in small letters")
            << corp + "3 addr Lane|4 city Town|4 stae ST|3 email a@example.org|3 fax 5"
            << qsizetype(3)
            << QStringList{"ADDR:Lane", "CITY:Town", "STAE:ST", "EMAIL1:a@example.org", "FAX1:5"};
        // Unknown tags and a CONT on level 5 are skipped without ending the address, as the fields
        // after them are still read.
        QTest::newRow("other lines are passed over")
            << corp + "3 ADDR Lane|4 CONC more|3 NOTE a note|3 _TAG own|5 CONT deep|4 ADR3 Third|"
                      "4 CTRY Land|4 ADR1 One|4 ADR2 Two"
            << qsizetype(3)
            << QStringList{"ADDR:Lane", "ADR1:One", "ADR2:Two", "ADR3:Third", "CTRY:Land"};
        // The address as the file reads mended.
        QTest::newRow("a wrapped part joins its line")
            << corp + "3 ADDR Main Street 1|4 CITY Bad|Godesberg|3 PHON 111" << qsizetype(3)
            << QStringList{"ADDR:Main Street 1", "CITY:Bad Godesberg", "PHON1:111"};
        // The mended levels count as 4 and 3. The line on level 1 then ends the address, so "PHON
        // 9" is not read.
        QTest::newRow("a mistyped level is the level it stands for")
            << corp + "3 ADDR Lane|\xEF\xBC\x94 CITY Town|\xEF\xBC\x93 PHON 1|1 DEST x|3 PHON 9"
            << qsizetype(3) << QStringList{"ADDR:Lane", "CITY:Town", "PHON1:1"};
        // An empty ADDR gives no field but does not stop the reading of the phone number after it.
        QTest::newRow("an ADDR line without value")
            << corp + "3 ADDR|3 PHON 1" << qsizetype(3) << QStringList{"PHON1:1"};
        QTest::newRow("no address line") << corp + "3 ADDR Lane" << qsizetype(0) << QStringList();
        // The header has four lines, so index 9 lies past the end and must give empty fields, not
        // a failure.
        QTest::newRow("an index beyond the lines")
            << corp + "3 ADDR Lane" << qsizetype(9) << QStringList();
        QTest::newRow("the file ends inside the address")
            << corp + "3 ADDR Lane|4 CONT" << qsizetype(3) << QStringList{"ADDR:Lane", "CONT:\n"};
    }
    void addresses() {
        QFETCH(QString, header);
        QFETCH(qsizetype, first);
        QFETCH(QStringList, facts);
        kvr::Document document;
        document.setLines(header.split(u'|'));
        // The fetched column facts hides the function of the same name, hence the "::" before the
        // call.
        QCOMPARE(::facts(kvr::readAddress(document, first)), facts);
    }
};

KVR_TEST(AddressScanTest)
#include "AddressScanTest.moc"
