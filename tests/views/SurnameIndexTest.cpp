/*
 * Compares the batch build of the surname index with a plain reference that inserts one person
 * after another. Seeded random persons go both through InsertedIndex and through addEntries and
 * buildSurnameIndex, or givenNameIndex when a filter applies, and surnames, entries and letter
 * flags must come out equal. Since the seeds are fixed, a failing row can be repeated. The
 * remaining tests fix the text of an entry, the joining of surnames that differ only in case, and
 * the effect of a stop request.
 */
#include "KvrTest.h"
#include "ReportFixture.h"

#include "core/ReportBuffers.h"
#include "gedcom/Datensatz.h"
#include "views/SurnameIndex.h"

#include <QRandomGenerator>
#include <QSet>

using namespace kvr;

namespace {

/// The index grown one person at a time, by the halving search into sorted arrays that the
/// batch build must reproduce.
struct InsertedIndex {
    // Runs parallel to entries: the same position holds a surname and the joined entries of its
    // bearers.
    QStringList surnames;
    QStringList entries;
    std::array<bool, kLetterButtons> flags{};

    // Searches from the middle in steps that halve down to 1. An equal surname takes the entry in;
    // otherwise the search ends at the gap between a smaller and a greater neighbour, where place
    // inserts. Persons must come in ascending order of number, as the first bearer decides the
    // spelling and later ones are appended.
    void insert(const PersonNames& person, qsizetype index) {
        const QString& s = person.Nachname;
        const QString e = givenNameEntry(person, index);
        // The last position, not the size, so an empty index gives -1.
        const qsizetype n = surnames.size() - 1;
        if (n == -1) {
            place(0, s, e);
            return;
        }
        qsizetype pos = n / 2;
        qsizetype step = pos;
        while (true) {
            // The step is halved before each probe but never falls below 1, so the search can
            // always move on. With ten surnames n is 9 and the search starts at 4 with step 2; if
            // the surname is greater, it goes on at 6 with step 1.
            step = std::max<qsizetype>(1, step / 2);
            const int probe = compareSurnames(surnames.at(pos), s);
            if (probe == 0) {
                // Only the entry grows. The surname keeps its first spelling and no flag changes.
                entries[pos] += QStringLiteral("|#|") + e;
                return;
            }
            if (probe < 0) {
                if (pos == n)
                    return place(n + 1, s, e);
                // Only a strictly greater neighbour marks the gap. If the neighbour is equal, the
                // search goes on until it probes that surname itself.
                if (compareSurnames(surnames.at(pos + 1), s) > 0)
                    return place(pos + 1, s, e);
                pos = std::min(n, pos + step);
            } else {
                if (pos == 0)
                    return place(0, s, e);
                if (compareSurnames(surnames.at(pos - 1), s) < 0)
                    return place(pos, s, e);
                pos = std::max<qsizetype>(0, pos - step);
            }
        }
    }

    void place(qsizetype at, const QString& surname, const QString& entry) {
        surnames.insert(at, surname);
        // Flags are set only when a surname is new. The result of GetButton is used as an array
        // index, so isLetterButton checks it first.
        if (const qint64 button = GetButton(surname); isLetterButton(button))
            flags[button] = true;
        entries.insert(at, entry);
    }
};

QString randomText(QRandomGenerator& random, const QStringList& pieces, int maxPieces) {
    QString text;
    // bounded excludes its upper limit, so the text has 0 to maxPieces pieces and may be empty.
    for (int i = random.bounded(maxPieces + 1); i > 0; --i)
        text += pieces.at(random.bounded(int(pieces.size())));
    return text;
}

/// Persons 1 to count with surnames drawn from case variants, umlauts, brackets, underscores,
/// blanks and a lone surrogate, some repeated whole.
std::vector<IndexedPerson> randomPersons(quint32 seed, int count) {
    QRandomGenerator random(seed);
    const QStringList pieces{QStringLiteral("a"),   QStringLiteral("A"),   QStringLiteral("ä"),
                             QStringLiteral("Ä"),   QStringLiteral("z"),   QStringLiteral("Z"),
                             QStringLiteral("["),   QStringLiteral("_"),   QStringLiteral(" "),
                             QStringLiteral("ß"),   QStringLiteral("Sch"), QStringLiteral("st"),
                             QString(QChar(0xDC81))};
    const QStringList known{QStringLiteral("Meier"),  QStringLiteral("MEIER"),
                            QStringLiteral("meier"),  QString(),
                            QStringLiteral("Ärger"),  QStringLiteral("ärger"),
                            QStringLiteral("Zander"), QStringLiteral("[Unbekannt]"),
                            QStringLiteral("_x")};
    const QStringList dates{QString(), QStringLiteral("12 MAR 1850"), QStringLiteral("1850"),
                            QStringLiteral("unbekannt")};
    std::vector<IndexedPerson> persons;
    for (int j = 1; j <= count; ++j) {
        PersonNames names;
        // About half the surnames come from the short list of known ones, so that large groups of
        // equal surnames and case variants arise; the others are put together from the pieces.
        names.Nachname = random.bounded(2) ? known.at(random.bounded(int(known.size())))
                                           : randomText(random, pieces, 3);
        names.Vornamen = randomText(
            random, {QStringLiteral("Anna"), QStringLiteral(" "), QStringLiteral("Karl")}, 3);
        names.Geburtsdatum = dates.at(random.bounded(int(dates.size())));
        names.Taufdatum = dates.at(random.bounded(int(dates.size())));
        // The entry stays null here, as addEntries fills it in later.
        persons.push_back({j, names, QString()});
    }
    return persons;
}

/// The person summaries of persons, at their indexes from 1 (element 0 holds no person).
QList<Datensatz> summariesOf(const std::vector<IndexedPerson>& persons) {
    // The empty first element shifts the persons to positions 1 and up. The number is not stored
    // in a summary; its position in the list carries it.
    QList<Datensatz> summaries{Datensatz()};
    for (const IndexedPerson& person : persons) {
        Datensatz summary;
        summary.setText(Datensatz::Field::Nachname, person.names.Nachname);
        summary.setText(Datensatz::Field::Vornamen, person.names.Vornamen);
        summary.setText(Datensatz::Field::Geburtsdatum, person.names.Geburtsdatum);
        summary.setText(Datensatz::Field::Taufdatum, person.names.Taufdatum);
        summaries.append(summary);
    }
    return summaries;
}

/// The index of persons as the batch build makes it.
SurnameIndex batchIndex(std::vector<IndexedPerson> persons) {
    // Has to come first, as buildSurnameIndex joins the entries that this call makes.
    addEntries(persons);
    return buildSurnameIndex(persons);
}

} // namespace

class SurnameIndexTest : public QObject {
    Q_OBJECT
private slots:
    void init() { fixture = std::make_unique<test::ReportFixture>(); }
    void cleanup() {
        QVERIFY(reportBuffers().FehlerMeldungen.isEmpty());
        fixture.reset();
    }

    void sameAsInsertionOneByOne_data() {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("count");
        // The sizes vary with the seed but stay below 98: seed 10 gives 1 + 100 % 97 = 4 persons.
        for (quint32 seed = 1; seed <= 24; ++seed)
            QTest::addRow("seed %u", seed) << seed << int(1 + seed * seed % 97);
        QTest::newRow("many persons") << quint32(99) << 3000;
    }
    void sameAsInsertionOneByOne() {
        QFETCH(quint32, seed);
        QFETCH(int, count);
        const std::vector<IndexedPerson> persons = randomPersons(seed, count);
        InsertedIndex inserted;
        for (const IndexedPerson& person : persons)
            inserted.insert(person.names, person.index);
        const SurnameIndex index = batchIndex(persons);
        QCOMPARE(index.PL_Nachnamenliste, inserted.surnames);
        QCOMPARE(index.PL_Vornamenliste, inserted.entries);
        QVERIFY(index.BS_Enabled == inserted.flags);
        // Each person adds two fields, text and number, so an entry with 2 bearers splits into 4.
        for (qsizetype i = 0; i < index.size(); ++i)
            QCOMPARE(index.Personenzahl.at(i) * 2,
                     index.PL_Vornamenliste.at(i).split(QStringLiteral("|#|")).size());
    }

    void givenNameIndexSameAsInsertingTheMatches_data() {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("filter");
        // The seed modulo 6 picks the filter, so the twelve seeds use each one twice. "a k"
        // matches across the blank of "Anna Karl", "" matches everyone, and "x" occurs in no given
        // name and must give an empty index.
        const QStringList filters{"an", "KARL", "a k", "", "nn", "x"};
        for (quint32 seed = 1; seed <= 12; ++seed)
            QTest::addRow("seed %u", seed)
                << seed << int(1 + seed * seed % 89) << filters.at(seed % filters.size());
        QTest::newRow("many persons, an") << quint32(98) << 5000 << QStringLiteral("an");
        QTest::newRow("many persons, empty") << quint32(97) << 5000 << QString();
    }
    void givenNameIndexSameAsInsertingTheMatches() {
        QFETCH(quint32, seed);
        QFETCH(int, count);
        QFETCH(QString, filter);
        const std::vector<IndexedPerson> persons = randomPersons(seed, count);
        InsertedIndex inserted;
        for (const IndexedPerson& person : persons) {
            // A match keeps its number from the full list; the matches are not renumbered.
            if (filter.isEmpty() || person.names.Vornamen.contains(filter, Qt::CaseInsensitive))
                inserted.insert(person.names, person.index);
        }
        // Here the numbers come from the positions in the summaries, which is why non-matching
        // persons are passed along too.
        const SurnameIndex index = givenNameIndex(summariesOf(persons), filter);
        QCOMPARE(index.PL_Nachnamenliste, inserted.surnames);
        QCOMPARE(index.PL_Vornamenliste, inserted.entries);
        QVERIFY(index.BS_Enabled == inserted.flags);
        for (qsizetype i = 0; i < index.size(); ++i)
            QCOMPARE(index.Personenzahl.at(i) * 2,
                     index.PL_Vornamenliste.at(i).split(QStringLiteral("|#|")).size());
    }

    void entries_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("christening");
        QTest::addColumn<QString>("entry");
        // The entry always puts one blank between given names and key, so a given name that ends
        // in a blank leads to two, and an empty one to an entry that starts with a blank.
        QTest::newRow("trailing blank kept") << "Karl Friedrich "
                                             << "12 APR 1823"
                                             << ""
                                             << "Karl Friedrich  18230412|#|12";
        QTest::newRow("no given names, no dates") << ""
                                                  << ""
                                                  << ""
                                                  << " 00000000|#|12";
        QTest::newRow("christening when no birth date") << "Luise"
                                                        << ""
                                                        << "5 MAY 1800"
                                                        << "Luise 18000505|#|12";
        // The christening date is used only when the birth text is empty. "unbekannt" is not
        // empty, so it wins and gives the key 00000000.
        QTest::newRow("birth text without a year still wins") << "Otto"
                                                              << "unbekannt"
                                                              << "5 MAY 1800"
                                                              << "Otto 00000000|#|12";
    }
    void entries() {
        QFETCH(QString, given);
        QFETCH(QString, birth);
        QFETCH(QString, christening);
        QFETCH(QString, entry);
        // The only person has number 12, which shows that the number in the entry comes from the
        // person and not from the position in the list.
        const SurnameIndex index =
            batchIndex({{12, {QStringLiteral("Meier"), given, birth, christening}, {}}});
        QCOMPARE(index.PL_Vornamenliste, QStringList{entry});
    }

    void caseVariantsShareTheFirstBearersText() {
        // Persons 5 and 9 differ only in the case of their surname. They share one entry under
        // "meier", the spelling of person 5, although Zander stands between them in the input.
        const SurnameIndex index =
            batchIndex({{5, {QStringLiteral("meier"), QStringLiteral("A"), {}, {}}, {}},
                        {7, {QStringLiteral("Zander"), QStringLiteral("C"), {}, {}}, {}},
                        {9, {QStringLiteral("MEIER"), QStringLiteral("B"), {}, {}}, {}}});
        QCOMPARE(index.PL_Nachnamenliste,
                 (QStringList{QStringLiteral("meier"), QStringLiteral("Zander")}));
        QCOMPARE(index.PL_Vornamenliste.first(), QStringLiteral("A 00000000|#|5|#|B 00000000|#|9"));
        QCOMPARE(index.Personenzahl, (QList<qsizetype>{2, 1}));
    }

    void stopEndsTheEntries() {
        std::vector<IndexedPerson> persons = randomPersons(7, 5000);
        std::stop_source stop;
        // The stop is requested before the work begins, so the outcome does not depend on timing.
        stop.request_stop();
        addEntries(persons, stop.get_token());
        // A finished entry holds at least a blank, a key and a number, so a null entry proves that
        // none was made for that person.
        QVERIFY(std::all_of(persons.begin(), persons.end(),
                            [](const IndexedPerson& p) { return p.entry.isNull(); }));
    }

private:
    std::unique_ptr<test::ReportFixture> fixture;
};

KVR_TEST(SurnameIndexTest)
#include "SurnameIndexTest.moc"
