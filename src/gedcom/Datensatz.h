#pragma once

#include <QString>
#include <QStringList>

/// A person summary, not a record: what the lists and the details show of one individual
/// record, no lines of it. The record index fills the names, the name line, the sex,
/// the cross-reference and the four dates; the person details window fills the rest when it
/// shows the person. `Nachname` and `Vornamen` always hold elements 0 and 1: element 0 stays
/// empty, the names are in element 1.
class Datensatz {
public:
    QString Bemerkung;
    QString Beruf;
    QString BestattungsBemerkung;
    /// Date of the burial or the cremation, whichever comes later with a date.
    QString Bestattungsdatum;
    QString Bestattungsort;
    QString GeburtsBemerkung;
    QString Geburtsdatum;
    QString Geburtsort;
    /// Line index of the record's last NAME line.
    qint64 GEDCOMzeile = 0;
    QString Geschlecht;
    /// The cross-reference with its two "@" signs.
    QString Indexnummer;
    QStringList Nachname{QString()};
    QString Religion;
    QString SterbeBemerkung;
    QString Sterbedatum;
    QString Sterbeort;
    QString TaufBemerkung;
    QString Taufdatum;
    QString Taufort;
    QString Titel;
    QStringList Vornamen{QString()};
};
