/*
 * Reads whole GEDCOM files from the test corpus with readHeader and readAddress and checks the
 * results against the files themselves. For many fields the expected value is not written down but
 * taken from the same document by a much simpler prefix search, so the two readings check each
 * other. The address is read in a second step, from the line index the header scan leaves in
 * AdresseVorhanden.
 */
#include "CorpusDocument.h"
#include "KvrTest.h"

#include "core/TextHelpers.h"
#include "gedcom/Document.h"
#include "views/AddressScan.h"
#include "views/HeaderScan.h"

using kvr::AddressFields;
using kvr::HeaderFields;

namespace {

/// The values of the header lines (before the first record with a cross-reference) that start
/// with prefix, read plainly: the text after the prefix and a blank.
QStringList headerValues(const kvr::Document& document, const QString& prefix) {
    // The level is part of the prefix, which keeps "2 CONT" of the note apart from "4 CONT" of the
    // address. A line that ends right after its tag gives an empty value and still counts.
    QStringList values;
    for (qsizetype i = 0; i < document.lineCount(); ++i) {
        const QStringView line = document.line(i);
        // The first record with a cross-reference ends the header; without this stop, lines of
        // later records with the same level and tag would be counted too.
        if (line.startsWith(u"0 @"))
            break;
        if (line.startsWith(prefix))
            values << line.mid(prefix.size() + 1).toString();
    }
    return values;
}

QString firstHeaderValue(const kvr::Document& document, const QString& prefix) {
    // value(0) gives an empty text when no line matches, where at(0) would be out of range.
    return headerValues(document, prefix).value(0);
}

QStringList asList(const std::array<QString, 3>& values) {
    return {values.begin(), values.end()};
}

} // namespace

class HeaderCorpusTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test function, so the need for the corpus is checked for
    // each of them.
    void init() { KVR_REQUIRE_CORPUS(); }

    void tortureTestHeader() {
        const auto document =
            kvr::test::loadCorpusDocument(QStringLiteral("gedcom-5.5/torture-test/TGC551LF.ged"));
        const HeaderFields header = kvr::readHeader(*document);
        QCOMPARE(header.value(HeaderFields::kCharset), QStringLiteral("ANSEL / ANSI Z39.47-1985"));
        QVERIFY(!header.charsetNotAllowed);
        QCOMPARE(header.name, firstHeaderValue(*document, QStringLiteral("2 NAME")));
        // Other header blocks have a "2 VERS" line as well, so only the first one is compared; the
        // version of the character set is the part after the slash in kCharset above.
        QCOMPARE(header.ver, firstHeaderValue(*document, QStringLiteral("2 VERS")));
        QCOMPARE(header.corp, firstHeaderValue(*document, QStringLiteral("2 CORP")));
        QVERIFY(header.mehrShown);
        // AdresseVorhanden is an index into the document's lines and must point at the ADDR line
        // itself.
        QVERIFY(document->line(header.AdresseVorhanden).startsWith(u"3 ADDR "));
        const QString note = header.note;
        QVERIFY(note.startsWith(firstHeaderValue(*document, QStringLiteral("1 NOTE"))));
        // Each CONT line adds exactly one line break. CONC lines add none, so the count would be
        // too high if they were joined in the same way.
        QCOMPARE(note.count(u'\n'), headerValues(*document, QStringLiteral("2 CONT")).size());
        QVERIFY(note.size() > 2000);

        const AddressFields address = kvr::readAddress(*document, header.AdresseVorhanden);
        QCOMPARE(address.addr, firstHeaderValue(*document, QStringLiteral("3 ADDR")));
        // Every CONT line of the address ends with a line break, the last one included, unlike the
        // header note, where breaks stand only between lines.
        QCOMPARE(address.cont,
                 headerValues(*document, QStringLiteral("4 CONT")).join(u'\n') + u'\n');
        QCOMPARE(address.adr1, firstHeaderValue(*document, QStringLiteral("4 ADR1")));
        QCOMPARE(address.adr2, firstHeaderValue(*document, QStringLiteral("4 ADR2")));
        QCOMPARE(address.city, firstHeaderValue(*document, QStringLiteral("4 CITY")));
        QCOMPARE(address.stae, firstHeaderValue(*document, QStringLiteral("4 STAE")));
        QCOMPARE(address.post, firstHeaderValue(*document, QStringLiteral("4 POST")));
        QCOMPARE(address.ctry, firstHeaderValue(*document, QStringLiteral("4 CTRY")));
        const QStringList phones = headerValues(*document, QStringLiteral("3 PHON"));
        // Exactly three numbers fill the three places of the array, so the comparison below covers
        // every place and the order.
        QCOMPARE(phones.size(), 3);
        QCOMPARE(asList(address.phon), phones);
        // QStringList(3) is a list of three empty texts, not a list holding the number 3: unused
        // places stay empty.
        QCOMPARE(asList(address.email), QStringList(3));
    }

    void contactsAndNotePointer() {
        const auto document =
            kvr::test::loadCorpusDocument(QStringLiteral("gedcom-5.5.1/comprehensive.ged"));
        const HeaderFields header = kvr::readHeader(*document);
        // A note that is a pointer is shown as the pointer; the record it names is not looked up.
        QCOMPARE(header.note, QStringLiteral("@N1@"));
        QCOMPARE(header.value(HeaderFields::kGedcom), QStringLiteral("5.5.1 LINEAGE-LINKED"));
        QCOMPARE(header.value(HeaderFields::kDateTime), QStringLiteral("21 OCT 2025 / 15:30:00"));
        QVERIFY(header.submitterRead);
        QVERIFY(!header.submissionRead);
        const AddressFields address = kvr::readAddress(*document, header.AdresseVorhanden);
        // One value in the first place and two empty ones, the shape asList gives for a tag that
        // occurs once.
        const auto one = [&](const char* prefix) {
            return QStringList{firstHeaderValue(*document, QString::fromLatin1(prefix)), {}, {}};
        };
        QCOMPARE(asList(address.phon), one("3 PHON"));
        QCOMPARE(asList(address.email), one("3 EMAIL"));
        QCOMPARE(asList(address.fax), one("3 FAX"));
        QCOMPARE(asList(address.www), one("3 WWW"));
    }

    void characterSetNotAllowed() {
        const auto document =
            kvr::test::loadCorpusDocument(QStringLiteral("edge-cases/relationships-complex.ged"));
        const HeaderFields header = kvr::readHeader(*document);
        // A character set that is not allowed is still shown as written; only the mark is added.
        QCOMPARE(header.value(HeaderFields::kCharset), QStringLiteral("ANSI"));
        QVERIFY(header.charsetNotAllowed);
        // "-" is what a label holds when the header has no line for it.
        QCOMPARE(header.value(HeaderFields::kPlace), QStringLiteral("-"));
    }

    void fileWithoutHeader() {
        const auto document =
            kvr::test::loadCorpusDocument(QStringLiteral("malformed/missing-header.ged"));
        // Makes sure the file has lines, so the defaults below come from the missing header and
        // not from an empty document.
        QVERIFY(document->lineCount() > 0);
        const HeaderFields header = kvr::readHeader(*document);
        QCOMPARE(header.values, HeaderFields().values);
        QVERIFY(header.note.isEmpty());
        QVERIFY(!header.mehrShown);
        QVERIFY(!header.sourceRead);
    }
};

KVR_TEST(HeaderCorpusTest)
#include "HeaderCorpusTest.moc"
