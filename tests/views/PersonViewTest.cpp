/*
 * Checks the free functions behind the person view that turn person data into shown text and back:
 * the line for an event, the colour of a name, the name taken from a record, and the person number
 * found in the text of a row. Each test function runs once for every row of the function with the
 * same name and the ending _data. Event lines and colours need no document, while names and person
 * numbers are looked up in a small indexed GEDCOM text whose lines are separated by '|'.
 */
#include "KvrTest.h"
#include "PersonLines.h"

#include "views/PersonView.h"

// Lets PersonEvent pass through QVariant, which addColumn and QFETCH need. The macro has to stand
// outside every namespace.
Q_DECLARE_METATYPE(kvr::PersonEvent)

using kvr::PersonEvent;

class PersonViewTest : public QObject {
    Q_OBJECT
private slots:
    void eventLine_data() {
        QTest::addColumn<PersonEvent>("event");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("expected");
        QTest::newRow("date and place") << PersonEvent::Birth << "1 JAN 1900"
                                        << "Bonn"
                                        << "* 1 JAN 1900 in Bonn";
        QTest::newRow("date") << PersonEvent::Death << "1950" << QString()
                              << QString::fromUtf8("\u2020 1950");
        // Without a date, a dash takes its place before the word for "in".
        QTest::newRow("place") << PersonEvent::Burial << QString() << "Yard"
                               << "[] - in Yard";
        QTest::newRow("christening place, two blanks")
            << PersonEvent::Christening << QString() << "Church"
            << "~  - in Church";
        QTest::newRow("neither") << PersonEvent::Death << QString() << QString()
                                 << QString::fromUtf8("\u2020");
        // The place counts by being non-empty, not by holding visible text: two blanks still give
        // "in", one blank and then the two blanks themselves.
        QTest::newRow("place of blanks counts") << PersonEvent::Birth << QString() << "  "
                                                << "* - in   ";
    }
    void eventLine() {
        QFETCH(PersonEvent, event);
        QFETCH(QString, date);
        QFETCH(QString, place);
        QFETCH(QString, expected);
        QCOMPARE(kvr::eventLine(event, date, place, u"in"), expected);
    }

    void nameColour_data() {
        QTest::addColumn<QString>("sex");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::newRow("m") << "m" << 0 << 0 << 255;
        QTest::newRow("F") << "F" << 255 << 0 << 0;
        QTest::newRow("U") << "U" << 50 << 150 << 0;
        QTest::newRow("none") << QString() << 50 << 150 << 0;
        // The whole value is compared, not its first letter, so "MALE" gets the same colour as an
        // unknown or missing sex.
        QTest::newRow("male word") << "MALE" << 50 << 150 << 0;
    }
    void nameColour() {
        QFETCH(QString, sex);
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QCOMPARE(kvr::nameColour(sex), (kvr::Rgba{red, green, blue}));
    }

    void nameOf_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("expected");
        // With two NAME lines the last one wins, and the blanks at both ends of its value stay.
        QTest::newRow("last name line, as written") << "1 NAME A /B/|1 NAME  Karl /Huber/ Jr. "
                                                    << " Karl /Huber/ Jr. ";
        QTest::newRow("empty value") << "1 NAME " << QString();
        QTest::newRow("no name line") << "1 SEX M" << QString();
        QTest::newRow("a wrapped name joins its line") << "1 NAME Karl|Friedrich /Meier/|1 SEX M"
                                                       << "Karl Friedrich /Meier/";
    }
    void nameOf() {
        QFETCH(QString, record);
        QFETCH(QString, expected);
        // Line 0 holds a name value that belongs to no person.
        const auto document =
            kvr::test::indexedDocument("0 HEAD 1 NAME Header|0 @I1@ INDI|" + record + "|0 TRLR");
        // Persons are numbered from 1 in the summaries, so the only INDI record is element 1.
        QCOMPARE(kvr::nameOf(*document->outline(), document->Personendaten().at(1)), expected);
    }

    void personNamedIn_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("person");
        QTest::newRow("list row") << "(@I2@) Eva /B/" << qint64(2);
        QTest::newRow("parent label") << " (@I1@) Adam (the first) /A/" << qint64(1);
        QTest::newRow("case ignored") << "(@i2@) Eva" << qint64(2);
        QTest::newRow("heading") << "Partner:" << qint64(0);
        QTest::newRow("empty row") << QString() << qint64(0);
        // An unknown identifier gives 0, the same answer as a heading or an empty row, so 0 stands
        // for no person.
        QTest::newRow("unknown") << "(@I7@) Nobody" << qint64(0);
        QTest::newRow("blank inside the brackets") << "( @I1@) Adam" << qint64(0);
    }
    void personNamedIn() {
        QFETCH(QString, text);
        QFETCH(qint64, person);
        // The family between the two persons keeps person numbers apart from record positions:
        // @I2@ is the third record after the header, but the second INDI, so its number is 2.
        const auto document =
            kvr::test::indexedDocument("0 HEAD|0 @I1@ INDI|0 @F1@ FAM|0 @I2@ INDI|0 TRLR");
        QCOMPARE(kvr::personNamedIn(text, document->ordinal(kvr::RecordType::INDI)), person);
    }
};

KVR_TEST(PersonViewTest)
#include "PersonViewTest.moc"
