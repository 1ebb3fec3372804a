/*
 * Checks how an analysis message becomes a row of the results, the notes or the header list.
 * Hand-made messages go through rowOf to the row function of the chosen list, and the tests
 * compare the four visible cells as well as the typed fields that menus and jumps read. The last
 * two tests take their messages from a complete analysis run, to see that the repair and the full
 * text survive on the way. The tables of words are built here, so the expected words do not depend
 * on the global language table.
 */
#include "KvrTest.h"

#include "RunFixture.h"

#include "analysis/results/ResultListMenus.h"
#include "analysis/results/ResultRow.h"

using namespace kvr;

namespace {

// Entries other than these three stay empty, so a row that took its words from another index would
// fail the comparison.
TextTable wordsTable(const QString& error, const QString& note, const QString& lineWord) {
    QStringList texts(kTextTableSize);
    texts[63] = error;
    texts[66] = note;
    texts[67] = lineWord;
    return std::make_shared<const QStringList>(texts);
}

const TextTable kGerman = wordsTable("Fehler", "Hinweis", "Zeile");
const TextTable kEnglish = wordsTable("Error", "Note", "Line");

// Selects the row function under test, as the three lists treat blanks and the line part
// differently.
enum class List { Results, Notes, Header };

// The cells in order are source, severity word, line number and comment.
QStringList cells(const ResultRow& row) {
    return {row[0], row[1], row[2], row[3]};
}

// Header leaves the switch and is served by the last return, so each path gives back a row.
ResultRow rowOf(const Message& message, List list, const TextTable& texts) {
    SharedTextBlocks blocks;
    switch (list) {
    case List::Results:
        return resultsRow(message, texts, blocks);
    case List::Notes:
        return notesRow(message, texts, blocks);
    case List::Header:
        break;
    }
    return headerRow(message, texts, blocks);
}

} // namespace

Q_DECLARE_METATYPE(List)
Q_DECLARE_METATYPE(Severity)

class ResultRowTest : public QObject {
    Q_OBJECT

private slots:
    // Results rows put the line part before the text, notes rows leave it out, and header rows
    // take the text as it is. The line cell is filled in either way when the message has a line.
    void rows_data() {
        QTest::addColumn<Severity>("severity");
        QTest::addColumn<qint64>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<List>("list");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("row");

        QTest::newRow("error keeps its line part")
            << Severity::Error << qint64(12) << "text  " << List::Results << false
            << QStringList{"Src", "Fehler", "12", "(Zeile 12) text"};
        // The text is blank, so the blank after the line part goes too and the comment ends at the
        // bracket.
        QTest::newRow("blank error with line")
            << Severity::Error << qint64(5) << " \t " << List::Results << false
            << QStringList{"Src", "Fehler", "5", "(Zeile 5)"};
        // Trimming applies to the finished comment and not to the text. The two leading blanks
        // therefore follow the blank of the line part, which makes three.
        QTest::newRow("leading blanks of an error stay behind its line part")
            << Severity::Error << qint64(2) << "  x" << List::Results << false
            << QStringList{"Src", "Fehler", "2", "(Zeile 2)   x"};
        QTest::newRow("error without line is trimmed")
            << Severity::Error << qint64(0) << " x " << List::Results << false
            << QStringList{"Src", "Fehler", "", "x"};
        QTest::newRow("note loses its line part")
            << Severity::Note << qint64(12) << " text " << List::Notes << false
            << QStringList{"Src", "Hinweis", "12", "text"};
        QTest::newRow("note without line")
            << Severity::Note << qint64(-1) << "  plain  " << List::Notes << false
            << QStringList{"Src", "Hinweis", "", "plain"};
        QTest::newRow("no severity") << Severity::None << qint64(-1) << "x" << List::Results
                                     << false << QStringList{"Src", "", "", "x"};
        // The separator used in the textual form of messages is ordinary text here and must not
        // split the comment into cells.
        QTest::newRow("separator inside the text")
            << Severity::Error << qint64(3) << "a |#| b" << List::Results << false
            << QStringList{"Src", "Fehler", "3", "(Zeile 3) a |#| b"};
        // Just the message's own line part is left out. Text that looks like one stays, even in a
        // note.
        QTest::newRow("line part inside a note's text")
            << Severity::Note << qint64(4) << "see (Zeile 5)" << List::Notes << false
            << QStringList{"Src", "Hinweis", "4", "see (Zeile 5)"};
        QTest::newRow("words of the run's language")
            << Severity::Error << qint64(7) << "t" << List::Results << true
            << QStringList{"Src", "Error", "7", "(Line 7) t"};
        QTest::newRow("header row keeps the text")
            << Severity::Error << qint64(-1) << " missing " << List::Header << false
            << QStringList{"Src", "Fehler", "", " missing "};
    }

    void rows() {
        QFETCH(Severity, severity);
        QFETCH(qint64, line);
        QFETCH(QString, text);
        QFETCH(List, list);
        QFETCH(bool, english);
        QFETCH(QStringList, row);
        const Message message{QStringLiteral("Src"), severity, line, text};
        QCOMPARE(cells(rowOf(message, list, english ? kEnglish : kGerman)), row);
    }

    void typedFacts_data() {
        QTest::addColumn<qint64>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<List>("list");
        QTest::addColumn<QString>("rowText");
        QTest::addColumn<qint64>("index");

        QTest::newRow("result with line")
            << qint64(12) << "text  " << List::Results << "text" << qint64(11);
        QTest::newRow("blank result with line")
            << qint64(5) << "  " << List::Results << "" << qint64(4);
        // The jump goes by the message's line field. Reading the number from the text would lead
        // to index 4 here.
        QTest::newRow("line part in the text of a result without line")
            << qint64(-1) << "(Zeile 5) x" << List::Results << "(Zeile 5) x" << qint64(-1);
        QTest::newRow("note") << qint64(3) << " text " << List::Notes << "text" << qint64(2);
        QTest::newRow("header row")
            << qint64(-1) << " missing " << List::Header << " missing " << qint64(-1);
    }

    void typedFacts() {
        // The row keeps the message's line, severity and repair, and its comment without the
        // line part; the menus and the jumps read these.
        QFETCH(qint64, line);
        QFETCH(QString, text);
        QFETCH(List, list);
        QFETCH(QString, rowText);
        QFETCH(qint64, index);
        const Message message{QStringLiteral("Src"), Severity::Error, line, text,
                              MessageKind::Finding,  Repair::Age};
        const ResultRow row = rowOf(message, list, kGerman);
        QCOMPARE(row.line, line);
        QCOMPARE(row.text, rowText);
        QCOMPARE(LineIndexOfRow(row), index);
        QCOMPARE(row.severity, Severity::Error);
        QCOMPARE(row.repair, Repair::Age);
        // A fresh row must not pass for one already repaired.
        QVERIFY(!row.corrected);
    }

    void findingsCarryTheRepairOfTheirCheck() {
        QStringList lines = test::wellFormedFile();
        lines.insert(8, QStringLiteral("2 CONC Berlin"));
        lines.insert(8, QStringLiteral("1 NOTE alte Kirche "));
        lines.insert(8, QStringLiteral("2 AGE 45 Jahre"));
        lines.insert(8, QStringLiteral("2 DATE 3.1850"));
        lines.insert(8, QStringLiteral("1 BIRT"));
        RunInput input;
        input.lines = lines;
        input.decodedAsUtf8 = true;
        input.GEDCOM551 = true;
        auto run = test::runToEnd(std::move(input), RunChecks::standard());
        QMap<qint64, Repair> repairs;
        for (const Message& message : run->Meldung().entriesFrom(0)) {
            if (message.repair != Repair::None)
                repairs.insert(message.line, message.repair);
        }
        // The whole map is compared, so a repair offered on a further line would fail as well. The
        // blank is reported on the NOTE line, not on the CONC line after it.
        QCOMPARE(repairs,
                 (QMap<qint64, Repair>{
                     {10, Repair::DateValue}, {11, Repair::Age}, {12, Repair::TrailingBlanks}}));
    }

    void separatorInAFileTextKeepsTheWholeFinding() {
        QStringList lines = test::wellFormedFile();
        lines.insert(8, QStringLiteral("1 _COLOR red |#| Hinweis |#| blue"));
        auto run = test::runToEnd(lines);
        const TextTable& texts = run->Meldung().texts();
        const QString fileText = QStringLiteral("1 _COLOR red |#| Hinweis |#| blue");
        std::vector<ResultRow> rows;
        SharedTextBlocks blocks;
        for (const Message& message : run->Meldung().entriesFrom(0))
            if (message.source == u"E288")
                rows.push_back(notesRow(message, texts, blocks));
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE(cells(rows.front()), (QStringList{"E288", "Hinweis", "9", fileText}));
        // The clipboard puts the severity word before the source and leaves the line number out,
        // with tabs between the fields.
        QCOMPARE(ClipboardText(rows, texts), "Hinweis\tE288\t" + fileText);
        // The textual form does join its fields with the separator and adds the line part, while
        // the file's own separators stay in the text unchanged.
        QVERIFY(run->Meldung().fetchFrom(0).contains("E288|#|Hinweis|#|(Zeile 9) " + fileText));
    }
};

KVR_TEST(ResultRowTest)
#include "ResultRowTest.moc"
