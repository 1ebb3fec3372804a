/*
 * Checks how a message sink collects messages from many threads and still lists them in a fixed
 * order. MeldungHinzu adds straight to the list, unless the calling thread has a MessageBatch or a
 * MessageCapture open, which then collects the message. startSections comes first and sets how
 * many sections there are; a batch belongs to one section, and its messages appear once all
 * earlier sections have ended or publishHeld is called. Captured messages appear only when their
 * owner takes them and passes them to addAll. Readers ask by position, so a reader can go on where
 * it stopped.
 */
#include "KvrTest.h"

#include "findings/MessageSink.h"

#include <optional>
#include <thread>
#include <vector>

using namespace kvr;

// Lets the data tables carry a Severity as a column type.
Q_DECLARE_METATYPE(Severity)

class MessageSinkTest : public QObject {
    Q_OBJECT
private slots:
    // The form is source, severity word and text, joined by the separator. The line number is put
    // before the text only if it is above zero, and no severity leaves its field empty.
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
        QTest::newRow("no severity, negative line") << "" << Severity::None << qint64(-3) << "T"
                                                    << "|#||#|T";
        // A separator inside the text is not escaped, so splitting this form gives four fields
        // instead of three; only the first two separators can be relied on.
        QTest::newRow("separator in the text") << "S" << Severity::Error << qint64(0) << "x|#|y"
                                               << "S|#|Fehler|#|x|#|y";
    }

    void exportForm() {
        QFETCH(QString, source);
        QFETCH(Severity, severity);
        QFETCH(qint64, line);
        QFETCH(QString, text);
        QFETCH(QString, form);
        // The table has its full size with empty texts; only the three words that the forms need
        // are filled in, so another index would show up as a missing word.
        QStringList texts(kTextTableSize);
        texts[63] = QStringLiteral("Fehler");
        texts[66] = QStringLiteral("Hinweis");
        texts[67] = QStringLiteral("Zeile");
        MessageSink sink(std::make_shared<const QStringList>(texts));
        sink.MeldungHinzu(source, severity, line, text);
        QCOMPARE(sink.fetchFrom(0), QStringList{form});
        const Message message = sink.entriesFrom(0).first();
        QCOMPARE(message.text, text);
        // Zero and negative lines both mean no line and are kept as -1, so 0 and -3 read back the
        // same.
        QCOMPARE(message.line, line > 0 ? line : -1);
        // A position behind the last message gives an empty list, and a negative one reads from
        // the start.
        QCOMPARE(sink.fetchFrom(1), QStringList());
        QCOMPARE(sink.fetchFrom(-4).size(), 1);
    }

    void closedSinkAddsNothing() {
        MessageSink sink;
        sink.setOpen(false);
        sink.MeldungHinzu("a", Severity::Error, 1, "c");
        QCOMPARE(sink.size(), 0);
        // The message sent while the sink was closed is gone and not kept for later: after opening
        // and adding one, the size is 1, not 2.
        sink.setOpen(true);
        sink.MeldungHinzu("a", Severity::Error, 1, "c");
        QCOMPARE(sink.size(), 1);
    }

    // A batch keeps what it collected while the sink was open; a close stops it collecting.
    void closedSinkKeepsWhatABatchCollected() {
        MessageSink sink;
        sink.startSections(1);
        {
            // The block ends the batch before the sink is read, since a batch this small publishes
            // its message only when it ends.
            MessageBatch batch(sink, 0);
            sink.MeldungHinzu("a", Severity::Error, 1, "before");
            sink.setOpen(false);
            sink.MeldungHinzu("a", Severity::Error, 1, "after");
        }
        QCOMPARE(textsOf(sink), QStringList{"before"});
    }

    // Sections end in any order; the list holds them in section order, each in its own order,
    // and messages without a batch come at once.
    void sectionsPublishInTheirOrder_data() {
        QTest::addColumn<QList<int>>("endOrder");
        QTest::addColumn<QStringList>("seenAfterEach");
        // Each string names the sections visible after one more has ended. For the order 2, 0, 1
        // nothing is seen after 2, then section 0, and the end of 1 releases both 1 and the
        // waiting 2.
        QTest::newRow("in order") << QList<int>{0, 1, 2} << QStringList{"0", "01", "012"};
        QTest::newRow("reversed") << QList<int>{2, 1, 0} << QStringList{"", "", "012"};
        QTest::newRow("last first") << QList<int>{2, 0, 1} << QStringList{"", "0", "012"};
        QTest::newRow("middle first") << QList<int>{1, 0, 2} << QStringList{"", "01", "012"};
    }
    void sectionsPublishInTheirOrder() {
        QFETCH(QList<int>, endOrder);
        QFETCH(QStringList, seenAfterEach);
        MessageSink sink;
        sink.startSections(3);
        // Section 1 spans more than two batches.
        const QList<int> counts{2, 2 * int(MessageBatch::kSize) + 3, 1};
        for (qsizetype step = 0; step < endOrder.size(); ++step) {
            const int section = endOrder.at(step);
            {
                // The batch's destructor ends the section, so the block has to close before the
                // check of what is visible.
                MessageBatch batch(sink, section);
                for (int i = 0; i < counts.at(section); ++i)
                    sink.MeldungHinzu(QString::number(section), Severity::Note, i + 1, "x");
            }
            QCOMPARE(sectionsOf(sink), seenAfterEach.at(step));
        }
        // With every section ended nothing holds this message back, and it goes behind all the
        // others.
        sink.MeldungHinzu("direct", Severity::Note, 0, "x");
        const QList<Message> entries = sink.entriesFrom(0);
        QCOMPARE(entries.size(), counts[0] + counts[1] + counts[2] + 1);
        // The position runs on through all sections. Lines were made as i + 1, so none is zero and
        // turned into -1.
        qsizetype at = 0;
        for (int section = 0; section < 3; ++section)
            for (int i = 0; i < counts.at(section); ++i, ++at) {
                QCOMPARE(entries.at(at).source, QString::number(section));
                QCOMPARE(entries.at(at).line, qint64(i + 1));
            }
        QCOMPARE(entries.last().source, QStringLiteral("direct"));
    }

    // The first open section shows each full batch at once; a later one waits for it.
    void firstOpenSectionShowsFullBatches() {
        MessageSink sink;
        sink.startSections(2);
        {
            // This batch is exactly full and even ended, yet nothing shows, because section 0 is
            // still open.
            MessageBatch later(sink, 1);
            for (qsizetype i = 0; i < MessageBatch::kSize; ++i)
                sink.MeldungHinzu("1", Severity::Note, 0, "x");
        }
        QCOMPARE(sink.size(), 0);
        MessageBatch first(sink, 0);
        // One message more than a full batch: the full part is shown at once, while the last
        // message stays in the batch until it finishes.
        for (qsizetype i = 0; i < MessageBatch::kSize + 1; ++i)
            sink.MeldungHinzu("0", Severity::Note, 0, "x");
        QCOMPARE(sink.size(), MessageBatch::kSize);
        first.finish();
        // The first section's kSize + 1 messages and the kSize that waited in the later one.
        QCOMPARE(sink.size(), 2 * MessageBatch::kSize + 1);
        // The batch object still exists here, but after finish it collects no more, so the message
        // goes straight to the list.
        sink.MeldungHinzu("direct", Severity::Note, 0, "x");
        QCOMPARE(sink.entriesFrom(0).last().source, QStringLiteral("direct"));
    }

    // A section that never ends holds back the later ones until they are published as they
    // stand; starting the sections again opens each of them.
    void heldSectionsArePublishedAndClearReopens() {
        MessageSink sink;
        sink.startSections(3);
        // Section 0 never gets a batch and so never ends, which keeps both of these back.
        for (const int section : {2, 1}) {
            MessageBatch batch(sink, section);
            sink.MeldungHinzu(QString::number(section), Severity::Note, 0, "x");
        }
        QCOMPARE(sink.size(), 0);
        sink.publishHeld();
        // The sections come out by number although 2 ended before 1; the missing section 0 adds
        // nothing.
        QCOMPARE(sectionsOf(sink), QStringLiteral("12"));
        // Starting again empties the list and opens section 0 anew, so the next batch for section
        // 1 has to wait again.
        sink.startSections(3);
        QCOMPARE(sink.size(), 0);
        {
            MessageBatch batch(sink, 1);
            sink.MeldungHinzu("1", Severity::Note, 0, "x");
        }
        QCOMPARE(sink.size(), 0);
    }

    // Messages captured on helper threads join a batch whole, where the owner adds them: after
    // the owner's earlier messages and before its later ones; without a batch they are
    // published at once. Once the sink is closed, they are still kept (they were made while it
    // was open), but nothing new is added.
    void capturedMessagesJoinInTheOwnersOrder_data() {
        QTest::addColumn<bool>("withBatch");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QStringList>("expected");
        const QStringList all{"own 1", "part 0", "part 1 a", "part 1 b", "own 2"};
        QTest::newRow("in a batch") << true << true << all;
        QTest::newRow("without a batch") << false << true << all;
        QTest::newRow("closed sink: what the parts made is kept")
            << true << false << QStringList{"own 1", "part 0", "part 1 a", "part 1 b"};
    }
    void capturedMessagesJoinInTheOwnersOrder() {
        QFETCH(bool, withBatch);
        QFETCH(bool, open);
        QFETCH(QStringList, expected);
        MessageSink sink;
        sink.startSections(2);
        // Optional, so that one test body covers both cases while the batch lives until the end.
        // It takes section 1, which cannot show before section 0 has ended.
        std::optional<MessageBatch> batch;
        if (withBatch)
            batch.emplace(sink, 1);
        sink.MeldungHinzu("s", Severity::Note, 1, "own 1");
        // Sized before the threads start and never resized, so each helper writes its own element
        // without a lock.
        std::vector<QList<Message>> parts(2);
        {
            // The jthreads join when the block closes, so both parts are complete before they are
            // read below.
            std::vector<std::jthread> helpers;
            for (int part = 0; part < 2; ++part)
                helpers.emplace_back([&, part] {
                    // The capture has to be made on the helper's own thread, as it collects what
                    // that thread adds; take hands the messages over before the capture ends.
                    MessageCapture capture(sink);
                    sink.MeldungHinzu("s", Severity::Note, 1,
                                      QStringLiteral("part %1").arg(part) +
                                          (part == 1 ? " a" : ""));
                    if (part == 1)
                        sink.MeldungHinzu("s", Severity::Note, 1, "part 1 b");
                    parts[std::size_t(part)] = capture.take();
                });
        }
        QCOMPARE(parts[1].size(), 2);
        // Closed only after the parts were made, so in the closed row just the owner's last
        // message is lost.
        sink.setOpen(open);
        // Added by part number and not by which helper was done first, which makes the expected
        // order fixed.
        for (QList<Message>& part : parts)
            sink.addAll(std::move(part));
        sink.MeldungHinzu("s", Severity::Note, 1, "own 2");
        // The batch's section waits for section 0 until that ends.
        QCOMPARE(sink.size(), withBatch ? 0 : expected.size());
        if (batch)
            batch->finish();
        // An empty batch opens and ends section 0, and that releases section 1. Without a batch
        // everything is already in the list and this changes nothing.
        MessageBatch(sink, 0).finish();
        QCOMPARE(textsOf(sink), expected);
    }

    // What the sink keeps is what the checks made, however its texts are stored: many
    // messages fill several shared blocks, so each row adds enough of them.
    void storedMessagesAreWhatWasMade_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("text");
        // A high surrogate without its low half and a low one without its high half: a detour over
        // UTF-8 would replace them, so they show whether the texts are stored unchanged.
        const QString lone = QString(QChar(0xD800)) + QLatin1Char('x') + QChar(0xDC00);
        // One character over the limit already; the number added to each text makes it longer
        // still.
        const QString longText(SharedTextBlocks::kLongestKept + 1, u'L');
        for (const char* how : {"direct", "batch", "capture"}) {
            QTest::addRow("%s: short", how) << how << "S"
                                            << "a short text";
            QTest::addRow("%s: empty", how) << how << ""
                                            << "";
            QTest::addRow("%s: lone surrogates", how) << how << "S" << lone;
            QTest::addRow("%s: longer than a block keeps", how) << how << "S" << longText;
            QTest::addRow("%s: separator and line end", how) << how << "a|#|b"
                                                             << "x\r\ny";
        }
    }
    void storedMessagesAreWhatWasMade() {
        QFETCH(QString, how);
        QFETCH(QString, source);
        QFETCH(QString, text);
        constexpr int count = 3000;
        const auto made = [&](int i) {
            return Message{source + QString::number(i % 7),
                           Severity(i % 3),
                           qint64(i - 1),
                           text + QString::number(i),
                           MessageKind(i % 4),
                           Repair(i % 6),
                           qint32(i % 5) - 1};
        };
        MessageSink sink;
        sink.startSections(1);
        {
            // At most one of the two is filled; for the direct rows both stay empty and each
            // message goes straight to the sink.
            std::optional<MessageBatch> batch;
            std::optional<MessageCapture> capture;
            if (how == u"batch")
                batch.emplace(sink, 0);
            if (how == u"capture")
                capture.emplace(sink);
            for (int i = 0; i < count; ++i) {
                const Message m = made(i);
                sink.MeldungHinzu(m.source, m.severity, m.line, m.text, m.kind, m.repair,
                                  m.textEntry);
            }
            if (capture) {
                QList<Message> kept = capture->take();
                // The capture ends before its messages are added, so that they go to the sink and
                // are not collected again.
                capture.reset();
                sink.addAll(std::move(kept));
            }
        }
        sink.publishHeld();
        const QList<Message> stored = sink.entriesFrom(0);
        QCOMPARE(stored.size(), count);
        for (int i = 0; i < count; ++i) {
            const Message expected = made(i);
            const Message& kept = stored.at(i);
            QCOMPARE(kept.source, expected.source);
            QCOMPARE(kept.text, expected.text);
            QCOMPARE(kept.severity, expected.severity);
            QCOMPARE(kept.line, expected.line > 0 ? expected.line : -1);
            QCOMPARE(kept.kind, expected.kind);
            QCOMPARE(kept.repair, expected.repair);
            QCOMPARE(kept.textEntry, expected.textEntry);
            // Reads the place just behind the text: it must hold a zero, also for a text that lies
            // among others in a shared block.
            QCOMPARE(kept.text.utf16()[kept.text.size()], u'\0');
        }
        // Read in pieces from any place, the lists give the same messages in the same order.
        qsizetype at = 0;
        // The start may fall inside a stored list: 257 has to skip part of one or more, and count
        // - 1 leaves a single message. Ending at 3000 each time shows that none is lost or given
        // twice.
        for (qsizetype from : {qsizetype(0), qsizetype(1), qsizetype(257), qsizetype(count - 1)}) {
            at = from;
            for (const QList<Message>& list : sink.listsFrom(from))
                for (const Message& message : list)
                    QCOMPARE(message.text, stored.at(at++).text);
            QCOMPARE(at, qsizetype(count));
        }
    }

    // A reader that holds the messages read so far does not make later ones copy them.
    void messagesAfterAReadKeepTheOnesRead() {
        MessageSink sink;
        sink.MeldungHinzu("a", Severity::Error, 1, "first");
        const std::vector<QList<Message>> read = sink.listsFrom(0);
        sink.MeldungHinzu("a", Severity::Error, 2, "second");
        // The list handed out earlier keeps its one message; the later message is seen only by
        // reading again.
        QCOMPARE(read.front().size(), 1);
        QCOMPARE(textsOf(sink), (QStringList{"first", "second"}));
        QCOMPARE(sink.listsFrom(1).front().front().text, u"second");
    }

    void countSeverityCountsOnlyThatSeverity() {
        MessageSink sink;
        // The texts name the opposite severity on purpose, so a count that looked at the words
        // would be wrong.
        sink.MeldungHinzu("a", Severity::Error, 1, "Hinweis");
        sink.MeldungHinzu("a", Severity::Note, 1, "Fehler");
        sink.MeldungHinzu("a", Severity::Error, 0, "x");
        sink.MeldungHinzu("", Severity::None, 0, "closing", MessageKind::Closing);
        QCOMPARE(sink.countSeverity(Severity::Error, [] { return false; }), 2);
        QCOMPARE(sink.countSeverity(Severity::Note, [] { return false; }), 1);
        // The function passed in is asked whether to stop; a stopped count gives -1, which cannot
        // be mistaken for a count of none.
        QCOMPARE(sink.countSeverity(Severity::Error, [] { return true; }), -1);
    }

    void manyThreadsAppendEveryMessage_data() {
        QTest::addColumn<bool>("batched");
        QTest::newRow("directly") << false;
        QTest::newRow("in batches") << true;
    }
    void manyThreadsAppendEveryMessage() {
        QFETCH(bool, batched);
        constexpr int threads = 8;
        constexpr int perThread = 2000;
        MessageSink sink;
        sink.startSections(batched ? threads : 0);
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&sink, t, batched] {
                std::optional<MessageBatch> batch;
                if (batched)
                    batch.emplace(sink, t);
                for (int i = 0; i < perThread; ++i)
                    sink.MeldungHinzu(QString::number(t), Severity::Note, i, "y");
            });
        // Reads while the workers are still adding. The number read so far is the next position,
        // which works only because messages once visible never move. The loop ends when all 8 *
        // 2000 have been seen.
        qsizetype read = 0;
        while (read < threads * perThread)
            read += sink.entriesFrom(read).size();
        for (auto& worker : workers)
            worker.join();
        QCOMPARE(sink.size(), threads * perThread);
        QCOMPARE(read, threads * perThread);
        QVERIFY(sink.entriesFrom(read).isEmpty());
        // Only batches fix the order between threads; added directly, the messages mix in any way
        // and just their number can be checked.
        if (batched) {
            const QList<Message> entries = sink.entriesFrom(0);
            for (qsizetype at = 0; at < entries.size(); ++at) {
                QCOMPARE(entries.at(at).source, QString::number(at / perThread));
                QCOMPARE(entries.at(at).line, qint64(at % perThread > 0 ? at % perThread : -1));
            }
        }
    }

private:
    static QStringList textsOf(const MessageSink& sink) {
        QStringList texts;
        for (const Message& message : sink.entriesFrom(0))
            texts.append(message.text);
        return texts;
    }
    /// The sources of the sink's messages, each run of one source once.
    static QString sectionsOf(const MessageSink& sink) {
        // A source is added only if the string does not already end with it, so 0, 0, 1, 1 gives
        // 01. This needs sources of one character, as the tests use.
        QString sections;
        for (const Message& message : sink.entriesFrom(0))
            if (!sections.endsWith(message.source))
                sections += message.source;
        return sections;
    }
};

KVR_TEST(MessageSinkTest)
#include "MessageSinkTest.moc"
