#include "views/SurnameIndex.h"

#include "core/TextHelpers.h"
#include "gedcom/Datensatz.h"
#include "views/DateSortKey.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <numeric>
#include <thread>

namespace kvr {

PersonNames personNamesOf(const Datensatz& person) {
    return {person.Nachname.value(1), person.Vornamen.value(1), person.Geburtsdatum,
            person.Taufdatum};
}

namespace {

PersonNames namesAt(const QList<std::shared_ptr<Datensatz>>& persons, qsizetype index) {
    const std::shared_ptr<Datensatz>& person = persons.at(index);
    return person ? personNamesOf(*person) : PersonNames();
}

} // namespace

std::vector<IndexedPerson> indexedPersons(const QList<std::shared_ptr<Datensatz>>& persons) {
    std::vector<IndexedPerson> indexed;
    indexed.reserve(size_t(std::max<qsizetype>(0, persons.size() - 1)));
    for (qsizetype j = 1; j < persons.size(); ++j)
        indexed.push_back({j, namesAt(persons, j), QString()});
    return indexed;
}

std::vector<IndexedPerson> personsWithGivenName(const QList<std::shared_ptr<Datensatz>>& persons,
                                                QStringView filter) {
    std::vector<IndexedPerson> matches;
    for (qsizetype j = 1; j < persons.size(); ++j) {
        PersonNames names = namesAt(persons, j);
        if (InStr(names.Vornamen, filter) > 0)
            matches.push_back({j, std::move(names), QString()});
    }
    return matches;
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

namespace {

/// Persons a thread takes at a time when the keys are computed on several threads.
constexpr size_t kEntryChunk = 2048;

void addEntriesOf(std::vector<IndexedPerson>& persons, size_t first, size_t last,
                  const std::stop_token& stop) {
    for (size_t i = first; i < last && !stop.stop_requested(); ++i) {
        IndexedPerson& person = persons[i];
        if (person.entry.isNull())
            person.entry = givenNameEntry(person.names, person.index);
    }
}

} // namespace

void addEntries(std::vector<IndexedPerson>& persons, const std::stop_token& stop) {
    const size_t chunks = (persons.size() + kEntryChunk - 1) / kEntryChunk;
    const size_t threads =
        std::min<size_t>(chunks, std::max(1u, std::thread::hardware_concurrency()));
    if (threads <= 1) {
        addEntriesOf(persons, 0, persons.size(), stop);
        return;
    }
    std::atomic<size_t> nextChunk = 0;
    std::mutex failureMutex;
    std::exception_ptr failure;
    {
        std::vector<std::jthread> workers;
        workers.reserve(threads);
        for (size_t t = 0; t < threads; ++t) {
            workers.emplace_back([&] {
                try {
                    for (size_t chunk = nextChunk++; chunk < chunks; chunk = nextChunk++) {
                        const size_t first = chunk * kEntryChunk;
                        addEntriesOf(persons, first, std::min(first + kEntryChunk, persons.size()),
                                     stop);
                    }
                } catch (...) {
                    std::lock_guard lock(failureMutex);
                    if (!failure)
                        failure = std::current_exception();
                    nextChunk = chunks;
                }
            });
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

namespace {

/// The entries of persons first to last - 1 of order, joined by "|#|".
QString joinedEntries(const std::vector<IndexedPerson>& persons,
                      const std::vector<qsizetype>& order, size_t first, size_t last) {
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
    // A stable sort keeps the persons of one surname in rising index, so the first of a group
    // is its first bearer, as the insertion one by one would keep it.
    std::vector<qsizetype> order(persons.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return compareSurnames(persons[a].names.Nachname, persons[b].names.Nachname) < 0;
    });
    SurnameIndex index;
    for (size_t first = 0; first < order.size() && !stop.stop_requested();) {
        const QString& surname = persons[order[first]].names.Nachname;
        size_t last = first + 1;
        while (last < order.size() &&
               compareSurnames(persons[order[last]].names.Nachname, surname) == 0)
            ++last;
        index.PL_Nachnamenliste.append(surname);
        index.PL_Vornamenliste.append(joinedEntries(persons, order, first, last));
        index.Personenzahl.append(qsizetype(last - first));
        if (const qint64 button = GetButton(surname); isLetterButton(button))
            index.BS_Enabled[button] = true;
        first = last;
    }
    return index;
}

} // namespace kvr
