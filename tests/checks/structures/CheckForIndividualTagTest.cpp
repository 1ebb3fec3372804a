/*
 * Pins down the fallback for a line whose tag fits nowhere in its structure: the message it draws
 * and the index of the last line of its sub-tree, after which a caller can go on. The first test
 * guards the two tag lists, because the message depends on them: a listed tag is misplaced (181),
 * an unlisted one unknown (195 in 5.5.1, 493 in 5.5). A tag starting with an underscore skips the
 * lists and is judged by its characters. The table covers these cases, and the last test compares
 * a full message.
 */
#include "CheckHarness.h"
#include "KvrTest.h"
#include "LineFormReading.h"

using namespace kvr;
using namespace kvr::test;

class CheckForIndividualTagTest : public QObject {
    Q_OBJECT
private slots:
    void tagListsAsPrinted() {
        // Each list is one string of tags joined by #, with none at either end, so the tag count
        // is the separator count plus one. Adding a tag of four letters raises the size by 5 and
        // the count by 1.
        QCOMPARE(GEDCOMStrukturen::TagList551.size(), 696);
        QCOMPARE(GEDCOMStrukturen::TagList55.size(), 658);
        QCOMPARE(GEDCOMStrukturen::TagList551.count(u'#') + 1, 142);
        QCOMPARE(GEDCOMStrukturen::TagList55.count(u'#') + 1, 134);
        // Every record type of the grammar is a tag of it.
        for (const QStringView type : {u"HEAD", u"FAM", u"INDI", u"NOTE", u"OBJE", u"REPO", u"SOUR",
                                       u"SUBM", u"SUBN", u"TRLR"}) {
            QVERIFY(GEDCOMStrukturen::TagList551.split(u'#').contains(type));
            QVERIFY(GEDCOMStrukturen::TagList55.split(u'#').contains(type));
        }
        QVERIFY(GEDCOMStrukturen::TagList551.startsWith(u"ABBR#ADDR#"));
        QVERIFY(GEDCOMStrukturen::TagList551.endsWith(u"#WILL#WWW"));
        QVERIFY(GEDCOMStrukturen::TagList55.endsWith(u"#WIFE#WILL"));
    }

    void fallback_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("expected");

        // DATE at index 1 owns TIME and X, which are deeper than its level 2. CONT at index 4 is
        // back at level 2 and ends the sub-tree, so the result is 3.
        const QString dateBelowNote = "1 NOTE text\n2 DATE 1900\n3 TIME 12:00\n4 X y\n2 CONT z";
        QTest::newRow("misplaced standard tag passes its sub-tree")
            << dateBelowNote << true << 1 << 3 << QStringList{"181[DATE]@2"};
        QTest::newRow("misplaced standard tag in 5.5")
            << dateBelowNote << false << 1 << 3 << QStringList{"181[DATE]@2"};
        // The tag ends at the blank, so NO is looked up alone; matching it as the start of NOTE
        // would give 181.
        QTest::newRow("a piece of a standard tag is no standard tag")
            << "1 NO DIV\n1 NAME n" << true << 0 << 0 << QStringList{"195[NO]@1"};
        QTest::newRow("a piece of a standard tag is no standard tag in 5.5")
            << "1 NO DIV\n1 NAME n" << false << 0 << 0 << QStringList{"493[NO]@1"};
        QTest::newRow("standard tag in other letter case")
            << "1 date 1900\n1 NAME n" << true << 0 << 0 << QStringList{"181[date]@1"};
        QTest::newRow("user tag with its sub-tree is silent")
            << "1 _MYTAG a\n2 X\n3 Y\n2 Z\n1 NAME n" << true << 0 << 3 << QStringList{};
        QTest::newRow("user tag with two bad characters, one message")
            << "1 _MY-TAG! v\n1 NAME n" << true << 0 << 0 << QStringList{"579[_MY-TAG!]@1"};
        // The quote is cut to 300 characters including the underscore, hence 299 exclamation
        // marks, and U+2026 marks the cut.
        QTest::newRow("user tag of 20 000 bad characters, one message quoting 300")
            << "1 _" + QString(20000, u'!') << true << 0 << 1
            << QStringList{"579[_" + QString(299, u'!') + QChar(0x2026) + "]@1"};
        QTest::newRow("user tag is never looked up")
            << "1 _DATE" << false << 0 << 1 << QStringList{};
        QTest::newRow("surrogate pair is one character")
            << QString("1 _A") + QString::fromUcs4(U"\U0001F600") + "B" << true << 0 << 1
            << QStringList{QString("579[_A") + QString::fromUcs4(U"\U0001F600") + "B]@1"};
        // Both units are low surrogates, so they cannot be read as a pair.
        QTest::newRow("lone surrogates are bad characters")
            << QString("1 _A") + QChar(0xDCFF) + QChar(0xDCFE) << true << 0 << 1
            << QStringList{QString("579[_A") + QChar(0xDCFF) + QChar(0xDCFE) + "]@1"};
        // The NUL is added as a QChar because converting a C string stops at the first NUL. The
        // expected quote keeps the B behind it.
        QTest::newRow("NUL in a user tag") << QString("1 _A") + QChar(0) + "B" << true << 0 << 1
                                           << QStringList{QString("579[_A") + QChar(0) + "B]@1"};
        QTest::newRow("unknown tag in 5.5.1")
            << "1 ZZZZ" << true << 0 << 1 << QStringList{"195[ZZZZ]@1"};
        QTest::newRow("unknown tag of 10 000 letters is quoted to 300")
            << "1 " + QString(10000, u'Z') << true << 0 << 1
            << QStringList{"195[" + QString(300, u'Z') + QChar(0x2026) + "]@1"};
        QTest::newRow("unknown tag in 5.5")
            << "1 ZZZZ" << false << 0 << 1 << QStringList{"493[ZZZZ]@1"};
        // EMAIL is listed in 5.5.1 but not in 5.5, so the same line is misplaced in one and
        // unknown in the other. BLOB below is the reverse, and FONE is in both lists.
        QTest::newRow("EMAIL in 5.5.1")
            << "1 EMAIL a@example.org" << true << 0 << 1 << QStringList{"181[EMAIL]@1"};
        QTest::newRow("EMAIL in 5.5")
            << "1 EMAIL a@example.org" << false << 0 << 1 << QStringList{"493[EMAIL]@1"};
        QTest::newRow("BLOB in 5.5") << "1 BLOB" << false << 0 << 1 << QStringList{"181[BLOB]@1"};
        QTest::newRow("BLOB in 5.5.1") << "1 BLOB" << true << 0 << 1 << QStringList{"195[BLOB]@1"};
        QTest::newRow("FONE in 5.5.1") << "1 FONE" << true << 0 << 1 << QStringList{"181[FONE]@1"};
        QTest::newRow("FONE in 5.5") << "1 FONE" << false << 0 << 1 << QStringList{"181[FONE]@1"};
        // A tag is listed as a whole item: a piece of one is an unknown tag.
        QTest::newRow("part of a tag is no listed tag")
            << "1 AB" << false << 0 << 1 << QStringList{"493[AB]@1"};
        // The 5.5.1 list starts with ABBR#ADDR#, which contains R#A across the separator; a plain
        // substring search would take it for listed and give 181.
        QTest::newRow("part across the separator")
            << "1 R#A" << true << 0 << 1 << QStringList{"195[R#A]@1"};
        QTest::newRow("EMAI in 5.5.1") << "1 EMAI" << true << 0 << 1 << QStringList{"195[EMAI]@1"};
        QTest::newRow("EMAI in 5.5") << "1 EMAI" << false << 0 << 1 << QStringList{"493[EMAI]@1"};
        QTest::newRow("small letters as written")
            << "1 note" << true << 0 << 1 << QStringList{"181[note]@1"};
        QTest::newRow("empty tag of a line of only a level, 5.5.1")
            << "1" << true << 0 << 1 << QStringList{"195[]@1"};
        QTest::newRow("empty tag after a blank, 5.5")
            << "1 \n1 NAME" << false << 0 << 0 << QStringList{"493[]@1"};
        QTest::newRow("index past the last line") << "1 ZZZZ" << true << 5 << 5 << QStringList{};
        QTest::newRow("sub-tree to the end of the lines")
            << "1 ZZZZ\n2 A\n3 B" << true << 0 << 3 << QStringList{"195[ZZZZ]@1"};
        // The number exceeds the 64-bit range and cannot be converted to a level.
        QTest::newRow("huge level is no level")
            << "1 _X\n99999999999999999999 Y\n1 NAME" << true << 0 << 0 << QStringList{};
        QTest::newRow("line without a number ends no sub-tree")
            << "1 _X\nfoo bar\n2 Y" << true << 0 << 2 << QStringList{};
    }
    void fallback() {
        QFETCH(QString, fixture);
        QFETCH(bool, gedcom551);
        QFETCH(int, index);
        QFETCH(int, result);
        QFETCH(QStringList, expected);
        CheckHarness h(fixture, {gedcom551, 0});
        const QStringList lines = fixtureLines(fixture);
        // The fallback is given the level of its own line. The index is tested first because one
        // row points past the end, where lines[index] would be out of range; level 1 merely fills
        // the argument there.
        const qint64 level = index < lines.size() ? kvr::test::levelOfLine(lines[index]) : 1;
        QCOMPARE(h.checker.CheckForIndividualTag(level, index, kContext), qint64(result));
        QCOMPARE(h.compact(), expected);
    }

    void messageCarriesContextAndSeverity() {
        CheckHarness h(QStringLiteral("0 @I1@ INDI\n1 ZZZZ"), {true, 0});
        h.checker.CheckForIndividualTag(1, 1, QStringLiteral("INDI @I1@"));
        // The table compares compact messages, which leave out context and severity, so both are
        // checked here in the full text. Index 1 becomes Zeile 2.
        QCOMPARE(h.messages(), QStringList{"INDI @I1@|#|Fehler|#|(Zeile 2) 195[ZZZZ]"});
    }
};

KVR_TEST(CheckForIndividualTagTest)
#include "CheckForIndividualTagTest.moc"
