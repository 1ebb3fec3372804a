#pragma once

#include <QStringView>

#include <array>

// The ten interface languages the program carries: the chooser's rows, the names the flag is
// chosen by and the code of each flag picture.
namespace kvr::i18n {

struct LanguageRow {
    /// Column 1 of the chooser's row: the code and the language's own name.
    QStringView rowText;
    /// The language's name, the first line of its language text.
    QStringView name;
    /// The code of its flag picture ("button_" + code).
    QStringView flagCode;
    /// Column 2 of the chooser's row.
    QStringView credit;
};

inline constexpr QStringView kCreditAuthor = u"Kalvora-Team";
inline constexpr QStringView kCreditTranslator = u"\u00DCbersetzung: N. N.";
inline constexpr QStringView kCreditMachine = u"Maschinelle \u00DCbersetzung";

inline constexpr QStringView kRowGerman = u"DE (Deutsch)";
inline constexpr QStringView kRowTurkish = u"TR (T\u00FCrk)";
inline constexpr QStringView kRowEnglish = u"EN (English)";
inline constexpr QStringView kRowSpanish = u"ES (Espa\u00F1ol)";
inline constexpr QStringView kRowFrench = u"FR (Fran\u00E7ais)";
inline constexpr QStringView kRowItalian = u"IT (Italiano)";
inline constexpr QStringView kRowDutch = u"NL (Nederlands)";
inline constexpr QStringView kRowPolish = u"PL (Polski)";
inline constexpr QStringView kRowPortuguese = u"PT (Portugu\u00EAs)";
// The Russian name begins with the Latin capital P.
inline constexpr QStringView kRowRussian = u"RU (P\u0443\u0441\u0441\u043A\u0438\u0439)";

/// The rows in the chooser's order, which is also the order in which the language in force
/// chooses its flag.
inline constexpr std::array<LanguageRow, 10> kLanguageRows{{
    {kRowGerman, u"Deutsch", u"de", kCreditAuthor},
    {kRowTurkish, u"T\u00FCrk", u"tr", kCreditTranslator},
    {kRowEnglish, u"English", u"us", kCreditTranslator},
    {kRowSpanish, u"Espa\u00F1ol", u"es", kCreditMachine},
    {kRowFrench, u"Fran\u00E7ais", u"fr", kCreditMachine},
    {kRowItalian, u"Italiano", u"it", kCreditMachine},
    {kRowDutch, u"Nederlands", u"nl", kCreditTranslator},
    {kRowPolish, u"Polski", u"pl", kCreditMachine},
    {kRowPortuguese, u"Portugu\u00EAs", u"pt", kCreditMachine},
    {kRowRussian, u"P\u0443\u0441\u0441\u043A\u0438\u0439", u"ru", kCreditTranslator},
}};

/// The order in which the row painter compares a row text with the rows (indexes into
/// kLanguageRows).
inline constexpr std::array<int, 10> kPainterOrder{0, 3, 4, 5, 6, 7, 9, 2, 8, 1};

} // namespace kvr::i18n
