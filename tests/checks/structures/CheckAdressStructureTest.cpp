/*
 * Pins down the check of the lines below an ADDR line by two outcomes, the returned index and the
 * messages added. A data row supplies a small fixture, the version flag and the release, and the
 * paired slot runs CheckAdressStructure on index 0 at level 1. A message is compared as number,
 * tag in brackets and one-based line, so 252[CITY]@3 belongs to index 2. The result is the index
 * of the last line below ADDR, or the line count when the fixture ends first.
 */
#include "CheckHarness.h"
#include "KvrTest.h"

using namespace kvr;
using namespace kvr::test;

class CheckAdressStructureTest : public QObject {
    Q_OBJECT
private slots:
    void address_data() {
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<int>("release");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, bool gedcom551, int release, const char* fixture,
                            int result, const QStringList& expected) {
            QTest::newRow(name) << gedcom551 << release << fixture << result << expected;
        };

        row("no lines below", true, 0, "1 ADDR x\n1 NAME", 0, {});
        row("every part once", false, 0,
            "1 ADDR x\n2 CONT a\n2 ADR1 a\n2 ADR2 b\n2 CITY c\n2 STAE d\n2 POST e\n2 CTRY f\n1 "
            "NAME",
            7, {});

        const char* fiveCont = "1 ADDR x\n2 CONT a\n2 CONT b\n2 CONT c\n2 CONT d\n2 cont e\n1 NAME";
        row("five CONT in 5.5.1", true, 0, fiveCont, 5, {"239[CONT]@5", "239[cont]@6"});
        row("five CONT in 5.5", false, 0, fiveCont, 5, {});
        row("five CONT in 5.5.1 with R1", true, 1, fiveCont, 5, {});
        row("five CONT in 5.5.1 with R2", true, 2, fiveCont, 5, {});
        row("three CONT in 5.5.1", true, 0, "1 ADDR x\n2 CONT a\n2 CONT b\n2 CONT c\n1 NAME", 3,
            {});
        // The CITY at level 3 must not be counted, or the one at level 2 would draw 252 as a
        // repeat.
        row("CONT with deeper lines", true, 0,
            "1 ADDR x\n2 CONT a\n3 CITY b\n4 X\n2 CITY c\n1 NAME", 4, {"561[CONT]@2"});

        row("two CITY", true, 0, "1 ADDR x\n2 CITY a\n2 CITY b\n2 CITY c\n1 NAME", 3,
            {"252[CITY]@3", "252[CITY]@4"});
        row("tags in small letters", false, 0, "1 ADDR x\n2 city a\n2 City b\n2 post c\n2 POST d",
            5, {"252[City]@3", "252[POST]@5"});
        row("every part twice", true, 1,
            "1 ADDR x\n2 _NAME n\n2 ADR1 a\n2 ADR2 b\n2 ADR3 c\n2 CITY d\n2 STAE e\n2 POST f\n2 "
            "CTRY g\n2 _NAME n\n2 ADR1 a\n2 ADR2 b\n2 ADR3 c\n2 CITY d\n2 STAE e\n2 POST f\n2 CTRY "
            "g\n1 NAME",
            16,
            {"252[_NAME]@10", "252[ADR1]@11", "252[ADR2]@12", "252[ADR3]@13", "252[CITY]@14",
             "252[STAE]@15", "252[POST]@16", "252[CTRY]@17"});
        // A refused tag draws 181 on each line and is not counted, so the second ADR3 gets no 252.
        row("ADR3 in 5.5", false, 0, "1 ADDR x\n2 ADR3 a\n2 ADR3 b\n1 NAME", 2,
            {"181[ADR3]@2", "181[ADR3]@3"});
        row("_NAME without addendum", true, 0, "1 ADDR x\n2 _NAME a\n3 X\n2 _NAME b\n1 NAME", 3,
            {});
        row("contact tag below ADDR", true, 0, "1 ADDR x\n2 PHON 1\n3 X\n2 EMAIL e\n1 NAME", 3,
            {"181[PHON]@2", "181[EMAIL]@4"});
        // The same EMAIL line that draws 181 in 5.5.1 draws 493 in 5.5.
        row("EMAIL below ADDR in 5.5", false, 0, "1 ADDR x\n2 EMAIL e\n1 NAME", 1,
            {"493[EMAIL]@2"});
        row("a line below CITY is reported and passed over", true, 0,
            "1 ADDR x\n2 CITY a\n3 NOTE b\n2 CITY c", 4, {"561[CITY]@2", "252[CITY]@4"});
        row("runs to the end of the file", true, 0, "1 ADDR x\n2 CITY a", 2, {});
        // With a single line the result 1 already lies past the last index 0, so a caller must
        // test it before using it as an index.
        row("ADDR as the last line", true, 0, "1 ADDR x", 1, {});
    }
    void address() {
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        QFETCH(QString, fixture);
        QFETCH(int, result);
        QFETCH(QStringList, expected);
        CheckHarness h(fixture, {gedcom551, release});
        // The column holds an int while the check returns qint64, and QCOMPARE needs both sides to
        // have the same type.
        QCOMPARE(h.checker.CheckAdressStructure(1, 0, kContext), qint64(result));
        QCOMPARE(h.compact(), expected);
    }

    void indexPastTheEnd() {
        CheckHarness h(QStringLiteral("1 ADDR x\n2 CITY a"));
        QCOMPARE(h.checker.CheckAdressStructure(1, 3, kContext), qint64(3));
        QCOMPARE(h.compact(), QStringList{});
    }
};

KVR_TEST(CheckAdressStructureTest)
#include "CheckAdressStructureTest.moc"
