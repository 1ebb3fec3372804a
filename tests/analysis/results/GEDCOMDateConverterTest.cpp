/*
 * Tests a converter that turns free German or English date texts into GEDCOM dates.
 * SetGEDCOMDateTranslations() builds the table that maps words to codes, CreateGEDCOMDate() uses
 * it to rewrite a text, and CheckDatum() decides whether a calendar day exists. The table has to
 * be built before month words such as Januar are understood, so the conversion tests share one
 * converter prepared in initTestCase(). A text that cannot be read is returned in round brackets.
 * One test also follows the entries the conversion leaves in the shared report buffers.
 */
#include "KvrTest.h"

#include "analysis/results/GEDCOMDateConverter.h"
#include "core/ReportBuffers.h"
#include "core/Ticks.h"

#include <QScopeGuard>

#include <mutex>

namespace {

// The default table in the order the build leaves it: longest words first, equal lengths where
// the exchange sort puts them.
const QStringList kDefaultTable = {
    u"°C°A°L°|errechnet"_qs, u"°C°A°L°|berechnet"_qs, u"°E°S°T°|geschätzt"_qs,
    u"°S°E°P°|September"_qs, u"°B°E°T°|zwischen"_qs,  u"°F°E°B°|February"_qs,
    u"°A°B°T°|ungefähr"_qs,  u"°N°O°V°|November"_qs,  u"°D°E°C°|Dezember"_qs,
    u"°D°E°C°|December"_qs,  u"°B°.°C°.°|v. Chr."_qs, u"°E°S°T°|erraten"_qs,
    u"°O°C°T°|Oktober"_qs,   u"°O°C°T°|October"_qs,   u"°E°S°T°|geraten"_qs,
    u"°J°A°N°|January"_qs,   u"°F°E°B°|Februar"_qs,   u"°J°A°N°|Januar"_qs,
    u"°B°.°C°.°|v.Chr."_qs,  u"°A°U°G°|August"_qs,    u"°S°E°P°|Sept."_qs,
    u"°F°E°B°|Febr."_qs,     u"°A°B°T°|ungf."_qs,     u"°B°.°C°.°|b. c."_qs,
    u"°M°A°R°|March"_qs,     u"°A°P°R°|April"_qs,     u"°F°E°B°|Febr."_qs,
    u"°B°.°C°.°|B.C."_qs,    u"°J°U°N°|Jun."_qs,      u"°J°U°N°|Juni"_qs,
    u"°J°U°N°|June"_qs,      u"°J°U°L°|Jul."_qs,      u"°J°U°L°|Juli"_qs,
    u"°J°U°L°|July"_qs,      u"°A°U°G°|Aug."_qs,      u"°F°R°O°M°|FROM"_qs,
    u"°S°E°P°|Sep."_qs,      u"°F°E°B°|Febr"_qs,      u"°S°E°P°|Sept"_qs,
    u"°J°A°N°|Jan."_qs,      u"°A°F°T°|nach"_qs,      u"°M°A°R°|Mar."_qs,
    u"°O°C°T°|Okt."_qs,      u"°O°C°T°|Oct."_qs,      u"°M°A°R°|März"_qs,
    u"°N°O°V°|Nov."_qs,      u"°B°.°C°.°|b.c."_qs,    u"°A°P°R°|Apr."_qs,
    u"°D°E°C°|Dez."_qs,      u"°D°E°C°|Dec."_qs,      u"°J°A°N°|Jan"_qs,
    u"°A°B°T°|ABT"_qs,       u"°B°E°T°|BET"_qs,       u"°J°U°L°|Jul"_qs,
    u"°F°R°O°M°|von"_qs,     u"°F°E°B°|Feb"_qs,       u"°A°B°T°|ca."_qs,
    u"°A°U°G°|Aug"_qs,       u"°C°A°L°|CAL"_qs,       u"°A°N°D°|AND"_qs,
    u"°S°E°P°|Sep"_qs,       u"°A°N°D°|und"_qs,       u"°E°S°T°|EST"_qs,
    u"°M°A°R°|Mar"_qs,       u"°B°E°F°|BEF"_qs,       u"°M°A°R°|Mär"_qs,
    u"°B°E°F°|vor"_qs,       u"°O°C°T°|Okt"_qs,       u"°A°F°T°|AFT"_qs,
    u"°O°C°T°|Oct"_qs,       u"°A°P°R°|Apr"_qs,       u"°T°O°|bis"_qs,
    u"°N°O°V°|Nov"_qs,       u"°M°A°Y°|May"_qs,       u"°M°A°Y°|Mai"_qs,
    u"°B°E°T°|zw."_qs,       u"°D°E°C°|Dez"_qs,       u"°J°U°N°|Jun"_qs,
    u"°D°E°C°|Dec"_qs,       u"°B°E°T°|zw"_qs,        u"°T°O°|TO"_qs,
    u"°A°B°T°|ca"_qs,
};

} // namespace

// Each entry is a code with degree signs around its letters, a bar, and the word it stands for.
// Broken up like this, a code holds none of the words itself, so the short word Jan cannot match
// inside the code put in for Januar.
class GEDCOMDateReplacesTest : public QObject {
    Q_OBJECT
private slots:
    // The constructor leaves the table empty. It is filled by SetGEDCOMDateTranslations().
    void emptyBeforeTheFirstBuild() { QVERIFY(GEDCOMDateConverter().GEDCOMDateReplaces.isEmpty()); }

    void defaultTable_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("entry");
        // The index is part of the row name because "Febr." stands in the table twice, at 21 and
        // 26, and the names would otherwise collide.
        for (int i = 0; i < kDefaultTable.size(); ++i)
            QTest::addRow("%d %s", i, qPrintable(kDefaultTable[i])) << i << kDefaultTable[i];
    }
    void defaultTable() {
        QFETCH(int, index);
        QFETCH(QString, entry);
        GEDCOMDateConverter converter;
        converter.SetGEDCOMDateTranslations();
        // The size is compared first. A failed comparison leaves the function, so at() is not
        // reached with an index beyond a shorter table.
        QCOMPARE(converter.GEDCOMDateReplaces.size(), 82);
        QCOMPARE(converter.GEDCOMDateReplaces.at(index), entry);
    }

    // An umlaut can also be written as a letter plus a combining mark, which looks the same but
    // does not compare equal. The lists must hold the single character U+00E4 to match ordinary
    // input.
    void umlautsArePrecomposed() {
        const GEDCOMDateConverter converter;
        for (const QString& list : {converter.GEDCOMTranslateABT, converter.GEDCOMTranslateEST,
                                    converter.GEDCOMTranslateMAR}) {
            QVERIFY(list.contains(QChar(0x00E4)));
            QCOMPARE(list, list.normalized(QString::NormalizationForm_C));
        }
    }

    // Keywords such as ABT or FROM have an entry for themselves, but month codes do not. The word
    // is the part after the bar, and the comparison respects case, so "Jan" is allowed and "JAN"
    // is not.
    void noMonthHasASelfEntry() {
        GEDCOMDateConverter converter;
        converter.SetGEDCOMDateTranslations();
        for (const QStringView code : {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN", u"JUL",
                                       u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"}) {
            for (const QString& entry : std::as_const(converter.GEDCOMDateReplaces))
                QVERIFY2(entry.section(u'|', 1) != code, qPrintable(entry));
        }
    }

    // A second build has to replace the table. Appending to it would leave 164 entries.
    void secondBuildGivesTheSameTable() {
        GEDCOMDateConverter converter;
        converter.SetGEDCOMDateTranslations();
        const QStringList first = converter.GEDCOMDateReplaces;
        converter.SetGEDCOMDateTranslations();
        QCOMPARE(converter.GEDCOMDateReplaces, first);
        QCOMPARE(first, kDefaultTable);
    }

    // The list is split at its commas with nothing trimmed or dropped, so the empty piece makes an
    // entry too. Three entries take the place of the single bis: 82 - 1 + 3 = 84. Sorted by
    // length, the long phrase comes first and the empty word last.
    void wordsAreTakenAsTheyStand() {
        GEDCOMDateConverter converter;
        converter.GEDCOMTranslateTO = u"bis,,bis einschließlich"_qs;
        converter.SetGEDCOMDateTranslations();
        QCOMPARE(converter.GEDCOMDateReplaces.size(), 84);
        QCOMPARE(converter.GEDCOMDateReplaces.first(), u"°T°O°|bis einschließlich"_qs);
        QCOMPARE(converter.GEDCOMDateReplaces.last(), u"°T°O°|"_qs);
    }
};

class CreateGEDCOMDateTest : public QObject {
    Q_OBJECT
private slots:
    // The table is built once for the whole class; without it the rows with month words would fall
    // back.
    void initTestCase() { converter.SetGEDCOMDateTranslations(); }

    void convert_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, const QString& text, const QString& expected) {
            QTest::newRow(name) << text << expected;
        };
        // Day, month and year with a separator: day first for each.
        row("points", u"1.2.1900"_qs, u"01 FEB 1900"_qs);
        row("slashes", u"1/2/1900"_qs, u"01 FEB 1900"_qs);
        row("dashes", u"1-2-1900"_qs, u"01 FEB 1900"_qs);
        row("blank after each point", u"1. 2. 1900"_qs, u"01 FEB 1900"_qs);
        // The year is taken as written and no century is added.
        row("two-digit year kept", u"1.2.50"_qs, u"01 FEB 50"_qs);
        row("month and year", u"2.1900"_qs, u"FEB 1900"_qs);
        // A zero for the month or the day counts as not given and is left out of the result.
        row("month zero", u"0.1900"_qs, u"1900"_qs);
        row("day and month zero", u"0.0.1900"_qs, u"1900"_qs);
        row("year only", u"1900"_qs, u"1900"_qs);
        row("short year", u"50"_qs, u"50"_qs);
        row("leading zeros", u"0050"_qs, u"50"_qs);
        row("year 0 with a month", u"2.0"_qs, u"FEB 0"_qs);
        // The text is split at its points, and the third field is read as far as its first number
        // goes, so "/51" is dropped.
        row("third field read to its number", u"1.2.1750/51"_qs, u"01 FEB 1750"_qs);
        // Four fields are not read as day, month and year. Just the first two count, as month 1
        // and year 2.
        row("four fields", u"1.2.3.1900"_qs, u"JAN 2"_qs);
        row("lone dash", u"-5"_qs, u"5"_qs);
        // A number too large for 64 bits stops at the largest signed value and does not wrap
        // around.
        row("digits beyond 64 bits", QString(40, u'9'), u"9223372036854775807"_qs);
        // Calendar days.
        row("leap day 2000", u"29.2.2000"_qs, u"29 FEB 2000"_qs);
        row("leap day 1904", u"29.2.1904"_qs, u"29 FEB 1904"_qs);
        row("leap day 2400", u"29.2.2400"_qs, u"29 FEB 2400"_qs);
        // 1900 is divisible by 100 but not by 400, so it has no 29 February. The whole text then
        // comes back in brackets.
        row("no leap day 1900", u"29.2.1900"_qs, u"(29.2.1900)"_qs);
        row("April has 30 days", u"31.4.1900"_qs, u"(31.4.1900)"_qs);
        row("last day of the year", u"31.12.1900"_qs, u"31 DEC 1900"_qs);
        // Two fields mean month and year, so 13 is tried as a month and refused.
        row("month 13 of two fields", u"13.1900"_qs, u"(13.1900)"_qs);
        row("month 13", u"1.13.1900"_qs, u"(1.13.1900)"_qs);
        row("day 32", u"32.1.1900"_qs, u"(32.1.1900)"_qs);
        // The oversized day is cut to the largest number and then fails like any other impossible
        // day. The text returned is the original one with its digits intact.
        row("day beyond 64 bits", u"99999999999999999999.1.1900"_qs,
            u"(99999999999999999999.1.1900)"_qs);
        // Year 0 is accepted with a month alone, as "2.0" shows, but not together with a day.
        row("day with year 0", u"1.2.0"_qs, u"(1.2.0)"_qs);
        // The order is fixed as day first, so 1900 is taken for the day and does not exist.
        row("year first", u"1900-02-01"_qs, u"(1900-02-01)"_qs);
        row("month 1750", u"1750/51"_qs, u"(1750/51)"_qs);
        // Month words, German and English, and the month keywords.
        row("point and blank before a month", u"1. Januar 1900"_qs, u"01 JAN 1900"_qs);
        // Januar stands before Jan in the table. If the short word were replaced first, "uar"
        // would be left over and the text would fall back.
        row("month and year words", u"Januar 1900"_qs, u"JAN 1900"_qs);
        row("keyword month", u"1 JAN 1900"_qs, u"01 JAN 1900"_qs);
        row("keyword month lower case", u"jan 1900"_qs, u"JAN 1900"_qs);
        row("Mai", u"Mai 1900"_qs, u"MAY 1900"_qs);
        row("Juni", u"15. Juni 1900"_qs, u"15 JUN 1900"_qs);
        row("Jan.", u"1. Jan. 1900"_qs, u"01 JAN 1900"_qs);
        row("Febr.", u"1. Febr. 1900"_qs, u"01 FEB 1900"_qs);
        row("Okt.", u"3. Okt. 1900"_qs, u"03 OCT 1900"_qs);
        row("Sept.", u"Sept. 1900"_qs, u"SEP 1900"_qs);
        row("Mär", u"1. Mär 1900"_qs, u"01 MAR 1900"_qs);
        row("Dezember", u"24. Dezember 1900"_qs, u"24 DEC 1900"_qs);
        row("February", u"February 1900"_qs, u"FEB 1900"_qs);
        row("March", u"3 March 1900"_qs, u"03 MAR 1900"_qs);
        row("word inside a text", u"Mai1900"_qs, u"MAY 1900"_qs);
        // A point counts before a month word when a blank follows it, as in "1. Januar". Without
        // the blank the text is not readable.
        row("no blank after the point", u"1.Januar 1900"_qs, u"(1.Januar 1900)"_qs);
        row("double point", u"1..1900"_qs, u"(1..1900)"_qs);
        row("month between points", u"1.JAN.1900"_qs, u"(1.JAN.1900)"_qs);
        // Juni is found inside the word, but "per" remains behind it and cannot be read.
        row("month word inside a word", u"Juniper 1900"_qs, u"(Juniper 1900)"_qs);
        // Keywords at the start.
        row("vor", u"vor 1900"_qs, u"BEF 1900"_qs);
        row("nach", u"nach 1900"_qs, u"AFT 1900"_qs);
        row("ca.", u"ca. 1900"_qs, u"ABT 1900"_qs);
        row("ca without blank", u"ca1900"_qs, u"ABT 1900"_qs);
        row("ungefähr", u"ungefähr 1900"_qs, u"ABT 1900"_qs);
        row("errechnet", u"errechnet 1900"_qs, u"CAL 1900"_qs);
        row("geschätzt", u"geschätzt 1900"_qs, u"EST 1900"_qs);
        row("bis", u"bis 1910"_qs, u"TO 1910"_qs);
        row("von", u"von 12.03.1900"_qs, u"FROM 12 MAR 1900"_qs);
        row("keyword lower case", u"abt 1900"_qs, u"ABT 1900"_qs);
        // A missing year is written as 0, so a keyword with nothing after it still gives a result.
        row("keyword alone", u"ca."_qs, u"ABT 0"_qs);
        row("keyword after the date", u"1900 ca."_qs, u"(1900 ca.)"_qs);
        // Ranges.
        row("zwischen und", u"zwischen 1900 und 1910"_qs, u"BET 1900 AND 1910"_qs);
        row("BET AND", u"BET 1900 AND 1910"_qs, u"BET 1900 AND 1910"_qs);
        // With zwischen the first date is read up to und. As that word is missing, 1900 is not
        // picked up and the year becomes 0.
        row("zwischen without und", u"zwischen 1900"_qs, u"BET 0"_qs);
        row("nothing after und", u"zwischen 1900 und"_qs, u"BET 1900 AND 0"_qs);
        row("und right after zwischen", u"zwischen und"_qs, u"BET 0 AND 0"_qs);
        row("von bis", u"von 1900 bis 1910"_qs, u"FROM 1900 TO 1910"_qs);
        row("FROM TO with dates", u"FROM 3.1900 TO DEC 1905"_qs, u"FROM MAR 1900 TO DEC 1905"_qs);
        // The second date does not inherit the day or month of the first.
        row("second date read on its own", u"BET 1.2.1900 AND 1905"_qs,
            u"BET 01 FEB 1900 AND 1905"_qs);
        row("second date with month", u"zwischen 1. Januar 1900 und 5. Mai 1900"_qs,
            u"BET 01 JAN 1900 AND 05 MAY 1900"_qs);
        // The words of a range have to be set off by single blanks; doubled ones make the text
        // unreadable.
        row("two blanks around bis", u"von  1900  bis  1910"_qs, u"(von  1900  bis  1910)"_qs);
        // The row before it converts with two different months. The same month named twice is not
        // read as a range and falls back.
        row("same month twice", u"zwischen 1. Januar 1900 und 5. Januar 1900"_qs,
            u"(zwischen 1. Januar 1900 und 5. Januar 1900)"_qs);
        row("bis without von", u"31.12.1899 bis 1.1.1900"_qs, u"(31.12.1899 bis 1.1.1900)"_qs);
        row("second date with double point", u"zwischen 1900 und 1..1900"_qs,
            u"(zwischen 1900 und 1..1900)"_qs);
        row("second date between points", u"zwischen 1900 und 1.JAN.1900"_qs,
            u"BET 1900 AND JAN 0"_qs);
        // One impossible date makes the whole range fall back, although 1900 could be read by
        // itself.
        row("second date out of range", u"von 1900 bis 31.2.1901"_qs,
            u"(von 1900 bis 31.2.1901)"_qs);
        // The date phrase.
        row("date phrase", u"ungefähr 1900 (Sommer)"_qs, u"INT 1900 (Sommer)"_qs);
        row("keyword dropped before a phrase", u"ABT 1900 (Taufe)"_qs, u"INT 1900 (Taufe)"_qs);
        row("phrase with a day that does not exist", u"ca. 31.2.1900 (Taufe)"_qs,
            u"(ca. 31.2.1900 (Taufe))"_qs);
        // A phrase needs a blank before its bracket. Here the text falls back and gets a second
        // pair of brackets.
        row("brackets without blank before", u"(1900)"_qs, u"((1900))"_qs);
        // The result ends with the first phrase; the second one is dropped.
        row("two phrases", u"1900 (x) (y)"_qs, u"INT 1900 (x)"_qs);
        row("two blanks before the phrase", u"1900  (x)"_qs, u"INT 0 (x)"_qs);
        row("phrase with a range", u"zwischen 1900 und 1910 (circa)"_qs,
            u"(zwischen 1900 und 1910 (circa))"_qs);
        row("phrase after zwischen without und", u"zwischen 1900 (x)"_qs, u"INT 0 (x)"_qs);
        // The era.
        row("era", u"100 v. Chr."_qs, u"100B.C."_qs);
        row("era with a day", u"12. März 1900 v. Chr."_qs, u"12 MAR 1900B.C."_qs);
        row("era without blank", u"12.03.1900 v.Chr."_qs, u"12 MAR 1900B.C."_qs);
        row("era English", u"44 b.c."_qs, u"44B.C."_qs);
        row("era after a keyword", u"ca. 1900 v. Chr."_qs, u"ABT 1900B.C."_qs);
        row("era after a range", u"zwischen 1900 und 1910 v. Chr."_qs, u"BET 1900 AND 1910B.C."_qs);
        row("era before a keyword", u"1900 v. Chr. ca."_qs, u"(1900 v. Chr. ca.)"_qs);
        row("era between keyword and year", u"ca. v. Chr. 1900"_qs, u"(ca. v. Chr. 1900)"_qs);
        // The brackets hold the original text with its era, and the mark is still appended behind
        // them.
        row("era kept on a fallback", u"29.2.1900 v. Chr."_qs, u"(29.2.1900 v. Chr.)B.C."_qs);
        row("era with a phrase", u"100 v. Chr. (x)"_qs, u"INT 100 (x)B.C."_qs);
        // Texts the converter cannot read come back as written, blanks included.
        row("blanks around", u" 1.2.1900? "_qs, u"( 1.2.1900? )"_qs);
        row("blanks between numbers", u"1 2 1900"_qs, u"0"_qs);
        row("blanks only", u"   "_qs, u"0"_qs);
        row("unknown word", u"Sommer 1900"_qs, u"(Sommer 1900)"_qs);
        row("tab inside", u"1.2.\t1900"_qs, u"(1.2.\t1900)"_qs);
        // Tabs and line ends around the text are removed before it is read, while the tab inside
        // the text in the row above makes it fall back.
        row("tab and line end around", u"\t1900\r\n"_qs, u"1900"_qs);
        row("control character", u"1900\x01"_qs, u"(1900\x01)"_qs);
        row("lone surrogate", QString(QChar(0xD800)) + u"1900"_qs,
            u"("_qs + QChar(0xD800) + u"1900)"_qs);
        // This is the form in which the table writes its codes, so typing it by hand gives the
        // same keyword.
        row("degree signs", u"°A°B°T° 1900"_qs, u"ABT 1900"_qs);
        row("degree sign alone", u"°"_qs, u"(°)"_qs);
    }
    void convert() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(converter.CreateGEDCOMDate(text), expected);
    }

    // A text of 100006 characters... is returned whole: the fallback neither shortens it nor has a
    // length limit at this size.
    void longTextFallsBack() {
        const QString text = QString(100000, u'x') + u" 1900"_qs;
        QCOMPARE(converter.CreateGEDCOMDate(text), u'(' + text + u')');
    }

    void flowLog_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        // An empty text gives an empty result without brackets, but the call must still be logged.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("converted") << u"1900"_qs << u"1900"_qs;
        QTest::newRow("fallback") << u"x"_qs << u"(x)"_qs;
    }
    void flowLog() {
        QFETCH(QString, text);
        QFETCH(QString, result);
        auto& state = kvr::reportBuffers();
        qint64 now = 1000;
        // Each read of the clock returns the current value and moves it on by one, so the first
        // read gives 1000 and later ones can be told apart.
        kvr::setTickClock([&now] { return now++; });
        // The clock refers to the local variable now. The guard puts the real clock back on every
        // way out, including a failed comparison, before that variable is gone.
        const auto realClock = qScopeGuard([] { kvr::setTickClock({}); });
        qsizetype before = 0;
        {
            // The lock is held just for this block and released before the conversion, which
            // writes to the same buffers.
            std::lock_guard lock(state.reportMutex);
            state.LetzteProtokollTicks = 400;
            before = state.Ablaufprotokoll.size();
        }
        QCOMPARE(converter.CreateGEDCOMDate(text), result);
        std::lock_guard lock(state.reportMutex);
        QCOMPARE(state.Ablaufprotokoll.size(), before + 1);
        // The entry starts with the time since the last mark: the first tick 1000 minus the 400
        // set above gives 600.
        QCOMPARE(state.Ablaufprotokoll.last(), u"600 CreateGEDCOMDate (Start)"_qs);
        // The time mark is the last tick read: the one taken at the return.
        QCOMPARE(state.LetzteProtokollTicks, now - 1);
        // A value above 1000 proves that the clock was read a second time, after the start entry.
        QVERIFY(state.LetzteProtokollTicks > 1000);
    }

    // The capital month codes are known to the converter itself, so "JAN" works with an empty
    // table. The word Januar needs its entry.
    void withoutTableOnlyNumbersAndKeywordsConvert() {
        const GEDCOMDateConverter bare;
        QCOMPARE(bare.CreateGEDCOMDate(u"1 JAN 1900"_qs), u"01 JAN 1900"_qs);
        QCOMPARE(bare.CreateGEDCOMDate(u"Januar 1900"_qs), u"(Januar 1900)"_qs);
    }

private:
    GEDCOMDateConverter converter;
};

class CheckDatumTest : public QObject {
    Q_OBJECT
private slots:
    void checkDatum_data() {
        QTest::addColumn<qint64>("day");
        QTest::addColumn<qint64>("month");
        QTest::addColumn<qint64>("year");
        QTest::addColumn<bool>("exists");
        // Arguments are given as day, month and year, the order used in the row names.
        QTest::newRow("31.12.1900") << qint64(31) << qint64(12) << qint64(1900) << true;
        QTest::newRow("29.2.2400") << qint64(29) << qint64(2) << qint64(2400) << true;
        QTest::newRow("29.2.2000") << qint64(29) << qint64(2) << qint64(2000) << true;
        QTest::newRow("28.2.2100") << qint64(28) << qint64(2) << qint64(2100) << true;
        QTest::newRow("31.11.1900") << qint64(31) << qint64(11) << qint64(1900) << false;
        QTest::newRow("30.11.1900") << qint64(30) << qint64(11) << qint64(1900) << true;
        QTest::newRow("0.1.1900") << qint64(0) << qint64(1) << qint64(1900) << false;
        QTest::newRow("29.2.2100") << qint64(29) << qint64(2) << qint64(2100) << false;
        // The leap year rule is carried on to 0 and below: 0 is divisible by 400, -4 by 4, while
        // -100 is divisible by 100 but not by 400.
        QTest::newRow("29.2.0") << qint64(29) << qint64(2) << qint64(0) << true;
        QTest::newRow("29.2.-4") << qint64(29) << qint64(2) << qint64(-4) << true;
        QTest::newRow("29.2.-100") << qint64(29) << qint64(2) << qint64(-100) << false;
        // CheckDatum() does not refuse month 13 as such: day 30 passes and day 31 does not.
        // CreateGEDCOMDate() still falls back for "1.13.1900".
        QTest::newRow("30.13.1900") << qint64(30) << qint64(13) << qint64(1900) << true;
        QTest::newRow("31.13.1900") << qint64(31) << qint64(13) << qint64(1900) << false;
        QTest::newRow("31.0.1900") << qint64(31) << qint64(0) << qint64(1900) << false;
        // The smallest value is -2^63, divisible by 4 but not by 100, so it is a leap year. It has
        // no positive counterpart in 64 bits, so negating it would overflow.
        QTest::newRow("smallest year")
            << qint64(29) << qint64(2) << std::numeric_limits<qint64>::min() << true;
    }
    void checkDatum() {
        QFETCH(qint64, day);
        QFETCH(qint64, month);
        QFETCH(qint64, year);
        QFETCH(bool, exists);
        const std::optional<CalendarDay> date = GEDCOMDateConverter().CheckDatum(day, month, year);
        QCOMPARE(date.has_value(), exists);
        // The optional is read just when a day is expected, as it is empty otherwise. CalendarDay
        // lists year, month, day, the reverse of the arguments. The round brackets keep the macro
        // from splitting the braces at their commas.
        if (exists)
            QCOMPARE(*date, (CalendarDay{year, month, day}));
    }

    // No date gives an empty string, and a short year is not padded: 50 stays "50".
    void yearString() {
        const GEDCOMDateConverter converter;
        QCOMPARE(converter.GetYearString(std::nullopt), QString());
        QCOMPARE(converter.GetYearString(CalendarDay{50, 2, 1}), u"50"_qs);
        QCOMPARE(converter.GetYearString(CalendarDay{1900, 2, 1}), u"1900"_qs);
    }
};

KVR_TEST(GEDCOMDateReplacesTest)
KVR_TEST(CreateGEDCOMDateTest)
KVR_TEST(CheckDatumTest)
#include "GEDCOMDateConverterTest.moc"
