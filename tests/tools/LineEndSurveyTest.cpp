/*
 * Checks which line end the survey names for a text and whether it calls the text mixed. One table
 * feeds both overloads, bytes and UTF-16 units, and for unmixed texts the result is checked again
 * by splitting the text with the line reader and joining it. A second test raises the stop flag
 * beforehand and expects the survey to throw.
 */
#include "KvrTest.h"

#include "gedcom/decoding/ByteLines.h"
#include "tools/LineEndSurvey.h"

using namespace kvr;

// Lets the enum travel as a column of the test table; it has to stand outside any namespace.
Q_DECLARE_METATYPE(kvr::LineEnd)

class LineEndSurveyTest : public QObject {
    Q_OBJECT
private slots:
    void survey_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<LineEnd>("end");
        QTest::addColumn<bool>("mixed");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n\r\nc") << LineEnd::CrLf << false;
        QTest::newRow("LF CR") << QByteArray("a\n\rb\n\r") << LineEnd::LfCr << false;
        // The blank line makes the run LF CR LF CR, whose middle looks like CR LF. It must be read
        // as two LF CR pairs.
        QTest::newRow("LF CR with a blank line, CR LF between its pairs")
            << QByteArray("a\n\r\n\rb\n\r") << LineEnd::LfCr << false;
        QTest::newRow("CR") << QByteArray("a\rb\r\rc") << LineEnd::Cr << false;
        QTest::newRow("LF") << QByteArray("a\nb\n\n") << LineEnd::Lf << false;
        QTest::newRow("none") << QByteArray("a b") << LineEnd::None << false;
        QTest::newRow("empty") << QByteArray() << LineEnd::None << false;
        QTest::newRow("one CR LF in LF") << QByteArray("a\nb\r\nc\n") << LineEnd::Lf << true;
        QTest::newRow("a lone CR in LF") << QByteArray("a\nb\rc\n") << LineEnd::Lf << true;
        QTest::newRow("one LF in CR") << QByteArray("a\rb\nc\r") << LineEnd::Cr << true;
        // Three LF against two CR LF: the blank lines tip the result to LF. Counted as one, the
        // run would lose by one to two.
        QTest::newRow("LF in a blank line counts each")
            << QByteArray("a\r\nb\n\n\nc\r\n") << LineEnd::Lf << true;
        QTest::newRow("CR LF in a blank line counts each")
            << QByteArray("a\nb\r\n\r\n\r\nc\n") << LineEnd::CrLf << true;
        // One of each here, and CR LF wins. The rows for CR and LF CR against a single LF likewise
        // expect LF to lose the tie.
        QTest::newRow("as many CR LF as LF: CR LF")
            << QByteArray("a\nb\r\nc") << LineEnd::CrLf << true;
        QTest::newRow("a lone LF in CR LF") << QByteArray("a\r\nb\nc\r\n") << LineEnd::CrLf << true;
        QTest::newRow("a lone CR in CR LF") << QByteArray("a\r\nb\rc\r\n") << LineEnd::CrLf << true;
        QTest::newRow("CR before LF") << QByteArray("a\nb\r") << LineEnd::Cr << true;
        QTest::newRow("LF CR before LF") << QByteArray("a\n\rb\n") << LineEnd::LfCr << true;
        QTest::newRow("CR LF then a blank LF line")
            << QByteArray("a\r\n\nb\r\n") << LineEnd::CrLf << true;
        // Taken apart as LF, CR LF, LF, this text has more LF, yet CR LF is expected: the row pins
        // how a run that starts with LF and goes on with CR LF is taken.
        QTest::newRow("LF then CR LF in one run")
            << QByteArray("a\n\r\nb\n") << LineEnd::CrLf << true;
        // CR is the last unit of the first kStopLookUnits and LF the first one after them, so a
        // survey that forgot the CR between parts would see two line ends.
        QTest::newRow("a run across the parts")
            << QByteArray(kStopLookUnits - 1, 'a') + "\r\n" + QByteArray(10, 'b') << LineEnd::CrLf
            << false;
    }
    void survey() {
        QFETCH(QByteArray, text);
        QFETCH(LineEnd, end);
        QFETCH(bool, mixed);
        // Latin-1 turns each byte into one unit, so both overloads see the same sequence.
        const QString units = QString::fromLatin1(text);
        for (const LineEndSurvey found :
             {surveyLineEnds(QByteArrayView(text), {}), surveyLineEnds(QStringView(units), {})}) {
            QCOMPARE(found.end, end);
            QCOMPARE(found.mixed, mixed);
        }
        // Unless mixed, the lines as opening finds them, joined with the line end, are the text.
        if (!mixed && end != LineEnd::None) {
            // A text that ends with a line end needs an empty last line from the reader, or the
            // join would lose that end: LF CR in a\n\rb\n\r gives a, b and an empty line.
            QStringList lines;
            StringLines reader(units);
            QStringView line;
            while (reader.next(line))
                lines.append(line.toString());
            QCOMPARE(lines.join(lineEndText(end)), units);
        }
    }

    // A raised stop ends the survey at its next look, before a large text is gone through.
    void stopEndsTheSurvey() {
        // Seven bytes times half of kStopLookUnits is about three and a half times that length, so
        // the text is long enough for a look at the flag to fall inside it.
        const QByteArray text = QByteArray("0 HEAD\n").repeated(kStopLookUnits / 2);
        const std::atomic<bool> raised = true;
        QVERIFY_THROWS_EXCEPTION(PassStopped, surveyLineEnds(QByteArrayView(text), {&raised}));
        const QString units = QString::fromLatin1(text);
        QVERIFY_THROWS_EXCEPTION(PassStopped, surveyLineEnds(QStringView(units), {&raised}));
    }
};

KVR_TEST(LineEndSurveyTest)
#include "LineEndSurveyTest.moc"
