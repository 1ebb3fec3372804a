/*
 * Checks that messages carry the number of the text entry they were made from. Each row names a
 * record type, a fixture and the line and entry of one message it must produce. The test runs the
 * matching record check, compares the entry number with the marker text of the messages where that
 * is possible, and then demands that the expected message was among them.
 */
#include "CheckHarness.h"
#include "KvrTest.h"

#include <QRegularExpression>

using namespace kvr;
using namespace kvr::test;

class MessageEntryTest : public QObject {
    Q_OBJECT

private slots:
    // Every message of a check carries the text entry it was made from, those whose text is
    // derived from an entry or follows the entry with more text among them.
    void messagesCarryTheirEntry_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<qint64>("release");
        QTest::addColumn<qint64>("line");
        QTest::addColumn<int>("entry");
        // Fixture lines count from one here: the second CHAN is the sixth line, so the message is
        // expected at 6. The qint64 casts are needed because test data must have exactly the type
        // of its column, and a plain 0 would be an int.
        QTest::newRow("repeated CHAN of a multimedia record")
            << "OBJE"
            << "0 @M1@ OBJE\n1 FILE a.jpg\n2 FORM jpeg\n1 CHAN\n2 DATE 1 JAN 2000\n1 CHAN\n"
               "2 DATE 1 JAN 2000"
            << qint64(0) << qint64(6) << 194;
        QTest::newRow("repeated TYPE below REFN")
            << "OBJE"
            << "0 @M1@ OBJE\n1 FILE a.jpg\n2 FORM jpeg\n1 REFN 1\n2 TYPE a\n2 TYPE b" << qint64(0)
            << qint64(6) << 192;
        QTest::newRow("repeated _STAT of a family")
            << "FAM"
            << "0 @F1@ FAM\n1 _STAT NEVER MARRIED\n1 _STAT NEVER MARRIED" << qint64(1) << qint64(3)
            << 185;
        QTest::newRow("repeated HUSB of a family")
            << "FAM"
            << "0 @F1@ FAM\n1 HUSB @I1@\n1 HUSB @I2@" << qint64(0) << qint64(3) << 185;
        QTest::newRow("age of an individual event, its value behind the text")
            << "INDI"
            << "0 @I1@ INDI\n1 BIRT\n2 AGE xyz" << qint64(0) << qint64(3) << 168;
        QTest::newRow("age of a spouse at a family event")
            << "FAM"
            << "0 @F1@ FAM\n1 MARR\n2 HUSB\n3 AGE xyz" << qint64(0) << qint64(4) << 168;
    }
    void messagesCarryTheirEntry() {
        QFETCH(QString, record);
        QFETCH(QString, fixture);
        QFETCH(qint64, release);
        QFETCH(qint64, line);
        QFETCH(int, entry);
        CheckHarness h(fixture, {true, release});
        // The record line is the first line of each fixture, hence level 0 and index 0.
        if (record == u"OBJE")
            h.checker.CheckObjeRecord(0, 0, kContext);
        else if (record == u"FAM")
            h.checker.CheckFamRecord(0, 0, kContext);
        else
            h.checker.CheckIndividualRecord(0, 0, kContext);
        const QList<Message> messages = h.sink->entriesFrom(0);
        // With the marker texts a text made from entry n alone begins with "n[".
        static const QRegularExpression entryText(QStringLiteral("^(\\d+)\\["));
        bool found = false;
        for (const Message& message : messages) {
            QVERIFY2(message.textEntry != kNoTextEntry, qPrintable(message.text));
            const QRegularExpressionMatch match = entryText.match(message.text);
            // A text that does not begin with a marker, such as one derived from an entry, cannot
            // be compared by number; for it only the check above applies, that some entry is set.
            if (match.hasMatch())
                QCOMPARE(message.textEntry, match.captured(1).toInt());
            if (message.line == line && message.textEntry == entry)
                found = true;
        }
        // The loop alone would pass on an empty list, so the row's own message must have been
        // seen; on failure the compact messages are printed.
        QVERIFY2(found, qPrintable(h.compact().join(u", ")));
    }
};

KVR_TEST(MessageEntryTest)
#include "MessageEntryTest.moc"
