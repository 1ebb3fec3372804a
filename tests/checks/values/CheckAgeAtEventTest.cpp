/*
 * Runs CheckAgeAtEvent over AGE values and compares each answer with an expected one. The
 * checker's release option decides which expectation applies: 0 selects the result without the
 * addendum, 1 and 2 the result with it. One test walks a table of literal values under all three
 * releases; the other takes the AGE lines of a corpus file and looks each value up in a hash of
 * verdicts. When a rule changes, both tables may need the same edit, as they overlap in keywords
 * and units.
 */
#include "CheckHarness.h"
#include "KvrTest.h"

#include "core/TextHelpers.h"
#include "LineFormReading.h"

#include <QHash>

using namespace kvr;
using namespace kvr::test;

namespace {

// Filled by position in the hash below: {true, false} is a value accepted under release 0 and
// rejected under release 2.
struct AgeVerdict {
    bool without;
    bool withAddendum;
};

} // namespace

class CheckAgeAtEventTest : public QObject {
    Q_OBJECT
private slots:
    void age_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("withoutAddendum");
        QTest::addColumn<bool>("withAddendum");
        // The quotes in the row name make the empty value and leading or trailing blanks visible
        // in the test output.
        auto row = [](const QString& value, bool without, bool with) {
            QTest::newRow(qPrintable("'" + value + "'")) << value << without << with;
        };
        row("", true, true);
        row("CHILD", true, true);
        row("INFANT", true, true);
        row("STILLBORN", true, true);
        row("child", true, true);
        row("<", true, true);
        row(">", true, true);
        // Acceptance isn't limited to complete keywords: CHI passes, while BABY and CHILD with a
        // trailing blank fail.
        row("CHI", true, true);
        row("#", true, true);
        row("BABY", false, false);
        row("CHILD ", false, false);
        row("< CHILD", false, false);
        row("10y", true, true);
        row("5m", true, true);
        row("100d", true, true);
        row("10y 5m", true, true);
        row("100y 5m", true, true);
        row("5m 12d", true, true);
        row("10y 12d", true, true);
        row("10y 5m 12d", true, true);
        row("< 10y", true, true);
        row("> 10y 5m", true, true);
        // The blank after the sign matters only with the addendum: "< 10y" passes in both columns,
        // "<10y" only without it.
        row("<10y", true, false);
        row(">10y", true, false);
        // Digit limits: 100y 5m passes above but 1000y fails, and 100d passes but 100m and 1000d
        // fail.
        row("1000y", false, false);
        row("100m", false, false);
        row("1000d", false, false);
        // Units have to come in the order y, m, d, each at most once.
        row("5m 10y", false, false);
        row("10d 5m", false, false);
        row("10y 5d 6d", false, false);
        row("10Y", false, false);
        row("10 y", false, false);
        row("10y ", false, false);
        row(" 10y", false, false);
        row("10y  5m", false, false);
        row("-1y", false, false);
        // Three year digits pass before months (100y 5m) but not directly before days, where 10y
        // 12d passes.
        row("100y 12d", false, false);
        // Days after years: the digit count alone doesn't decide, since 05d passes and 00d fails
        // with the same two digits.
        row("10y 000d", true, true);
        row("10y 0d", false, false);
        row("10y 00d", false, false);
        row("10y 05d", true, true);
        row("10y 005d", true, true);
        row("10y 0005d", false, false);
        row("10y 5ad", false, false);
        row("10y d", false, false);
        // The one row where the addendum accepts more than the plain rules do.
        row("10y 1234d", false, true);
        row("1234d", false, false);
        row("y", true, true);
        row("ay", true, true);
        row("1.5y", true, true);
        row("10y 5y", false, false);
        row("10y 5m 12d 1d", false, false);
        row("12", false, false);
    }
    void age() {
        QFETCH(QString, value);
        QFETCH(bool, withoutAddendum);
        QFETCH(bool, withAddendum);
        CheckHarness without(QStringLiteral("0 HEAD"), {true, 0});
        QCOMPARE(without.checker.CheckAgeAtEvent(value), withoutAddendum);
        // Both releases must agree with one column, so a rule that treats 1 and 2 differently
        // fails here.
        for (qint64 release : {1, 2}) {
            CheckHarness with(QStringLiteral("0 HEAD"), {true, release});
            QCOMPARE(with.checker.CheckAgeAtEvent(value), withAddendum);
        }
    }

    void corpusAgeKeywords() {
        KVR_REQUIRE_CORPUS();
        // Lower-case units pass; "<" and ">" without a blank fail under the addendum.
        const QHash<QString, AgeVerdict> verdicts{
            {"child", {true, true}},       {"CHILD", {true, true}},     {"Child", {true, true}},
            {"infant", {true, true}},      {"INFANT", {true, true}},    {"Infant", {true, true}},
            {"stillborn", {true, true}},   {"STILLBORN", {true, true}}, {"Stillborn", {true, true}},
            {"0y", {true, true}},          {"0Y", {false, false}},      {"<0y", {true, false}},
            {"<0Y", {false, false}},       {">0y", {true, false}},      {">0Y", {false, false}},
            {"0m", {true, true}},          {"0M", {false, false}},      {"<0m", {true, false}},
            {"<0M", {false, false}},       {">0m", {true, false}},      {">0M", {false, false}},
            {"0d", {true, true}},          {"0D", {false, false}},      {"<0d", {true, false}},
            {"<0D", {false, false}},       {">0d", {true, false}},      {">0D", {false, false}},
            {"99y", {true, true}},         {">99y", {true, false}},     {"11m", {true, true}},
            {">11m", {true, false}},       {"99y 11m", {true, true}},   {"30d", {true, true}},
            {">30d", {true, false}},       {"99y 30d", {true, true}},   {"11m 30d", {true, true}},
            {"99y 11m 30d", {true, true}},
        };
        const QStringList lines = corpusLines(QStringLiteral("edge-cases/age-keywords-551.ged"));
        CheckHarness without(lines, {true, 0});
        CheckHarness with(lines, {true, 2});
        int seen = 0;
        for (const QString& line : lines) {
            if (kvr::test::tagOfLine(line) != u"AGE")
                continue;
            ++seen;
            const QString value = NthField(line, u" AGE ", 2);
            // Without this check a value missing from the const hash would silently yield {false,
            // false} and be compared with that.
            QVERIFY2(verdicts.contains(value), qPrintable(value));
            QCOMPARE(without.checker.CheckAgeAtEvent(value), verdicts[value].without);
            QCOMPARE(with.checker.CheckAgeAtEvent(value), verdicts[value].withAddendum);
        }
        // Keeps an empty or shortened file from passing unnoticed. The hash has 37 entries, so
        // some values occur on several lines.
        QVERIFY(seen >= 40);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a source file
// and not in a header.
KVR_TEST(CheckAgeAtEventTest)
#include "CheckAgeAtEventTest.moc"
