#include "CheckHarness.h"
#include "KvrTest.h"
#include "LineFormReading.h"

using namespace kvr;
using namespace kvr::test;

namespace {

/// Runs the place check on the PLAC line of a fixture that starts with "1 BIRT\n2 PLAC x".
struct PlaceRun {
    qint64 result;
    QStringList messages;
};

PlaceRun runPlace(const QString& below, bool gedcom551, int release) {
    CheckHarness h("1 BIRT\n2 PLAC x" + below, {gedcom551, release});
    const qint64 result = h.checker.CheckPlaceStructure(2, 1, kContext);
    return {result, h.compact()};
}

} // namespace

class CheckPlaceStructureTest : public QObject {
    Q_OBJECT
private slots:
    void places_data() {
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<int>("release");
        QTest::addColumn<QString>("below");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, bool gedcom551, int release, const char* below,
                            int result, const QStringList& expected) {
            QTest::newRow(name) << gedcom551 << release << QString::fromUtf8(below) << result
                                << expected;
        };
        row("nothing below the PLAC line", true, 0, "\n2 DATE 1900", 1, {});
        row("PLAC is the last line", true, 0, "", 2, {});
        row("a level jump right after PLAC is passed over", true, 0, "\n4 FORM a\n3 NOTE @N", 5,
            {"246[]@4"});
        row("a line without a number is passed over", true, 0, "\n3 FORM a\nabc\n3 MAP", 5,
            {"280[]@2", "281[]@2"});
        row("FORM repeats freely", true, 0, "\n3 FORM a\n3 form b\n2 DATE", 3, {});
        row("a line below FORM ends the place", true, 0, "\n3 FORM a\n4 NOTE b\n3 MAP", 6,
            {"561[FORM]@3", "280[]@2", "281[]@2"});

        row("FONE without TYPE, the MAP after it still checked", true, 0,
            "\n3 FONE f\n3 MAP\n4 LATI N1\n4 LONG E1000\n2 DATE", 5, {"278[]@2", "491[]@6"});
        row("two FONE with one TYPE each", true, 0, "\n3 FONE a\n4 TYPE t\n3 FONE b\n4 TYPE t", 7,
            {});
        row("one FONE with two TYPE", true, 0, "\n3 FONE a\n4 TYPE t\n4 type u\n2 DATE", 4,
            {"250[]@5"});
        row("ROMN without TYPE and ROMN with two", true, 0,
            "\n3 ROMN a\n3 romn b\n4 TYPE t\n4 TYPE u\n2 DATE", 5, {"279[]@2", "251[]@6"});
        row("FONE group at the end of the file", true, 0, "\n3 FONE a", 4, {"278[]@2"});
        row("user tag with sub-lines inside a FONE group", true, 0,
            "\n3 FONE a\n4 _X\n5 TYPE q\n4 TYPE t\n2 DATE", 5, {});
        row("misplaced tag inside a ROMN group passes its sub-tree", true, 0,
            "\n3 ROMN a\n4 NOTE x\n5 CONT y\n4 TYPE t\n4 TYPE u\n3 NOTE @N\n2 DATE", 7,
            {"181[NOTE]@4", "251[]@7", "246[]@8"});
        row("a deeper line below TYPE ends the group and the place", true, 0,
            "\n3 FONE a\n4 TYPE t\n5 X\n3 FORM f", 6, {"561[TYPE]@4"});

        row("two MAP lines", true, 0,
            "\n3 MAP\n4 LATI N1\n4 LONG E1\n3 map\n4 LATI N2\n4 LONG W2\n2 DATE", 7,
            {"238[map]@6", "238[LATI]@7", "238[LONG]@8"});
        row("MAP without coordinates", true, 0, "\n3 MAP\n2 DATE", 2, {"280[]@2", "281[]@2"});
        row("MAP at the end of the file", true, 0, "\n3 MAP", 4, {"280[]@2", "281[]@2"});
        row("lower-case tags", true, 0, "\n3 map\n4 lati n1.5\n4 long w2.5\n3 form f\n2 DATE", 5,
            {});
        row("a line below LATI ends the place", true, 0, "\n3 MAP\n4 LATI N1\n5 X\n4 LONG E1", 7,
            {"561[LATI]@4"});

        row("_POST with an invalid and a second DATE", true, 1,
            "\n3 _POST 1\n4 DATE not a date\n4 DATE 1900\n3 _post 2\n4 DATE 1901\n4 ZZZZ\n2 DATE",
            7, {"512[]@4", "542[]@5", "195[ZZZZ]@8"});
        row("_POST DATE without a value", true, 2, "\n3 _POST 1\n4 DATE\n2 DATE", 3, {});
        row("once-only addendum tags", true, 2,
            "\n3 _GOV a\n3 _GOV b\n3 _gov c\n3 _MAIDENHEAD m\n3 _maidenhead n\n3 _LOC @L1@\n3 "
            "_LOC @L2@",
            9, {"544[]@4", "544[]@5", "543[]@7", "545[]@9"});
        row("a line below _GOV ends the place", true, 1, "\n3 _GOV a\n4 NOTE b\n3 _GOV c", 5,
            {"561[_GOV]@3", "544[]@5"});
        row("addendum tags at release 0 are user tags", true, 0,
            "\n3 _POST 1\n4 DATE not a date\n3 _GOV a\n3 _GOV b\n3 _MAIDENHEAD\n4 X\n3 _LOC\n2 "
            "DATE",
            8, {});
        row("addendum tags in 5.5 with a release", false, 1,
            "\n3 _GOV a\n3 _GOV b\n3 _POST 1\n4 DATE 1900\n4 DATE 1901\n2 DATE", 6,
            {"544[]@4", "542[]@7"});

        row("SOUR in 5.5 is a citation", false, 0, "\n3 SOUR @S1@\n4 PAGE 1\n3 NOTE @N\n2 DATE", 4,
            {"246[]@5"});
        row("SOUR in 5.5.1 goes to the fallback with its lines", true, 0,
            "\n3 SOUR @S1@\n4 PAGE 1\n3 NOTE @N\n2 DATE", 4, {"181[SOUR]@3", "246[]@5"});
        row("FONE, ROMN and MAP in 5.5 go to the fallback with their groups", false, 0,
            "\n3 FONE a\n4 TYPE t\n4 TYPE u\n3 ROMN r\n3 MAP\n4 LATI x\n3 NOTE @N\n2 DATE", 8,
            {"181[FONE]@3", "493[ROMN]@6", "493[MAP]@7", "246[]@9"});
        row("unknown tags", true, 0, "\n3 ZZZZ\n3 _MY-TAG\n4 _SUB\n3 EMAIL x\n2 DATE", 5,
            {"195[ZZZZ]@3", "579[_MY-TAG]@4", "181[EMAIL]@6"});
    }
    void places() {
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        QFETCH(QString, below);
        QFETCH(int, result);
        QFETCH(QStringList, expected);
        const PlaceRun run = runPlace(below, gedcom551, release);
        QCOMPARE(run.messages, expected);
        QCOMPARE(run.result, qint64(result));
    }

    void indexPastTheLastLine() {
        CheckHarness h("1 BIRT\n2 PLAC x");
        QCOMPARE(h.checker.CheckPlaceStructure(2, 2, kContext), qint64(2));
        QCOMPARE(h.checker.CheckPlaceStructure(2, 50, kContext), qint64(50));
        QCOMPARE(h.compact(), QStringList{});
    }

    void placesOfAnEventDetail() {
        // The event detail hands its PLAC line over and goes on after the place.
        CheckHarness h("1 BIRT\n2 PLAC x\n3 MAP\n4 LATI N91\n3 FONE f\n2 DATE bad\n1 NAME",
                       {true, 0});
        QCOMPARE(h.checker.CheckEventDetail(1, 1, kContext, true, false, "BIRT"), qint64(5));
        QCOMPARE(h.compact(), (QStringList{"489[]@4", "281[]@2", "278[]@2", "512[]@6"}));
    }

    void corpusPlacesPass() {
        KVR_REQUIRE_CORPUS();
        // Every place of a large 5.5.1 export, with its MAP groups, passes without the addendum.
        const QStringList lines = corpusLines(QStringLiteral("gedcom-5.5/pres2020.ged"));
        QVERIFY(!lines.isEmpty());
        CheckHarness h(lines, {true, 0});
        qint64 maps = 0;
        for (qint64 i = 0; i < lines.size(); ++i) {
            if (kvr::test::tagOfLine(lines[i]) != u"PLAC")
                continue;
            const qint64 level = kvr::test::levelOfLine(lines[i]);
            const qint64 end = h.checker.CheckPlaceStructure(level, i, kContext);
            QVERIFY(end >= i);
            for (qint64 j = i + 1; j <= end && j < lines.size(); ++j)
                maps += kvr::test::tagOfLine(lines[j]) == u"MAP" ? 1 : 0;
        }
        QCOMPARE(maps, qint64(2173));
        QCOMPARE(h.compact(), QStringList{});
    }
};

KVR_TEST(CheckPlaceStructureTest)
#include "CheckPlaceStructureTest.moc"
