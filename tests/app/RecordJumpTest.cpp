/*
 * Checks the jump from a line to the next record against a plain walk over the dictionary. Each
 * row fills a RecordDictionary in the given order, asks RecordJump for the first entry by position
 * whose line lies after the start, and then repeats the search by hand, so the row's own target is
 * proved as well.
 */
#include "KvrTest.h"

#include "app/RecordJump.h"

using namespace kvr;

class RecordJumpTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nextAfter_data() {
        QTest::addColumn<QStringList>("entries");
        // The values below carry LL because a row's value must have exactly the column's type; a
        // plain 2 would be an int.
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("target");
        const QStringList three{"@I1@=2", "@I2@=5", "@I3@=9"};
        QTest::newRow("no selection finds line 0") << QStringList{"@I1@=0"} << -1LL << 0LL;
        QTest::newRow("from the header") << three << 0LL << 2LL;
        QTest::newRow("the selected record is not its own target") << three << 2LL << 5LL;
        QTest::newRow("from inside a record") << three << 6LL << 9LL;
        QTest::newRow("from the last record") << three << 9LL << -1LL;
        QTest::newRow("past the last record") << three << 12LL << -1LL;
        QTest::newRow("no records") << QStringList{} << -1LL << -1LL;
        // A repeated key keeps its first place with its later line: the walk by position meets
        // it before the record that lies between the two.
        QTest::newRow("repeated key before a later record")
            << QStringList{"@I1@=2", "@I2@=5", "@I1@=8"} << 3LL << 8LL;
        // The places hold 8 and 5. Neither lies after 8, so the walk ends without a hit.
        QTest::newRow("repeated key, from after it")
            << QStringList{"@I1@=2", "@I2@=5", "@I1@=8"} << 8LL << -1LL;
        QTest::newRow("repeated key with a later record")
            << QStringList{"@I1@=2", "@I2@=5", "@I1@=8", "@I3@=11"} << 8LL << 11LL;
        // The third entry overwrites the first despite the other spelling, leaving 8 and 5 in that
        // order; from 1 the answer is 8, not 5.
        QTest::newRow("keys differing in case are one key")
            << QStringList{"@i1@=2", "@I2@=5", "@I1@=8"} << 1LL << 8LL;
    }
    void nextAfter() {
        QFETCH(QStringList, entries);
        QFETCH(qint64, start);
        QFETCH(qint64, target);
        RecordDictionary dictionary;
        // Splits "@I1@=2" at the equals sign into key and line number, so a key in a row must not
        // contain one.
        for (const QString& entry : entries)
            dictionary.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1).toLongLong());
        QCOMPARE(RecordJump(dictionary).nextAfter(start), target);
        // The walk the jump stands for: the first entry by position after start.
        qint64 walked = -1;
        for (const RecordDictionary::Entry& entry : dictionary) {
            if (entry.value > start) {
                walked = entry.value;
                break;
            }
        }
        QCOMPARE(walked, target);
    }
};

KVR_TEST(RecordJumpTest)
#include "RecordJumpTest.moc"
