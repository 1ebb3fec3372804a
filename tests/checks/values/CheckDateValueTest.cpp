/*
 * Checks date validation at three levels: CheckDateValue gets a complete DATE value with its
 * keywords and calendar escapes, CheckDate a single date plus the tag of its calendar, and
 * CheckDatePeriod a FROM/TO period. Tables of literal values fix what each level accepts,
 * including spellings that look odd but are expected to pass. Two corpus tests then send the DATE
 * values of whole files through CheckDateValue, one expecting no failure and one an exact set of
 * failures.
 */
#include "CheckHarness.h"
#include "KvrTest.h"

#include "core/TextHelpers.h"
#include "LineFormReading.h"

#include <QSet>

using namespace kvr;
using namespace Qt::Literals::StringLiterals;
using namespace kvr::test;

namespace {

/// The DATE values of a corpus file (the text after " DATE ").
QStringList corpusDates(const QString& file) {
    // File order and duplicates are kept, so the size checks in the corpus tests count DATE lines
    // and not distinct values.
    QStringList dates;
    for (const QString& line : corpusLines(file))
        if (kvr::test::tagOfLine(line) == u"DATE")
            dates.append(NthField(line, u" DATE ", 2));
    return dates;
}

} // namespace

class CheckDateValueTest : public QObject {
    Q_OBJECT
private slots:
    void dateValue_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("valid");
        // Several entries mark how far the check goes. The years of BET 1910 AND 1900 may run
        // backwards, and 31 FEB passes because the day isn't held against the month's length.
        // Keywords ignore case and may touch the year, as in BEF1900. A calendar escape may stand
        // before or after the date, and a lone phrase needs no closing bracket.
        const QStringList valid{
            "",
            "1 JAN 1900",
            "FROM 1900",
            "TO 1900",
            "FROM 1 JAN 1900 TO 1905",
            "BEF 1900",
            "AFT 1900",
            "BET 1900 AND 1910",
            "BET 1910 AND 1900",
            "ABT 1900",
            "CAL 1900",
            "EST 1900",
            "INT 1900 (nach Angabe)",
            "INT 1900",
            "(nach Angabe)",
            "(unclosed",
            "abt 1900",
            "from 1900 to 1910",
            "int 1900 (nach Angabe)",
            "BEF1900",
            "  1 JAN 1900  ",
            "@#DJULIAN@ 1 JAN 1700",
            "1 JAN 1700 @#DJULIAN@",
            "ABT @#DJULIAN@ 1700",
            "FROM @#DJULIAN@ 1700 TO @#DGREGORIAN@ 1710",
            "@#DUNKNOWN@ anything",
            // KELVIN SIGN folds to "k", so this is the escape of the unknown calendar.
            u"@#DUN\u212ANOWN@ anything"_s,
            "@#DROMAN@",
            "@#djulian@ 1700",
            "31 FEB 1900",
            "FROM 1 OCT 1900 TO 1905",
        };
        // Mostly near misses of the accepted forms. A single blank fails although the empty value
        // passes, and INT needs both a date and, if a bracket follows, one closed phrase with text
        // in it. An escape between month and year fails, as does one on both sides of the date.
        // JAN 1750/51 fails here because of the Julian escape; the Gregorian rows of calendarDate
        // accept the same date.
        const QStringList invalid{
            " ",
            "BET 1900",
            "FROM 1900 TO",
            "FROM TO 1900",
            "ABT",
            "BEF",
            "INT (nach Angabe)",
            "INT 1900 ()",
            "INT 1900 (a) (b)",
            "INT 1900 (unclosed",
            "ABT BET 1900 AND 1910",
            "1900 TO 1910",
            "1 JAN @#DJULIAN@ 1700",
            "@#DJULIAN@ 1700 @#DJULIAN@",
            "100 B.C.",
            "JAN 1750/51 @#DJULIAN@",
            "JAN 1900 X",
            "SOMETIME",
            "1900)",
        };
        // The prefix puts the expected result into the row name, so a failing row shows at once
        // which way it went wrong.
        for (const QString& v : valid)
            QTest::newRow(qPrintable("valid: '" + v + "'")) << v << true;
        for (const QString& v : invalid)
            QTest::newRow(qPrintable("invalid: '" + v + "'")) << v << false;
    }
    void dateValue() {
        QFETCH(QString, value);
        QFETCH(bool, valid);
        CheckHarness h(QStringLiteral("0 HEAD"));
        QCOMPARE(h.checker.CheckDateValue(value), valid);
    }

    void calendarDate_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("calendar");
        QTest::addColumn<bool>("valid");
        // CheckDate takes the tag without the @ signs around it: @#DJULIAN@ in a DATE value is
        // #DJULIAN here.
        const QString g = "#DGREGORIAN";
        QTest::newRow("day month year") << "1 JAN 1900" << g << true;
        QTest::newRow("month year") << "JAN 1900" << g << true;
        QTest::newRow("year") << "1900" << g << true;
        QTest::newRow("small letters and zeros") << "01 jan 1900" << g << true;
        QTest::newRow("leading zeros everywhere") << "01 JAN 0900" << g << true;
        // Leading zeros are tolerated even in front of the month, not just on day and year.
        QTest::newRow("zero joined to the month") << "1 0JAN 1900" << g << true;
        // The day is held against 1 to 31 whatever the month: 31 FEB passes, 32 JAN and 0 JAN
        // fail.
        QTest::newRow("31 FEB") << "31 FEB 1900" << g << true;
        QTest::newRow("day 32") << "32 JAN 1900" << g << false;
        QTest::newRow("day 0") << "0 JAN 1900" << g << false;
        QTest::newRow("unknown month") << "1 JAX 1900" << g << false;
        QTest::newRow("dots") << "1.JAN.1900" << g << false;
        // Cut at single blanks, "1  JAN 1900" has four fields with an empty second one, and "1
        // 1900" has three with an empty month. Neither may pass, so blanks must not be merged
        // before the fields are counted.
        QTest::newRow("two blanks: empty month") << "1  JAN 1900" << g << false;
        QTest::newRow("two blanks in a three-field date") << "1  1900" << g << false;
        QTest::newRow("four fields") << "1 JAN 1900 X" << g << false;
        // These rows fit a search for the month inside a joined text of short names: AN is a piece
        // of JAN and | is the separator, so both pass. AUGUST is longer than the short name and
        // fails. A stricter lookup would change the first two results.
        QTest::newRow("piece of the month text") << "1 AN 1900" << g << true;
        QTest::newRow("separator as a month") << "1 | 1900" << g << true;
        QTest::newRow("month written out") << "1 AUGUST 1900" << g << false;
        // The era has to touch the year, before or after it and in either case. A blank between
        // them or a month in front makes the date fail.
        QTest::newRow("era joined") << "100B.C." << g << true;
        QTest::newRow("era in small letters") << "100b.c." << g << true;
        QTest::newRow("era in front") << "B.C.100" << g << true;
        QTest::newRow("era apart") << "100 B.C." << g << false;
        QTest::newRow("era with a month") << "JAN 100B.C." << g << false;
        // Zero is no year, and writing it as 00 behind a day and month doesn't help.
        QTest::newRow("year 0") << "0" << g << false;
        QTest::newRow("year 00 in a date") << "1 JAN 00" << g << false;
        QTest::newRow("negative year") << "-5" << g << false;
        QTest::newRow("year with a sign") << "+12" << g << false;
        QTest::newRow("year with letters") << "12a" << g << false;
        QTest::newRow("exponent") << "1e1" << g << false;
        // The spelling counts, not just the numeric value: 1.5 passes, while 1.50 and .5 fail, as
        // do 1e1 and +12 above.
        QTest::newRow("fraction") << "1.5" << g << true;
        QTest::newRow("fraction with a trailing zero") << "1.50" << g << false;
        QTest::newRow("fraction without a whole part") << ".5" << g << false;
        QTest::newRow("long year") << "12345678" << g << true;
        // Thirty digits are far beyond a 64-bit integer, so converting the year to one would break
        // this row.
        QTest::newRow("huge year") << "123456789012345678901234567890" << g << true;
        // A dual year passes in January, in March and without a month. It fails in April, and
        // 1752/53 fails even in January.
        QTest::newRow("dual year with day") << "11 JAN 1750/51" << g << true;
        QTest::newRow("dual year with month") << "MAR 1750/51" << g << true;
        QTest::newRow("dual year alone") << "1750/51" << g << true;
        QTest::newRow("dual year in April") << "1 APR 1750/51" << g << false;
        QTest::newRow("dual year after 1751") << "JAN 1752/53" << g << false;
        // What follows the slash is judged by its length: two characters pass, even the letters ab
        // below, but one or four don't.
        QTest::newRow("dual year with four digits") << "JAN 1750/1751" << g << false;
        QTest::newRow("dual year with one digit") << "JAN 1750/5" << g << false;
        QTest::newRow("dual year with the era") << "1750/51B.C." << g << false;
        QTest::newRow("dual year with letters after /") << "1750/ab" << g << true;
        QTest::newRow("empty") << "" << g << false;
        QTest::newRow("julian dual year") << "JAN 1750/51"
                                          << "#DJULIAN" << false;
        QTest::newRow("julian date") << "1 JAN 1700"
                                     << "#DJULIAN" << true;
        QTest::newRow("julian empty") << ""
                                      << "#DJULIAN" << false;
        // The day limit and the month names depend on the calendar. Hebrew dates stop at day 30,
        // French ones allow 31, and JAN is no Hebrew month. Within a calendar the limit is the
        // same for each month tested, as 30 ADR shows.
        QTest::newRow("hebrew day 30") << "30 TSH 5600"
                                       << "#DHEBREW" << true;
        QTest::newRow("hebrew day 31") << "31 TSH 5600"
                                       << "#DHEBREW" << false;
        QTest::newRow("hebrew 30 ADR") << "30 ADR 5600"
                                       << "#DHEBREW" << true;
        QTest::newRow("hebrew gregorian month") << "1 JAN 5600"
                                                << "#DHEBREW" << false;
        QTest::newRow("hebrew empty") << ""
                                      << "#DHEBREW" << false;
        QTest::newRow("french day 31") << "31 VEND 12"
                                       << "#DFRENCH" << true;
        QTest::newRow("french dual year") << "VEND 12/13"
                                          << "#DFRENCH" << false;
        QTest::newRow("french empty") << ""
                                      << "#DFRENCH" << false;
        // Roman and unknown dates aren't examined, so even the empty text passes; the Gregorian,
        // Julian, Hebrew and French calendars reject it.
        QTest::newRow("roman anything") << "abc"
                                        << "#DROMAN" << true;
        QTest::newRow("roman empty") << ""
                                     << "#DROMAN" << true;
        QTest::newRow("unknown empty") << ""
                                       << "#DUNKNOWN" << true;
        QTest::newRow("unknown abc") << "abc"
                                     << "#DUNKNOWN" << true;
        QTest::newRow("calendar tag in small letters") << "1 JAN 1700"
                                                       << "#djulian" << true;
        // The date itself would pass as Gregorian; the unlisted tag alone makes it fail, so there
        // is no fallback calendar.
        QTest::newRow("tag not in the table") << "1 JAN 1900"
                                              << "#DOTHER" << false;
    }
    void calendarDate() {
        QFETCH(QString, date);
        QFETCH(QString, calendar);
        QFETCH(bool, valid);
        CheckHarness h(QStringLiteral("0 HEAD"));
        QCOMPARE(h.checker.CheckDate(date, calendar), valid);
    }

    void periodCalledDirectly() {
        CheckHarness h(QStringLiteral("0 HEAD"));
        QVERIFY(h.checker.CheckDatePeriod(QString()));
        // BEF 1900 is a valid DATE value in the table above but not a period, so CheckDatePeriod
        // has to refuse it by itself.
        QVERIFY(!h.checker.CheckDatePeriod(QStringLiteral("BEF 1900")));
        QVERIFY(h.checker.CheckDatePeriod(QStringLiteral("FROM 1900 TO 1910")));
    }

    void corpusDualYearsPass() {
        KVR_REQUIRE_CORPUS();
        const QStringList dates = corpusDates(QStringLiteral("edge-cases/date-dual-years.ged"));
        // Without a lower bound, an empty list would skip the loop and the test would pass without
        // checking a date.
        QVERIFY(dates.size() >= 10);
        CheckHarness h(QStringLiteral("0 HEAD"));
        for (const QString& date : dates)
            QVERIFY2(h.checker.CheckDateValue(date), qPrintable(date));
    }

    void corpusCalendarDates() {
        KVR_REQUIRE_CORPUS();
        // Years before the era written apart and a dual year in the Julian calendar fail.
        const QSet<QString> failing{
            "@#DJULIAN@ 12 JUL 100 BC",
            "@#DJULIAN@ 15 MAR 44 BC",
            "@#DJULIAN@ 23 SEP 63 BC",
            "@#DJULIAN@ 11 FEB 1731/32",
        };
        const QStringList dates = corpusDates(QStringLiteral("edge-cases/calendar-dates.ged"));
        QVERIFY(dates.size() >= 40);
        CheckHarness h(QStringLiteral("0 HEAD"));
        // Failures are collected and compared as a set at the end, so a date that newly passes is
        // noticed as well as one that newly fails. Repeated dates in the file count once.
        QSet<QString> failed;
        for (const QString& date : dates)
            if (!h.checker.CheckDateValue(date))
                failed.insert(date);
        QCOMPARE(failed, failing);
    }
};

KVR_TEST(CheckDateValueTest)
#include "CheckDateValueTest.moc"
