#pragma once

#include <QString>
#include <QStringView>
#include <QTypeInfo>

#include <array>
#include <cstdint>

/// A person summary, not a record: what the lists and the details show of one individual
/// record, no lines of it. The record index fills the names, the record and name lines, the sex,
/// the cross-reference and the four dates; the person details window fills the rest when it shows
/// the person. The texts are kept one after the other in one string, so an empty field costs
/// four bytes and a summary one allocation. The names are those of the name line's element 1;
/// there is no element 0.
class Datensatz {
public:
    enum class Field : quint8 {
        Bemerkung,
        Beruf,
        BestattungsBemerkung,
        /// Date of the burial or the cremation, whichever comes later with a date.
        Bestattungsdatum,
        Bestattungsort,
        GeburtsBemerkung,
        Geburtsdatum,
        Geburtsort,
        Geschlecht,
        /// The cross-reference with its two "@" signs.
        Indexnummer,
        Nachname,
        Religion,
        SterbeBemerkung,
        Sterbedatum,
        Sterbeort,
        TaufBemerkung,
        Taufdatum,
        Taufort,
        Titel,
        Vornamen,
    };
    static constexpr int kFieldCount = int(Field::Vornamen) + 1;
    using Texts = std::array<QStringView, kFieldCount>;

    Datensatz() = default;
    /// A summary of the texts, one per field in the order of Field.
    explicit Datensatz(const Texts& texts);

    QStringView text(Field field) const;
    /// Replaces one field; the others stay.
    void setText(Field field, QStringView text);
    /// Every field is empty.
    bool isEmpty() const { return texts_.isEmpty(); }

    friend bool operator==(const Datensatz&, const Datensatz&) = default;

    /// Line index of the record's last NAME line; 0 when the record has none.
    qint64 GEDCOMzeile = 0;
    /// Line index of the record's level-0 line.
    qint64 recordLine = 0;

    QStringView Bemerkung() const { return text(Field::Bemerkung); }
    QStringView Beruf() const { return text(Field::Beruf); }
    QStringView BestattungsBemerkung() const { return text(Field::BestattungsBemerkung); }
    QStringView Bestattungsdatum() const { return text(Field::Bestattungsdatum); }
    QStringView Bestattungsort() const { return text(Field::Bestattungsort); }
    QStringView GeburtsBemerkung() const { return text(Field::GeburtsBemerkung); }
    QStringView Geburtsdatum() const { return text(Field::Geburtsdatum); }
    QStringView Geburtsort() const { return text(Field::Geburtsort); }
    QStringView Geschlecht() const { return text(Field::Geschlecht); }
    QStringView Indexnummer() const { return text(Field::Indexnummer); }
    QStringView Nachname() const { return text(Field::Nachname); }
    QStringView Religion() const { return text(Field::Religion); }
    QStringView SterbeBemerkung() const { return text(Field::SterbeBemerkung); }
    QStringView Sterbedatum() const { return text(Field::Sterbedatum); }
    QStringView Sterbeort() const { return text(Field::Sterbeort); }
    QStringView TaufBemerkung() const { return text(Field::TaufBemerkung); }
    QStringView Taufdatum() const { return text(Field::Taufdatum); }
    QStringView Taufort() const { return text(Field::Taufort); }
    QStringView Titel() const { return text(Field::Titel); }
    QStringView Vornamen() const { return text(Field::Vornamen); }

private:
    QString texts_;
    /// Field i ends at ends_[i] in texts_.
    std::array<quint32, kFieldCount> ends_{};
};

Q_DECLARE_TYPEINFO(Datensatz, Q_RELOCATABLE_TYPE);
