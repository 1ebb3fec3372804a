/*
 * Checks that the table LineOutline builds over a LineStore gives the same answers as the
 * functions that read level, tag and rest from a single line. firstMismatch makes this comparison
 * for a whole store, and the tests feed it odd single lines, a store filled in two parts and the
 * files of the corpus. The test of a stopped fill compares field by field instead, because there
 * the unfilled lines have no record line.
 */
#include "KvrTest.h"

#include "analysis/HeadlessAnalysis.h"
#include "checks/CheckLine.h"
#include "core/TextHelpers.h"
#include "gedcom/GedcomLine.h"
#include "gedcom/LineOutline.h"

#include <QDirIterator>
#include <QFile>

using namespace kvr;

namespace {

/// Compares views as texts and in being null, which callers that copy them can see.
bool sameView(QStringView a, QStringView b) {
    return a == b && a.isNull() == b.isNull();
}

/// The first line of lines whose table fields differ from the line functions' results; -1 when
/// every line agrees.
qsizetype firstMismatch(const LineStore& lines, const LineOutline& table) {
    // The record expected for a line is the nearest level-zero line at or above it. A record line
    // is therefore its own record, which is why record is updated before the comparison, and lines
    // ahead of the first record expect -1.
    qint64 record = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = lines.at(i);
        if (isLevelZeroLine(line))
            record = i;
        // Only the null state tells a line without a rest from one with an empty rest, so hasRest
        // is compared with isNull and not with a length.
        if (table.level(i) != lineLevel(line) || !sameView(table.tag(i), lineTag(line)) ||
            !sameView(table.rest(i), restAfterTag(line)) ||
            table.hasRest(i) != !restAfterTag(line).isNull() || table.recordLine(i) != record ||
            table.isRecordLine(i) != isLevelZeroLine(line) ||
            table.hasLevel(i) != isGedcomLine(line))
            return i;
    }
    return -1;
}

// Makes a string of one UTF-16 unit, which allows a surrogate without its partner.
QString surrogate(char16_t unit) {
    return QString(QChar(unit));
}

} // namespace

class LineTableTest : public QObject {
    Q_OBJECT
private slots:
    void fieldsAsTheLineFunctions_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("plain") << "2 DATE 1 JAN 1900";
        QTest::newRow("record line") << "0 @I1@ INDI";
        QTest::newRow("only a level") << "1";
        QTest::newRow("level and blank") << "1 ";
        QTest::newRow("tag and blank") << "1 NAME ";
        QTest::newRow("leading blank") << " 1 NAME x";
        QTest::newRow("leading blanks before a record") << "  0 @F1@ FAM";
        QTest::newRow("tab before the level") << "\t2 NAME x";
        QTest::newRow("two blanks") << "1  NAME x";
        QTest::newRow("three blanks") << "1   NAME";
        QTest::newRow("tab in the tag") << "1\tNAME x y";
        QTest::newRow("missing tag") << "3";
        QTest::newRow("xref before the tag") << "1 @N1@ NOTE text";
        QTest::newRow("no number") << "abc def ghi";
        QTest::newRow("leading zeros") << "0002 NAME x";
        QTest::newRow("sign") << "+1 NAME x";
        QTest::newRow("negative level") << "-1 NAME x";
        QTest::newRow("fraction") << "1.9 NAME";
        QTest::newRow("largest compact level") << "254 NAME x";
        QTest::newRow("first level read the old way") << "255 NAME x";
        // This is 2 to the power of 32: cut to 32 bits it would become 0 and pass for the level of
        // a record line.
        QTest::newRow("level over the int range") << "4294967296 NAME x";
        QTest::newRow("level saturates") << "99999999999999999999 NAME x";
        // Tags of 255 and 256 characters lie on both sides of the limit the row names speak of;
        // the tag of 300 also runs to the end of the line with no blank behind it.
        QTest::newRow("longest compact tag") << "1 " + QString(255, u'T') + " v";
        QTest::newRow("long tag") << "1 " + QString(256, u'T') + " v";
        QTest::newRow("long tag to the end") << "1 " + QString(300, u'T');
        // The lengths 40000 and 70000 exceed 32767 and 65535, the largest signed and unsigned
        // 16-bit numbers, so a position or length cut to 16 bits would give a mismatch.
        QTest::newRow("long level") << QString(40000, u'1') + " NAME x";
        QTest::newRow("long first field") << QString(40000, u'x') + " NAME x";
        QTest::newRow("long value") << "1 NOTE " + QString(70000, u'x');
        QTest::newRow("lone high surrogate in the tag") << "1 A" + surrogate(0xD800) + " v";
        QTest::newRow("lone low surrogate as the level") << surrogate(0xDC00) + " NAME";
        // The NUL is appended as a QChar because a plain C string would end at it.
        QTest::newRow("NUL") << QString("1 A") + QChar(0) + " x";
        QTest::newRow("empty line") << "";
        QTest::newRow("01 is no record line") << "01 CHAR ANSI";
        QTest::newRow("0.5 is a record line") << "0.5 @I1@ INDI";
        QTest::newRow("full-width zero is no level") << QString::fromUtf8("\xEF\xBC\x90 @U1@ SUBM");
        QTest::newRow("a year is no level") << "1900 MEIER wohnte in Essen";
        QTest::newRow("99 is the deepest level") << "99 NAME x";
    }
    void fieldsAsTheLineFunctions() {
        QFETCH(QString, line);
        // The line is read once as a record line's neighbour and once on its own.
        const LineStore lines{QStringLiteral("0 HEAD"), line, line};
        const auto table = LineOutline::of(lines);
        QCOMPARE(firstMismatch(lines, *table), qsizetype(-1));
        // The tested line is in the store twice, so it counts as two text lines or as none; "0
        // HEAD" adds nothing.
        QCOMPARE(table->textLineCount(), isGedcomLine(line) ? 0 : 2);
    }

    void partsFillAsOnePass() {
        const LineStore lines{QStringLiteral("1 NOTE before any record"),
                              QStringLiteral("0 HEAD"),
                              QStringLiteral("1 SOUR x"),
                              QStringLiteral(" 0 @I1@ INDI"),
                              QStringLiteral("1 NAME A /B/"),
                              QStringLiteral("2 GIVN A"),
                              QStringLiteral("0 TRLR")};
        for (qsizetype cut = 0; cut <= lines.size(); ++cut) {
            LineOutline table(lines);
            table.fill(cut, lines.size());
            table.fill(0, cut);
            QCOMPARE(firstMismatch(lines, table), qsizetype(-1));
        }
    }

    // A fill told to stop leaves no slot unset: the lines not filled answer from their text,
    // with no record line.
    void stoppedFillReadsTheRestFromTheText() {
        QStringList texts;
        for (int i = 0; i < 40000; ++i)
            texts.append(i % 4 == 0 ? QStringLiteral("0 @I%1@ INDI").arg(i)
                                    : QStringLiteral("1 NAME A%1 /B/").arg(i));
        const LineStore lines(texts);
        int looks = 0;
        LineOutline table(lines);
        // The callback returns true on the first look and false on the second, which ends the
        // fill. The store has to be long enough for a second look, and a count of exactly 2 also
        // shows that fill does not ask again after a false.
        table.fill(0, lines.size(), [&looks] { return ++looks < 2; });
        QCOMPARE(looks, 2);
        qsizetype filled = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QStringView line = lines.at(i);
            QCOMPARE(table.level(i), lineLevel(line));
            QVERIFY(sameView(table.tag(i), lineTag(line)));
            QVERIFY(sameView(table.rest(i), restAfterTag(line)));
            if (table.recordLine(i) >= 0)
                ++filled;
        }
        QVERIFY(filled > 0);
        QVERIFY(filled < lines.size());
        QCOMPARE(table.recordLine(lines.size() - 1), qint64(-1));
    }

    void everyCorpusLine() {
        KVR_REQUIRE_CORPUS();
        qsizetype files = 0;
        QDirIterator it(test::corpusPath(QString()), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const LineStore lines = decodeGedcomBytes(file.readAll()).lines;
            const auto table = LineOutline::of(lines);
            const qsizetype mismatch = firstMismatch(lines, *table);
            QVERIFY2(mismatch < 0, qPrintable(file.fileName() + u':' + QString::number(mismatch)));
            ++files;
        }
        // Without this an empty corpus folder would pass.
        QVERIFY(files > 0);
    }
};

KVR_TEST(LineTableTest)

#include "LineTableTest.moc"
