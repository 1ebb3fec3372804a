/*
 * Checks the starting values of the module state and the way its language table is replaced.
 * setLanguageStrings publishes a table of fixed size, which LanguageStrings hands out whole and
 * LanguageString reads by index. The last test does both at once from several threads.
 */
#include "KvrTest.h"

#include "core/ModuleState.h"

#include <atomic>
#include <thread>
#include <vector>

using VariablenUndMethoden::ModuleState;

class ModuleStateTest : public QObject {
    Q_OBJECT
private slots:
    void initialValues() {
        const auto state = std::make_unique<ModuleState>();
        QCOMPARE(state->AktuelleSprache, QStringLiteral("English"));
        QVERIFY(!state->AnalyseFensterOffen && !state->Window1Offen);
        for (const auto* rectangle : {&state->FensterHoehe, &state->FensterLinks,
                                      &state->FensterOben, &state->FensterBreite}) {
            QCOMPARE(qsizetype(rectangle->size()), qsizetype(64));
            QVERIFY(
                std::all_of(rectangle->begin(), rectangle->end(), [](qint64 v) { return v == 0; }));
        }
        // Colours start as opaque black: the last component is 255, not zero like the others.
        for (const auto* colours :
             {&state->Farbe_LOC, &state->FarbeFAM, &state->FarbeHEAD, &state->FarbeINDI,
              &state->FarbeNOTE, &state->FarbeOBJE, &state->FarbeREPO, &state->FarbeSOUR,
              &state->FarbeSUBM, &state->FarbeSUBN})
            for (const kvr::Rgba& colour : *colours)
                QCOMPARE(colour, (kvr::Rgba{0, 0, 0, 255}));
        // The table has its full size before any strings are set, and an index such as -1 gives an
        // empty string instead of failing.
        QCOMPARE(state->LanguageStrings()->size(), kvr::kTextTableSize);
        QCOMPARE(state->LanguageString(1000), QString());
        QCOMPARE(state->LanguageString(1001), QString());
        QCOMPARE(state->LanguageString(-1), QString());
    }

    // Whatever the length of the list passed in, the table keeps kTextTableSize entries: one
    // string is padded, 2000 are cut.
    void tablesArePaddedOrCut() {
        const auto state = std::make_unique<ModuleState>();
        state->setLanguageStrings({QStringLiteral("a")});
        QCOMPARE(state->LanguageStrings()->size(), kvr::kTextTableSize);
        QCOMPARE(state->LanguageString(0), QStringLiteral("a"));
        state->setLanguageStrings(QStringList(2000, QStringLiteral("b")));
        QCOMPARE(state->LanguageStrings()->size(), kvr::kTextTableSize);
    }

    // Readers keep the whole table they took while a new one is published.
    void snapshotsStayWhole() {
        const auto state = std::make_unique<ModuleState>();
        state->setLanguageStrings(QStringList(kvr::kTextTableSize, QStringLiteral("0")));
        std::atomic<bool> stop = false;
        std::atomic<int> torn = 0;
        std::vector<std::thread> readers;
        for (int r = 0; r < 4; ++r)
            readers.emplace_back([&] {
                while (!stop) {
                    // Both ends must come from one snapshot. Two separate calls could return
                    // different generations and count a tear that never happened.
                    const kvr::TextTable table = state->LanguageStrings();
                    // All entries of a generation hold the same string, so a first entry "7"
                    // beside a last entry "8" would mean a mixed table.
                    if (table->first() != table->last())
                        ++torn;
                }
            });
        for (int generation = 1; generation <= 300; ++generation)
            state->setLanguageStrings(
                QStringList(kvr::kTextTableSize, QString::number(generation)));
        // The readers loop until this is set, so it has to come before the joins.
        stop = true;
        for (auto& reader : readers)
            reader.join();
        // Compared only after the joins, when no reader can still raise the count.
        QCOMPARE(torn.load(), 0);
        // Generation 300 was published last, so it is the one that remains.
        QCOMPARE(state->LanguageString(500), QStringLiteral("300"));
    }
};

KVR_TEST(ModuleStateTest)
#include "ModuleStateTest.moc"
