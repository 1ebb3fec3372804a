/*
 * Tests two small checks. The first deals with lines that may have nothing below them: deeper
 * lines are reported once and passed over. The second judges the value of a _UID line by its
 * length of 36 characters and its closing check digits, first with built values and then with the
 * identifiers found in sample files, which must all pass without a message.
 */
#include "CheckHarness.h"
#include "KvrTest.h"

#include "core/TextHelpers.h"
#include "LineFormReading.h"

using namespace kvr;
using namespace kvr::test;

class CheckLeafLinesTest : public QObject {
    Q_OBJECT
private slots:
    void noSubStructure_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("deeper lines reported once at the leaf")
            << "1 NOTE a\n2 CONT b\n3 X\n3 Y\n2 CONT c" << 1 << "CONT" << 3
            << QStringList{"561[CONT]@2"};
        QTest::newRow("leaf without deeper lines")
            << "1 NOTE a\n2 CONT b\n2 CONC c" << 1 << "CONT" << 1 << QStringList{};
        // With nothing after the leaf the result is the line count 2, not the leaf's own index 1.
        QTest::newRow("leaf on the last line")
            << "1 NOTE a\n2 CONT b" << 1 << "CONT" << 2 << QStringList{};
        QTest::newRow("deeper lines to the end")
            << "2 CONC b\n3 X\n4 Y" << 0 << "CONC" << 3 << QStringList{"561[CONC]@1"};
        // Any level above that of the leaf counts as deeper, even when the levels fall from 4 to
        // 3, and the message repeats the tag in the spelling passed in.
        QTest::newRow("all deeper levels, tag as the caller read it")
            << "2 cont b\n4 X\n3 Y\n2 CONT" << 0 << "cont" << 2 << QStringList{"561[cont]@1"};
        QTest::newRow("shallower line ends")
            << "2 CONT b\n1 NAME" << 0 << "CONT" << 0 << QStringList{};
    }
    void noSubStructure() {
        QFETCH(QString, fixture);
        QFETCH(int, index);
        QFETCH(QString, tag);
        QFETCH(int, result);
        QFETCH(QStringList, expected);
        CheckHarness h(fixture);
        // The level is read from the fixture's own line, so a row cannot disagree with its text.
        const qint64 level = kvr::test::levelOfLine(fixtureLines(fixture)[index]);
        QCOMPARE(h.checker.CheckNoSubStructure(kContext, level, tag, index), qint64(result));
        QCOMPARE(h.compact(), expected);
    }

    void uid_data() {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QStringList>("expected");
        // The last four digits fit two sums kept to one byte: the bytes 00 to 0F add up to 120,
        // hex 78, and their running sums to 680, which leaves 168, hex A8.
        QTest::newRow("valid") << "000102030405060708090A0B0C0D0E0F78A8" << QStringList{};
        QTest::newRow("checksum in small letters")
            << "000102030405060708090a0b0c0d0e0f78a8" << QStringList{};
        QTest::newRow("wrong checksum")
            << "000102030405060708090A0B0C0D0E0F78A9" << QStringList{"550[]@8"};
        // Zeros add up to zero, so this value passes and the next two rows differ from it in
        // length alone.
        QTest::newRow("zeros") << QString(36, QLatin1Char('0')) << QStringList{};
        QTest::newRow("35 characters") << QString(35, QLatin1Char('0')) << QStringList{"551[]@8"};
        QTest::newRow("37 characters") << QString(37, QLatin1Char('0')) << QStringList{"551[]@8"};
        QTest::newRow("empty") << "" << QStringList{"551[]@8"};
        // Leading hexadecimal digits count: "1G" is 1, "G1" is 0.
        QTest::newRow("pair with a trailing non-digit")
            << "1G" + QString(30, '0') + "0110" << QStringList{};
        QTest::newRow("pair with a leading non-digit")
            << "G1" + QString(30, '0') + "0000" << QStringList{};
        // The sum is 255, hex FF, and 16 running sums of 255 make 4080, of which the low byte F0
        // remains.
        QTest::newRow("byte over 127") << "FF" + QString(30, '0') + "FFF0" << QStringList{};
        // 36 characters with hyphens: the hyphen pairs read as bytes of their leading digit.
        QTest::newRow("hyphenated, wrong sum")
            << "01234567-89AB-CDEF-0123-456789ABCDEF" << QStringList{"550[]@8"};
    }
    void uid() {
        QFETCH(QString, uid);
        QFETCH(QStringList, expected);
        CheckHarness h(QStringLiteral("0 HEAD"));
        h.checker.UIDCheck(uid, 7);
        QCOMPARE(h.compact(), expected);
    }

    // Compares the full message, since the short form drops the source _UID and the kind, a note
    // ("Hinweis").
    void uidMessageIsANoteFromUid() {
        CheckHarness h(QStringLiteral("0 HEAD"));
        h.checker.UIDCheck(QStringLiteral("abc"), 0);
        QCOMPARE(h.messages(), QStringList{"_UID|#|Hinweis|#|(Zeile 1) 551[]"});
    }

    void corpusIdentifiersPass_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("file");
        QTest::newRow("paf5") << "edge-cases/vendor-paf5.ged";
        QTest::newRow("legacy") << "edge-cases/vendor-legacy.ged";
        QTest::newRow("rootsmagic") << "edge-cases/rootsmagic-2026-export.ged";
    }
    void corpusIdentifiersPass() {
        QFETCH(QString, file);
        const QStringList lines = corpusLines(file);
        QVERIFY(!lines.isEmpty());
        CheckHarness h(lines);
        int seen = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (kvr::test::tagOfLine(lines[i]) != u"_UID")
                continue;
            ++seen;
            // Trimming removes the blank between tag and value, so that the bare identifier is
            // measured. Passing i makes a failing comparison name the line at fault.
            h.checker.UIDCheck(Trim(NthFieldView(lines[i], u"_UID", 2)), i);
        }
        // Without this a file in which no _UID is found would pass with nothing checked.
        QVERIFY(seen > 0);
        QCOMPARE(h.compact(), QStringList{});
    }
};

KVR_TEST(CheckLeafLinesTest)
#include "CheckLeafLinesTest.moc"
