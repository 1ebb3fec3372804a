/*
 * Tests the check of LDS ordinances of an individual: baptism, confirmation, endowment and the
 * sealing to parents. Each row gives the ordinance line and its sub-lines, and the test compares
 * the returned index, the messages and the flag that tells whether an ordinance was recognised.
 * The rows pin what may occur once, how dates below a status are counted, that a sealing needs one
 * family, and which message numbers each kind of ordinance uses.
 */
#include "IndividualHarness.h"
#include "KvrTest.h"

using namespace kvr;
using namespace kvr::test;

namespace {

/// The marker texts, with both placeholders shown in the entries that have two.
TextTable ordinanceTexts() {
    // Works on a copy, so the shared marker table keeps its entries for other tests. It must
    // already reach index 219, as the assignments replace entries and do not add them.
    QStringList texts = *markerTexts();
    texts[218] = QStringLiteral("218[<VAR1>|<VAR2>]");
    texts[219] = QStringLiteral("219[<VAR1>|<VAR2>]");
    return std::make_shared<const QStringList>(texts);
}

} // namespace

class CheckLDSIndividualOrdinanceTest : public QObject {
    Q_OBJECT

private slots:
    void ordinance_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, const char* lines, bool gedcom551, int result,
                            const QStringList& expected) {
            QTest::newRow(name) << QString::fromUtf8(lines) << gedcom551 << result << expected;
        };
        // The ordinance line is line 2 (index 1).
        row("baptism with date and temple", "1 BAPL\n2 DATE 12 MAR 1900\n2 TEMP SLAKE\n1 SEX M",
            true, 3, {});
        // The unreadable date gets 513 and still counts as the first one, so the valid date after
        // it is reported as a repeat with 214.
        row("text after the tag", "1 CONL Y\n2 DATE nonsense\n2 DATE 1900\n1 SEX M", true, 3,
            {"213[CONL]@2", "513[]@3", "214[CONL]@4"});
        row("one trailing blank is no text", "1 CONL \n1 SEX M", true, 1, {});
        // The blank after the tag is the separator, so a second blank is the first character of
        // the value and counts as text.
        row("two trailing blanks are text", "1 CONL  \n1 SEX M", true, 1, {"213[CONL]@2"});
        row("a piece of BAPL|CONL", "1 APL x\n1 SEX M", true, 1, {"213[APL]@2"});
        // A DATE without value brings no message of its own but is counted, which makes the next
        // DATE a repeat.
        row("date without value", "1 ENDL\n2 DATE\n2 DATE 1900\n1 SEX M", true, 3, {"214[ENDL]@4"});
        row("second temple, place and status",
            "1 BAPL\n2 TEMP a\n2 PLAC b\n2 STAT c\n2 TEMP d\n2 PLAC e\n2 STAT f\n1 SEX M", false, 7,
            {"215[BAPL]@6", "216[BAPL]@7", "217[BAPL]@8"});
        row("status with an exact date", "1 BAPL\n2 STAT CLEARED\n3 DATE 1 JAN 1950\n1 SEX M", true,
            3, {});
        row("status without sub-lines", "1 ENDL\n2 STAT CLEARED\n1 SEX M", true, 2, {});
        row("status date not exact", "1 BAPL\n2 STAT x\n3 DATE ABT 1950\n1 SEX M", true, 3,
            {"160[]@4"});
        // A NOTE below the status gets two messages, the general 181 and one that depends on the
        // ordinance: 219 for BAPL, 226 for ENDL in the next row.
        row("note before the status date", "1 BAPL\n2 STAT x\n3 NOTE n\n3 DATE 1 JAN 1950\n1 SEX M",
            true, 4, {"181[NOTE]@4", "219[BAPL|NOTE]@4"});
        row("note before the status date of an endowment",
            "1 ENDL\n2 STAT x\n3 NOTE n\n3 DATE 1 JAN 1950\n1 SEX M", true, 4,
            {"181[NOTE]@4", "226[NOTE]@4"});
        row("status date in 5.5", "1 BAPL\n2 STAT x\n3 DATE 1 JAN 1950\n1 SEX M", false, 3,
            {"181[DATE]@4"});
        row("two status dates", "1 BAPL\n2 STAT x\n3 DATE 1 JAN 1950\n3 DATE 2 JAN 1950\n1 SEX M",
            true, 4, {"218[BAPL|DATE]@5", "219[BAPL|DATE]@5"});
        // The count of status dates runs over the whole ordinance and does not restart at the
        // second STAT, so that line's single date already counts as a repeat.
        row("two status lines with one date each",
            "1 ENDL\n2 STAT x\n3 DATE 1 JAN 1950\n2 STAT y\n3 DATE 2 JAN 1950\n1 SEX M", true, 5,
            {"217[ENDL]@5", "225[DATE]@6", "226[DATE]@6"});
        row("sealing without family", "1 SLGC\n2 DATE 1900\n1 SEX M", true, 2, {"236[DATE]@3"});
        row("sealing without sub-lines", "1 SLGC\n1 SEX M", true, 1, {"236[SLGC]@2"});
        row("sealing family without closing @", "1 SLGC\n2 FAMC @F1\n1 SEX M", true, 2,
            {"232[]@3"});
        // A family given as plain text brings no pointer message and still satisfies the need for
        // a family, as 236 stays away.
        row("sealing family as text", "1 SLGC\n2 FAMC F1\n1 SEX M", true, 2, {});
        row("sealing family with trailing blanks", "1 SLGC\n2 FAMC @F1@  \n1 SEX M", true, 2, {});
        // 236 stands for any number of families other than one, so it joins the repeat message 231
        // here.
        row("two sealing families", "1 SLGC\n2 FAMC @F1@\n2 FAMC @F2@\n1 SEX M", true, 3,
            {"231[]@4", "236[FAMC]@4"});
        row("two places under a sealing", "1 SLGC\n2 FAMC @F1@\n2 PLAC a\n2 PLAC b\n1 SEX M", true,
            4, {"216[SLGC]@5"});
        // A date that is not exact gets 160 but is counted, and the sealing reports the repeat
        // with its own numbers 234 and 235.
        row("sealing status date not exact",
            "1 SLGC\n2 FAMC @F1@\n2 STAT x\n3 DATE 1950\n3 DATE 1 JAN 1950\n1 SEX M", true, 5,
            {"160[]@5", "234[DATE]@6", "235[DATE]@6"});
        row("family under a baptism", "1 BAPL\n2 FAMC @F1@\n1 SEX M", true, 2, {"181[FAMC]@3"});
        row("note and citation take their lines",
            "1 BAPL\n2 NOTE a\n3 CONC b\n3 CONT c\n2 SOUR @S1@\n3 PAGE 1\n2 TEMP t\n1 SEX M", true,
            7, {});
        row("time below the date is reported", "1 BAPL\n2 DATE 1900\n3 TIME 12:00\n1 SEX M", true,
            3, {"561[DATE]@3"});
        row("ordinance ending the file", "1 BAPL\n2 DATE 1900", true, 3, {});
        row("sealing ending the file names its last line", "1 SLGC\n2 DATE 1900", true, 3,
            {"236[DATE]@3"});
        row("status walk ending the file", "1 BAPL\n2 STAT x\n3 NOTE n", true, 4,
            {"181[NOTE]@4", "219[BAPL|NOTE]@4"});
        row("status fallback running to the end names the last line", "1 ENDL\n2 STAT x\n3 _X\n4 y",
            true, 5, {"226[_X]@5"});
    }
    void ordinance() {
        QFETCH(QString, lines);
        QFETCH(bool, gedcom551);
        QFETCH(int, result);
        QFETCH(QStringList, expected);
        // The sink is built by hand, not by the harness, to give it the table with both
        // placeholders. The checker writes into it, and fetchFrom(0) reads from the first message
        // on.
        auto sink = std::make_shared<MessageSink>(ordinanceTexts());
        GEDCOMStrukturen checker(fixtureLines("0 @I1@ INDI\n" + lines), {gedcom551, 0}, sink);
        QCOMPARE(checker.CheckLDSIndividualOrdinance(0, 1, kContext), result);
        QCOMPARE(compactMessages(sink->fetchFrom(0)), expected);
        QVERIFY(checker.OrdinanceRecognised);
    }

    void entryGuards_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("result");
        QTest::newRow("another tag") << "1 OCCU x" << 1 << 1;
        QTest::newRow("a line not below the record") << "0 BAPL" << 1 << 0;
        QTest::newRow("beyond the last line") << "1 BAPL" << 4 << 4;
    }
    // The tag guard returns 1, just as a recognised ordinance without sub-lines does, so the flag
    // is what tells a caller the difference.
    void entryGuards() {
        QFETCH(QString, line);
        QFETCH(int, index);
        QFETCH(int, result);
        CheckHarness h("0 @I1@ INDI\n" + line);
        QCOMPARE(h.checker.CheckLDSIndividualOrdinance(0, index, kContext), result);
        QVERIFY(!h.checker.OrdinanceRecognised);
        QCOMPARE(h.compact(), QStringList{});
    }
};

KVR_TEST(CheckLDSIndividualOrdinanceTest)
#include "CheckLDSIndividualOrdinanceTest.moc"
