/*
 * Checks IdentifierIndex against a RecordDictionary that takes the same keys one after another.
 * The rows give only keys and lookups; the expected results come from the dictionary, so the two
 * classes have to agree on what counts as the same key. The comparison runs through declaration
 * numbers, because the index may place its keys in another order than the dictionary.
 */
#include "KvrTest.h"

#include "analysis/xref/IdentifierIndex.h"
#include "gedcom/RecordDictionary.h"

#include <QSet>

using namespace kvr;

namespace {

/// count keys "@Ik@", each declared once, then every third of them again in lower case.
QStringList manyKeys(int count) {
    QStringList keys;
    for (int k = 0; k < count; ++k)
        keys << QStringLiteral("@I%1@").arg(k);
    for (int k = 0; k < count; k += 3)
        keys << QStringLiteral("@i%1@").arg(k);
    return keys;
}

} // namespace

/// The sharded identifier index answers as one dictionary filled in declaration order would.
class IdentifierIndexTest : public QObject {
    Q_OBJECT

private slots:
    void matchesOneDictionary_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("lookups");
        const QStringList absent{"@X@", "", "@I1", "@I1@ "};
        QTest::addRow("no key") << QStringList() << absent;
        QTest::addRow("one key") << QStringList{"@I1@"} << QStringList{"@I1@", "@i1@", "@X@"};
        QTest::addRow("repeated keys")
            << QStringList{"@I1@", "@F1@", "@I1@", "@I2@", "@F1@", "@I1@"}
            << QStringList{"@I1@", "@F1@", "@I2@", "@I3@"};
        QTest::addRow("keys differing in case")
            << QStringList{"@Ab@", "@aB@", "@AB@", "@ÄÖ@", "@äö@", "@ab@"}
            << QStringList{"@ab@", "@äÖ@", "@Ab@", "@ä@"};
        QTest::addRow("empty keys")
            << QStringList{"", "@I1@", "", ""} << QStringList{"", "@I1@", " "};
        // The 70000 keys and 23334 lower-case repeats make 93334 declarations. @i69999@ is among
        // them in both spellings, while @I70000@ is just past the last key.
        QTest::addRow("many keys")
            << manyKeys(70000) << QStringList{"@I0@", "@i69999@", "@I70000@", "@I3@"};
    }
    void matchesOneDictionary() {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, lookups);
        RecordDictionary dictionary;
        std::vector<IdentifierIndex::Declaration> declarations;
        std::vector<bool> repeated;
        // The declaration that entered each of the dictionary's keys.
        std::vector<qsizetype> firstDeclaration;
        for (qsizetype k = 0; k < keys.size(); ++k) {
            // The value k + 1 differs for each declaration, so an entry that kept a later one's
            // value is noticed. For @I1@, @F1@, @I1@, @I2@ the third is a repeat and
            // firstDeclaration becomes 0, 1, 3.
            const bool added = dictionary.insertNew(keys[k], k + 1);
            repeated.push_back(!added);
            if (added)
                firstDeclaration.push_back(k);
            declarations.push_back({keys[k], k + 1});
        }
        // Adds every declared spelling, repeats included, to the row's own lookups.
        lookups += keys;
        // The result must not depend on the number of shards, so the same declarations are indexed
        // with fixed counts and with the one chosen for their number.
        for (const int shards : {1, 2, 8, 16, IdentifierIndex::shardCountFor(keys.size())}) {
            const IdentifierIndex index(declarations, shards);
            QCOMPARE(index.count(), dictionary.count());
            QStringList faults;
            // Differences are gathered, at most five per shard count, so that a failure shows
            // several at once and a broken index does not flood the output.
            const auto fault = [&](const QString& what) {
                if (faults.size() < 5)
                    faults << QStringLiteral("%1 shards: %2").arg(shards).arg(what);
            };
            for (qsizetype k = 0; k < keys.size(); ++k)
                if (index.isRepeated(k) != repeated[std::size_t(k)])
                    fault(QStringLiteral("declaration %1 repeated").arg(k));
            // Distinct positions, as many as there are keys and each from 0 to count() - 1, mean
            // that every position is used exactly once. Their order is left open.
            QSet<qsizetype> positions;
            for (qsizetype d = 0; d < dictionary.count(); ++d) {
                // The first declaration of a key holds the value and spelling that stay.
                const IdentifierIndex::Declaration& first =
                    index.declaration(firstDeclaration[std::size_t(d)]);
                if (first.key != dictionary.at(d).key || first.value != dictionary.at(d).value)
                    fault(QStringLiteral("entry %1").arg(d));
                positions.insert(index.positionOfDeclaration(firstDeclaration[std::size_t(d)]));
            }
            if (positions.size() != dictionary.count())
                fault(QStringLiteral("positions shared"));
            for (const qsizetype position : std::as_const(positions))
                if (position < 0 || position >= index.count())
                    fault(QStringLiteral("position %1 out of range").arg(position));
            for (const QString& key : std::as_const(lookups)) {
                // The dictionary's position cannot be compared directly. It is first turned into
                // the declaration that entered the key, and the index is asked for that
                // declaration's position; an absent key must give exactly -1.
                const qsizetype expected = dictionary.positionOf(key);
                const qsizetype wanted =
                    expected < 0
                        ? -1
                        : index.positionOfDeclaration(firstDeclaration[std::size_t(expected)]);
                if (index.positionOf(key) != wanted)
                    fault(QStringLiteral("lookup of \"%1\"").arg(key));
            }
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
        }
    }

    void refusesShardCountsOtherThanPowersOfTwo() {
        // 512 is itself a power of two, so its refusal shows that there is an upper limit as well;
        // 16 is still accepted above.
        for (const int shards : {0, 3, 512})
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, IdentifierIndex({}, shards));
    }
};

KVR_TEST(IdentifierIndexTest)
#include "IdentifierIndexTest.moc"
