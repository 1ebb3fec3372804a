/*
 * Checks the functions that read one GEDCOM line by itself: isLine and lineValue against a wanted
 * level and tag, and lineLevel, isGedcomLine, levelNumber and isLevelZeroLine on the level field.
 * The second table also holds these functions to each other, so a change to what counts as a level
 * has to reach all of them. Fields part at single blanks, which explains the rows with a TAB or a
 * doubled blank.
 */
#include "KvrTest.h"

#include "gedcom/GedcomLine.h"

#include <limits>

using namespace kvr;

// Lets a column hold an optional, so that a line without a value and a line with an empty value
// stay two different results.
Q_DECLARE_METATYPE(std::optional<QString>)

class GedcomLineTest : public QObject {
    Q_OBJECT
private slots:
    void levelAndTag_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<qint64>("level");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("isLine");
        QTest::addColumn<std::optional<QString>>("value");
        const std::optional<QString> none;
        QTest::newRow("value") << "1 NAME Anna /Berg/" << qint64(1) << "NAME" << true
                               << std::optional<QString>("Anna /Berg/");
        QTest::newRow("case ignored")
            << "1 name x" << qint64(1) << "NAME" << true << std::optional<QString>("x");
        QTest::newRow("the tag is whole: BIRTH_X is no BIRT line")
            << "1 BIRTH_X 1900" << qint64(1) << "BIRT" << false << none;
        QTest::newRow("the tag is whole: CHRA is no CHR line")
            << "1 CHRA" << qint64(1) << "CHR" << false << none;
        QTest::newRow("other level") << "2 NAME x" << qint64(1) << "NAME" << false << none;
        QTest::newRow("level with a leading zero")
            << "01 CHAR ANSEL" << qint64(1) << "CHAR" << true << std::optional<QString>("ANSEL");
        QTest::newRow("a fraction is no level")
            << "1.5 CHAR ANSEL" << qint64(1) << "CHAR" << false << none;
        // A TAB does not part fields. The first field is "1\tCHAR", read as level 1, so ANSEL is
        // the tag and nothing is left for a value.
        QTest::newRow("TAB after the level")
            << "1\tCHAR ANSEL" << qint64(1) << "ANSEL" << true << none;
        QTest::newRow("leading blank: the level field is empty")
            << " 1 CHAR ANSEL" << qint64(1) << "CHAR" << false << none;
        QTest::newRow("two blanks: the tag is empty")
            << "1  CHAR ANSEL" << qint64(1) << "CHAR" << false << none;
        QTest::newRow("line ends with its tag") << "1 NAME" << qint64(1) << "NAME" << true << none;
        // The blank after the tag opens a value, here an empty one; the row before, without that
        // blank, has none.
        QTest::newRow("line ends with its tag and a blank")
            << "1 NAME " << qint64(1) << "NAME" << true << std::optional<QString>("");
        // One blank ends the tag. The second belongs to the value, as do the two at the end.
        QTest::newRow("blanks of the value kept")
            << "2 PLAC  Town  " << qint64(2) << "PLAC" << true << std::optional<QString>(" Town  ");
        QTest::newRow("the value is not cut at the tag's text")
            << "2 DATE ABT 2 DATE 1900" << qint64(2) << "DATE" << true
            << std::optional<QString>("ABT 2 DATE 1900");
    }
    void levelAndTag() {
        QFETCH(QString, line);
        QFETCH(qint64, level);
        QFETCH(QString, tag);
        QFETCH(bool, isLine);
        QFETCH(std::optional<QString>, value);
        // Qualified because the fetched bool of the same name hides the function here.
        QCOMPARE(kvr::isLine(line, level, tag), isLine);
        const std::optional<QStringView> found = lineValue(line, level, tag);
        // A mismatch returns from the test at this point, so the dereference below is reached with
        // both values present or is skipped.
        QCOMPARE(found.has_value(), value.has_value());
        if (value)
            QCOMPARE(found->toString(), *value);
    }

    // The level forms every reader meets, each read by lineLevel; a line whose first field
    // begins with no number from 0 to 99 is no GEDCOM line (levelNumber), and isLevelZeroLine
    // agrees with both.
    void levelForms_data() {
        // The level column is what lineLevel returns even where the line is no GEDCOM line: "1900
        // MEIER" reads as 1900 and is refused by the range 0 to 99.
        QTest::addColumn<QString>("line");
        QTest::addColumn<qint64>("level");
        QTest::addColumn<bool>("gedcomLine");
        QTest::newRow("0") << "0 @I1@ INDI" << qint64(0) << true;
        QTest::newRow("00") << "00 @U1@ SUBM" << qint64(0) << true;
        QTest::newRow("+0: a sign makes no level") << "+0 @U1@ SUBM" << qint64(0) << false;
        QTest::newRow("-0: a sign makes no level") << "-0 @U1@ SUBM" << qint64(0) << false;
        // A number that a punctuation mark follows is a text's, not a level.
        QTest::newRow("0.5") << "0.5 @I2@ INDI" << qint64(0) << false;
        QTest::newRow("0,5") << "0,5 Morgen Land" << qint64(0) << false;
        QTest::newRow("0.") << "0. @I2@ INDI" << qint64(0) << false;
        QTest::newRow("1. Ehe") << "1. Ehe" << qint64(1) << false;
        QTest::newRow("5:4") << "5:4" << qint64(5) << false;
        QTest::newRow("2,5 km") << "2,5 km" << qint64(2) << false;
        QTest::newRow("1;") << "1; X" << qint64(1) << false;
        QTest::newRow("1/2") << "1/2 Anteil" << qint64(1) << false;
        QTest::newRow("00.5") << "00.5 X" << qint64(0) << false;
        // A letter straight after the digits ends the number and leaves the level valid, unlike
        // the punctuation marks above.
        QTest::newRow("1NAME") << "1NAME x" << qint64(1) << true;
        QTest::newRow("005") << "005 X" << qint64(5) << true;
        QTest::newRow("TAB after the level") << "1\tNAME x" << qint64(1) << true;
        QTest::newRow("full-width zero")
            << QString::fromUtf8("\xEF\xBC\x90 @U1@ SUBM") << qint64(0) << false;
        QTest::newRow("full-width one")
            << QString::fromUtf8("\xEF\xBC\x91 SEX F") << qint64(0) << false;
        // Without a number lineLevel gives 0, the same as for a record line, so 0 alone does not
        // prove a level.
        QTest::newRow("no number") << "Hauptstrasse 5" << qint64(0) << false;
        QTest::newRow("one word") << "Ambassador" << qint64(0) << false;
        QTest::newRow("empty") << "" << qint64(0) << false;
        QTest::newRow("level alone") << "0" << qint64(0) << true;
        // The blank makes the first field empty, hence 0. In the next row the TAB is part of the
        // first field and is passed over, hence 1.
        QTest::newRow("indented: the level field is empty") << " 1 SEX F" << qint64(0) << false;
        QTest::newRow("TAB before the level") << "\t1 SEX F" << qint64(1) << true;
        QTest::newRow("01") << "01 CHAR ANSI" << qint64(1) << true;
        QTest::newRow("+1: a sign makes no level") << "+1 SEX F" << qint64(1) << false;
        QTest::newRow("-1") << "-1 SEX F" << qint64(-1) << false;
        QTest::newRow("1.5") << "1.5 CHR" << qint64(1) << false;
        QTest::newRow("10") << "10 X" << qint64(10) << true;
        QTest::newRow("99") << "99 X" << qint64(99) << true;
        QTest::newRow("100") << "100 X" << qint64(100) << false;
        QTest::newRow("a year") << "1900 MEIER wohnte in Essen" << qint64(1900) << false;
        QTest::newRow("digits after zeros") << "0001 X" << qint64(1) << true;
        QTest::newRow("letter after the zero") << "0X1 X" << qint64(0) << true;
        // Twenty nines exceed qint64. The reading has to stop at the maximum, since a wrapped
        // number could land between 0 and 99 and pass as a level.
        QTest::newRow("saturated")
            << "99999999999999999999 X" << std::numeric_limits<qint64>::max() << false;
    }
    void levelForms() {
        QFETCH(QString, line);
        QFETCH(qint64, level);
        QFETCH(bool, gedcomLine);
        QCOMPARE(lineLevel(line), level);
        QCOMPARE(isGedcomLine(line), gedcomLine);
        // levelNumber is the strict form: the same number as lineLevel for a GEDCOM line, nullopt
        // for the others.
        QCOMPARE(levelNumber(line), gedcomLine ? std::optional<qint64>(level) : std::nullopt);
        // Both conditions count: "Hauptstrasse 5" has lineLevel 0 and still starts no record.
        QCOMPARE(isLevelZeroLine(line), gedcomLine && level == 0);
        // No tag is matched on a line that has no level.
        QCOMPARE(kvr::isLine(line, level, lineTag(line)), gedcomLine);
    }
};

KVR_TEST(GedcomLineTest)
#include "GedcomLineTest.moc"
