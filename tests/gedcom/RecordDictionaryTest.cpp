/*
 * Tests the dictionary from record keys such as "@I1@ INDI" to integer values, in which letter
 * case makes no difference and entries keep the order of their first insertion. The smaller tests
 * fix what one call does with a new, repeated, empty or absent key, and that copies are
 * independent. The larger ones drive spliced and renamed with random edits and compare the outcome
 * with a dictionary filled key by key. There a plain QStringList serves as the model, so it has to
 * be edited in step with the dictionary.
 */
#include "KvrTest.h"

#include "gedcom/RecordDictionary.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>

using kvr::RecordDictionary;

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the slot
// of the same name without that ending. QFETCH reads a column by name, so names and types must
// agree in both.
class RecordDictionaryTest : public QObject {
    Q_OBJECT
private slots:
    void keysIgnoreCase_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("looked");
        QTest::newRow("ascii") << "@I1@ INDI"
                               << "@i1@ indi";
        QTest::newRow("latin-1") << "@Ä1@ INDI"
                                 << "@ä1@ INDI";
        // Upper-casing would turn ß into SS and so miss ẞ; the pair matches when both go to the
        // small letter.
        QTest::newRow("sharp s capital") << "@ẞ@ NOTE"
                                         << "@ß@ NOTE";
        // These letters take two UTF-16 units each, D801 DC00 and D801 DC28, so folding unit by
        // unit would leave them different.
        QTest::newRow("outside the BMP")
            << QString::fromUcs4(U"@\U00010400@ NOTE") << QString::fromUcs4(U"@\U00010428@ NOTE");
        QTest::newRow("greek final sigma") << "@Σ@ FAM"
                                           << "@σ@ FAM";
    }
    void keysIgnoreCase() {
        QFETCH(QString, stored);
        QFETCH(QString, looked);
        RecordDictionary d;
        d.insert(stored, 7);
        // Keys that count as equal must have equal hashes, or a lookup could search in the wrong
        // place. Code that fills a Splice also computes this hash itself.
        QCOMPARE(RecordDictionary::foldedHash(stored), RecordDictionary::foldedHash(looked));
        QVERIFY(d.contains(looked));
        QCOMPARE(d.value(looked, -1), 7);
        // insert returns true for a new key. Here it finds the stored one, returns false and puts
        // 8 in place of 7, while the key keeps its first spelling.
        QVERIFY(!d.insert(looked, 8));
        QCOMPARE(d.count(), 1);
        QCOMPARE(d.keyAt(0), stored);
        QCOMPARE(d.valueAt(0), 8);
    }

    void repeatedKeyKeepsItsPlace() {
        RecordDictionary d;
        QVERIFY(d.insert("@B@ INDI", 0));
        QVERIFY(d.insert("@A@ INDI", 1));
        QVERIFY(d.insert("@C@ INDI", 2));
        // The repeat changes the value at position 1 from 1 to 3 and moves nothing, so the order
        // stays B, A, C.
        QVERIFY(!d.insert("@a@ indi", 3));
        QCOMPARE(d.keys(), QStringList({"@B@ INDI", "@A@ INDI", "@C@ INDI"}));
        QCOMPARE(d.value(u"@A@ INDI"), 3);
        // The whole text is the key, so the same cross-reference with another type, or with none,
        // is a different key.
        QVERIFY(!d.contains(u"@A@ FAM"));
        QVERIFY(!d.contains(u"@A@"));
        QCOMPARE(d.value(u"@D@ INDI", -5), -5);
        QVERIFY(d.find(u"@D@ INDI") == nullptr);
    }

    void emptyDictionary() {
        RecordDictionary d;
        QVERIFY(d.isEmpty());
        QVERIFY(!d.contains(u""));
        QVERIFY(d.keys().isEmpty());
        // A null QString is a usable key and equals the empty one, which was not found before this
        // insert.
        d.insert(QString(), 4);
        QCOMPARE(d.value(u""), 4);
    }

    void manyKeysThroughGrowth() {
        RecordDictionary d;
        constexpr int n = 20000;
        for (int i = 0; i < n; ++i)
            QVERIFY(d.insert(QStringLiteral("@I%1@ INDI").arg(i), i));
        QCOMPARE(d.count(), n);
        // After the table has grown, lookup in small letters and access by position must both
        // still give i for key i.
        for (int i = 0; i < n; ++i) {
            QCOMPARE(d.value(QStringLiteral("@i%1@ indi").arg(i), -1), i);
            QCOMPARE(d.keyAt(i), QStringLiteral("@I%1@ INDI").arg(i));
        }
        QVERIFY(!d.contains(QStringLiteral("@I%1@ INDI").arg(n)));
        RecordDictionary reserved;
        reserved.reserve(n);
        reserved.insert("x", 1);
        QCOMPARE(reserved.value(u"X"), 1);
    }

    void copyIsASnapshot() {
        RecordDictionary d;
        d.insert("@F1@ FAM", 0);
        const RecordDictionary snapshot = d;
        d.insert("@F1@ FAM", 5);
        d.insert("@F2@ FAM", 1);
        QCOMPARE(snapshot.count(), 1);
        QCOMPARE(snapshot.value(u"@F1@ FAM"), 0);
        QCOMPARE(d.value(u"@f1@ fam"), 5);
        d.clear();
        QVERIFY(d.isEmpty());
        QVERIFY(!d.contains(u"@F1@ FAM"));
        QVERIFY(snapshot.contains(u"@F1@ FAM"));
    }

    void insertNewKeepsThePresentValue() {
        RecordDictionary d;
        QVERIFY(d.insertNew(u"@I1@", 0));
        // Unlike insert, insertNew leaves the value of a present key alone, so 0 stays and 7 is
        // dropped. The lookup below falls back to -1 to tell a stored 0 from a missing key.
        QVERIFY(!d.insertNew(u"@i1@", 7));
        QVERIFY(d.insertNew(u"@I2@", 3));
        QCOMPARE(d.keys(), QStringList({"@I1@", "@I2@"}));
        QCOMPARE(d.value(u"@I1@", -1), 0);
    }

    void updateChangesOnlyPresentKeys() {
        RecordDictionary d;
        // update returns whether the key is present and adds nothing when it is not.
        QVERIFY(!d.update(u"@S1@", 0));
        d.insert("@S1@", 4);
        const RecordDictionary snapshot = d;
        QVERIFY(d.update(u"@s1@", 0));
        QVERIFY(!d.update(u"@S2@", 0));
        QCOMPARE(d.count(), 1);
        QCOMPARE(d.value(u"@S1@"), 0);
        QCOMPARE(snapshot.value(u"@S1@"), 4);
    }

    void withValuesSharesTheKeys() {
        RecordDictionary ordinals;
        ordinals.insert("@B@ INDI", 0);
        ordinals.insert("@A@ INDI", 1);
        // The repeat gives B the value 2 but no new position. With two keys, withValues takes two
        // values by position: 40 for B at 0 and 7 for A at 1.
        ordinals.insert("@b@ indi", 2);
        QCOMPARE(ordinals.positionOf(u"@B@ INDI"), 0);
        QCOMPARE(ordinals.positionOf(u"@a@ indi"), 1);
        QCOMPARE(ordinals.positionOf(u"@C@ INDI"), -1);
        RecordDictionary lines = ordinals.withValues({40, 7});
        QCOMPARE(lines.keys(), ordinals.keys());
        QCOMPARE(lines.value(u"@b@ INDI"), 40);
        QCOMPARE(lines.value(u"@A@ INDI"), 7);
        QCOMPARE(ordinals.value(u"@B@ INDI"), 2);
        // A change to one leaves the other as it was.
        lines.insert("@C@ INDI", 90);
        lines.update(u"@A@ INDI", 8);
        QCOMPARE(ordinals.count(), 2);
        QVERIFY(!ordinals.contains(u"@C@ INDI"));
        QCOMPARE(ordinals.value(u"@A@ INDI"), 1);
        QCOMPARE(lines.value(u"@c@ indi"), 90);
        // A list of another length keeps the values.
        QCOMPARE(ordinals.withValues({1}).value(u"@A@ INDI"), 1);
    }

    void iterationInInsertionOrder() {
        RecordDictionary d;
        d.insert("@F2@ FAM", 5);
        // The empty key sits between two others to show that iteration neither skips it nor stops
        // there.
        d.insert(QString(), 6);
        d.insert("@F1@ FAM", 7);
        QStringList seen;
        for (const RecordDictionary::Entry& entry : d)
            seen.append(entry.key.toString() + u'=' + QString::number(entry.value));
        QCOMPARE(seen, QStringList({"@F2@ FAM=5", "=6", "@F1@ FAM=7"}));
        QCOMPARE(d.keyView(2), QStringView(u"@F1@ FAM"));
        QCOMPARE(d.at(1).value, 6);
    }

    // Runs of entries replaced in one splice give the dictionary that the keys in their new order
    // give when stored one by one: the same keys, values and positions, and no key taken out
    // is found; through a table of the same size and through one that grows.
    void splicedIsTheDictionaryOfTheNewOrder_data() {
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("added");
        QTest::newRow("the table stays") << 3000 << 1;
        QTest::newRow("the table grows") << 2000 << 400;
        QTest::newRow("a few keys") << 5 << 2;
    }
    void splicedIsTheDictionaryOfTheNewOrder() {
        QFETCH(int, keys);
        QFETCH(int, added);
        // The fixed seed makes a row run the same edits each time, so a failure can be repeated.
        QRandomGenerator random{quint32(keys)};
        QStringList order;
        RecordDictionary before;
        for (int k = 0; k < keys; ++k) {
            order.append(QStringLiteral("@I%1@ INDI").arg(k));
            before.insert(order.last(), k * 10);
        }
        for (int round = 0; round < 20; ++round) {
            // Up to three runs apart, each removing up to three entries and adding up to added.
            std::vector<RecordDictionary::Splice> splices;
            QStringList texts;
            QStringList after;
            QHash<QString, qint64> addedValues;
            // First position of the old order not yet handled. Splice positions count in the old
            // order, whatever earlier runs add or remove, so they rise without overlapping.
            qsizetype kept = 0;
            int fresh = 0;
            for (int run = 0; run < 3 && kept < order.size(); ++run) {
                // The loop condition leaves at least one entry, so the bound passed to the
                // generator is 1 or more.
                const qsizetype position =
                    kept + random.bounded(int(std::min<qsizetype>(order.size() - kept, 50)));
                const qsizetype removed =
                    std::min<qsizetype>(random.bounded(4), order.size() - position);
                after.append(order.mid(kept, position - kept));
                QString text;
                RecordDictionary::Splice splice{position, removed, {}, {}, {}, {}};
                for (int j = random.bounded(added + 1); j > 0; --j) {
                    const QString key = QStringLiteral("@N%1x%2@ INDI").arg(round).arg(fresh++);
                    text += key;
                    // Each end is an offset into the joined text: "@N0x0@ INDI" and "@N0x1@ INDI"
                    // end at 11 and 22.
                    splice.keyEnds.append(text.size());
                    splice.hashes.append(RecordDictionary::foldedHash(key));
                    // fresh has already been raised, so added values start at -1 and cannot be
                    // mistaken for the original ones, which are 0 or more.
                    splice.values.append(-fresh);
                    addedValues.insert(key, -fresh);
                    after.append(key);
                }
                texts.append(text);
                splices.push_back(std::move(splice));
                kept = position + removed;
            }
            after.append(order.mid(kept));
            // keyText is a view and owns nothing. It is pointed at the strings in texts, which
            // outlive the call to spliced, and not at the loop's local text.
            for (std::size_t k = 0; k < splices.size(); ++k)
                splices[k].keyText = QStringView(texts.at(qsizetype(k)));
            const RecordDictionary spliced = before.spliced(splices);

            RecordDictionary expected;
            for (const QString& key : after)
                expected.insert(key, addedValues.value(key, before.value(key)));
            QCOMPARE(spliced.keys(), expected.keys());
            QCOMPARE(spliced.values(), expected.values());
            for (qsizetype at = 0; at < after.size(); ++at)
                QCOMPARE(spliced.positionOf(after.at(at)), at);
            const QSet<QString> stays(after.cbegin(), after.cend());
            for (const QString& key : order)
                if (!stays.contains(key))
                    QVERIFY(!spliced.contains(key));
            // The next round edits this result, so damage left in the tables by one splice can
            // show up in a later one.
            order = after;
            before = spliced;
        }
    }

    // Keys renamed in place give the dictionary that the new keys give when stored one by one:
    // the old keys gone, the positions and values kept, past the renames kept beside the tables
    // too; a splice and an insert afterwards take the renamed keys into their tables.
    void renamedIsTheDictionaryOfTheNewKeys() {
        QRandomGenerator random(7);
        QStringList order;
        RecordDictionary dictionary;
        for (int k = 0; k < 300; ++k) {
            order.append(QStringLiteral("@I%1@").arg(k));
            dictionary.insert(order.last(), k);
        }
        // Values equal positions here, which lets sameAs check both with one index.
        const auto storedOneByOne = [](const QStringList& keys) {
            RecordDictionary stored;
            for (qsizetype at = 0; at < keys.size(); ++at)
                stored.insert(keys.at(at), at);
            return stored;
        };
        const auto sameAs = [&](const RecordDictionary& got, const QStringList& keys) {
            const RecordDictionary expected = storedOneByOne(keys);
            if (got.keys() != expected.keys() || got.values() != expected.values())
                return false;
            for (qsizetype at = 0; at < keys.size(); ++at)
                if (got.positionOf(keys.at(at)) != at || got.value(keys.at(at).toUpper(), -1) != at)
                    return false;
            return true;
        };
        int fresh = 0;
        // 2 000 rounds of up to three renames pass the renames kept beside the tables.
        for (int round = 0; round < 2000; ++round) {
            std::vector<std::pair<qsizetype, QString>> renames;
            QStringList gone;
            for (int j = 0; j < 3; ++j) {
                const qsizetype at = random.bounded(int(order.size()));
                // A position already drawn in this round is skipped, so one batch renames an entry
                // at most once.
                if (std::any_of(renames.begin(), renames.end(),
                                [at](const auto& rename) { return rename.first == at; }))
                    continue;
                const QString old = order.at(at);
                // Now and then the same key in other letters.
                const QString key =
                    random.bounded(4) == 0 ? old.toLower() : QStringLiteral("@R%1@").arg(fresh++);
                // A change of letters alone leaves the old key findable, so it is not listed as
                // gone. The numbers in fresh only rise, so a key that is gone does not come back.
                if (key.compare(old, Qt::CaseInsensitive) != 0)
                    gone.append(old);
                renames.emplace_back(at, key);
                order[at] = key;
            }
            dictionary = dictionary.renamed(renames);
            for (const QString& key : gone)
                QVERIFY(!dictionary.contains(key));
            // The full comparison rebuilds a dictionary, so it runs in rounds 0, 400, 800, 1200
            // and 1600 and once after the loop.
            if (round % 400 == 0)
                QVERIFY(sameAs(dictionary, order));
        }
        QVERIFY(sameAs(dictionary, order));

        RecordDictionary renamedOnce = storedOneByOne(order).renamed({{5, QStringLiteral("@X@")}});
        order[5] = QStringLiteral("@X@");
        const QString added = QStringLiteral("@A1@@A2@");
        // Replaces entries 10 and 11. The new values are 10 and 11 too, because sameAs expects
        // each value to equal its position.
        const RecordDictionary spliced = renamedOnce.spliced({RecordDictionary::Splice{
            10,
            2,
            added,
            {4, 8},
            {RecordDictionary::foldedHash(u"@A1@"), RecordDictionary::foldedHash(u"@A2@")},
            {10, 11}}});
        QStringList splicedOrder = order;
        splicedOrder[10] = QStringLiteral("@A1@");
        splicedOrder[11] = QStringLiteral("@A2@");
        QVERIFY(sameAs(spliced, splicedOrder));
        QVERIFY(!spliced.contains(order.at(10)));

        // A key put in at a renamed entry's position comes before it.
        const RecordDictionary putIn = renamedOnce.spliced({RecordDictionary::Splice{
            5, 0, QStringView(u"@B@"), {3}, {RecordDictionary::foldedHash(u"@B@")}, {-1}}});
        QStringList putInOrder = order;
        putInOrder.insert(5, QStringLiteral("@B@"));
        // sameAs does not fit here: entries behind the new key keep their values, now one less
        // than their positions.
        QCOMPARE(putIn.keys(), putInOrder);
        QCOMPARE(putIn.positionOf(u"@X@"), 6);
        QCOMPARE(putIn.value(u"@B@"), -1);

        // The value is the size before order grows, 300, and so equals the new entry's position.
        renamedOnce.insert(QStringLiteral("@NEU@"), order.size());
        order.append(QStringLiteral("@NEU@"));
        QVERIFY(sameAs(renamedOnce, order));
    }
};

// The moc output included below needs the complete class, which is defined in this source and not
// in a header, so it has to come last.
KVR_TEST(RecordDictionaryTest)
#include "RecordDictionaryTest.moc"
