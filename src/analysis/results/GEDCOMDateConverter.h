#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/// A day of the calendar as the converter checked it.
struct CalendarDay {
    qint64 Year = 0;
    qint64 Month = 0;
    qint64 Day = 0;

    friend bool operator==(const CalendarDay&, const CalendarDay&) = default;
};

/// Converts dates written as free text (German and English words, day, month and year with
/// points, slashes or dashes, qualifiers, ranges, the era before Christ) into GEDCOM date
/// syntax. The results window owns one instance and builds its table each time it opens.
class GEDCOMDateConverter {
public:
    // The words of each date keyword, month and the era, comma-separated. Fixed: they do not
    // follow the interface language.
    QString GEDCOMTranslateABT = QStringLiteral("ungefähr,ungf.,ca.,ca");
    QString GEDCOMTranslateAFT = QStringLiteral("nach");
    QString GEDCOMTranslateAND = QStringLiteral("und");
    QString GEDCOMTranslateAPR = QStringLiteral("Apr.,Apr,April");
    QString GEDCOMTranslateAUG = QStringLiteral("Aug.,Aug,August");
    QString GEDCOMTranslateBC = QStringLiteral("v. Chr.,b.c.,b. c.,v.Chr.");
    QString GEDCOMTranslateBEF = QStringLiteral("vor");
    QString GEDCOMTranslateBET = QStringLiteral("zwischen,zw.,zw");
    QString GEDCOMTranslateCAL = QStringLiteral("errechnet,berechnet");
    QString GEDCOMTranslateDEC = QStringLiteral("Dezember,December,Dez.,Dez,Dec.,Dec");
    QString GEDCOMTranslateEST = QStringLiteral("geschätzt,erraten,geraten");
    QString GEDCOMTranslateFEB = QStringLiteral("Febr.,Feb,Febr.,Febr,Februar,February");
    QString GEDCOMTranslateFROM = QStringLiteral("von");
    QString GEDCOMTranslateJAN = QStringLiteral("Jan.,Jan,Januar,January");
    QString GEDCOMTranslateJUL = QStringLiteral("Jul.,Jul,Juli,July");
    QString GEDCOMTranslateJUN = QStringLiteral("Jun.,Jun,Juni,June");
    QString GEDCOMTranslateMAR = QStringLiteral("Mar.,Mar,März,Mär,March");
    QString GEDCOMTranslateMAY = QStringLiteral("May,Mai");
    QString GEDCOMTranslateNOV = QStringLiteral("November,Nov.,Nov");
    QString GEDCOMTranslateOCT = QStringLiteral("Oktober,October,Okt.,Okt,Oct.,Oct");
    QString GEDCOMTranslateSEP = QStringLiteral("Sep.,Sep,Sept.,Sept,September");
    QString GEDCOMTranslateTO = QStringLiteral("bis");

    /// The translation table: entries token + "|" + word, no word shorter than a later one's.
    QStringList GEDCOMDateReplaces;

    /// Empties the table and rebuilds it from the word lists.
    void SetGEDCOMDateTranslations();

    /// The GEDCOM form of a free-text date: the converted value, "(" + text + ")" with the era
    /// appended when the text cannot be converted, "" for an empty text or after a failure.
    QString CreateGEDCOMDate(const QString& text) const;

    /// The day, when it exists in that month (Gregorian leap years for every year).
    std::optional<CalendarDay> CheckDatum(qint64 day, qint64 month, qint64 year) const;

    /// The year of the day as decimal text; "" without a day.
    QString GetYearString(const std::optional<CalendarDay>& date) const;
};
