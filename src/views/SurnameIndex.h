#pragma once

#include "views/LetterButtons.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <memory>
#include <stop_token>
#include <vector>

class Datensatz;

namespace kvr {

/// The one comparison of surnames in the index: case ignored as QString folds it (so "Ä"
/// sorts after "Z"), no locale collation. The empty surname is lower than every other.
inline int compareSurnames(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive);
}

/// What the surname index reads of one person, copied from its summary on the GUI thread so
/// that a build on a worker reads no shared summary.
struct PersonNames {
    QString Nachname;
    QString Vornamen;
    QString Geburtsdatum;
    QString Taufdatum;
};

/// The four fields of a summary. A person without a NAME line reads "" as surname and given
/// names.
PersonNames personNamesOf(const Datensatz& person);

/// The given names of a summary, as personNamesOf reads them, without a copy.
QStringView givenNamesOf(const Datensatz& person);

/// The given-name entry of person index: the given names as they stand (with a trailing
/// blank, or empty), a blank, the date sort key of the birth date (of the christening date
/// when the birth date text is empty), "|#|" and the index in decimal.
QString givenNameEntry(const PersonNames& person, qsizetype index);

/// Separator of the entries of one surname, and of the two fields of an entry.
inline constexpr QLatin1String kEntrySeparator("|#|");

/// The surname index of the person list, one value. PL_Nachnamenliste holds the distinct
/// surnames in rising order under compareSurnames, each as its first bearer (lowest person
/// index) wrote it; element i of PL_Vornamenliste holds the entries of the persons of surname
/// i joined by "|#|" in rising person index, and element i of Personenzahl their number.
/// BS_Enabled holds one flag per letter button that has a surname.
struct SurnameIndex {
    QStringList PL_Nachnamenliste;
    QStringList PL_Vornamenliste;
    QList<qsizetype> Personenzahl;
    std::array<bool, kLetterButtons> BS_Enabled{};

    qsizetype size() const { return PL_Nachnamenliste.size(); }
    /// Empties the three lists; the flags stay.
    void clearLists();
    /// Appends a surname of one person with its entry.
    void appendSurname(const QString& surname, const QString& entry);
    /// Shows an empty first surname as "?"; returns whether it did.
    bool markEmptyFirstSurname();
};

/// A person to place in the index: its index, its names and its given-name entry.
struct IndexedPerson {
    qsizetype index = 0;
    PersonNames names;
    /// Null until addEntries (or the caller) fills it in.
    QString entry;
};

/// Persons 1 to N of the summaries (element 0 holds none), their entries null.
std::vector<IndexedPerson> indexedPersons(const QList<Datensatz>& persons);

/// The persons among the summaries whose given names contain filter, ignoring case (every
/// person for an empty filter), in rising index, their entries null.
std::vector<IndexedPerson> personsWithGivenName(const QList<Datensatz>& persons,
                                                QStringView filter);

/// The index of the given-name filter: the persons among the summaries whose given names contain
/// filter (as personsWithGivenName), grouped by buildSurnameIndex; its BS_Enabled holds the
/// letter buttons of its surnames alone. One pass over the persons, one sort of the matching
/// surnames.
SurnameIndex givenNameIndex(const QList<Datensatz>& persons, QStringView filter);

/// Fills in the entry of every person whose entry is null; on large sets the keys are computed
/// on several threads. A stop request ends it between persons, leaving entries null.
void addEntries(std::vector<IndexedPerson>& persons, const std::stop_token& stop = {});

/// The index of persons given in rising person index: one element per group of surnames that
/// compare equal, with the flag of each group's letter button set (when GetButton names one).
/// The same index as inserting the persons one by one into a sorted list, in O(n log n). A
/// stop request ends it early with an incomplete index, which the caller drops.
SurnameIndex buildSurnameIndex(const std::vector<IndexedPerson>& persons,
                               const std::stop_token& stop = {});

} // namespace kvr
