#include "analysis/results/GEDCOMDateConverter.h"

#include "core/ErrorReport.h"
#include "core/FlowLog.h"
#include "core/ReportBuffers.h"
#include "core/TextHelpers.h"
#include "core/Ticks.h"

#include <array>
#include <utility>

using namespace kvr;

namespace {

/// A keyword with a degree sign before each of its characters and after the last one.
QString token(QStringView keyword) {
    QString out;
    out.reserve(keyword.size() * 2 + 1);
    for (QChar c : keyword) {
        out.append(u'°');
        out.append(c);
    }
    out.append(u'°');
    return out;
}

/// A month's keyword with its token, the four forms the month step replaces and the number
/// form that replaces them.
struct Month {
    QString code;
    QString monthToken;
    std::array<QString, 4> forms;
    QString numberForm;
};

const std::array<Month, 12>& months() {
    static const std::array<Month, 12> table = [] {
        static constexpr std::array<QStringView, 12> codes = {u"JAN", u"FEB", u"MAR", u"APR",
                                                              u"MAY", u"JUN", u"JUL", u"AUG",
                                                              u"SEP", u"OCT", u"NOV", u"DEC"};
        std::array<Month, 12> out;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const QString code = codes[i].toString();
            const QString number = Str(qint64(i) + 1);
            out[i] = {code,
                      token(code),
                      {u' ' + code + u' ', u' ' + code, code + u' ', code},
                      u'.' + number.rightJustified(2, u'0') + u'.'};
        }
        return out;
    }();
    return table;
}

/// The GEDCOM keyword of month 1 to 12.
const QString& monthCode(qint64 number) {
    return months()[std::size_t(number - 1)].code;
}

const QString& eraToken() {
    static const QString era = token(u"B.C.");
    return era;
}

/// Turns the first month keyword found in d into its number form; returns its number, or
/// monthNumber when d holds no month keyword.
qint64 monthStep(QString& d, qint64 monthNumber) {
    for (std::size_t i = 0; i < months().size(); ++i) {
        const Month& month = months()[i];
        if (InStr(d, month.code) == 0)
            continue;
        for (const QString& form : month.forms)
            d = Replace(d, form, month.numberForm);
        return qint64(i) + 1;
    }
    return monthNumber;
}

void resetFlowLogTicks() {
    auto& state = kvr::reportBuffers();
    std::lock_guard lock(state.reportMutex);
    state.LetzteProtokollTicks = Ticks();
}

/// The working values of one conversion.
class Conversion {
public:
    Conversion(const GEDCOMDateConverter& converter, const QString& argument)
        : converter(converter), argument(argument) {}

    QString run() {
        DateText = Trim(argument);
        cutDatePhrase();
        wordsToTokens();
        for (const Month& month : months())
            DateText = Replace(DateText, month.monthToken, month.code);
        cutEra();
        splitAtKeyword();
        MonthNumber = monthStep(FirstDate, MonthNumber);

        if (InStr(FirstDate, u"..") > 0 || !toGedcomForm(FirstDate))
            return fallback();
        if (!OriginalPart.isEmpty()) {
            // A date phrase cannot stand with a range: such a text is left as written.
            if (!DateJoiner.isEmpty())
                return fallback();
            return QStringLiteral("INT ") + FirstDate + OriginalPart + EraSuffix;
        }
        if (!DateJoiner.isEmpty()) {
            DayNumber = MonthNumber = YearNumber = 0;
            MonthNumber = monthStep(SecondDate, MonthNumber);
            if (!toGedcomForm(SecondDate))
                return fallback();
        }
        return DatePrefix + FirstDate + DateJoiner + SecondDate + EraSuffix;
    }

private:
    QString fallback() const { return u'(' + argument + u')' + EraSuffix; }

    /// A text in brackets after " (" at the end becomes the date phrase.
    void cutDatePhrase() {
        static const QString opening = QStringLiteral(" (");
        if (!DateText.endsWith(u')') || InStr(DateText, opening) == 0)
            return;
        OriginalPart = opening + NthField(DateText, opening, 2);
        DateText = NthField(DateText, opening, 1);
    }

    /// Replaces the first occurrence of each table word by its token, longest words first; a
    /// point and blank before a token go with the word.
    void wordsToTokens() {
        for (const QString& entry : converter.GEDCOMDateReplaces) {
            const QStringView entryToken = NthFieldView(entry, u"|", 1);
            const QStringView word = NthFieldView(entry, u"|", 2);
            if (InStr(DateText, word) == 0)
                continue;
            DateText = Replace(DateText, word, entryToken);
            QString pointToken = QStringLiteral(". ");
            pointToken.append(entryToken);
            if (InStr(DateText, pointToken) > 0)
                DateText = Replace(DateText, pointToken, entryToken);
        }
    }

    /// The era token counts only at the very end.
    void cutEra() {
        if (!EndsWithNoCase(DateText, eraToken()))
            return;
        EraSuffix = QStringLiteral("B.C.");
        DateText = Trim(QStringView(DateText).chopped(eraToken().size()));
    }

    /// A keyword token counts only at the start; BET and FROM split the rest into two dates at
    /// their joining token.
    void splitAtKeyword() {
        static const QString bet = token(u"BET");
        static const QString andToken = token(u"AND");
        static const QString from = token(u"FROM");
        static const QString toToken = token(u"TO");
        static const std::array<std::pair<QString, QString>, 5> single = {{
            {token(u"BEF"), QStringLiteral("BEF ")},
            {token(u"AFT"), QStringLiteral("AFT ")},
            {token(u"ABT"), QStringLiteral("ABT ")},
            {token(u"CAL"), QStringLiteral("CAL ")},
            {token(u"EST"), QStringLiteral("EST ")},
        }};

        if (StartsWithNoCase(DateText, bet)) {
            DatePrefix = QStringLiteral("BET ");
            DateText = Trim(QStringView(DateText).mid(bet.size()));
            splitRange(andToken, QStringLiteral(" AND "));
            return;
        }
        for (const auto& [keywordToken, prefix] : single) {
            if (StartsWithNoCase(DateText, keywordToken)) {
                DatePrefix = prefix;
                FirstDate = Trim(QStringView(DateText).mid(keywordToken.size()));
                return;
            }
        }
        if (StartsWithNoCase(DateText, from)) {
            DatePrefix = QStringLiteral("FROM ");
            DateText = Trim(QStringView(DateText).mid(from.size()));
            if (!splitRange(toToken, QStringLiteral(" TO ")))
                FirstDate = DateText;
            return;
        }
        if (StartsWithNoCase(DateText, toToken)) {
            DatePrefix = QStringLiteral("TO ");
            FirstDate = Trim(QStringView(DateText).mid(toToken.size()));
            return;
        }
        FirstDate = DateText;
    }

    /// Splits DateText at the joining token. The second date is the last L - F - (token length
    /// + 1) characters, which allows for one blank before the token; a count below one takes
    /// nothing.
    bool splitRange(const QString& joinToken, const QString& joiner) {
        const qsizetype position = InStr(DateText, joinToken);
        if (position == 0)
            return false;
        const qsizetype length = DateText.size();
        FirstDate = Trim(QStringView(DateText).left(position - 1));
        DateJoiner = joiner;
        const qsizetype count = length - FirstDate.size() - joinToken.size() - 1;
        if (count > 0)
            SecondDate = Trim(QStringView(DateText).right(count));
        return true;
    }

    /// Reads day, month and year from a date text and writes its GEDCOM form into it; false
    /// when the text cannot be converted.
    bool toGedcomForm(QString& date) {
        static constexpr QStringView allowed = u"0123456789.-/ ";
        for (QChar c : date) {
            if (!allowed.contains(c))
                return false;
        }
        readNumbers(date);
        if (DayNumber == 0 && MonthNumber == 0) {
            date = Str(YearNumber);
            return true;
        }
        if (DayNumber == 0 && MonthNumber >= 1 && MonthNumber <= 12) {
            date = monthCode(MonthNumber) + u' ' + Str(YearNumber);
            return true;
        }
        if (YearNumber < 1 || DayNumber < 1 || DayNumber > 31 || MonthNumber < 1 ||
            MonthNumber > 12)
            return false;
        const std::optional<CalendarDay> day =
            converter.CheckDatum(DayNumber, MonthNumber, YearNumber);
        if (!day)
            return false;
        date = Str(day->Day).rightJustified(2, u'0') + u' ' + monthCode(MonthNumber) + u' ' +
               Trim(converter.GetYearString(day));
        return true;
    }

    /// Day, month and year at the first of ".", "/" and "-" that occurs, day first; with two
    /// or more than three fields month and year; a lone number is the year.
    void readNumbers(const QString& date) {
        static constexpr std::array<QStringView, 3> separators = {u".", u"/", u"-"};
        for (QStringView separator : separators) {
            if (InStr(date, separator) == 0)
                continue;
            if (CountFields(date, separator) == 3) {
                DayNumber = ValInt(NthFieldView(date, separator, 1));
                MonthNumber = ValInt(NthFieldView(date, separator, 2));
                YearNumber = ValInt(NthFieldView(date, separator, 3));
            } else {
                MonthNumber = ValInt(NthFieldView(date, separator, 1));
                YearNumber = ValInt(NthFieldView(date, separator, 2));
            }
            return;
        }
        if (InStr(date, u" ") == 0)
            YearNumber = ValInt(date);
    }

    const GEDCOMDateConverter& converter;
    const QString& argument;

    QString DateText;
    QString OriginalPart;
    QString EraSuffix;
    QString DatePrefix;
    QString FirstDate;
    QString DateJoiner;
    QString SecondDate;
    qint64 DayNumber = 0;
    qint64 MonthNumber = 0;
    qint64 YearNumber = 0;
};

} // namespace

void GEDCOMDateConverter::SetGEDCOMDateTranslations() {
    try {
        GEDCOMDateReplaces.clear();
        const auto appendWords = [this](const QString& entryToken, const QString& list) {
            const qsizetype count = CountFields(list, u",");
            for (qsizetype i = 1; i <= count; ++i)
                GEDCOMDateReplaces.append(entryToken + u'|' + NthField(list, u",", i));
        };
        const std::array<std::pair<QStringView, const QString*>, 10> keywords = {{
            {u"FROM", &GEDCOMTranslateFROM},
            {u"BET", &GEDCOMTranslateBET},
            {u"B.C.", &GEDCOMTranslateBC},
            {u"AND", &GEDCOMTranslateAND},
            {u"BEF", &GEDCOMTranslateBEF},
            {u"AFT", &GEDCOMTranslateAFT},
            {u"ABT", &GEDCOMTranslateABT},
            {u"CAL", &GEDCOMTranslateCAL},
            {u"EST", &GEDCOMTranslateEST},
            {u"TO", &GEDCOMTranslateTO},
        }};
        for (const auto& [keyword, list] : keywords) {
            const QString keywordToken = token(keyword);
            GEDCOMDateReplaces.append(keywordToken + u'|' + keyword.toString());
            appendWords(keywordToken, *list);
        }
        const std::array<const QString*, 12> monthLists = {
            &GEDCOMTranslateJAN, &GEDCOMTranslateFEB, &GEDCOMTranslateMAR, &GEDCOMTranslateAPR,
            &GEDCOMTranslateMAY, &GEDCOMTranslateJUN, &GEDCOMTranslateJUL, &GEDCOMTranslateAUG,
            &GEDCOMTranslateSEP, &GEDCOMTranslateOCT, &GEDCOMTranslateNOV, &GEDCOMTranslateDEC};
        for (std::size_t i = 0; i < monthLists.size(); ++i)
            appendWords(months()[i].monthToken, *monthLists[i]);

        // Exchange sort on word length, longest first. Entries of equal length end where the
        // exchanges put them, which a stable sort would not reproduce.
        QList<qsizetype> lengths;
        lengths.reserve(GEDCOMDateReplaces.size());
        for (const QString& entry : std::as_const(GEDCOMDateReplaces))
            lengths.append(NthFieldView(entry, u"|", 2).size());
        const qsizetype size = GEDCOMDateReplaces.size();
        for (qsizetype j = 0; j + 1 < size; ++j) {
            for (qsizetype k = j + 1; k < size; ++k) {
                if (lengths[j] < lengths[k]) {
                    GEDCOMDateReplaces.swapItemsAt(j, k);
                    lengths.swapItemsAt(j, k);
                }
            }
        }
    } catch (...) {
        reportCurrentException(QStringLiteral("Analyse/SetGEDCOMDateTranslations"));
    }
}

QString GEDCOMDateConverter::CreateGEDCOMDate(const QString& text) const {
    try {
        appendFlowLog(QStringLiteral(" CreateGEDCOMDate (Start)"), true);
        if (text.isEmpty()) {
            resetFlowLogTicks();
            return {};
        }
        const QString result = Conversion(*this, text).run();
        resetFlowLogTicks();
        return result;
    } catch (...) {
        reportCurrentException(QStringLiteral("Analyse/CreateGEDCOMDate"));
        return {};
    }
}

std::optional<CalendarDay> GEDCOMDateConverter::CheckDatum(qint64 day, qint64 month,
                                                           qint64 year) const {
    try {
        qint64 lastDay = 30;
        switch (month) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            lastDay = 31;
            break;
        case 2:
            lastDay = year % 4 == 0 && (year % 400 == 0 || year % 100 != 0) ? 29 : 28;
            break;
        default:
            break;
        }
        if (day < 1 || day > lastDay)
            return std::nullopt;
        return CalendarDay{year, month, day};
    } catch (...) {
        reportCurrentException(QStringLiteral("Analyse/CeckDate(") + Str(day) + u',' + Str(month) +
                               u',' + Str(year) + u')');
        return std::nullopt;
    }
}

QString GEDCOMDateConverter::GetYearString(const std::optional<CalendarDay>& date) const {
    try {
        if (!date)
            return {};
        return Str(date->Year);
    } catch (...) {
        reportCurrentException(QStringLiteral("Analyse/GetYearString"));
        return {};
    }
}
