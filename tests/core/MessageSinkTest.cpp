/*
 * Checks how a message sink words, stores and counts its entries, with one thread or several
 * appending. The tests add entries through MeldungHinzu and read them back by index, as joined
 * text from fetchFrom or as Message records from entriesFrom. Each test makes its own sink, so
 * nothing carries over between them.
 */
#include "KvrTest.h"

#include "core/MessageSink.h"

#include <thread>
#include <vector>

using namespace kvr;

Q_DECLARE_METATYPE(Severity)

class MessageSinkTest : public QObject {
    Q_OBJECT
private slots:
    void exportForm_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<Severity>("severity");
        QTest::addColumn<qint64>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("form");

        QTest::newRow("error with line") << "S" << Severity::Error << qint64(1) << "T"
                                         << "S|#|Fehler|#|(Zeile 1) T";
        QTest::newRow("note without line") << "S" << Severity::Note << qint64(0) << "T"
                                           << "S|#|Hinweis|#|T";
        // With no severity and no usable line both parts vanish but the separators stay, so the
        // form still splits into three fields.
        QTest::newRow("no severity, negative line") << "" << Severity::None << qint64(-3) << "T"
                                                    << "|#||#|T";
        // The text is not escaped: a separator inside it comes out as it went in, so only the
        // first two separators divide the fields.
        QTest::newRow("separator in the text") << "S" << Severity::Error << qint64(0) << "x|#|y"
                                               << "S|#|Fehler|#|x|#|y";
    }

    void exportForm() {
        QFETCH(QString, source);
        QFETCH(Severity, severity);
        QFETCH(qint64, line);
        QFETCH(QString, text);
        QFETCH(QString, form);
        // The sink takes its words from this table by index: 63 and 66 name the severities and 67
        // precedes the line number. The other entries stay empty.
        QStringList texts(kTextTableSize);
        texts[63] = QStringLiteral("Fehler");
        texts[66] = QStringLiteral("Hinweis");
        texts[67] = QStringLiteral("Zeile");
        MessageSink sink(std::make_shared<const QStringList>(texts));
        sink.MeldungHinzu(source, severity, line, text);
        QCOMPARE(sink.fetchFrom(0), QStringList{form});
        const Message message = sink.entriesFrom(0).first();
        QCOMPARE(message.text, text);
        // A line of zero or less is stored as -1, so the rows with 0 and -3 both read back as -1.
        QCOMPARE(message.line, line > 0 ? line : -1);
        QCOMPARE(sink.fetchFrom(1), QStringList());
        // A negative start reads from the beginning, while a start just past the last entry gives
        // an empty list.
        QCOMPARE(sink.fetchFrom(-4).size(), 1);
    }

    void closedSinkAddsNothing() {
        MessageSink sink;
        sink.setOpen(false);
        sink.MeldungHinzu("a", Severity::Error, 1, "c");
        QCOMPARE(sink.size(), 0);
        sink.setOpen(true);
        sink.MeldungHinzu("a", Severity::Error, 1, "c");
        QCOMPARE(sink.size(), 1);
    }

    void countSeverityCountsOnlyThatSeverity() {
        MessageSink sink;
        // The texts carry the word of the other severity, so a count that searched the text would
        // give 1 error instead of 2.
        sink.MeldungHinzu("a", Severity::Error, 1, "Hinweis");
        sink.MeldungHinzu("a", Severity::Note, 1, "Fehler");
        sink.MeldungHinzu("a", Severity::Error, 0, "x");
        sink.MeldungHinzu("", Severity::None, 0, "closing", MessageKind::Closing);
        QCOMPARE(sink.countSeverity(Severity::Error, [] { return false; }), 2);
        QCOMPARE(sink.countSeverity(Severity::Note, [] { return false; }), 1);
        // A callback that returns true makes the result -1, which can't be mistaken for a count.
        QCOMPARE(sink.countSeverity(Severity::Error, [] { return true; }), -1);
    }

    void manyThreadsAppendEveryMessage() {
        MessageSink sink;
        constexpr int threads = 8;
        constexpr int perThread = 2000;
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&sink, t] {
                for (int i = 0; i < perThread; ++i)
                    sink.MeldungHinzu(QString::number(t), Severity::Note, i, "y");
            });
        qsizetype read = 0;
        // Reads while the workers still append. Each batch moves the start on by its own size, so
        // no index is read twice, and the loop ends at 8 * 2000 = 16000 entries.
        while (read < threads * perThread)
            read += sink.entriesFrom(read).size();
        // Join before the comparisons: a failed QCOMPARE returns at once, and destroying a
        // joinable std::thread ends the program.
        for (auto& worker : workers)
            worker.join();
        QCOMPARE(sink.size(), threads * perThread);
        QCOMPARE(read, threads * perThread);
        QVERIFY(sink.entriesFrom(read).isEmpty());
    }
};

KVR_TEST(MessageSinkTest)
#include "MessageSinkTest.moc"
