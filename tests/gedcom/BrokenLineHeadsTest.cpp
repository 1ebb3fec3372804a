/*
 * Feeds lines one at a time to a BrokenLineHeads and notes which it passes over: a line without a
 * proper level number, and the lines below that it heads. What it answers depends on the lines
 * before, so they must come in file order, with a new object for each text.
 */
#include "KvrTest.h"

#include "gedcom/BrokenLineHeads.h"

using namespace kvr;

// Which lines a reader passes over, line after line: a line without a level number, and the
// lines below it that it evidently heads.
class BrokenLineHeadsTest : public QObject {
    Q_OBJECT
private slots:
    // Lines are parted by a bar, and the second column has one mark for each: x for passed over, a
    // point for read.
    void passedOver_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("passed");
        // The l stands for level 1, so both lines of level 2 go with it, and the next line of
        // level 1 is read again.
        QTest::newRow("l for 1: its deeper lines are its own")
            << "1 SEX M|l BIRT|2 DATE 1900|2 PLAC Essen|1 FAMS @F1@"
            << ".xxx.";
        QTest::newRow("l for 1 after an event's date") << "1 BIRT|2 DATE 1|l DEAT|2 DATE 2|1 SEX M"
                                                       << "..xx.";
        QTest::newRow("a wrapped word heads nothing")
            << "1 OCCU Bank|Ambassador|2 DATE 1900|1 SEX M"
            << ".x..";
        QTest::newRow("a wrapped text in capitals continued by CONT")
            << "1 NOTE x|I AM HERE|2 CONT y|2 CONC z"
            << ".x..";
        QTest::newRow("a word in small letters is no tag")
            << "1 NOTE x|l Tannenbaum|2 CONT y|2 DATE 1"
            << ".x..";
        // As a level 0 it takes everything up to the next 0, a wrapped word included.
        QTest::newRow("O for 0 heads its record")
            << "1 FAMS @F1@|O @I2@ INDI|1 NAME A|Ambassador|1 SEX M|2 X|0 @F1@ FAM"
            << ".xxxxx.";
        QTest::newRow("full-width 0 heads its record")
            << QStringLiteral("1 NAME N|\uFF10 @U1@ SUBM|1 NAME M|0 TRLR") << ".xx.";
        QTest::newRow("0. before a pointer heads its record")
            << "1 X|0. @I2@ INDI|1 NAME A|0 @I3@ INDI"
            << ".xx.";
        QTest::newRow("O with no pointer heads nothing") << "1 X|O SOLE MIO|1 SEX M"
                                                         << ".x.";
        // The level is judged by what follows: here lines of level 2 come next and belong to it,
        // whereas in the next row a line of level 1 follows and is read.
        QTest::newRow("-1 with sub-lines in the header")
            << "0 HEAD|-1 SOUR X|2 VERS 1|2 NAME P|1 SUBM @U1@"
            << ".xxx.";
        QTest::newRow("-1 right below the header's line") << "0 HEAD|-1 SOUR|1 SOUR P|2 VERS 1"
                                                          << ".x..";
        QTest::newRow("full-width 1 with lines of its level")
            << QStringLiteral("1 SEX M|\uFF11 SEX F|1 BIRT|2 DATE 1") << ".x..";
        QTest::newRow("a number with a point heads nothing") << "1 NOTE x|1. Ehe|2 CONT y|2 DATE 1"
                                                             << ".x..";
        QTest::newRow("a broken line inside a broken record")
            << "1 X|O @I2@ INDI|1 BIRT|l DATE 1|2 X|1 SEX M|0 @I3@ INDI"
            << ".xxxxx.";
        QTest::newRow("a line of level 0 ends what a broken line heads")
            << "1 X|l BIRT|0 @I3@ INDI|1 NAME A"
            << ".x..";
    }
    void passedOver() {
        QFETCH(QString, lines);
        QFETCH(QString, passed);
        // One object serves the whole row, as it has to remember what the last broken line heads.
        BrokenLineHeads heads;
        QString found;
        for (const QString& line : lines.split(u'|'))
            found.append(heads.passesOver(line) ? u'x' : u'.');
        QCOMPARE(found, passed);
    }
};

KVR_TEST(BrokenLineHeadsTest)
#include "BrokenLineHeadsTest.moc"
