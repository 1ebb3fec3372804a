#include "CheckHarness.h"
#include "KvrTest.h"

using namespace kvr;
using namespace kvr::test;

namespace {

void addColumns() {
    QTest::addColumn<bool>("gedcom551");
    QTest::addColumn<int>("release");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("expected");
}

void row(const char* name, bool gedcom551, int release, const char* fixture, int result,
         const QStringList& expected) {
    QTest::newRow(name) << gedcom551 << release << fixture << result << expected;
}

} // namespace

class CheckMultimediaLinkTest : public QObject {
    Q_OBJECT

    void runLink() {
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        QFETCH(QString, fixture);
        QFETCH(int, result);
        QFETCH(QStringList, expected);
        CheckHarness h(fixture, {gedcom551, release});
        QCOMPARE(h.checker.CheckMultimediaLink(1, 0, kContext), qint64(result));
        QCOMPARE(h.compact(), expected);
    }

private slots:
    void pointer_data() {
        addColumns();
        row("_PRIM Y", true, 0, "1 OBJE @O1@\n2 _PRIM Y\n1 NAME", 1, {});
        row("_PRIM y in 5.5", false, 0, "1 OBJE @O1@\n2 _PRIM  y \n1 NAME", 1, {});
        row("_PRIM N", true, 0, "1 OBJE @O1@\n2 _PRIM N\n1 NAME", 1, {"540[]@1"});
        row("_PRIM N in 5.5 with R2", false, 2, "1 OBJE @O1@\n2 _PRIM N\n1 NAME", 1, {"540[]@1"});
        row("_PRIM without a value", true, 0, "1 OBJE @O1@\n2 _PRIM\n1 NAME", 1, {"540[]@1"});
        row("two _PRIM", true, 0, "1 OBJE @O1@\n2 _PRIM Y\n2 _prim N\n1 NAME", 2,
            {"583[_PRIM]@3", "540[]@1"});
        row("pointer without closing @", true, 0, "1 OBJE @O1\n2 _PRIM N\n1 NAME", 1,
            {"241[]@1", "540[]@1"});
        row("pointer with a trailing blank", true, 0, "1 OBJE @O1@ \n1 NAME", 0, {});
        row("tag in small letters", true, 0, "1 obje @O1\n1 NAME", 0, {"241[]@1"});
        row("other tags report the link once", true, 0,
            "1 OBJE @O1@\n2 TITL t\n2 FILE f\n2 ZZZZ\n1 NAME", 3, {"561[OBJE]@1"});
        row("other tags in 5.5", false, 0, "1 OBJE @O1@\n2 ZZZZ\n1 NAME", 1, {"561[OBJE]@1"});
        row("a line below another tag goes with it", true, 0,
            "1 OBJE @O1@\n2 TITL t\n3 NOTE x\n2 _PRIM N", 4, {"561[OBJE]@1", "540[]@1"});
        row("user tags pass with their lines", true, 0,
            "1 OBJE @O1@\n2 _X a\n3 FOO b\n2 _PRIM N\n1 NAME", 3, {"540[]@1"});
        row("runs to the end of the file", true, 0, "1 OBJE @O1@\n2 TITL t", 2, {"561[OBJE]@1"});
    }
    void pointer() { runLink(); }

    void embedded_data() {
        addColumns();
        const char* photo = "1 OBJE\n2 FILE a.jpg\n3 FORM jpg\n4 MEDI photo\n2 TITL t\n1 NAME";
        row("complete", true, 0, photo, 4, {});
        row("5.5 goes whole to the multimedia record", false, 0,
            "1 OBJE\n2 FORM jpg\n2 FILE a\n3 X\n2 ZZZZ\n1 NAME", 4, {"561[FILE]@3", "493[ZZZZ]@5"});
        row("a value with a leading blank is embedded", true, 0, "1 OBJE  @O1@\n2 _PRIM N\n1 NAME",
            1, {"273[]@1"});
        row("a value with a leading blank in 5.5", false, 0, "1 OBJE  @O1@\n2 _PRIM N\n1 NAME", 1,
            {"494[]@2", "495[]@2"});

        const char* scroll = "1 OBJE\n2 FILE a.jpg\n3 FORM jpg\n4 MEDI scroll\n1 NAME";
        row("MEDI outside the list", true, 0, scroll, 3, {"508[scroll]@4"});
        row("MEDI outside the list, R1", true, 1, scroll, 3, {});
        row("MEDI outside the list, R2", true, 2, scroll, 3, {});
        row("MEDI in capitals with blanks", true, 0,
            "1 OBJE\n2 FILE a\n3 FORM jpg\n4 medi  Photo \n1 NAME", 3, {});
        row("MEDI naming part of a media type", true, 0,
            "1 OBJE\n2 FILE a\n3 FORM jpg\n4 MEDI paper\n1 NAME", 3, {});
        row("MEDI without a value", true, 0, "1 OBJE\n2 FILE a\n3 FORM jpg\n4 MEDI\n1 NAME", 3,
            {"508[]@4"});
        row("two MEDI", true, 0, "1 OBJE\n2 FILE a\n3 FORM jpg\n4 MEDI photo\n4 MEDI film\n1 NAME",
            4, {"583[MEDI]@5"});
        row("repeated MEDI with a bad value", true, 0,
            "1 OBJE\n2 FILE a\n3 FORM jpg\n4 MEDI photo\n4 MEDI x\n1 NAME", 4,
            {"508[x]@5", "583[MEDI]@5"});
        row("MEDI counted per FILE across its FORMs", true, 0,
            "1 OBJE\n2 FILE a\n3 FORM jpg\n4 MEDI photo\n3 FORM png\n4 MEDI photo\n1 NAME", 5,
            {"243[]@5", "583[MEDI]@6"});
        row("two FILE, each with FORM and MEDI", true, 0,
            "1 OBJE\n2 FILE a\n3 FORM jpg\n4 MEDI photo\n2 FILE b\n3 FORM png\n4 MEDI photo\n1 "
            "NAME",
            6, {});
        row("FILE without FORM, once per FILE", true, 0,
            "1 OBJE\n2 FILE a\n2 FILE b\n3 FORM x\n2 FILE c\n3 NOTE n\n1 NAME", 5,
            {"272[]@1", "181[NOTE]@6", "272[]@1"});
        row("no FILE, 273 last", true, 0, "1 OBJE\n2 ZZZZ\n2 TITL a\n2 titl b\n1 NAME", 3,
            {"195[ZZZZ]@2", "583[TITL]@4", "273[]@1"});
        row("_PRIM without addendum", true, 0, "1 OBJE\n2 FILE a\n3 FORM b\n2 _PRIM N\n3 X\n1 NAME",
            4, {});
        row("_PRIM with R1", true, 1, "1 OBJE\n2 FILE a\n3 FORM b\n2 _PRIM Y\n2 _PRIM N\n1 NAME", 4,
            {"583[_PRIM]@5", "540[]@1"});
        row("tag below FORM, the FILE loop goes on", true, 0,
            "1 OBJE\n2 FILE a\n3 FORM jpg\n4 TYPE photo\n5 X\n3 _Y\n3 NOTE n\n2 TITL t\n1 NAME", 7,
            {"181[TYPE]@4", "181[NOTE]@7"});
        row("a level jump below FILE is passed over", true, 0,
            "1 OBJE\n2 FILE a\n4 MEDI photo\n2 TITL t", 4, {"272[]@1"});
        row("a level jump below the link is passed over", true, 0, "1 OBJE\n3 FORM x\n2 FILE a", 4,
            {"272[]@1"});
        // The lines run out inside the link: one past the end for each loop still running.
        row("cut off below FORM", true, 0, "1 OBJE\n2 FILE a\n3 FORM b\n4 MEDI photo", 6, {});
        row("cut off below FILE", true, 0, "1 OBJE\n2 FILE a", 3, {"272[]@1"});
        row("cut off at the top", true, 0, "1 OBJE\n2 TITL t", 2, {"273[]@1"});
    }
    void embedded() { runLink(); }

    void indexPastTheEnd() {
        CheckHarness h(QStringLiteral("1 OBJE"));
        QCOMPARE(h.checker.CheckMultimediaLink(1, 1, kContext), qint64(1));
        QCOMPARE(h.compact(), QStringList{});
    }
};

KVR_TEST(CheckMultimediaLinkTest)
#include "CheckMultimediaLinkTest.moc"
