#include "IndividualHarness.h"
#include "KvrTest.h"

using namespace kvr;
using namespace kvr::test;

class CheckPersonalNameTest : public QObject {
    Q_OBJECT

private slots:
    void nameStructure_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<int>("release");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("givn");
        QTest::addColumn<QString>("rufname");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, const char* lines, bool gedcom551, int release,
                            int result, const char* givn, const char* rufname,
                            const QStringList& expected) {
            QTest::newRow(name) << QString::fromUtf8(lines) << gedcom551 << release << result
                                << QString::fromUtf8(givn) << QString::fromUtf8(rufname)
                                << expected;
        };
        // The NAME line is line 2 (index 1); the record's next level-1 line ends the structure.
        row("no lines below NAME", "1 SEX M", true, 0, 1, "", "", {});
        row("5.5 takes no type, variations or call name",
            "2 TYPE birth\n2 FONE x\n2 ROMN y\n2 _RUFNAME Otto\n1 SEX M", false, 1, 5, "", "",
            {"181[TYPE]@3", "181[FONE]@4", "493[ROMN]@5"});
        row("call name without the addendum", "2 _RUFNAME Otto\n1 SEX M", true, 0, 2, "", "", {});
        row("call name trimmed", "2 _RUFNAME   Otto  \n1 SEX M", true, 1, 2, "", "Otto", {});
        row("second call name", "2 _RUFNAME Otto\n2 _RUFNAME Emil\n1 SEX M", true, 1, 3, "", "Otto",
            {"237[_RUFNAME]@4"});
        row("call name after a piece", "2 GIVN Emil Otto\n2 _RUFNAME Otto\n1 SEX M", true, 1, 3,
            "Emil Otto", "Otto", {});
        row("call name before the pieces", "2 _RUFNAME Otto\n2 GIVN Emil Otto\n1 SEX M", true, 1, 3,
            "Emil Otto", "Otto", {});
        row("second type", "2 TYPE birth\n2 TYPE aka\n1 SEX M", true, 0, 3, "", "",
            {"237[TYPE]@4"});
        row("two GIVN in one block", "2 GIVN Emil\n2 SURN Meier\n2 givn Otto\n1 SEX M", true, 0, 4,
            "Emil", "", {"237[givn]@5"});
        row("every piece once",
            "2 NPFX Dr.\n2 GIVN Emil\n2 NICK E\n2 SPFX von\n2 SURN Meier\n2 "
            "NSFX jr.\n2 NOTE n\n2 SOUR s\n1 SEX M",
            true, 0, 9, "Emil", "", {});
        row("pieces on both sides of a type", "2 GIVN a\n2 TYPE b\n2 SURN c\n1 SEX M", true, 0, 4,
            "a", "", {});
        row("a line below a piece", "2 GIVN a\n3 CONC b\n2 SURN c\n1 SEX M", true, 0, 4, "a", "",
            {"561[GIVN]@3"});
        row("a note before a type and a piece", "2 NOTE x\n2 TYPE t\n2 GIVN g\n1 SEX M", true, 0, 4,
            "g", "", {});
        row("a GIVN after a type repeats the first",
            "2 GIVN a\n2 TYPE t\n2 GIVN b\n2 GIVN c\n1 SEX M", true, 0, 5, "a", "",
            {"237[GIVN]@5", "237[GIVN]@6"});
        row("pieces after a type to the end of the file", "2 GIVN a\n2 TYPE t\n2 SURN b\n2 _X\n3 y",
            true, 0, 7, "a", "", {});
        row("phonetic variation without type", "2 FONE Hanz\n3 GIVN Hanz\n1 SEX M", true, 0, 3,
            "Hanz", "", {"276[]@2"});
        row("two variations with type and pieces",
            "2 FONE a\n3 TYPE kana\n3 GIVN b\n2 FONE c\n3 GIVN d\n3 TYPE hangul\n1 SEX M", true, 0,
            7, "d", "", {});
        row("romanised variation without type", "2 FONE a\n3 TYPE kana\n2 ROMN b\n1 SEX M", true, 0,
            4, "", "", {"277[]@2"});
        row("second type below FONE", "2 FONE a\n3 TYPE kana\n3 TYPE x\n1 SEX M", true, 0, 4, "",
            "", {"248[]@5"});
        row("second type below ROMN", "2 ROMN a\n3 TYPE x\n3 TYPE y\n1 SEX M", true, 0, 4, "", "",
            {"249[]@5"});
        row("a line below a piece of a variation",
            "2 FONE a\n3 GIVN b\n4 CONC c\n3 TYPE kana\n1 SEX M", true, 0, 5, "b", "",
            {"561[GIVN]@4"});
        row("pieces below FONE on both sides of its type",
            "2 GIVN Hans\n2 FONE x\n3 GIVN Hanz\n3 TYPE t\n3 SURN m\n3 SURN n\n1 SEX M", true, 0, 7,
            "Hanz", "", {"237[SURN]@8"});
        row("variation ending the file", "2 FONE a\n3 GIVN b", true, 0, 4, "b", "", {"276[]@2"});
        row("user tags in a block", "2 GIVN a\n2 _A-B x\n3 ZZZZ\n2 _A.B-C\n1 SEX M", true, 0, 5,
            "a", "", {"579[_A-B]@4", "579[_A.B-C]@6"});
        row("user tag directly below NAME", "2 _X-Y\n2 GIVN a\n2 TYPE t\n2 SURN b\n1 SEX M", true,
            0, 5, "a", "", {"579[_X-Y]@3"});
        row("values of type and variations are not tested",
            "2 TYPE ???\n2 FONE @@\n3 TYPE //\n2 ROMN\n3 TYPE\n1 SEX M", true, 0, 6, "", "", {});
        row("deeper line after a type", "2 TYPE birth\n3 ZZZZ\n4 DATE x\n1 SEX M", true, 0, 4, "",
            "", {"561[TYPE]@3"});
        row("standard tag directly below NAME", "2 DATE 1900\n3 PLAC x\n2 GIVN a\n1 SEX M", true, 0,
            4, "a", "", {"181[DATE]@3"});
        // A tag that is no piece goes to the fallback.
        row("SUR is no piece", "2 SUR x\n2 GIVN a\n2 TYPE t\n2 SURN b\n1 SEX M", true, 0, 5, "a",
            "", {"195[SUR]@3"});
        row("NOT and N are no pieces", "2 NOT x\n2 N y\n1 SEX M", true, 0, 3, "", "",
            {"195[NOT]@3", "195[N]@4"});
        row("date below FONE keeps the type",
            "2 FONE a\n3 TYPE t\n3 DATE d\n4 PLAC p\n3 GIVN g\n1 "
            "SEX M",
            true, 0, 6, "g", "", {"181[DATE]@5"});
        row("continuation below ROMN before the type", "2 ROMN a\n3 CONC b\n3 TYPE t\n1 SEX M",
            true, 0, 4, "", "", {"181[CONC]@4"});
    }
    void nameStructure() {
        QFETCH(QString, lines);
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        QFETCH(int, result);
        QFETCH(QString, givn);
        QFETCH(QString, rufname);
        QFETCH(QStringList, expected);
        CheckHarness h("0 @I1@ INDI\n1 NAME Hans /Meier/\n" + lines, {gedcom551, release});
        QCOMPARE(h.checker.CheckPersonalNameStructure(1, 1, kContext), result);
        QCOMPARE(h.compact(), expected);
        QCOMPARE(h.checker.LastGivn, givn);
        QCOMPARE(h.checker.LastRufname, rufname);
    }
};

KVR_TEST(CheckPersonalNameTest)
#include "CheckPersonalNameTest.moc"
