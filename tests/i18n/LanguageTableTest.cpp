/*
 * Checks the text table behind the program's captions: it keeps one fixed size whatever list is
 * set, answers an index such as -1 with empty text, and can be replaced while other threads read
 * it. The first three tests each build a table of their own. The last one works on the shared
 * program table, so it sets the old texts again as its final step.
 */
#include "KvrTest.h"

#include "core/TextSource.h"
#include "i18n/LanguageTable.h"

#include <atomic>
#include <thread>
#include <vector>

using kvr::LanguageTable;

class LanguageTableTest : public QObject {
    Q_OBJECT
private slots:
    void initialValues() {
        const auto table = std::make_unique<LanguageTable>();
        QCOMPARE(table->AktuelleSprache, QStringLiteral("English"));
        QCOMPARE(table->LanguageStrings()->size(), kvr::kTextTableSize);
        QCOMPARE(table->LanguageString(1000), QString());
        QCOMPARE(table->LanguageString(1001), QString());
        QCOMPARE(table->LanguageString(-1), QString());
    }

    void tablesArePaddedOrCut() {
        const auto table = std::make_unique<LanguageTable>();
        table->setLanguageStrings({QStringLiteral("a")});
        QCOMPARE(table->LanguageStrings()->size(), kvr::kTextTableSize);
        QCOMPARE(table->LanguageString(0), QStringLiteral("a"));
        table->setLanguageStrings(QStringList(2000, QStringLiteral("b")));
        QCOMPARE(table->LanguageStrings()->size(), kvr::kTextTableSize);
    }

    // Readers keep the whole table they took while a new one is published.
    void snapshotsStayWhole() {
        const auto table = std::make_unique<LanguageTable>();
        table->setLanguageStrings(QStringList(kvr::kTextTableSize, QStringLiteral("0")));
        std::atomic<bool> stop = false;
        std::atomic<int> torn = 0;
        std::vector<std::thread> readers;
        for (int r = 0; r < 4; ++r)
            readers.emplace_back([&] {
                while (!stop) {
                    // The snapshot is taken once and both reads go through it, so a table
                    // published between them cannot mix into the comparison.
                    const kvr::TextTable snapshot = table->LanguageStrings();
                    // Each published table repeats one number in all slots, so a first and last
                    // entry that differ, say 41 and 42, would mean two generations mixed.
                    if (snapshot->first() != snapshot->last())
                        ++torn;
                }
            });
        for (int generation = 1; generation <= 300; ++generation)
            table->setLanguageStrings(
                QStringList(kvr::kTextTableSize, QString::number(generation)));
        stop = true;
        for (auto& reader : readers)
            reader.join();
        // Compared only after the joins: a failed QCOMPARE returns at once, and destroying a
        // std::thread that is still joinable ends the program.
        QCOMPARE(torn.load(), 0);
        QCOMPARE(table->LanguageString(500), QStringLiteral("300"));
    }

    // The code of core reads the program's table through the text source.
    void coreReadsTheProgramTable() {
        LanguageTable& table = kvr::languageTable();
        const kvr::TextTable before = table.LanguageStrings();
        QStringList texts(kvr::kTextTableSize);
        texts[54] = QStringLiteral("saved texts");
        table.setLanguageStrings(texts);
        QCOMPARE(&kvr::textSource(), static_cast<const kvr::TextSource*>(&table));
        QCOMPARE(kvr::textSource().LanguageString(54), QStringLiteral("saved texts"));
        table.setLanguageStrings(*before);
    }
};

KVR_TEST(LanguageTableTest)
#include "LanguageTableTest.moc"
