/*
 * Pins down the check of the lines below an ASSO line, comparing the returned index and the
 * ordered messages for each fixture. The rows show two stages: the walk reports unknown, misplaced
 * and repeated lines where they stand, then closing messages on the ASSO line name what was
 * absent. A missing RELA gives 158 in both versions, a missing TYPE gives 333 in 5.5 only.
 */
#include "CheckHarness.h"
#include "KvrTest.h"

using namespace kvr;
using namespace kvr::test;

class CheckAssociationStructureTest : public QObject {
    Q_OBJECT
private slots:
    void association_data() {
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, bool gedcom551, const char* fixture, int result,
                            const QStringList& expected) {
            QTest::newRow(name) << gedcom551 << fixture << result << expected;
        };

        row("nothing below in 5.5", false, "1 ASSO @I1@\n1 NAME", 0, {"158[]@1", "333[]@1"});
        row("nothing below in 5.5.1", true, "1 ASSO @I1@\n1 NAME", 0, {"158[]@1"});
        row("complete in 5.5", false, "1 ASSO @I1@\n2 TYPE INDI\n2 RELA Godfather\n1 NAME", 2, {});
        row("RELA, SOUR and NOTE in 5.5.1", true,
            "1 ASSO @I1@\n2 RELA Witness\n2 SOUR @S1@\n3 PAGE 1\n2 NOTE @N1\n1 NAME", 4,
            {"246[]@5"});
        row("two RELA", true, "1 ASSO @I1@\n2 RELA a\n2 rela b\n2 RELA c\n1 NAME", 3,
            {"157[]@3", "157[]@4"});
        row("two TYPE in 5.5", false, "1 ASSO @I1@\n2 TYPE INDI\n2 RELA a\n2 TYPE FAM\n1 NAME", 3,
            {"332[]@4"});
        row("TYPE in 5.5.1", true, "1 ASSO @I1@\n2 TYPE INDI\n3 X\n2 RELA a\n1 NAME", 3,
            {"181[TYPE]@2"});
        // NOTE and DATE at level 3 are reported one by one, while the CONT at level 4 is passed
        // over with its parent.
        row("each line below RELA goes to the fallback", true,
            "1 ASSO @I1@\n2 RELA a\n3 NOTE n\n4 CONT c\n3 DATE d\n2 NOTE x\n3 CONT y\n1 NAME", 6,
            {"181[NOTE]@3", "181[DATE]@5"});
        row("user tag below RELA", false,
            "1 ASSO @I1@\n2 TYPE INDI\n2 RELA a\n3 _X b\n3 DATE d\n1 NAME", 4, {"181[DATE]@5"});
        // DATE sits two levels below RELA, so it is skipped without a message.
        row("a level jump below RELA is passed over", true,
            "1 ASSO @I1@\n2 RELA a\n4 DATE d\n2 NOTE x", 5, {});
        row("RELA as the last line", true, "1 ASSO @I1@\n2 RELA a", 3, {});
        // Three lines give result 5: at the end of the file the value may exceed the line count,
        // so it only tells that nothing is left.
        row("cut off below RELA", false, "1 ASSO @I1@\n2 RELA a\n3 _X b", 5, {"333[]@1"});
        row("unknown tags", false, "1 ASSO @I1@\n2 ZZZZ\n2 EMAIL e\n2 RELA a\n2 TYPE t", 5,
            {"493[ZZZZ]@2", "493[EMAIL]@3"});
        row("closing messages after the walk", false, "1 ASSO @I1@\n2 ZZZZ\n1 NAME", 1,
            {"493[ZZZZ]@2", "158[]@1", "333[]@1"});
    }
    void association() {
        QFETCH(bool, gedcom551);
        QFETCH(QString, fixture);
        QFETCH(int, result);
        QFETCH(QStringList, expected);
        // Release 1 is fixed for all rows; only the version varies.
        CheckHarness h(fixture, {gedcom551, 1});
        QCOMPARE(h.checker.CheckAssociationStructure(1, 0, kContext), qint64(result));
        QCOMPARE(h.compact(), expected);
    }

    void indexPastTheEnd() {
        CheckHarness h(QStringLiteral("1 ASSO @I1@"));
        QCOMPARE(h.checker.CheckAssociationStructure(1, 2, kContext), qint64(2));
        QCOMPARE(h.compact(), QStringList{});
    }
};

KVR_TEST(CheckAssociationStructureTest)
#include "CheckAssociationStructureTest.moc"
