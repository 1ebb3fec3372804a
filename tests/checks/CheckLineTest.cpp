/*
 * Pins down how a GEDCOM line is read and compared: its level and tag, the step from a level to
 * its child, the search in a list and the written form of numbers. The tests share no state; each
 * data function feeds the test of the same name, and childLevel needs no table. Many rows are
 * malformed input, for which a defined answer is expected and not an error.
 */
#include "CheckHarness.h"
#include "KvrTest.h"
#include "LineFormReading.h"

using namespace kvr;
using namespace Qt::Literals::StringLiterals;

class CheckLineTest : public QObject {
    Q_OBJECT
private slots:
    // The level is read from the text before the first blank, and the tag runs from there to the
    // second blank or the end. So " 1 NAME" has an empty first part, level 0 and the tag "1".
    void levelAndTag_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<qint64>("level");
        QTest::addColumn<QString>("tag");
        QTest::newRow("plain") << "2 DATE 1 JAN 1900" << qint64(2) << "DATE";
        QTest::newRow("record line") << "0 @I1@ INDI" << qint64(0) << "@I1@";
        QTest::newRow("only a level") << "1" << qint64(1) << "";
        QTest::newRow("level and blank") << "1 " << qint64(1) << "";
        QTest::newRow("empty line") << "" << qint64(0) << "";
        QTest::newRow("no number") << "abc def" << qint64(0) << "def";
        QTest::newRow("leading blank") << " 1 NAME" << qint64(0) << "1";
        QTest::newRow("fraction cut toward zero") << "1.9 NAME" << qint64(1) << "NAME";
        QTest::newRow("a mistyped level shows its digits") << "-1.5 NAME" << qint64(1) << "NAME";
        QTest::newRow("number with letters is a text") << "2x NAME" << qint64(0) << "NAME";
        QTest::newRow("a level over 99 is a text")
            << "99999999999999999999 NAME" << qint64(0) << "NAME";
        QTest::newRow("two blanks") << "1  NAME" << qint64(1) << "";
        // The tab keeps "1\tNAME" together as the first part, yet its level is 1, unlike "2x",
        // which gives 0.
        QTest::newRow("tab is no separator") << "1\tNAME x" << qint64(1) << "x";
        QTest::newRow("NUL") << QString("1 A") + QChar(0) << qint64(1) << QString("A") + QChar(0);
    }
    void levelAndTag() {
        QFETCH(QString, line);
        QFETCH(qint64, level);
        QFETCH(QString, tag);
        QCOMPARE(kvr::test::levelOfLine(line), level);
        QCOMPARE(kvr::test::tagOfLine(line).toString(), tag);
    }

    void childLevel() {
        // A child is exactly one deeper than its parent, so 3 is no child of 1. A parent of -1 is
        // allowed and has level 0 as its child.
        QVERIFY(isChildLevel(2, 1));
        QVERIFY(!isChildLevel(3, 1));
        QVERIFY(!isChildLevel(1, 1));
        QVERIFY(!isChildLevel(kMaxLevel, kMaxLevel));
        QVERIFY(isChildLevel(kMaxLevel, kMaxLevel - 1));
        QVERIFY(isChildLevel(0, -1));
    }

    // The value is looked for anywhere in the list, not entry by entry, so "N#F" is found in
    // "JAN#FEB". An empty value is not found, where QString::contains would say yes.
    void list_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("found");
        QTest::newRow("small letters") << "JAN#FEB"
                                       << "feb" << true;
        QTest::newRow("across the separator") << "JAN#FEB"
                                              << "N#F" << true;
        QTest::newRow("empty value") << "JAN#FEB"
                                     << "" << false;
        QTest::newRow("both empty") << ""
                                    << "" << false;
        QTest::newRow("absent") << "JAN#FEB"
                                << "MAR" << false;
        QTest::newRow("value longer than the list") << "JAN"
                                                    << "JANUARY" << false;
        QTest::newRow("umlaut in either case") << u"MÄRZ#APR"_s << u"märz"_s << true;
        // Case is folded one character to one character: U+212A counts as k and U+017F as s, but a
        // sharp s does not become two letters.
        QTest::newRow("KELVIN SIGN in the value folds to k") << "MKR#OKT" << u"O\u212AT"_s << true;
        QTest::newRow("KELVIN SIGN in the list folds to k") << u"MKR#O\u212AT"_s << "okt" << true;
        QTest::newRow("LONG S folds to s") << u"\u017FEP"_s << "SEP" << true;
        QTest::newRow("sharp s is no SS") << "STRASSE" << u"straße"_s << false;
        QTest::newRow("value longer than the short search")
            << QString(40, u'A') + "#B" << QString(20, u'a') << true;
    }
    void list() {
        QFETCH(QString, list);
        QFETCH(QString, value);
        QFETCH(bool, found);
        QCOMPARE(inList(list, value), found);
    }

    // Accepted is the shortest way to write an unsigned decimal: "1.05" passes, while "1.50" and
    // "007" carry a needless zero. The single zero in "0.5" is needed.
    void numberForm_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("numberForm");
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("digit") << "7" << true;
        QTest::newRow("year") << "1900" << true;
        QTest::newRow("long") << "12345678" << true;
        QTest::newRow("fraction") << "1.5" << true;
        QTest::newRow("fraction of zero") << "0.5" << true;
        QTest::newRow("inner zero of a fraction") << "1.05" << true;
        QTest::newRow("leading zero") << "007" << false;
        QTest::newRow("two zeros") << "00" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters after") << "12a" << false;
        QTest::newRow("sign") << "+12" << false;
        QTest::newRow("minus") << "-1" << false;
        QTest::newRow("exponent") << "1e1" << false;
        QTest::newRow("trailing zero of a fraction") << "1.50" << false;
        QTest::newRow("no whole part") << ".5" << false;
        QTest::newRow("point without digits") << "1." << false;
        QTest::newRow("two points") << "1.5.5" << false;
        QTest::newRow("blank") << "1 " << false;
    }
    void numberForm() {
        QFETCH(QString, token);
        QFETCH(bool, numberForm);
        QCOMPARE(isNumberForm(token), numberForm);
    }
};

KVR_TEST(CheckLineTest)
#include "CheckLineTest.moc"
