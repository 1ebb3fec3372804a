/*
 * Tests the checks of the lines that link an individual to a family, FAMC as a child and FAMS as a
 * spouse, with the lines below them. One table serves both: the slot picks the check from the
 * start of the fixture, then compares the index of the last covered line and the compact messages.
 * The rows pin how the pointer is judged, which pedigree and status values pass, and how repeated,
 * misplaced or too deep lines are treated.
 */
#include "IndividualHarness.h"
#include "KvrTest.h"

using namespace kvr;
using namespace kvr::test;

class CheckIndividualFamilyLinksTest : public QObject {
    Q_OBJECT

private slots:
    void links_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, const char* lines, bool gedcom551, int result,
                            const QStringList& expected) {
            QTest::newRow(name) << QString::fromUtf8(lines) << gedcom551 << result << expected;
        };
        // The link line is line 2 (index 1).
        row("child link without sub-lines", "1 FAMC @F1@\n1 SEX M", true, 1, {});
        row("child link without closing @", "1 FAMC @F1\n2 PEDI birth\n2 PEDI x\n1 SEX M", true, 3,
            {"164[]@2", "165[]@4", "166[]@4"});
        row("spouse link without closing @", "1 FAMS @F1\n1 SEX M", true, 1, {"266[]@2"});
        row("blank after the closing @", "1 FAMC @F1@  \n1 SEX M", true, 1, {});
        // A value that is no pointer gets no message, and the link's lines are checked still.
        row("two blanks before the pointer", "1 FAMC  @F1\n2 PEDI x\n1 SEX M", true, 2,
            {"166[]@3"});
        row("link without value", "1 FAMC\n2 PEDI x", true, 3, {"166[]@3"});
        // The file has three lines, yet 4 is expected, one more than the line count that the FAMC
        // row above returns.
        row("link value without @", "1 FAMS F1\n2 DATE x", true, 4, {"181[DATE]@3"});
        row("lone @", "1 FAMS @\n1 SEX M", true, 1, {});
        row("pedigree values",
            "1 FAMC @F1@\n2 PEDI BIRTH\n2 pedi fost\n2 PEDI birth#foster\n1 SEX M", false, 4,
            {"165[]@4", "165[]@5"});
        // The value is not trimmed here: "birth " with its trailing blank gets 166, as do a lone #
        // and an empty value.
        row("pedigree separator, trailing blank and empty",
            "1 FAMC @F1@\n2 PEDI #\n2 PEDI birth \n2 PEDI\n1 SEX M", true, 4,
            {"166[]@3", "165[]@4", "166[]@4", "165[]@5", "166[]@5"});
        row("status proven", "1 FAMC @F1@\n2 STAT proven\n1 SEX M", true, 2, {});
        // For a status the value message 509 comes before the repeat message 167, the reverse of
        // the order for PEDI.
        row("status outside the list", "1 FAMC @F1@\n2 STAT proven\n2 STAT maybe\n1 SEX M", true, 3,
            {"509[maybe]@4", "167[]@4"});
        // Unlike a pedigree, a status is trimmed on both sides before it is compared.
        row("status trimmed", "1 FAMC @F1@\n2 STAT   disproven  \n1 SEX M", true, 2, {});
        row("status empty", "1 FAMC @F1@\n2 STAT\n1 SEX M", true, 2, {"509[]@3"});
        row("status in 5.5", "1 FAMC @F1@\n2 STAT proven\n1 SEX M", false, 2, {"181[STAT]@3"});
        row("note below a child link", "1 FAMC @F1@\n2 NOTE a\n3 CONT b\n2 PEDI birth\n1 SEX M",
            true, 4, {});
        row("user tag below a child link", "1 FAMC @F1@\n2 _MYTAG a\n3 x\n2 PEDI birth\n1 SEX M",
            true, 4, {});
        row("deeper line below a pedigree is reported and passed over",
            "1 FAMC @F1@\n2 PEDI birth\n3 NOTE x\n2 PEDI x", true, 5,
            {"561[PEDI]@3", "165[]@5", "166[]@5"});
        // The skipped level 3 PEDI is not counted, so the one after it gets the value message 166
        // but no repeat message.
        row("level jump right after the link line is passed over",
            "1 FAMC @F1@\n3 PEDI x\n2 PEDI y\n1 SEX M", true, 3, {"166[]@4"});
        row("link ending the file", "1 FAMC @F1@\n2 PEDI birth", true, 3, {});
        row("date below a spouse link takes its deeper line",
            "1 FAMS @F1@\n2 DATE x\n3 PLAC y\n2 NOTE z\n1 SEX M", true, 4, {"181[DATE]@3"});
        row("pedigree below a spouse link", "1 FAMS @F1@\n2 PEDI birth\n1 SEX M", true, 2,
            {"181[PEDI]@3"});
    }
    void links() {
        QFETCH(QString, lines);
        QFETCH(bool, gedcom551);
        QFETCH(int, result);
        QFETCH(QStringList, expected);
        CheckHarness h("0 @I1@ INDI\n" + lines, {gedcom551, 0});
        // Anything that does not start with "1 FAMC" goes to the spouse check, so a new row has to
        // begin with its link line.
        const qint64 end = lines.startsWith(u"1 FAMC")
                               ? h.checker.CheckChildToFamilyLinkStructure(1, 1, kContext)
                               : h.checker.CheckSouseToFamilyLinkStructure(1, 1, kContext);
        QCOMPARE(end, result);
        QCOMPARE(h.compact(), expected);
    }

    // An index past the single line comes back unchanged from both checks.
    void beyondTheLastLine() {
        CheckHarness h(QStringLiteral("0 @I1@ INDI"));
        QCOMPARE(h.checker.CheckChildToFamilyLinkStructure(1, 3, kContext), 3);
        QCOMPARE(h.checker.CheckSouseToFamilyLinkStructure(1, 3, kContext), 3);
    }
};

KVR_TEST(CheckIndividualFamilyLinksTest)
#include "CheckIndividualFamilyLinksTest.moc"
