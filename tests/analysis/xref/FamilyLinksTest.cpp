#include "CrossReferenceFixture.h"
#include "KvrTest.h"

#include "core/Folders.h"

#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

namespace {
// These are the source entries that errorAt() and noteAt() put at the front of a message. In the
// rows below, 546 goes with E528, 290 with E244, E282, E337 to E339 and E529, and 289 with the
// four texts about a link that the other side lacks.
constexpr int kGeneral = 546;
constexpr int kReference = 290;
constexpr int kMissing = 289;
} // namespace

/// The links between individuals and families, both ways. Each row holds the lines and every
/// message the thread gives, in order.
class FamilyLinksTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    // Qt Test calls this once before the first test function, so the root is set before a run is
    // created. The directory is a member and lasts as long as the test object.
    void initTestCase() { Folders::setRoot(folders.path()); }

    void links_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("links both ways, wife without regard to sex")
            << gedcomFile({"0 @I1@ INDI", "1 SEX M", "1 FAMS @F1@", "0 @I2@ INDI", "1 FAMC @F1@",
                           "0 @F1@ FAM", "1 WIFE @I1@", "1 CHIL @I2@"})
            << QStringList{};
        QTest::newRow("FAMC values without the at signs")
            << gedcomFile({"0 @I1@ INDI", "1 FAMC F1", "1 FAMC F1@", "1 FAMC @F1", "1 FAMC",
                           "0 @F1@ FAM", "1 CHIL @I1@"})
            << QStringList{
                   noteAt(kReference, 7, "E244 @F1@"), errorAt(kReference, 3, "E337"),
                   errorAt(kReference, 4, "E338"),     errorAt(kReference, 5, "E339"),
                   errorAt(kReference, 6, "E337"),     errorAt(kMissing, 8, "E363 @F1@ @I1@")};
        QTest::newRow("member values without the at signs")
            << gedcomFile({"0 @F1@ FAM", "1 HUSB", "1 WIFE I1", "1 CHIL I1@", "1 CHIL @I1"})
            << QStringList{noteAt(kReference, 2, "E244 @F1@"), errorAt(kReference, 3, "E337"),
                           errorAt(kReference, 4, "E337"), errorAt(kReference, 5, "E338"),
                           errorAt(kReference, 6, "E339")};
        // The text depends on which side holds the link: E365 for a FAMC and E580 for a FAMS that
        // the family does not return, E363 for a CHIL and E364 for a HUSB or WIFE that the
        // individual does not return. The record holding the link comes first in the text, its
        // target second.
        QTest::newRow("family naming the child only as husband")
            << gedcomFile({"0 @I1@ INDI", "1 FAMC @F1@", "0 @F1@ FAM", "1 HUSB @I1@"})
            << QStringList{errorAt(kMissing, 3, "E365 @I1@ @F1@"),
                           errorAt(kMissing, 5, "E364 @F1@ @I1@")};
        QTest::newRow("family naming the spouse only as child")
            << gedcomFile({"0 @I1@ INDI", "1 FAMS @F1@", "0 @F1@ FAM", "1 CHIL @I1@"})
            << QStringList{errorAt(kMissing, 3, "E580 @I1@ @F1@"),
                           errorAt(kMissing, 5, "E363 @F1@ @I1@")};
        QTest::newRow("CHIL at level 2")
            << gedcomFile({"0 @I1@ INDI", "1 FAMC @F1@", "0 @F1@ FAM", "1 MARR", "2 CHIL @I1@"})
            << QStringList{errorAt(kMissing, 3, "E365 @I1@ @F1@")};
        // The FAMS at level 2 does not answer the WIFE line, yet its pointer still spares the
        // family the E244 note.
        QTest::newRow("FAMS at level 2")
            << gedcomFile({"0 @I1@ INDI", "1 BIRT", "2 FAMS @F1@", "0 @F1@ FAM", "1 WIFE @I1@"})
            << QStringList{errorAt(kMissing, 6, "E364 @F1@ @I1@")};
        // A line without a number is a level-0 line: it ends the record before it.
        QTest::newRow("line without a number in the family before its CHIL")
            << gedcomFile({"0 @I1@ INDI", "1 FAMC @F1@", "0 @F1@ FAM", "x", "1 CHIL @I1@"})
            << QStringList{errorAt(kGeneral, 5, "E528")};
        QTest::newRow("line without a number in the individual before its FAMC")
            << gedcomFile({"0 @I1@ INDI", "x", "1 FAMC @F1@", "0 @F1@ FAM", "1 CHIL @I1@"})
            << QStringList{errorAt(kGeneral, 3, "E528")};
        QTest::newRow("a line of level -1 and one with a year in the individual")
            << gedcomFile({"0 @I1@ INDI", "-1 X", "1900 MEIER", "1 FAMC @F1@", "0 @F1@ FAM",
                           "1 CHIL @I1@"})
            << QStringList{errorAt(kGeneral, 3, "E528"), errorAt(kGeneral, 4, "E528")};
        QTest::newRow("two FAMC lines to one family")
            << gedcomFile({"0 @I1@ INDI", "1 FAMC @F1@", "1 FAMC @F1@", "0 @F1@ FAM", "1 MARR"})
            << QStringList{errorAt(kMissing, 3, "E365 @I1@ @F1@"),
                           errorAt(kMissing, 4, "E365 @I1@ @F1@")};
        QTest::newRow("two CHIL lines for one child")
            << gedcomFile({"0 @I1@ INDI", "1 NAME a", "0 @F1@ FAM", "1 CHIL @I1@", "1 CHIL @I1@"})
            << QStringList{noteAt(kReference, 4, "E244 @F1@"),
                           errorAt(kMissing, 5, "E363 @F1@ @I1@"),
                           errorAt(kMissing, 6, "E363 @F1@ @I1@")};
        QTest::newRow("tags and pointers in other letter case")
            << gedcomFile({"0 @I1@ INDI", "1 famc @f1@", "0 @F1@ FAM", "1 chil @i1@"})
            << QStringList{};
        // Blanks behind a pointer do not stop the two links from answering each other, but the
        // E244 note shows that the FAMS value is not counted as a use of the family.
        QTest::newRow("blanks around the pointer")
            << gedcomFile({"0 @I1@ INDI", "1 FAMS @F1@  ", "0 @F1@ FAM", "1 HUSB @I1@ "})
            << QStringList{noteAt(kReference, 4, "E244 @F1@")};
        QTest::newRow("back-link with two blanks before its pointer")
            << gedcomFile({"0 @I1@ INDI", "1 FAMS @F1@", "0 @F1@ FAM", "1 HUSB  @I1@"})
            << QStringList{errorAt(kMissing, 3, "E580 @I1@ @F1@")};
        // A single at sign is not reported as lacking one at either end; it is looked up like a
        // pointer and not found.
        QTest::newRow("an at sign alone") << gedcomFile({"0 @I1@ INDI", "1 FAMC @"})
                                          << QStringList{errorAt(kReference, 3, "E282 @")};
        QTest::newRow("pointer with a blank inside")
            << gedcomFile({"0 @I1@ INDI", "1 FAMS @F1 x@", "1 FAMS @F1 x"})
            << QStringList{errorAt(kReference, 3, "E282 @F1 x@"), errorAt(kReference, 4, "E339")};
        // A link to a record that does not exist is one finding, in the words of every missing
        // record; a link to a record of another type is a link the other side lacks.
        QTest::newRow("families that do not exist")
            << gedcomFile({"0 @I1@ INDI", "1 FAMS @F9@", "1 FAMC @F8@"})
            << QStringList{errorAt(kReference, 3, "E282 @F9@"),
                           errorAt(kReference, 4, "E282 @F8@")};
        QTest::newRow("individuals that do not exist")
            << gedcomFile({"0 @F1@ FAM", "1 HUSB @I9@", "1 WIFE @I8@", "1 CHIL @i7@"})
            << QStringList{noteAt(kReference, 2, "E244 @F1@"), errorAt(kReference, 3, "E282 @I9@"),
                           errorAt(kReference, 4, "E282 @I8@"),
                           errorAt(kReference, 5, "E282 @i7@")};
        QTest::newRow("links to records of the other type")
            << gedcomFile({"0 @I1@ INDI", "1 FAMS @I1@", "0 @F1@ FAM", "1 CHIL @F1@"})
            << QStringList{noteAt(kReference, 4, "E244 @F1@"),
                           errorAt(kMissing, 3, "E580 @I1@ @I1@"),
                           errorAt(kMissing, 5, "E363 @F1@ @F1@")};
        // The dictionary holds the later of two records with one identifier.
        QTest::newRow("later of two individuals is read")
            << gedcomFile({"0 @I1@ INDI", "1 FAMC @F1@", "0 @I1@ INDI", "1 NAME b", "0 @F1@ FAM",
                           "1 CHIL @I1@"})
            << QStringList{errorAt(kReference, 4, "E529"), errorAt(kMissing, 7, "E363 @F1@ @I1@")};
        QTest::newRow("family last in a file without trailer")
            << QStringList{"0 HEAD", "0 @I1@ INDI", "1 FAMS @F1@", "0 @F1@ FAM", "1 HUSB @I1@"}
            << QStringList{};
        QTest::newRow("individual last in a file without trailer")
            << QStringList{"0 HEAD", "0 @F1@ FAM", "1 CHIL @I1@", "0 @I1@ INDI", "1 FAMS @F1@"}
            << QStringList{errorAt(kMissing, 5, "E580 @I1@ @F1@"),
                           errorAt(kMissing, 3, "E363 @F1@ @I1@")};
        // The value put in for the placeholder itself contains <VAR1>, which must reach the
        // message unchanged instead of being replaced a second time.
        QTest::newRow("markers in the values are not filled again")
            << gedcomFile({"0 @<VAR2>@ INDI", "1 FAMC @F<VAR1>@"})
            << QStringList{errorAt(kReference, 3, "E282 @F<VAR1>@")};
        QTest::newRow("a level 1.5 is a mistyped level 1: its FAMC is a link")
            << gedcomFile({"0 @I1@ INDI", "1.5 FAMC @F1@", "0 @F1@ FAM", "1 MARR"})
            << QStringList{errorAt(kGeneral, 3, "E528"), errorAt(kMissing, 3, "E365 @I1@ @F1@")};
        QTest::newRow("a pointer under a mistyped record line is a use")
            << gedcomFile(
                   {"0 @I1@ INDI", "1 NAME A", "O @I2@ INDI", "1 NOTE @N1@", "0 @N1@ NOTE x"})
            << QStringList{errorAt(kGeneral, 4, "E528")};
    }
    void links() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        CrossReferenceRun checked(lines);
        QCOMPARE(checked.execute(), expected);
    }

    void manyChildrenOfOneFamily() {
        // Every child is answered from the family's lines, read once; the second family
        // names none of them.
        QStringList body;
        constexpr int children = 2000;
        for (int c = 0; c < children; ++c)
            body << QStringLiteral("0 @I%1@ INDI").arg(c) << QStringLiteral("1 FAMC @F1@")
                 << QStringLiteral("1 FAMC @F2@");
        // The CHIL lines of F1 answer each FAMC @F1@ and are answered by it in turn, so F1 adds no
        // message in either direction.
        body << QStringLiteral("0 @F1@ FAM");
        for (int c = 0; c < children; ++c)
            body << QStringLiteral("1 CHIL @I%1@").arg(c);
        body << QStringLiteral("0 @F2@ FAM") << QStringLiteral("1 MARR");
        CrossReferenceRun checked(gedcomFile(body));
        const QStringList messages = checked.execute();
        // Checked first because QCOMPARE leaves the function on failure, which keeps
        // messages.at(c) within range below.
        QCOMPARE(messages.size(), children);
        for (int c = 0; c < children; ++c)
            QCOMPARE(messages.at(c),
                     errorAt(kMissing, 3 * c + 4, QStringLiteral("E365 @I%1@ @F2@").arg(c)));
    }
};

KVR_TEST(FamilyLinksTest)
#include "FamilyLinksTest.moc"
