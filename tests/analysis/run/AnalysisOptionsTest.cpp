/*
 * Checks how ReadAnalysisOptions turns the header of a file into the version and addendum options.
 * Each data row pairs a list of lines with the expected result, and decision() builds the outline
 * of the lines and compares the four fields. The rows fix which line may follow which, at which
 * level, and what happens when the lines end early.
 */
#include "KvrTest.h"

#include "analysis/run/AnalysisOptions.h"

using kvr::AnalysisOptions;

// Qt Test needs the type registered to keep it in a data column and fetch it again.
Q_DECLARE_METATYPE(AnalysisOptions)

namespace {

// Puts the body between the header line and a following record, so that the header has a definite
// end. The body lines bring their own level numbers.
QStringList header(const QStringList& body) {
    QStringList lines{QStringLiteral("0 HEAD")};
    lines << body << QStringLiteral("0 @I1@ INDI") << QStringLiteral("0 TRLR");
    return lines;
}

// The values fill the struct by position, so their order must match its fields: gedcom55,
// addendum, releaseRow, release.
AnalysisOptions options(bool gedcom55, bool addendum, int row, qint64 release) {
    return {gedcom55, addendum, row, release};
}

} // namespace

class AnalysisOptionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decision_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<AnalysisOptions>("expected");
        // The same result stands for no version, for one that is not handled, and for 5.5.1
        // without an addendum.
        const AnalysisOptions none = options(false, false, 0, 0);

        QTest::newRow("no GEDC line") << header({"1 CHAR UTF-8"}) << none;
        QTest::newRow("GEDC without VERS after it")
            << header({"1 GEDC", "2 FORM LINEAGE-LINKED", "2 VERS 5.5"}) << none;
        QTest::newRow("a line after GEDC that only holds VERS")
            << header({"1 GEDC", "2 NOTE VERS 5.5"}) << none;
        QTest::newRow("GEDC below level 1") << header({"1 SOUR X", "2 GEDC", "3 VERS 5.5"}) << none;
        QTest::newRow("VERS 5.5") << header({"1 GEDC", "2 VERS 5.5", "2 FORM LINEAGE-LINKED"})
                                  << options(true, false, 0, 0);
        // The version is compared exactly: one blank more and it is no longer 5.5.
        QTest::newRow("VERS 5.5 with a trailing blank")
            << header({"1 GEDC", "2 VERS 5.5 "}) << none;
        QTest::newRow("VERS 5.5.5") << header({"1 GEDC", "2 VERS 5.5.5"}) << none;
        QTest::newRow("VERS 4.0") << header({"1 GEDC", "2 VERS 4.0"}) << none;
        QTest::newRow("FORM before VERS 5.5.1")
            << header({"1 GEDC", "2 FORM LINEAGE-LINKED", "2 VERS 5.5.1"}) << none;
        QTest::newRow("5.5.1 without addendum")
            << header({"1 GEDC", "2 VERS 5.5.1", "2 FORM LINEAGE-LINKED"}) << none;
        QTest::newRow("addendum R2")
            << header({"1 GEDC", "2 VERS 5.5.1", "3 _ADDENDUM GEDCOM-L", "4 VERS R2"})
            << options(false, true, 2, 2);
        QTest::newRow("addendum r1 in small letters")
            << header({"1 GEDC", "2 VERS 5.5.1", "3 _ADDENDUM", "4 vers r1"})
            << options(false, true, 1, 1);
        QTest::newRow("addendum R1.0 and more words")
            << header({"1 GEDC", "2 VERS 5.5.1", "3 _ADDENDUM", "4 VERS R1.0 of 2019"})
            << options(false, true, 1, 1);
        // Row 0 says that no known release was named, but the release still becomes 1. The
        // addendum line alone is enough for that.
        QTest::newRow("addendum, release without value")
            << header({"1 GEDC", "2 VERS 5.5.1", "3 _ADDENDUM", "4 VERS"})
            << options(false, true, 0, 1);
        QTest::newRow("addendum, other release word")
            << header({"1 GEDC", "2 VERS 5.5.1", "3 _ADDENDUM", "4 VERS R3"})
            << options(false, true, 0, 1);
        // The release has to lie one level below the addendum. At level 3 it is a sibling, so R2
        // is ignored and the result falls back to row 0 and release 1.
        QTest::newRow("addendum, release at the addendum's level")
            << header({"1 GEDC", "2 VERS 5.5.1", "3 _ADDENDUM", "3 VERS R2"})
            << options(false, true, 0, 1);
        QTest::newRow("addendum at the version's level")
            << header({"1 GEDC", "2 VERS 5.5.1", "2 _ADDENDUM", "3 VERS R2"}) << none;
        // The first GEDC line decides: when no version follows it, the search does not go on to
        // the next one.
        QTest::newRow("second GEDC line never read")
            << header({"1 GEDC", "2 FORM LINEAGE-LINKED", "1 GEDC", "2 VERS 5.5"}) << none;
        QTest::newRow("GEDC in a later record")
            << QStringList{"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 GEDC", "2 VERS 5.5"} << none;
        QTest::newRow("a line without a number ends no header")
            << QStringList{"0 HEAD", "junk", "1 GEDC", "2 VERS 5.5"} << options(true, false, 0, 0);
        // Skipped lines do not break the chain: 5.5.1, the addendum and R2 still count as
        // following one another, which gives row 2 and release 2.
        QTest::newRow("lines without a number among the version's lines are passed over")
            << header({"1 GEDC", "Ambassador", "2 VERS 5.5.1", "-1 X", "3 _ADDENDUM", "1900 MEIER",
                       "4 VERS R2"})
            << options(false, true, 2, 2);
        // Here "2." counts as level 2 and "-4" as level 4, unlike the "-1 X" above, which is
        // passed over.
        QTest::newRow("a mistyped level is read as the line it stands for")
            << header({"1 GEDC", "2. VERS 5.5.1", "3 _ADDENDUM GEDCOM-L", "-4 VERS R2"})
            << options(false, true, 2, 2);
        QTest::newRow("the VERS under a mistyped GEDC")
            << header({"I GEDC", "2 VERS 5.5"}) << options(true, false, 0, 0);
        QTest::newRow("the header after a person record")
            << QStringList{"0 @I1@ INDI", "1 NAME A", "0 HEAD", "1 GEDC", "2 VERS 5.5"}
            << options(true, false, 0, 0);
        QTest::newRow("cut short after GEDC") << QStringList{"0 HEAD", "1 GEDC"} << none;
        QTest::newRow("cut short after VERS 5.5.1")
            << QStringList{"0 HEAD", "1 GEDC", "2 VERS 5.5.1"} << none;
        QTest::newRow("cut short after the addendum")
            << QStringList{"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "3 _ADDENDUM"}
            << options(false, true, 0, 1);
        QTest::newRow("no lines") << QStringList{} << none;
    }

    void decision() {
        QFETCH(QStringList, lines);
        QFETCH(AnalysisOptions, expected);
        const AnalysisOptions found = kvr::ReadAnalysisOptions(*kvr::LineOutline::of(lines));
        // Comparing field by field shows which one differs and needs no comparison operator for
        // the struct.
        QCOMPARE(found.gedcom55, expected.gedcom55);
        QCOMPARE(found.addendum, expected.addendum);
        QCOMPARE(found.releaseRow, expected.releaseRow);
        QCOMPARE(found.release, expected.release);
    }
};

KVR_TEST(AnalysisOptionsTest)
#include "AnalysisOptionsTest.moc"
