#include "views/SurnameIndex.h"

#include "core/ParallelTasks.h"
#include "core/TextHelpers.h"
#include "gedcom/Datensatz.h"
#include "views/DateSortKey.h"

#include <QHashFunctions>

#include <algorithm>
#include <functional>
#include <numeric>
#include <unordered_map>

namespace kvr {

QStringView givenNamesOf(const Datensatz& person) {
    return person.Vornamen();
}

PersonNames personNamesOf(const Datensatz& person) {
    return {person.Nachname().toString(), person.Vornamen().toString(),
            person.Geburtsdatum().toString(), person.Taufdatum().toString()};
}

namespace {

/// Persons a thread takes at a time when work on a set of persons runs on several threads.
constexpr size_t kPersonChunk = 2048;

/// Runs work(first, last) over the ranges of count persons, on the workers for a large count;
/// the first failure of a range is thrown once every range has ended.
void inChunks(size_t count, const std::function<void(size_t, size_t)>& work) {
    const size_t chunks = (count + kPersonChunk - 1) / kPersonChunk;
    if (chunks <= 1) {
        work(0, count);
        return;
    }
    runOnWorkers(qsizetype(chunks), [&](qsizetype chunk) {
        const size_t first = size_t(chunk) * kPersonChunk;
        work(first, std::min(first + kPersonChunk, count));
    });
}

/// The persons of the summaries at indexes, their names read on several threads.
std::vector<IndexedPerson> personsAt(const QList<Datensatz>& persons,
                                     const std::vector<qsizetype>& indexes) {
    std::vector<IndexedPerson> indexed(indexes.size());
    inChunks(indexes.size(), [&](size_t first, size_t last) {
        for (size_t i = first; i < last; ++i)
            indexed[i] = {indexes[i], personNamesOf(persons.at(indexes[i])), QString()};
    });
    return indexed;
}

} // namespace

std::vector<IndexedPerson> indexedPersons(const QList<Datensatz>& persons) {
    std::vector<qsizetype> indexes(size_t(std::max<qsizetype>(0, persons.size() - 1)));
    std::iota(indexes.begin(), indexes.end(), qsizetype(1));
    return personsAt(persons, indexes);
}

std::vector<IndexedPerson> personsWithGivenName(const QList<Datensatz>& persons,
                                                QStringView filter) {
    std::vector<qsizetype> matches;
    for (qsizetype j = 1; j < persons.size(); ++j) {
        if (InStr(givenNamesOf(persons.at(j)), filter) > 0)
            matches.push_back(j);
    }
    return personsAt(persons, matches);
}

QString givenNameEntry(const PersonNames& person, qsizetype index) {
    const QString& date = person.Geburtsdatum.isEmpty() ? person.Taufdatum : person.Geburtsdatum;
    return person.Vornamen + u' ' + VariablenUndMethoden::Sortierwert(date) + kEntrySeparator +
           QString::number(index);
}

void SurnameIndex::clearLists() {
    PL_Nachnamenliste.clear();
    PL_Vornamenliste.clear();
    Personenzahl.clear();
}

void SurnameIndex::appendSurname(const QString& surname, const QString& entry) {
    PL_Nachnamenliste.append(surname);
    PL_Vornamenliste.append(entry);
    Personenzahl.append(1);
}

bool SurnameIndex::markEmptyFirstSurname() {
    if (PL_Nachnamenliste.isEmpty() || !PL_Nachnamenliste.front().isEmpty())
        return false;
    PL_Nachnamenliste.front() = QStringLiteral("?");
    return true;
}

void addEntries(std::vector<IndexedPerson>& persons, const std::stop_token& stop) {
    inChunks(persons.size(), [&](size_t first, size_t last) {
        for (size_t i = first; i < last && !stop.stop_requested(); ++i) {
            IndexedPerson& person = persons[i];
            if (person.entry.isNull())
                person.entry = givenNameEntry(person.names, person.index);
        }
    });
}

namespace {

/// One distinct surname text of a build, and whether it is ASCII.
struct SurnameText {
    QString text;
    bool ascii = true;
};

bool isAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

constexpr char16_t foldAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

/// compareSurnames, with the folding of two ASCII texts done here: the same order, faster.
int compareTexts(const SurnameText& a, const SurnameText& b) {
    if (!a.ascii || !b.ascii)
        return compareSurnames(a.text, b.text);
    const qsizetype common = std::min(a.text.size(), b.text.size());
    for (qsizetype i = 0; i < common; ++i) {
        const int diff = int(foldAscii(a.text[i].unicode())) - int(foldAscii(b.text[i].unicode()));
        if (diff != 0)
            return diff;
    }
    return a.text.size() < b.text.size() ? -1 : a.text.size() > b.text.size() ? 1 : 0;
}

/// The entries of persons first to last - 1 of order, joined by "|#|".
QString joinedEntries(const std::vector<IndexedPerson>& persons, const std::vector<size_t>& order,
                      size_t first, size_t last) {
    qsizetype length = 0;
    for (size_t i = first; i < last; ++i)
        length += persons[order[i]].entry.size() + kEntrySeparator.size();
    QString joined;
    joined.reserve(length);
    for (size_t i = first; i < last; ++i) {
        if (i > first)
            joined += kEntrySeparator;
        joined += persons[order[i]].entry;
    }
    return joined;
}

} // namespace

SurnameIndex buildSurnameIndex(const std::vector<IndexedPerson>& persons,
                               const std::stop_token& stop) {
    // The distinct texts are sorted, not the persons: files repeat their surnames. A standard
    // map, whose insert throws where memory is short (QHash's may not throw).
    std::unordered_map<QString, size_t> textIds;
    std::vector<SurnameText> texts;
    std::vector<size_t> textOf(persons.size());
    for (size_t i = 0; i < persons.size(); ++i) {
        const QString& surname = persons[i].names.Nachname;
        const auto [it, added] = textIds.try_emplace(surname, texts.size());
        if (added)
            texts.push_back({surname, isAscii(surname)});
        textOf[i] = it->second;
    }
    std::vector<size_t> sortedTexts(texts.size());
    std::iota(sortedTexts.begin(), sortedTexts.end(), size_t(0));
    std::sort(sortedTexts.begin(), sortedTexts.end(),
              [&](size_t a, size_t b) { return compareTexts(texts[a], texts[b]) < 0; });
    // Texts that compare equal (case variants) form one group.
    std::vector<size_t> groupOf(texts.size());
    size_t groups = 0;
    for (size_t i = 0; i < sortedTexts.size(); ++i) {
        if (i > 0 && compareTexts(texts[sortedTexts[i - 1]], texts[sortedTexts[i]]) != 0)
            ++groups;
        groupOf[sortedTexts[i]] = groups;
    }
    if (!texts.empty())
        ++groups;
    // Persons by group, each group in rising index: its first person is the first bearer,
    // whose text the insertion one by one would keep.
    std::vector<size_t> groupStart(groups + 1, 0);
    for (size_t i = 0; i < persons.size(); ++i)
        ++groupStart[groupOf[textOf[i]] + 1];
    std::partial_sum(groupStart.begin(), groupStart.end(), groupStart.begin());
    std::vector<size_t> order(persons.size());
    std::vector<size_t> next(groupStart.begin(), groupStart.end() - 1);
    for (size_t i = 0; i < persons.size(); ++i)
        order[next[groupOf[textOf[i]]]++] = i;

    SurnameIndex index;
    for (size_t group = 0; group < groups && !stop.stop_requested(); ++group) {
        const size_t first = groupStart[group];
        const size_t last = groupStart[group + 1];
        const QString& surname = persons[order[first]].names.Nachname;
        index.PL_Nachnamenliste.append(surname);
        index.PL_Vornamenliste.append(joinedEntries(persons, order, first, last));
        index.Personenzahl.append(qsizetype(last - first));
        if (const qint64 button = GetButton(surname); isLetterButton(button))
            index.BS_Enabled[button] = true;
    }
    return index;
}

SurnameIndex givenNameIndex(const QList<Datensatz>& persons, QStringView filter) {
    std::vector<IndexedPerson> matches = personsWithGivenName(persons, filter);
    addEntries(matches);
    return buildSurnameIndex(matches);
}

} // namespace kvr
