/*
 * Checks the table that links each record type to its colour array, its preferences key and its
 * place in the preset. One test looks types up by name and compares the result with the table row;
 * the other walks through the table and shows that no two rows share a key, an array or a place.
 */
#include "KvrTest.h"

#include "preferences/RecordTypeColours.h"
#include "preferences/Settings.h"

#include <QSet>

#include <set>

using kvr::LevelColours;
using kvr::RecordTypeColour;

class RecordTypeColoursTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Takes a row for each type from the table itself and adds names by hand: "_loc" must find row
    // 9 despite its small letters, while the names with -1 must find nothing.
    void typesByName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("row");
        const std::span<const RecordTypeColour> types = kvr::recordTypeColours();
        for (std::size_t row = 0; row < types.size(); ++row)
            QTest::newRow(qPrintable(types[row].type.toString()))
                << types[row].type.toString() << int(row);
        QTest::newRow("small letters") << "_loc" << 9;
        QTest::newRow("trailing blank") << "INDI " << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("column heading") << "Record" << -1;
        QTest::newRow("preferences key") << "FarbeINDI(0)" << -1;
    }
    void typesByName() {
        QFETCH(QString, name);
        QFETCH(int, row);
        // Each type reaches the array whose preferences key carries its name, in the list's order.
        const LevelColours* colours = kvr::coloursOfType(name, kvr::settings());
        if (row < 0) {
            QCOMPARE(colours, nullptr);
            return;
        }
        const RecordTypeColour& type = kvr::recordTypeColours()[std::size_t(row)];
        QCOMPARE(type.preferenceKey.toString(), QStringLiteral("Farbe%1(0)").arg(type.type));
        // Compares addresses, not colours, since two arrays may hold equal colours.
        QCOMPARE(colours, &(kvr::settings().*type.colours));
    }

    void everyTypeHasItsOwnArrayKeyAndPresetPlace() {
        const std::span<const RecordTypeColour> types = kvr::recordTypeColours();
        const QStringList expectedTypes{"HEAD", "FAM",  "INDI", "OBJE", "NOTE",
                                        "REPO", "SOUR", "SUBN", "SUBM", "_LOC"};
        QStringList names;
        QSet<QString> keys;
        std::set<const LevelColours*> arrays;
        std::set<int> ranks;
        // Serves only to give the member pointers addresses; its colours are not read.
        kvr::Settings preferences;
        for (const RecordTypeColour& type : types) {
            names << type.type.toString();
            keys << type.preferenceKey.toString();
            arrays.insert(&(preferences.*type.colours));
            ranks.insert(type.presetRank);
        }
        QCOMPARE(names, expectedTypes);
        QCOMPARE(keys.size(), types.size());
        QCOMPARE(arrays.size(), types.size());
        // The preset reaches every array once: its places are 0 to 9, none twice.
        QCOMPARE(ranks.size(), types.size());
        // As many different places as types, with 0 the lowest and size - 1 the highest, leave no
        // gap.
        QCOMPARE(*ranks.begin(), 0);
        QCOMPARE(*ranks.rbegin(), int(types.size()) - 1);
    }
};

KVR_TEST(RecordTypeColoursTest)
#include "RecordTypeColoursTest.moc"
