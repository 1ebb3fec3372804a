#include "CheckHarness.h"
#include "KvrTest.h"

using namespace kvr;
using namespace kvr::test;

class CheckSourceCitationTest : public QObject {
    Q_OBJECT
private slots:
    void citation_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<bool>("reportUnknownTags");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, const char* fixture, bool gedcom551,
                            bool reportUnknownTags, int result, const QStringList& expected) {
            QTest::newRow(name) << fixture << gedcom551 << reportUnknownTags << result << expected;
        };

        // Pointer form.
        row("pointer alone", "1 SOUR @S1@\n1 NAME", true, true, 0, {});
        row("pointer with trailing blanks", "1 SOUR @S1@   \n1 NAME", true, true, 0, {});
        row("pointer without closing @, lines below still checked",
            "1 SOUR @S1\n2 PAGE 1\n2 PAGE 2\n1 NAME", true, true, 2, {"253[]@1", "254[PAGE]@3"});
        row("three PAGE lines, one in small letters",
            "1 SOUR @S1@\n2 PAGE 1\n2 page 2\n2 PAGE 3\n1 NAME", true, true, 3,
            {"254[page]@3", "254[PAGE]@4"});
        row("two EVEN blocks: ROLE counted over the citation",
            "1 SOUR @S1@\n2 EVEN BIRT\n3 ROLE CHIL\n2 EVEN DEAT\n3 ROLE HUSB\n1 NAME", true, true,
            4, {"254[EVEN]@4", "254[ROLE]@5"});
        row("unknown tag below EVEN", "1 SOUR @S1@\n2 EVEN BIRT\n3 ZZZZ\n3 ROLE x\n1 NAME", true,
            true, 3, {"195[ZZZZ]@3"});
        row("line below ROLE ends the citation", "1 SOUR @S1@\n2 EVEN\n3 ROLE x\n4 Y\n2 PAGE 1",
            true, true, 5, {"561[ROLE]@3"});
        row("DATE counted over the citation, rejected second DATE",
            "1 SOUR @S1@\n2 DATA\n3 DATE 1 JAN 1900\n3 DATE yesterday\n2 DATA\n3 DATE\n1 NAME",
            true, true, 5, {"512[]@4", "254[DATE]@4", "254[DATA]@5", "254[DATE]@6"});
        row("DATE without a value", "1 SOUR @S1@\n2 DATA\n3 DATE\n3 date \n1 NAME", true, true, 3,
            {"254[date]@4"});
        row("DATE in small letters is read", "1 SOUR @S1@\n2 DATA\n3 date 31 JUNE 1900\n1 NAME",
            true, true, 2, {"512[]@3"});
        row("DATA TEXT: leaf lines and a user tag at the deepest level",
            "1 SOUR @S1@\n2 DATA\n3 TEXT a\n4 CONT b\n5 X\n4 _MY\n5 DEEP\n3 DATE bad\n1 NAME", true,
            true, 7, {"561[CONT]@4", "512[]@8"});
        row("unknown tag below DATA and below TEXT",
            "1 SOUR @S1@\n2 DATA\n3 ZZZZ\n3 TEXT a\n4 YYYY\n3 TEXT b\n1 NAME", true, true, 5,
            {"195[ZZZZ]@3", "195[YYYY]@5"});
        row("TEXT, CONT and ROLE directly below a pointer",
            "1 SOUR @S1@\n2 TEXT a\n2 CONT b\n2 ROLE c\n1 NAME", true, true, 3,
            {"181[TEXT]@2", "181[CONT]@3", "181[ROLE]@4"});
        row("OBJE and NOTE go to their checks", "1 SOUR @S1@\n2 OBJE @O1\n2 NOTE @N1\n1 NAME", true,
            true, 2, {"241[]@2", "246[]@3"});
        row("OBJE pointer below a pointer in 5.5", "1 SOUR @S1@\n2 OBJE @O1\n1 NAME", false, true,
            1, {"241[]@2"});
        row("two QUAY below a pointer", "1 SOUR @S1@\n2 QUAY 1\n2 QUAY 2\n1 NAME", false, true, 2,
            {"254[QUAY]@3"});
        row("a level jump right below is passed over", "1 SOUR @S1@\n3 PAGE 1\n2 PAGE 2", true,
            true, 3, {});

        // Text form.
        row("no value is a description", "1 SOUR\n2 CONT a\n2 CONC b\n1 NAME", true, true, 2, {});
        row("two blanks before the reference make a description", "1 SOUR  @S1@\n2 PAGE 4\n1 NAME",
            true, true, 1, {"181[PAGE]@2"});
        row("description with leaf and TEXT lines",
            "1 SOUR text\n2 CONC more\n2 TEXT a\n3 CONT b\n3 ZZZZ\n2 CONT c\n3 X\n1 NAME", true,
            true, 6, {"195[ZZZZ]@5", "561[CONT]@6"});
        row("two QUAY in 5.5.1", "1 SOUR text\n2 QUAY 1\n2 QUAY 2\n2 QUAY 3\n1 NAME", true, true, 3,
            {"255[]@3", "255[]@4"});
        row("two QUAY in 5.5", "1 SOUR text\n2 QUAY 1\n2 QUAY 2\n1 NAME", false, true, 2,
            {"181[QUAY]@2", "181[QUAY]@3"});
        row("two QUAY in 5.5, unknown tags passed over", "1 SOUR text\n2 QUAY 1\n2 QUAY 2\n1 NAME",
            false, false, 2, {});
        row("OBJE in 5.5.1", "1 SOUR text\n2 OBJE @O1@\n1 NAME", true, true, 1, {});
        row("OBJE in 5.5", "1 SOUR text\n2 OBJE @O1@\n1 NAME", false, true, 1, {"181[OBJE]@2"});
        row("PAGE, EVEN and DATA below a description",
            "1 SOUR text\n2 PAGE 1\n2 EVEN\n2 DATA\n1 NAME", true, true, 3,
            {"181[PAGE]@2", "181[EVEN]@3", "181[DATA]@4"});

        // Unknown tags.
        row("user tag with lines below, reported",
            "1 SOUR @S1@\n2 _TAG x\n3 CONT y\n2 PAGE 1\n1 NAME", true, true, 3, {});
        row("user tag with lines below, passed over: the deeper line ends the citation",
            "1 SOUR @S1@\n2 _TAG x\n3 CONT y\n2 PAGE 1\n1 NAME", true, false, 3, {});
        row("unknown tag passed over", "1 SOUR @S1@\n2 ZZZZ\n2 PAGE 1\n2 PAGE 2\n1 NAME", true,
            false, 3, {"254[PAGE]@4"});

        // The end of the lines.
        row("file ends on the SOUR line", "1 SOUR @S1@", true, true, 1, {});
        row("file ends inside the citation", "1 SOUR @S1@\n2 PAGE 1", true, true, 2, {});
        row("file ends below DATA", "1 SOUR @S1@\n2 DATA\n3 DATE 1900", true, true, 4, {});
    }
    void citation() {
        QFETCH(QString, fixture);
        QFETCH(bool, gedcom551);
        QFETCH(bool, reportUnknownTags);
        QFETCH(int, result);
        QFETCH(QStringList, expected);
        CheckHarness h(fixture, {gedcom551, 0});
        QCOMPARE(h.checker.CheckSourceCitationStructure(1, 0, kContext, reportUnknownTags),
                 qint64(result));
        QCOMPARE(h.compact(), expected);
    }

    void indexPastTheEnd() {
        CheckHarness h(QStringLiteral("1 SOUR @S1"));
        QCOMPARE(h.checker.CheckSourceCitationStructure(1, 3, kContext, true), qint64(3));
        QCOMPARE(h.compact(), QStringList{});
    }

    // Every structure that takes a SOUR line hands it to the citation check.
    void callersReachTheCitation_data() {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("event detail")
            << "detail" << true << "1 BIRT\n2 SOUR @S1\n3 PAGE 1\n3 PAGE 2\n1 NAME"
            << QStringList{"253[]@2", "254[PAGE]@4"};
        QTest::newRow("association")
            << "association" << true << "1 ASSO @I1@\n2 RELA a\n2 SOUR x\n3 QUAY 1\n3 QUAY 2"
            << QStringList{"255[]@5"};
        QTest::newRow("note structure in 5.5")
            << "note" << false << "1 NOTE a\n2 SOUR @S1@\n3 DATA\n4 DATE x\n1 NAME"
            << QStringList{"512[]@4"};
    }
    void callersReachTheCitation() {
        QFETCH(QString, caller);
        QFETCH(bool, gedcom551);
        QFETCH(QString, fixture);
        QFETCH(QStringList, expected);
        CheckHarness h(fixture, {gedcom551, 0});
        auto& c = h.checker;
        if (caller == u"detail")
            c.CheckEventDetail(1, 1, kContext, true, false, QStringLiteral("BIRT"));
        else if (caller == u"association")
            c.CheckAssociationStructure(1, 0, kContext);
        else
            c.CheckNoteStructure(1, 0, kContext);
        QCOMPARE(h.compact(), expected);
    }
};

KVR_TEST(CheckSourceCitationTest)
#include "CheckSourceCitationTest.moc"
