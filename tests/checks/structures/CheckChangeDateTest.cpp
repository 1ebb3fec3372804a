/*
 * Pins down the check of a CHAN structure and the two value tests for its date and time. The
 * structure rows compare the returned index and the exact message order, because a repeat and a
 * bad value can fall on the same line. The date and time rows call CheckDateExact and
 * CheckTimeValue directly, where the one-line fixture merely serves to build a checker.
 */
#include "CheckHarness.h"
#include "KvrTest.h"

using namespace kvr;
using namespace kvr::test;

class CheckChangeDateTest : public QObject {
    Q_OBJECT
private slots:
    void changeDate_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("date and time")
            << "1 CHAN\n2 DATE 5 MAR 2021\n3 TIME 14:03:22\n1 NAME" << 2 << QStringList{};
        // Notes alone do not satisfy the structure: 163 is reported on the CHAN line when no DATE
        // was found.
        QTest::newRow("only notes")
            << "1 CHAN\n2 NOTE a\n2 NOTE @N1@\n0 TRLR" << 2 << QStringList{"163[]@1"};
        QTest::newRow("nothing below") << "1 CHAN\n0 TRLR" << 0 << QStringList{"163[]@1"};
        QTest::newRow("two dates with times")
            << "1 CHAN\n2 DATE 5 MAR 2021\n3 TIME 14:03\n2 DATE 6 MAR 2021\n3 TIME 15:00\n0 TRLR"
            << 4 << QStringList{"159[]@4", "161[]@5"};
        QTest::newRow("two dates in a row")
            << "1 CHAN\n2 DATE 5 MAR 2021\n2 DATE 6 MAR 2021\n0 X" << 2 << QStringList{"159[]@3"};
        QTest::newRow("note after the date")
            << "1 CHAN\n2 DATE 5 MAR 2021\n2 NOTE a\n3 CONT b\n0 TRLR" << 3 << QStringList{};
        // For a date the value message 160 comes before the repeat message 159; for a time the
        // order is reversed, 161 before 162, as the repeated invalid time row shows.
        QTest::newRow("invalid date before the repeat")
            << "1 CHAN\n2 DATE 5 MAR 2021\n2 DATE 5 MAR 1899\n0 X" << 2
            << QStringList{"160[]@3", "159[]@3"};
        QTest::newRow("repeated invalid time: repeat first")
            << "1 CHAN\n2 DATE 5 MAR 2021\n3 TIME 1:00\n2 DATE 5 MAR 2021\n3 TIME 24:00\n0 X" << 4
            << QStringList{"159[]@4", "161[]@5", "162[]@5"};
        QTest::newRow("empty date value") << "1 CHAN\n2 DATE\n0 X" << 1 << QStringList{};
        // The second blank belongs to the value, so the date starts with a blank and is refused
        // with 160.
        QTest::newRow("date with a leading blank")
            << "1 CHAN\n2 DATE  5 MAR 2021\n0 X" << 1 << QStringList{"160[]@2"};
        QTest::newRow("time directly below the change")
            << "1 CHAN\n2 TIME 12:00\n2 DATE 5 MAR 2021" << 4 << QStringList{"181[TIME]@2"};
        QTest::newRow("other tag below the date passes the date's sub-tree")
            << "1 CHAN\n2 DATE 5 MAR 2021\n3 ZZZZ\n4 A\n3 TIME 12:00\n2 NOTE n\n0 X" << 5
            << QStringList{"195[ZZZZ]@3"};
        QTest::newRow("a second time below the date")
            << "1 CHAN\n2 DATE 5 MAR 2021\n3 TIME 12:00\n3 TIME 13:00\n0 X" << 3
            << QStringList{"161[]@4"};
        QTest::newRow("file ends after the date")
            << "1 CHAN\n2 DATE 5 MAR 2021" << 3 << QStringList{};
        QTest::newRow("file ends after the time")
            << "1 CHAN\n2 DATE 5 MAR 2021\n3 TIME 1:00" << 4 << QStringList{};
        QTest::newRow("file ends inside a note")
            << "1 CHAN\n2 NOTE a\n3 CONT b" << 5 << QStringList{"163[]@1"};
        QTest::newRow("tags in small letters")
            << "1 chan\n2 date 5 mar 2021\n3 time 10:00\n0 X" << 2 << QStringList{};
    }
    void changeDate() {
        QFETCH(QString, fixture);
        QFETCH(int, result);
        QFETCH(QStringList, expected);
        CheckHarness h(fixture);
        QCOMPARE(h.checker.CheckChangeDateStructure(1, 0, kContext), qint64(result));
        QCOMPARE(h.compact(), expected);
    }

    void dateExact_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("valid");
        QTest::newRow("date") << "5 MAR 2021" << true;
        QTest::newRow("empty") << "" << true;
        // The year 1900 is the lower bound: 1899 fails and 1900 passes.
        QTest::newRow("before 1900") << "5 MAR 1899" << false;
        QTest::newRow("1900") << "1 JAN 1900" << true;
        // The day is held to 1 to 31 without regard to the month, so 31 FEB passes while 0 and 32
        // fail.
        QTest::newRow("31 FEB") << "31 FEB 2000" << true;
        QTest::newRow("day 0") << "0 JAN 2000" << false;
        QTest::newRow("day 32") << "32 JAN 2000" << false;
        QTest::newRow("month written out") << "5 March 2000" << false;
        QTest::newRow("small letters") << "5 mar 2000" << true;
        // The month is looked up as a piece of a month list regardless of letter case. AN is found
        // inside JAN and passes, but March is longer than any entry and fails.
        QTest::newRow("piece of the month list") << "5 AN 2000" << true;
        QTest::newRow("leading blank") << " 5 MAR 2000" << false;
        QTest::newRow("no year") << "5 MAR" << false;
        QTest::newRow("further fields ignored") << "5 MAR 2000 12:00" << true;
        // A single blank is not the same as no value: the empty text passes, the blank fails.
        QTest::newRow("one blank") << " " << false;
        // Two blanks enclose an empty month field, which must be refused on its own, since an
        // empty text is found in any list.
        QTest::newRow("empty month between two blanks") << "5  2000" << false;
    }
    void dateExact() {
        QFETCH(QString, value);
        QFETCH(bool, valid);
        // The value tests take only the text, so the fixture has no part in the result.
        CheckHarness h(QStringLiteral("0 HEAD"));
        QCOMPARE(h.checker.CheckDateExact(value), valid);
    }

    void timeValue_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("valid");
        QTest::newRow("midnight") << "00:00" << true;
        QTest::newRow("single zeros") << "0:0" << true;
        QTest::newRow("full") << "23:59:59.999" << true;
        QTest::newRow("zero fraction") << "12:30:00.000" << true;
        QTest::newRow("hour 24") << "24:00" << false;
        QTest::newRow("minute 60") << "12:60" << false;
        QTest::newRow("second 60") << "12:30:60" << false;
        // The fraction ends at 999, just as hours end at 23 and minutes and seconds at 59.
        QTest::newRow("fraction 1000") << "12:30:15.1000" << false;
        QTest::newRow("one field") << "12" << false;
        QTest::newRow("four fields") << "12:30:15:10" << false;
        QTest::newRow("letters") << "ab:cd" << false;
        QTest::newRow("letter minutes") << "12:xx" << false;
        QTest::newRow("fraction without seconds") << "12:30:.5" << false;
        // A trailing colon leaves an empty seconds field, which passes; a fraction behind empty
        // seconds, as in 12:30:.5, does not.
        QTest::newRow("empty seconds") << "12:30:" << true;
        QTest::newRow("empty") << "" << false;
        // The number is zero and in range, but the field has three digits, so the length counts as
        // well as the value.
        QTest::newRow("three zeros for minutes") << "12:000" << false;
    }
    void timeValue() {
        QFETCH(QString, value);
        QFETCH(bool, valid);
        CheckHarness h(QStringLiteral("0 HEAD"));
        QCOMPARE(h.checker.CheckTimeValue(value), valid);
    }
};

KVR_TEST(CheckChangeDateTest)
#include "CheckChangeDateTest.moc"
