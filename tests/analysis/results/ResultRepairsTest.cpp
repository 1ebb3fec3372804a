/*
 * Checks the repairs offered on result rows: rewriting an age or a date into GEDCOM form, and
 * taking trailing blanks off a line. The row tests build a row with rowFor, hand it to RepareAGE
 * or RepareDate with a Document and the lines as analysed, then read back the returned row, the
 * document and its changed flag. The language table is global and filled in initTestCase, so that
 * must run first. The report buffers are shared as well, which is why log checks look just at
 * entries added after a size taken beforehand.
 */
#include "KvrTest.h"

#include "analysis/HeadlessAnalysis.h"
#include "analysis/results/GEDCOMDateConverter.h"
#include "analysis/results/ResultListMenus.h"
#include "analysis/results/ResultRepairs.h"
#include "core/ReportBuffers.h"
#include "core/TextHelpers.h"
#include "core/TextTable.h"
#include "gedcom/Document.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageTable.h"

#include <QFile>

#include <mutex>

namespace {

// Reads the global table by index, so expectations built from it follow the table's wording. It is
// of use once initTestCase has filled the table.
QString entry(qsizetype n) {
    return kvr::languageTable().LanguageString(n);
}

/// The results row the pump makes of the finding at line number n (none when 0 or below) with
/// the text of entry and the repair the check offers.
kvr::ResultRow rowFor(qint64 n, qsizetype messageEntry, kvr::Repair repair) {
    kvr::SharedTextBlocks blocks;
    return kvr::resultsRow({u"INDI"_qs, kvr::Severity::Error, n > 0 ? n : -1, entry(messageEntry),
                            kvr::MessageKind::Finding, repair},
                           kvr::languageTable().LanguageStrings(), blocks);
}

// Called before the code under test, it marks where new entries will begin, so that entries left
// by earlier tests do not count.
qsizetype flowLogSize() {
    auto& state = kvr::reportBuffers();
    std::lock_guard lock(state.reportMutex);
    return state.Ablaufprotokoll.size();
}

// Holds the lock for the whole scan, so size and entries belong to the same state. The label may
// stand anywhere within an entry.
bool flowLogSince(qsizetype from, const QString& label) {
    auto& state = kvr::reportBuffers();
    std::lock_guard lock(state.reportMutex);
    for (qsizetype i = from; i < state.Ablaufprotokoll.size(); ++i) {
        if (state.Ablaufprotokoll.at(i).contains(label))
            return true;
    }
    return false;
}

/// The value of a GEDCOM line: what follows level, an optional identifier and the tag.
QString valueOf(const QString& line) {
    // Splitting at single blanks keeps empty parts, so blanks inside or behind the value survive
    // the join. An identifier moves the value from the third part to the fourth: 0 @N1@ NOTE
    // Kirche gives Kirche.
    const QStringList parts = line.split(u' ');
    const qsizetype skip = parts.size() > 1 && parts.at(1).startsWith(u'@') ? 3 : 2;
    return parts.mid(skip).join(u' ');
}

/// Each text with its CONC continuations joined, keyed by the index of its first line.
QStringList joinedTexts(const QStringList& lines) {
    QStringList texts;
    for (const QString& line : lines) {
        // A CONC line with no text before it opens a text of its own. Nothing is put between the
        // joined pieces, so a blank at the seam counts the same on either side of it.
        if (kvr::EqualsNoCase(kvr::NthFieldView(line, u" ", 2), u"CONC") && !texts.isEmpty())
            texts.last() += valueOf(line);
        else
            texts << valueOf(line);
    }
    return texts;
}

} // namespace

// Test data columns store their values through Qt's meta-type system, which is why the types used
// in addColumn and QFETCH are declared to it.
Q_DECLARE_METATYPE(kvr::Repair)
Q_DECLARE_METATYPE(kvr::ResultRow)

class ResultRepairsTest : public QObject {
    Q_OBJECT

    GEDCOMDateConverter converter;

private slots:
    // Qt Test runs this before the other test functions and their data functions, so entry() can
    // already be used while the data rows are built.
    void initTestCase() {
        QStringList table(kvr::kTextTableSize);
        kvr::i18n::writeGermanTexts(table);
        kvr::languageTable().setLanguageStrings(table);
        converter.SetGEDCOMDateTranslations();
        // Expected row comments are built from entry 67. If it were empty, comparing with it would
        // prove little.
        QVERIFY(!entry(67).isEmpty());
    }

    // In each row head, value and tail put together give the line back. The blank after the tag
    // belongs to the head, so the value can be replaced without touching the spacing.
    void splitLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("plain") << u"2 DATE 3.1850"_qs << QStringList{"2 DATE ", "3.1850", ""};
        // The first DATE is the tag. A second one ends the value and goes to the tail with the
        // blank before it.
        QTest::newRow("tag again")
            << u"2 DATE 1850 DATE x"_qs << QStringList{"2 DATE ", "1850", " DATE x"};
        // With no blank after the tag the head ends at the tag itself, and value and tail are
        // empty.
        QTest::newRow("tag only") << u"2 DATE"_qs << QStringList{"2 DATE", "", ""};
        QTest::newRow("case ignored") << u"2 date 1850"_qs << QStringList{"2 date ", "1850", ""};
    }
    void splitLine() {
        QFETCH(QString, line);
        QFETCH(QStringList, parts);
        const kvr::TaggedLineParts split = kvr::SplitTaggedLine(line, u"DATE");
        QCOMPARE((QStringList{split.head, split.value, split.tail}), parts);
    }

    // An empty expected value means that the age is refused and no repaired text is offered.
    void ageValue_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("repaired");
        // Weeks become days at seven each: 3 weeks 2 days is 21 + 2 = 23d, and 1.5 weeks is 10.5,
        // cut to 10d. Numbers without units are taken as years, months and days in turn, so 1 6 15
        // gives 1y 6m 15d. Units given in another order are sorted, and a < or > is kept with one
        // blank behind it. Zero, a leading zero and negative numbers are refused, as is a number
        // too long for 64 bits.
        const QList<std::pair<const char*, const char*>> cases = {
            {"45", "45y"},
            {"45 Jahre", "45y"},
            {"6 months", "6m"},
            {"14 Tage", "14d"},
            {"2 Wochen", "14d"},
            {"3 weeks 2 days", "23d"},
            {"1.5 Wochen", "10d"},
            {"1 Jahr 2 Wochen 3 Tage", "1y 17d"},
            {"1 year 1 month 1 day", "1y 1m 1d"},
            {"2 Jahre, 3 Monate, 4 Tage", "2y 3m 4d"},
            {"3 Monate 2 Jahre", "2y 3m"},
            {"1 6 15", "1y 6m 15d"},
            {"1-6-15", "1y 6m 15d"},
            {"5 J", "5y"},
            {"5 T", "5d"},
            {"18 yrs", "18y"},
            {"about 5 years", "5y"},
            {"ABT 45", "45y"},
            {"45Y", "45y"},
            {"2.5", "2y"},
            {"40 d", "40d"},
            {"3 months", "3m"},
            {"< 5y", "< 5y"},
            {"<5y", "< 5y"},
            {"< 5 Jahre", "< 5y"},
            {">  2 Jahre", "> 2y"},
            {"-2d", ""},
            {"1m -40d", ""},
            {"ca. 5", ""},
            {"0", ""},
            {"05", ""},
            {"", ""},
            {"-99999999999999999999d", ""},
        };
        // The input serves as the name of its row too, so a failing case shows the age that caused
        // it.
        for (const auto& [value, repaired] : cases)
            QTest::newRow(value) << QString::fromUtf8(value) << QString::fromUtf8(repaired);
    }
    void ageValue() {
        QFETCH(QString, value);
        QFETCH(QString, repaired);
        QCOMPARE(kvr::RepairedAgeValue(value), repaired);
    }

    // An empty after column stands for a refused repair: no row comes back and the line stays as
    // it was.
    void repareAge_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<qint64>("release");
        QTest::addColumn<QString>("after");
        QTest::newRow("German years") << u"2 AGE 45 Jahre"_qs << qint64(0) << u"2 AGE 45y"_qs;
        // The level and the value are both 2. Replacing the first 2 found in the line would damage
        // the level, so the repair has to work on the value's place.
        QTest::newRow("level equals value") << u"2 AGE 2"_qs << qint64(0) << u"2 AGE 2y"_qs;
        QTest::newRow("qualifier") << u"2 AGE < 5 Jahre"_qs << qint64(2) << u"2 AGE < 5y"_qs;
        QTest::newRow("unreadable") << u"2 AGE ca. 5"_qs << qint64(0) << QString();
        // A day count of 12345 is neither turned into years nor cut down; the whole age is
        // refused.
        QTest::newRow("days not carried") << u"2 AGE 1y 12345d"_qs << qint64(0) << QString();
        QTest::newRow("negative") << u"2 AGE -2d"_qs << qint64(0) << QString();
    }
    void repareAge() {
        QFETCH(QString, line);
        QFETCH(qint64, release);
        QFETCH(QString, after);
        kvr::Document document;
        document.setLines({u"0 @I1@ INDI"_qs, u"1 DEAT"_qs, line});
        // The document's own lines also serve as the analysed lines, so the line cannot count as
        // edited since the analysis.
        const std::optional<kvr::ResultRow> repaired =
            kvr::RepareAGE(document, document.lines(), rowFor(3, 168, kvr::Repair::Age),
                           {true, release})
                .row;
        if (after.isEmpty()) {
            QVERIFY(!repaired);
            QCOMPARE(document.line(2), line);
        } else {
            QVERIFY(repaired);
            // The repaired row shows the old and the new line side by side, with no line part in
            // front: 2 AGE 45 Jahre   =>   2 AGE 45y.
            QCOMPARE(repaired->at(kvr::ColumnComment), line + QStringLiteral("   =>   ") + after);
            QCOMPARE(repaired->at(kvr::ColumnResult), entry(68));
            QCOMPARE(document.line(2), after);
        }
        // The changed flag has to stay unset after a refusal, and the lines around the repaired
        // one must not move.
        QCOMPARE(document.ContentsChanged(), !after.isEmpty());
        QCOMPARE(document.line(0), u"0 @I1@ INDI"_qs);
    }

    // The check column is the repair kind carried by the row. It decides which date forms are
    // accepted as a result, so the same text can be repaired under one kind and refused under
    // another.
    void repareDate_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<kvr::Repair>("check");
        QTest::addColumn<QString>("after");
        const kvr::Repair value = kvr::Repair::DateValue;
        QTest::newRow("month number") << u"2 DATE 3.1850"_qs << value << u"2 DATE MAR 1850"_qs;
        QTest::newRow("German era") << u"2 DATE 44 v. Chr."_qs << value << u"2 DATE 44B.C."_qs;
        QTest::newRow("lower-case era") << u"2 DATE 100bc"_qs << value << u"2 DATE 100B.C."_qs;
        // A value that cannot be read as a date is put in brackets as a whole, and that form
        // passes the date value check.
        QTest::newRow("fallback passes") << u"2 DATE 1..1850"_qs << value << u"2 DATE (1..1850)"_qs;
        QTest::newRow("open range") << u"2 DATE zwischen 1900"_qs << value << QString();
        QTest::newRow("qualifier alone") << u"2 DATE ca."_qs << value << QString();
        QTest::newRow("tag only") << u"2 DATE"_qs << value << QString();
        QTest::newRow("blank value") << u"2 DATE  "_qs << value << QString();
        QTest::newRow("era alone") << u"2 DATE BC"_qs << value << QString();
        // The exact form has a two-digit day, so 3.3.1950 becomes 03 MAR 1950.
        QTest::newRow("exact date check")
            << u"2 DATE 3.3.1950"_qs << kvr::Repair::DateExact << u"2 DATE 03 MAR 1950"_qs;
        QTest::newRow("exact check rejects a year before 1900")
            << u"2 DATE 3.3.1850"_qs << kvr::Repair::DateExact << QString();
        // The same 3.1850 becomes MAR 1850 under DateValue in the first row. A single date is no
        // period, so here nothing is changed.
        QTest::newRow("period check rejects a plain date")
            << u"2 DATE 3.1850"_qs << kvr::Repair::DatePeriod << QString();
        // A row that offers an age repair gets nothing from RepareDate, even though its line holds
        // a date that could be repaired.
        QTest::newRow("no date repair") << u"2 DATE 3.1850"_qs << kvr::Repair::Age << QString();
    }
    void repareDate() {
        QFETCH(QString, line);
        QFETCH(kvr::Repair, check);
        QFETCH(QString, after);
        kvr::Document document;
        document.setLines({u"0 @I1@ INDI"_qs, u"1 BIRT"_qs, line});
        const kvr::LineRepair repair = kvr::RepareDate(document, document.lines(),
                                                       rowFor(3, 512, check), converter, {true, 0});
        // Analysed and present lines are the same here, so even a refused date must not be
        // reported as an edited line.
        QVERIFY(!repair.lineEdited);
        const std::optional<kvr::ResultRow>& repaired = repair.row;
        if (after.isEmpty()) {
            QVERIFY(!repaired);
            QCOMPARE(document.line(2), line);
        } else {
            QVERIFY(repaired);
            // Unlike the age repair, this comment leads with the line part in brackets, built from
            // entry 67 and the number 3, and shows just the new line.
            QCOMPARE(repaired->at(kvr::ColumnComment),
                     u'(' + entry(67) + QStringLiteral(" 3)  => ") + after);
            QCOMPARE(repaired->at(kvr::ColumnResult), entry(68));
            QCOMPARE(document.line(2), after);
        }
        QCOMPARE(document.ContentsChanged(), !after.isEmpty());
    }

    void menuOfARepairedRow_data() {
        QTest::addColumn<bool>("date");
        QTest::addColumn<QStringList>("items");
        // The date repair keeps the line part, the AGE repair drops it: no jump after it.
        QTest::newRow("date") << true << QStringList{u"Springe zu Zeile 3"_qs, entry(69)};
        QTest::newRow("AGE") << false << QStringList{entry(69)};
    }
    // The repaired row comes from a real repair and not from a hand-made one, so the menu is
    // tested on what the repairs actually return.
    void menuOfARepairedRow() {
        QFETCH(bool, date);
        QFETCH(QStringList, items);
        kvr::Document document;
        document.setLines(
            {u"0 @I1@ INDI"_qs, u"1 BIRT"_qs, date ? u"2 DATE 3.1850"_qs : u"2 AGE 45 Jahre"_qs});
        const std::optional<kvr::ResultRow> repaired =
            date ? kvr::RepareDate(document, document.lines(),
                                   rowFor(3, 512, kvr::Repair::DateValue), converter, {true, 0})
                       .row
                 : kvr::RepareAGE(document, document.lines(), rowFor(3, 168, kvr::Repair::Age),
                                  {true, 0})
                       .row;
        QVERIFY(repaired);
        QVERIFY(repaired->corrected);
        QStringList captions;
        for (const kvr::ResultMenuItem& item :
             kvr::ResultsMenuItems(&*repaired, kvr::languageTable().LanguageStrings()))
            captions.append(item.caption);
        QCOMPARE(captions, items);
        QCOMPARE(kvr::LineIndexOfRow(*repaired), date ? qint64(2) : qint64(-1));
        // A row already repaired must not be picked up again when the same kind of repair is run
        // for all rows.
        QVERIFY(
            !kvr::TakesRepairOfAll(*repaired, date ? kvr::RowRepair::Date : kvr::RowRepair::Age));
    }

    void unsoundRowsGoToTheReport_data() {
        QTest::addColumn<kvr::ResultRow>("row");
        QTest::addColumn<bool>("date");
        const kvr::Repair value = kvr::Repair::DateValue;
        QTest::newRow("date, no line") << rowFor(-1, 512, value) << true;
        QTest::newRow("date, past the end") << rowFor(9, 512, value) << true;
        QTest::newRow("date, not a DATE line") << rowFor(1, 512, value) << true;
        QTest::newRow("age, no line") << rowFor(-1, 168, kvr::Repair::Age) << false;
        QTest::newRow("age, past the end") << rowFor(9, 168, kvr::Repair::Age) << false;
        QTest::newRow("age, no AGE tag") << rowFor(1, 168, kvr::Repair::Age) << false;
    }
    void unsoundRowsGoToTheReport() {
        QFETCH(kvr::ResultRow, row);
        QFETCH(bool, date);
        const QStringList before{u"1 NOTE 3.1850 AGE45"_qs, u"2 DATE 3.1850"_qs, u"2 AGE 45"_qs};
        kvr::Document document;
        document.setLines(before);
        const qsizetype from = flowLogSize();
        const std::optional<kvr::ResultRow> result =
            date ? kvr::RepareDate(document, document.lines(), row, converter, {true, 0}).row
                 : kvr::RepareAGE(document, document.lines(), row, {true, 0}).row;
        QVERIFY(!result);
        QCOMPARE(document.lines(), before);
        QVERIFY(!document.ContentsChanged());
        // The row does not fit even the analysed lines, so the refusal has to leave an entry under
        // the name of its repair.
        QVERIFY(flowLogSince(from, date ? u"Analyse/RepareDate"_qs : u"Analyse/RepareAGE"_qs));
    }

    // A line edited since the analysis that no longer holds the date or age found there changes
    // nothing and goes to no report: the repair says so. One that still holds it is repaired.
    void repairOfALineEditedSince_data() {
        QTest::addColumn<QString>("analysed");
        QTest::addColumn<QStringList>("now");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("after");
        const QString person = u"0 @I1@ INDI"_qs;
        const QString event = u"1 BIRT"_qs;
        const QString date = u"2 DATE 3.1850"_qs;
        const QString age = u"2 AGE 45 Jahre"_qs;
        QTest::newRow("date, now another tag")
            << date << QStringList{person, event, u"2 PLAC Berlin"_qs} << true << QString();
        QTest::newRow("date, now another date")
            << date << QStringList{person, event, u"2 DATE 4.1851"_qs} << true << QString();
        QTest::newRow("date, now a valid date")
            << date << QStringList{person, event, u"2 DATE MAR 1850"_qs} << true << QString();
        QTest::newRow("date, lines removed before it")
            << date << QStringList{person, u"2 DATE 4.1851"_qs} << true << QString();
        QTest::newRow("date, gone with the file's end")
            << date << QStringList{person} << true << QString();
        // Tag and value decide whether the line still holds the finding; the level does not. The
        // repaired line keeps the new level 3.
        QTest::newRow("date, the same date under another level")
            << date << QStringList{person, event, u"3 DATE 3.1850"_qs} << false
            << u"3 DATE MAR 1850"_qs;
        // The event above the date has changed, but the repair looks at the line itself and goes
        // ahead.
        QTest::newRow("date, another line with the same date in its place")
            << date << QStringList{person, u"1 DEAT"_qs, u"2 DATE 3.1850"_qs} << false
            << u"2 DATE MAR 1850"_qs;
        QTest::newRow("age, now another tag")
            << age << QStringList{person, event, u"2 PLAC Berlin"_qs} << true << QString();
        QTest::newRow("age, now another age")
            << age << QStringList{person, event, u"2 AGE 46 Jahre"_qs} << true << QString();
        QTest::newRow("age, now a valid age")
            << age << QStringList{person, event, u"2 AGE 45y"_qs} << true << QString();
        QTest::newRow("age, its value gone")
            << age << QStringList{person, event, u"2 AGE"_qs} << true << QString();
        QTest::newRow("age, gone with the file's end")
            << age << QStringList{person} << true << QString();
        QTest::newRow("age, the same age under another level")
            << age << QStringList{person, event, u"3 AGE 45 Jahre"_qs} << false << u"3 AGE 45y"_qs;
    }
    void repairOfALineEditedSince() {
        QFETCH(QString, analysed);
        QFETCH(QStringList, now);
        QFETCH(bool, edited);
        QFETCH(QString, after);
        const bool date = analysed.contains(u"DATE"_qs);
        // The analysed lines are kept apart from the document, so the repair can compare what was
        // found with what stands there now.
        const kvr::LineStore lines{u"0 @I1@ INDI"_qs, u"1 BIRT"_qs, analysed};
        kvr::Document document;
        document.setLines(now);
        const qsizetype from = flowLogSize();
        const kvr::LineRepair repair =
            date ? kvr::RepareDate(document, lines, rowFor(3, 512, kvr::Repair::DateValue),
                                   converter, {true, 0})
                 : kvr::RepareAGE(document, lines, rowFor(3, 168, kvr::Repair::Age), {true, 0});
        QCOMPARE(repair.lineEdited, edited);
        QCOMPARE(repair.row.has_value(), !after.isEmpty());
        // In the rows that are repaired the line concerned is the last one, so replacing the last
        // entry gives the full expected document.
        QStringList expected = now;
        if (!after.isEmpty())
            expected.last() = after;
        QCOMPARE(document.lines(), expected);
        QCOMPARE(document.ContentsChanged(), !after.isEmpty());
        // An edited line is answered through lineEdited alone; a log entry here would mix it up
        // with a row that never fitted.
        QVERIFY(!flowLogSince(from, date ? u"Analyse/RepareDate"_qs : u"Analyse/RepareAGE"_qs));
    }

    // The changed column lists the zero-based indexes of the lines altered: the trimmed line and,
    // where it took characters over, the CONC line below.
    void trailingBlanks_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QList<qint64>>("changed");
        // The last character moves down together with the blank behind it, so Kirch and e Berlin
        // still join to alte Kirche Berlin and no line ends in a blank.
        QTest::newRow("CONC gets the last character")
            << QStringList{"1 NOTE alte Kirche ", "2 CONC Berlin"}
            << QStringList{"1 NOTE alte Kirch", "2 CONC e Berlin"} << QList<qint64>{0, 1};
        QTest::newRow("record line")
            << QStringList{"0 @N1@ NOTE Kirche  ", "1 CONC x"}
            << QStringList{"0 @N1@ NOTE Kirch", "1 CONC e  x"} << QList<qint64>{0, 1};
        // Moving y alone would leave x with a blank at the line's end, so the move goes on until
        // the whole value x y has gone to the CONC line.
        QTest::newRow("single words move whole")
            << QStringList{"1 NOTE x y ", "2 CONC z"} << QStringList{"1 NOTE", "2 CONC x y z"}
            << QList<qint64>{0, 1};
        // The CONC line is empty, so the tab and blank it takes over stand at its own end. One
        // call cleans the line it is given, not the one below.
        QTest::newRow("empty CONC")
            << QStringList{"1 NOTE ab\t ", "2 CONC"} << QStringList{"1 NOTE a", "2 CONC b\t "}
            << QList<qint64>{0, 1};
        // A value of nothing but blanks has no character to carry along, so the blanks are dropped
        // and the CONC line stays as it is.
        QTest::newRow("blank value only trimmed")
            << QStringList{"1 NOTE   ", "2 CONC y"} << QStringList{"1 NOTE", "2 CONC y"}
            << QList<qint64>{0};
        // CONT begins a new line of the text, so blanks before it are not between joined pieces
        // and are simply cut off.
        QTest::newRow("CONT takes nothing")
            << QStringList{"1 NOTE abc \t", "2 CONT y"} << QStringList{"1 NOTE abc", "2 CONT y"}
            << QList<qint64>{0};
        QTest::newRow("last line")
            << QStringList{"0 TRLR "} << QStringList{"0 TRLR"} << QList<qint64>{0};
        QTest::newRow("nothing to take") << QStringList{"1 NOTE ab", "2 CONC c"}
                                         << QStringList{"1 NOTE ab", "2 CONC c"} << QList<qint64>{};
    }
    void trailingBlanks() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, after);
        QFETCH(QList<qint64>, changed);
        kvr::Document document;
        document.setLines(lines);
        QCOMPARE(kvr::RemoveTrailingBlanks(document, 0), changed);
        QCOMPARE(document.lines(), after);
    }

    // With one line in the document, 1 is the first index past the end and -1 lies before the
    // start. Both must throw and leave the document untouched.
    void trailingBlanksOutsideTheFile() {
        kvr::Document document;
        document.setLines({u"1 NOTE a "_qs});
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, kvr::RemoveTrailingBlanks(document, 1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, kvr::RemoveTrailingBlanks(document, -1));
        QCOMPARE(document.lines(), QStringList{u"1 NOTE a "_qs});
    }

    // Runs age repairs and blank removal on a complete file, where the blanks sit among real CONC
    // and CONT chains.
    void tortureFile() {
        KVR_REQUIRE_CORPUS();
        QFile file(kvr::test::corpusPath(u"gedcom-5.5/torture-test/TGC551LF.ged"_qs));
        QVERIFY(file.open(QIODevice::ReadOnly));
        kvr::Document document;
        document.setLines(kvr::decodeGedcomBytes(file.readAll()).lines);
        QStringList lines = document.lines().toStringList();

        for (const QString& value : {u"76"_qs, u"3 months"_qs}) {
            // The search wants the whole line to match and gives a zero-based index or -1, hence
            // the check before it is used and the + 1 for the row.
            const qint64 at = lines.indexOf(u"2 AGE "_qs + value);
            QVERIFY(at >= 0);
            QVERIFY(kvr::RepareAGE(document, document.lines(),
                                   rowFor(at + 1, 168, kvr::Repair::Age), {true, 0})
                        .row);
        }
        // The list is a copy, so it has to be fetched again to show the repairs.
        lines = document.lines().toStringList();
        QVERIFY(lines.contains(u"2 AGE 76y"_qs));
        QVERIFY(lines.contains(u"2 AGE 3m"_qs));

        const QStringList before = joinedTexts(lines);
        // Counts the lines with trailing blanks, so that the test cannot pass on a file that has
        // none.
        qsizetype trimmed = 0;
        // Goes from the last line upwards because a removal changes its own line and at most the
        // next one. The copied list is therefore still right for each line when its turn comes;
        // going downwards, it could be out of date.
        for (qint64 i = lines.size() - 1; i >= 0; --i) {
            if (kvr::RTrimView(lines.at(i)).size() != lines.at(i).size()) {
                kvr::RemoveTrailingBlanks(document, i);
                ++trimmed;
            }
        }
        QVERIFY(trimmed > 0);
        lines = document.lines().toStringList();
        for (const QString& line : lines)
            QCOMPARE(kvr::RTrimView(line).size(), line.size());
        const QStringList after = joinedTexts(lines);
        QCOMPARE(after.size(), before.size());
        // Blanks within a joined text must survive, since they only moved across a seam. Those at
        // the very end of a text are the ones that may go.
        for (qsizetype i = 0; i < before.size(); ++i)
            QCOMPARE(after.at(i), kvr::RTrim(before.at(i)));
    }
};

KVR_TEST(ResultRepairsTest)
#include "ResultRepairsTest.moc"
