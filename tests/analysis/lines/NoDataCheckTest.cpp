/*
 * Checks the messages for overlong lines and for tags that stand without a value or without lines
 * below them. Rows of lines_data() hold the lines and the expected messages, each made of a source
 * that names the header or the record, a line number counted from 1, and a text. lines() runs them
 * and compares the messages whose text is in kTexts as one ordered list. findingsAcrossParts()
 * repeats this with the large file built by partedFile(), where the state of a record or schema
 * block has to carry over from one part to the next.
 */
#include "KvrTest.h"
#include "LineCheckFixture.h"
#include "RunFixture.h"

#include "analysis/run/ThreadRows.h"
#include "core/Folders.h"

#include <QTemporaryDir>

#include <map>

using namespace kvr;
using namespace kvr::test;

namespace {
// The filter goes by text and not by source, since the source here changes with the record a line
// belongs to.
const QStringList kTexts = {"E574", "E511", "E517"};

QString tooLong(const QString& source, qint64 line) {
    return error(source, line, "E574");
}
QString noStructure(const QString& source, qint64 line, const QString& tag) {
    return error(source, line, "E511 " + tag + " (Grammar Rules; Page 10)");
}
QString noValue(const QString& source, qint64 line, const QString& tag) {
    return error(source, line, "E517 " + tag);
}

/// "1 NOTE " followed by characters up to count characters in all.
QString noteOf(qsizetype count, const QString& character) {
    QString line = QStringLiteral("1 NOTE ");
    // size() counts UTF-16 units, so the target is scaled by the units of one character. For 255
    // characters of a surrogate pair the line grows to 7 + 248 * 2 = 503 units. A count below 7
    // returns the bare prefix.
    while (line.size() < 7 + (count - 7) * character.size())
        line += character;
    return line;
}
/// A file large enough to be checked in parts, with the lines placed where two to eight parts
/// would meet: a schema block opened just before the part begins and closed in it (its value-less
/// line in the part passes), then a value-less line reported under the title of a record that
/// began before the part. expected receives those findings.
QStringList partedFile(QStringList& expected) {
    constexpr qsizetype kCount = 700001;
    std::map<qsizetype, QString> placed;
    for (qsizetype parts = 2; parts <= 8; ++parts)
        for (qsizetype k = 1; k < parts; ++k) {
            // This is the index, from 0, of the first line of part k. Equal fractions such as 1/2,
            // 2/4 and 4/8 give the same index, 350000, and just write the same four lines again.
            // That leaves 21 different places, each thousands of lines from the next, so the
            // groups never overlap.
            const qsizetype at = kCount * k / parts;
            // The block opens in the last line of one part and its content begins the next. A part
            // that started without knowing of the open block would report FOO and BAR.
            placed[at - 1] = QStringLiteral("1 _SCHEMA");
            placed[at] = QStringLiteral("2 FOO");
            // The line that ends a block is itself passed over, so BAR is not expected as a
            // finding. BAZ right after it is.
            placed[at + 1] = QStringLiteral("1 BAR");
            placed[at + 2] = QStringLiteral("1 BAZ");
        }
    QStringList lines{QStringLiteral("0 HEAD")};
    lines.reserve(kCount);
    QString record;
    qsizetype sinceRecord = 0;
    while (lines.size() < kCount - 1) {
        const qsizetype at = lines.size();
        const auto fixed = placed.find(at);
        if (fixed != placed.end()) {
            lines << fixed->second;
            // The message carries the identifier of the last record line written, and at + 1 turns
            // the index into a line number. Findings are added while the file grows, so they are
            // already in line order.
            if (fixed->second == u"1 BAZ")
                expected << noValue("E373" + record, at + 1, "BAZ");
        } else if (++sinceRecord > 5 && !placed.contains(at + 1)) {
            // A record begins after five filler lines, the first at index 6. When the next line
            // belongs to a placed group, a NOTE is written instead and the counter stays above 5,
            // so the record follows right after the group.
            record = QStringLiteral("@I%1@").arg(at);
            lines << QStringLiteral("0 %1 INDI").arg(record);
            sinceRecord = 0;
        } else {
            lines << QStringLiteral("1 NOTE n");
        }
    }
    // The loop stops one line short, so that the trailer brings the file to exactly kCount lines.
    lines << QStringLiteral("0 TRLR");
    return lines;
}
} // namespace

class NoDataCheckTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    void initTestCase() { Folders::setRoot(folders.path()); }

    void lines_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        const QString head = QStringLiteral("0 HEAD");
        const QString ae = QStringLiteral("ä");
        // This character lies outside the BMP and takes two UTF-16 units, so a check that used the
        // plain string size would report the row with 255 characters.
        const QString clef = QStringLiteral("\U0001D11E");

        QTest::newRow("255 characters pass, 256 do not")
            << QStringList{head, noteOf(255, "x"), noteOf(256, "x")}
            << QStringList{tooLong("E473", 3)};
        QTest::newRow("umlauts count as one character each")
            << QStringList{head, noteOf(255, ae), noteOf(256, ae)}
            << QStringList{tooLong("E473", 3)};
        QTest::newRow("characters outside the BMP count once")
            << QStringList{head, noteOf(255, clef), noteOf(256, clef)}
            << QStringList{tooLong("E473", 3)};
        // 0xDCE4 is a low surrogate without a high one before it. It has to count as one character
        // although it forms no pair.
        QTest::newRow("a lone undecodable byte counts once")
            << QStringList{head, noteOf(255, QString(QChar(0xDCE4))),
                           noteOf(256, QString(QChar(0xDCE4)))}
            << QStringList{tooLong("E473", 3)};
        // The twelve characters before the filler bring the line to 262. The finding already names
        // @I1@, not the header that was current until then.
        QTest::newRow("a long record line is reported under its own record")
            << QStringList{head, "1 GEDC", "2 VERS 5.5.1", "0 @I1@ INDI " + QString(250, u'x')}
            << QStringList{tooLong("E496@I1@", 4)};
        QTest::newRow("a long first line is reported under its own record")
            << QStringList{"0 @I1@ INDI " + QString(250, u'x'), "0 HEAD"}
            << QStringList{tooLong("E496@I1@", 1), noStructure("E473", 2, "HEAD")};
        QTest::newRow("a long line without a value gets both messages")
            << QStringList{head, "1 " + QString(300, u'Q')}
            << QStringList{tooLong("E473", 2), noValue("E473", 2, QString(300, u'Q'))};

        QTest::newRow("empty BIRT before a line of the same level")
            << QStringList{head, "1 CHAR UTF-8", "0 @I1@ INDI", "1 BIRT", "1 DEAT Y"}
            << QStringList{noStructure("E373@I1@", 4, "BIRT")};
        QTest::newRow("empty BIRT with a DATE below it")
            << QStringList{head, "1 CHAR UTF-8", "0 @I1@ INDI", "1 BIRT", "2 DATE 1900"}
            << QStringList{};
        QTest::newRow("empty BIRT as the last line")
            << QStringList{head, "1 CHAR UTF-8", "0 @I1@ INDI", "1 BIRT"}
            << QStringList{noStructure("E373@I1@", 4, "BIRT")};
        // A tag such as BIRT is satisfied by a line below it, but NAME needs a value of its own,
        // so GIVN does not help.
        QTest::newRow("empty NAME with GIVN below it")
            << QStringList{head, "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME", "2 GIVN Ann"}
            << QStringList{noValue("E373@I1@", 4, "NAME")};
        QTest::newRow("a tag and one blank have an empty value")
            << QStringList{head, "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME "}
            << QStringList{noValue("E373@I1@", 4, "NAME")};
        // A tag counts as listed when it is a piece of the list's text. MAR and E therefore get
        // the message about a missing structure and not the one about a missing value.
        QTest::newRow("MAR and E are pieces of the list")
            << QStringList{head, "1 CHAR UTF-8", "0 @F1@ FAM", "1 MAR", "1 E"}
            << QStringList{noStructure("E374@F1@", 4, "MAR"), noStructure("E374@F1@", 5, "E")};
        QTest::newRow("CONT, CONC and TRLR carry no value")
            << QStringList{head, "1 CHAR UTF-8", "0 @N1@ NOTE", "1 CONT", "1 CONC", "0 TRLR"}
            << QStringList{};
        QTest::newRow("user-defined tags")
            << QStringList{head, "1 CHAR UTF-8", "0 @I1@ INDI", "1 _MARNM", "1 _X"}
            << QStringList{};
        QTest::newRow("header lines")
            << QStringList{head, "1 SOUR", "1 GEDC", "2 VERS 5.5.1", "0 TRLR"}
            << QStringList{noValue("E473", 2, "SOUR")};
        QTest::newRow("an empty HEAD")
            << QStringList{head, "0 TRLR"} << QStringList{noStructure("E473", 1, "HEAD")};
        QTest::newRow("a pair of blanks becomes one")
            << QStringList{head, "1 CHAR UTF-8", "0  @I1@ INDI", "1  NAME"}
            << QStringList{noValue("E373@I1@", 4, "NAME")};
        // The tag where the outline reads it, not the same word in the level field before it.
        QTest::newRow("a tag whose word stands in the level field too")
            << QStringList{head, "1 CHAR UTF-8", "0 @I1@ INDI", "1\tNOTE\tQuellenhof Quellenhof"}
            << QStringList{noValue("E373@I1@", 4, "Quellenhof")};
        // One pair of the three blanks is reduced to a single one, which leaves two. The field
        // between them is an empty tag, and NAME becomes its value.
        QTest::newRow("three blanks leave an empty tag and a value")
            << QStringList{head, "1 CHAR UTF-8", "0 @I1@ INDI", "1   NAME"} << QStringList{};
        // A line without a level number has no tag to have a value, and ends no structure.
        QTest::newRow("a line without a blank")
            << QStringList{head, "1 GEDC", "2 VERS 5.5.1", "garbage"} << QStringList{};
        // BIRT is judged by the next line that has a level. The two lines between are skipped, and
        // DATE at level 2 then counts as lying below it.
        QTest::newRow("lines without a level below a tag that may be empty")
            << QStringList{head,       "1 CHAR UTF-8", "0 @I1@ INDI", "1 BIRT",
                           "in Essen", "-1 x",         "2 DATE 1900"}
            << QStringList{};
        QTest::newRow("a note record with text, types ignoring case")
            << QStringList{head, "1 CHAR UTF-8", "0 @N1@ NOTE text", "1 XY", "0 @R1@ repo", "1 XY"}
            << QStringList{noValue("E366@N1@", 4, "XY"), noValue("E371@R1@", 6, "XY")};
        // A line after the trailer belongs to no record: its one finding is not this check's.
        QTest::newRow("the trailer")
            << QStringList{head, "1 CHAR UTF-8", "0 TRLR", "1 XY"} << QStringList{};

        QTest::newRow("schema block")
            << QStringList{head,           "1 _SCHEMA", "2 INDI", "3 _EVT",
                           "4 LABL Event", "1 PLAC",    "1 SOUR", "0 TRLR"}
            << QStringList{noValue("E473", 7, "SOUR")};
        // A record line ends the block, with a value or without one, and is tested itself.
        QTest::newRow("a schema block that ends the header")
            << QStringList{head,          "1 _SCHEMA", "2 INDI",      "3 _EVT",
                           "0 @I1@ INDI", "1 BIRT",    "1 NAME Anna", "0 TRLR"}
            << QStringList{noStructure("E373@I1@", 6, "BIRT")};
        QTest::newRow("a value-less record line ends a schema block")
            << QStringList{head, "1 _SCHEMA", "2 INDI", "2 SOUR", "0 XY", "2 SOUR", "0 TRLR"}
            << QStringList{noValue("E496XY", 5, "XY"), noValue("E496XY", 6, "SOUR")};
        // Had the block been opened, SOUR would end it and pass untested. The finding shows that a
        // _SCHEMA line with a value opens none.
        QTest::newRow("a _SCHEMA line with a value sets nothing")
            << QStringList{head, "1 _SCHEMA x", "1 SOUR"}
            << QStringList{noValue("E473", 3, "SOUR")};
    }
    void lines() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        auto run = runLines(lines);
        QCOMPARE(messagesWithText(*run, kTexts), expected);
        QVERIFY(run->readyFlag(kRowNoData).load());
        QVERIFY(!run->progress().PB[kRowNoData].load());
    }

    // The number of parts is not fixed here. Whichever from two to eight is used, some groups lie
    // on a border and the others inside a part, and the findings must be the same.
    void findingsAcrossParts() {
        QStringList expected;
        const QStringList lines = partedFile(expected);
        auto run = runLines(lines);
        QCOMPARE(messagesWithText(*run, kTexts), expected);
    }
};

KVR_TEST(NoDataCheckTest)
#include "NoDataCheckTest.moc"
