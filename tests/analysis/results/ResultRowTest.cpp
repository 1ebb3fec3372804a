#include "KvrTest.h"

#include "analysis/results/ResultRow.h"

using namespace kvr;

namespace {

const MessageTexts kTexts{QStringLiteral("Hinweis"), QStringLiteral("Zeile")};

QStringList cells(const ResultRow& row) {
    return {row[0], row[1], row[2], row[3]};
}

} // namespace

class ResultRowTest : public QObject {
    Q_OBJECT

private slots:
    void routing_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("note");
        QTest::addColumn<QStringList>("row");

        QTest::newRow("error with line part keeps it")
            << "Src|#|Fehler|#|(Zeile 12) text  " << false
            << QStringList{"Src", "Fehler", "12", "(Zeile 12) text"};
        QTest::newRow("note loses its line part") << "Src|#|Hinweis|#|(Zeile 12) text" << true
                                                  << QStringList{"Src", "Hinweis", "12", "text"};
        QTest::newRow("note severity in other case")
            << "Src|#|hINWEIS|#|(Zeile 3)  x " << true << QStringList{"Src", "hINWEIS", "3", "x"};
        QTest::newRow("cancel message")
            << "|#|--|#|E305" << false << QStringList{"", "--", "", "E305"};
        QTest::newRow("empty severity") << "Src|#||#|x" << false << QStringList{"Src", "", "", "x"};
        QTest::newRow("note without line part")
            << "Src|#|Hinweis|#|  plain  " << true << QStringList{"Src", "Hinweis", "", "plain"};
        QTest::newRow("separator inside the text cuts it")
            << "Src|#|Fehler|#|(Zeile 3) a |#| b" << false
            << QStringList{"Src", "Fehler", "3", "(Zeile 3) a"};
        QTest::newRow("marker found ignoring case")
            << "Src|#|Hinweis|#|(zeile 7) x" << true << QStringList{"Src", "Hinweis", "7", "x"};
        QTest::newRow("line part inside a note's text")
            << "Src|#|Hinweis|#|a (Zeile 9) b" << true
            << QStringList{"Src", "Hinweis", "9", "a  b"};
        QTest::newRow("only the first line part counts")
            << "Src|#|Hinweis|#|(Zeile 4) see (Zeile 5)" << true
            << QStringList{"Src", "Hinweis", "4", "see (Zeile 5)"};
        QTest::newRow("digits are not validated")
            << "Src|#|Fehler|#|(Zeile x1) t" << false
            << QStringList{"Src", "Fehler", "x1", "(Zeile x1) t"};
        QTest::newRow("no separator at all")
            << "lonely" << false << QStringList{"lonely", "", "", ""};
        QTest::newRow("other severity goes to the results")
            << "Src|#|Warnung|#|t" << false << QStringList{"Src", "Warnung", "", "t"};
    }

    void routing() {
        QFETCH(QString, message);
        QFETCH(bool, note);
        QFETCH(QStringList, row);
        const MessageFields fields = splitMessage(message);
        QCOMPARE(isNote(fields.severity, kTexts), note);
        QCOMPARE(cells(note ? notesRow(fields, kTexts) : resultsRow(fields, kTexts)), row);
    }

    void headerRowKeepsTheText() {
        const MessageFields fields =
            splitMessage(QStringLiteral("Header (HEAD)|#|Fehler|#| missing "));
        QCOMPARE(cells(headerRow(fields)),
                 (QStringList{"Header (HEAD)", "Fehler", "", " missing "}));
    }
};

KVR_TEST(ResultRowTest)
#include "ResultRowTest.moc"
