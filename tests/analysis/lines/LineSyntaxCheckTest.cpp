/*
 * Feeds small lists of GEDCOM lines through a run and compares the messages about level jumps,
 * control codes and at signs with an expected list. The rows of lines_data() pair input lines with
 * messages built by level(), control() and at(). lines() picks from the finished run the messages
 * whose text is listed in kTexts and compares the whole lists, so a surplus message or a changed
 * order fails a row. Line numbers in the expectations count from 1. corpusFiles() makes the same
 * comparison with files taken from the corpus.
 */
#include "KvrTest.h"
#include "LineCheckFixture.h"
#include "RunFixture.h"

#include "analysis/run/ThreadRows.h"
#include "core/Folders.h"

#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

namespace {
// The texts of the line syntax check (other threads share its sources).
const QStringList kTexts = {"E358", "E601", "E602", "E523", "E524", "E525", "E356"};

QString level(qint64 line) {
    return error("E357", line, "E358");
}
QString control(qint64 line, int code) {
    // A TAB (code 9) has a text of its own without a number. Other codes are appended in decimal,
    // so code 31 is expected as "E601 31".
    return error("E546", line,
                 code == 9 ? QStringLiteral("E602") : QStringLiteral("E601 %1").arg(code));
}
QString at(qint64 line, int entry) {
    return error("E355", line, QStringLiteral("E%1").arg(entry));
}
} // namespace

class LineSyntaxCheckTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    // The root is set before the first row starts a run. The temporary directory is a member, so
    // it lasts as long as the test object.
    void initTestCase() { Folders::setRoot(folders.path()); }

    void lines_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("first line at level 2")
            << QStringList{"2 NAME x", "0 HEAD"} << QStringList{level(1)};
        QTest::newRow("levels 1, 3, 5: each line against the one before")
            << QStringList{"0 HEAD", "1 A", "3 B", "5 C"} << QStringList{level(3), level(4)};
        QTest::newRow("levels fall by any amount")
            << QStringList{"0 HEAD", "1 A", "2 B", "3 C", "0 TRLR"} << QStringList{};
        // A line without a level number stands among the lines as if it were not there.
        QTest::newRow("saturated levels are no levels")
            << QStringList{"0 HEAD", "99999999999999999999999 A", "99999999999999999999999 B",
                           "1 C", "3 D"}
            << QStringList{level(5)};
        QTest::newRow("lines without a level are passed over")
            << QStringList{"0 HEAD", "1 A", "x", "2 B", "-1 c", "1900 MEIER", "3 D", "5 E"}
            << QStringList{level(8)};
        QTest::newRow("a line of level 1 before the header")
            << QStringList{"1 NOTE Vorweg", "0 HEAD"} << QStringList{level(1)};
        QTest::newRow("a text before a line of level 1 before the header")
            << QStringList{"Stammbaum", "1 NOTE Vorweg", "0 HEAD"} << QStringList{level(2)};
        QTest::newRow("a text heads no lines: the level after it jumps")
            << QStringList{"0 HEAD", "1 A", "l B", "3 D", "4 E", "1 F"} << QStringList{level(4)};
        QTest::newRow("a mistyped level is the level it shows: the level jump stays below it")
            << QStringList{"0 HEAD", "1 A", "l BIRT", "3 SOUR @S1@", "4 PAGE 5", "1 F"}
            << QStringList{level(4)};
        QTest::newRow("a mistyped level shown too deep takes the level of the lines it heads")
            << QStringList{"0 HEAD", "1 A", "-3 BIRT", "2 SOUR @S1@", "3 PAGE 5", "1 F"}
            << QStringList{};
        // The second text line has no level of its own, so its finding is given the number of the
        // NOTE line above it.
        QTest::newRow("a control code in a text counts for the line it belongs to")
            << QStringList{"0 HEAD", "1 NOTE a", u"Ambassador\u0001 in Bonn"_qs, "1 F"}
            << QStringList{control(2, 1)};

        // The TAB comes first in the text, yet code 1 is expected first: messages follow the code,
        // not the position. The escape takes exactly four digits, so the c after it is an ordinary
        // letter.
        QTest::newRow("code 1 before a TAB") << QStringList{"0 HEAD", u"1 NOTE a\tb\u0001c"_qs}
                                             << QStringList{control(2, 1), control(2, 9)};
        QTest::newRow("three TABs give one message")
            << QStringList{"0 HEAD", "1 NOTE \t\t\t"} << QStringList{control(2, 9)};
        // The length 14 is passed because the literal holds a NUL as its twelfth character.
        // Without it the string would end there and lose code 0.
        QTest::newRow("NUL and code 31 in ascending order")
            << QStringList{"0 HEAD", QString::fromUtf16(u"1 NOTE \u001F x \0 y", 14)}
            << QStringList{control(2, 0), control(2, 31)};

        QTest::newRow("record line enclosed")
            << QStringList{"0 HEAD", "0 @I1@ INDI"} << QStringList{};
        QTest::newRow("record line without closing @")
            << QStringList{"0 HEAD", "0 @I1 INDI"} << QStringList{at(2, 523)};
        QTest::newRow("record line without leading @")
            << QStringList{"0 HEAD", "0 I1@ INDI"} << QStringList{at(2, 523)};
        // With no at sign at either end the identifier draws no message, whereas one at a single
        // end does.
        QTest::newRow("record line without any @")
            << QStringList{"0 HEAD", "0 I1 INDI"} << QStringList{};
        QTest::newRow("escape form")
            << QStringList{"0 HEAD", "0 @#I1@ INDI"} << QStringList{at(2, 524)};
        QTest::newRow("reserved signs give one message")
            << QStringList{"0 HEAD", "0 @I!1:@ INDI"} << QStringList{at(2, 525)};
        QTest::newRow("type HEAD is no record type")
            << QStringList{"0 HEAD", "0 I1@ HEAD"} << QStringList{};
        QTest::newRow("record types are tested as whole fields")
            << QStringList{"0 HEAD", "0 S1@ SUB", "0 L1@ _loc", "0 L2@ loc"}
            << QStringList{at(3, 523)};
        QTest::newRow("FAMC is no record type")
            << QStringList{"0 HEAD", "0 F1@ FAMC"} << QStringList{};
        QTest::newRow("fewer than three fields: empty type")
            << QStringList{"0 HEAD", "0 @I1", "0 @I1 "} << QStringList{};
        QTest::newRow("a line without a level is no record line")
            << QStringList{"0 HEAD", "x @I1 INDI"} << QStringList{};

        QTest::newRow("pointer with !")
            << QStringList{"0 HEAD", "1 SOUR @S!1@"} << QStringList{at(2, 525)};
        QTest::newRow("pointer without leading @")
            << QStringList{"0 HEAD", "1 SOUR S1@"} << QStringList{};
        // These values hold the same signs that are reported after SOUR. What decides is the tag,
        // not the form of the value.
        QTest::newRow("pointer tags that are no record types")
            << QStringList{"0 HEAD", "1 FAMC @F!1@", "1 HUSB @I:1@", "1 CHIL @#I1@"}
            << QStringList{};
        QTest::newRow("DATE and _UID lines are not examined")
            << QStringList{"0 HEAD", "1 BIRT", "2 DATE @#DJULIAN@ 1 JAN 1700", "1 _UID a@b"}
            << QStringList{};

        QTest::newRow("single @ in CONT and EMAIL")
            << QStringList{"0 HEAD", "1 CONT a@b", "1 EMAIL a@example.org"}
            << QStringList{at(2, 356), at(3, 356)};
        QTest::newRow("@@ and @@@@ are doubled")
            << QStringList{"0 HEAD", "1 CONT a@@b", "1 NOTE x @@@@ y"} << QStringList{};
        // The first two signs make a pair and the third is left over as a single one.
        QTest::newRow("@@@ is not")
            << QStringList{"0 HEAD", "1 NOTE @@@"} << QStringList{at(2, 356)};
        QTest::newRow("text tags ignore case")
            << QStringList{"0 HEAD", "1 note a@b"} << QStringList{at(2, 356)};
        QTest::newRow("NOTE pointer") << QStringList{"0 HEAD", "1 NOTE @N1@"} << QStringList{};
        // A pointer is exempt when it is the whole value. With words behind it, its two at signs
        // count as undoubled ones in a text.
        QTest::newRow("NOTE pointer followed by words")
            << QStringList{"0 HEAD", "1 NOTE @N1@ and more"} << QStringList{at(2, 356)};
        QTest::newRow("two blanks after NOTE")
            << QStringList{"0 HEAD", "1 NOTE  x@y"} << QStringList{at(2, 356)};
        // Without a blank the tag is the whole word "NOTE@x@y", which is not a text tag.
        QTest::newRow("value glued to NOTE")
            << QStringList{"0 HEAD", "1 NOTE@x@y"} << QStringList{};
        QTest::newRow("two blanks after the level: empty tag")
            << QStringList{"0 HEAD", "1  NOTE x@y"} << QStringList{};
        // Cut off at the second " CONT ", the text would hold just the doubled "@@" and pass. The
        // expected finding shows that it is read on to the single sign.
        QTest::newRow("the text goes on where blank, tag, blank recurs")
            << QStringList{"0 HEAD", "1 CONT @@ at CONT and @ inside"} << QStringList{at(2, 356)};
        QTest::newRow("an @ in a text counts for the line it belongs to")
            << QStringList{"0 HEAD", "1 NOTE Ein Brief", "an meier@example.org", "1 F"}
            << QStringList{at(2, 356)};
        QTest::newRow("the tag in the text only counts between blanks")
            << QStringList{"0 HEAD", "1 CONT a CONTx @ b"} << QStringList{at(2, 356)};
        // One line meets three checks, and their order is part of the expectation: the TAB, then
        // the "!" inside the pointer form, then the undoubled signs, which count because text
        // follows the pointer.
        QTest::newRow("pointer form and undoubled @ on one line, after the control code")
            << QStringList{"0 HEAD", "1 NOTE @N!1@ x\t"}
            << QStringList{control(2, 9), at(2, 525), at(2, 356)};
    }
    // Besides the messages, the row of this check must be marked ready and its PB entry must read
    // false once runLines() has returned.
    void lines() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        auto run = runLines(lines);
        QCOMPARE(messagesWithText(*run, kTexts), expected);
        QVERIFY(run->readyFlag(kRowAT_Zeichen).load());
        QVERIFY(!run->progress().PB[kRowAT_Zeichen].load());
    }

    void corpusFiles_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("level skipped") << "malformed/level-jump-skip.ged" << QStringList{level(8)};
        QTest::newRow("subordinate level skipped")
            << "malformed/level-jump-subordinate.ged" << QStringList{level(10)};
        QTest::newRow("levels over 99 are no levels")
            << "malformed/level-over-99.ged" << QStringList{};
        QTest::newRow("unterminated cross-reference")
            << "malformed/unterminated-xref.ged" << QStringList{at(4, 523)};
        // Level-0 note texts are not examined; the CONC and CONT texts end where their tag
        // recurs, before the single "@".
        QTest::newRow("escaped @ signs, one undoubled after the tag's name in the text")
            << "edge-cases/atsign-55.ged" << QStringList{at(30, 356)};
    }
    // The texts are set by hand because the expectations are built from the same entries as in
    // lines(). The input is moved into the run and must not be used afterwards.
    void corpusFiles() {
        QFETCH(QString, file);
        QFETCH(QStringList, expected);
        RunInput input = corpusInput(file);
        input.LanguageStrings = lineCheckTexts();
        auto run = runToEnd(std::move(input));
        QCOMPARE(messagesWithText(*run, kTexts), expected);
    }
};

// The moc include that follows has to stay below the class: Q_OBJECT is used in a source file, so
// its generated code is compiled here.
KVR_TEST(LineSyntaxCheckTest)
#include "LineSyntaxCheckTest.moc"
