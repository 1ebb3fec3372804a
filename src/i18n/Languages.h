#pragma once

#include <QStringView>

#include <array>
#include <cstddef>
#include <string_view>

// The interface languages the program carries, one entry each with all that is kept of it.
namespace kvr::i18n {

struct Language {
    /// Every field is given, so an entry that misses one does not compile.
    constexpr Language(QStringView name, QStringView textFile, QStringView qtSuffix,
                       QStringView rowText, QStringView flagCode, QStringView credit)
        : name(name), textFile(textFile), qtSuffix(qtSuffix), rowText(rowText), flagCode(flagCode),
          credit(credit) {}

    /// The first line of its language text: the name it is recognised, chosen and stored by.
    QStringView name;
    /// Its language text in data/i18n/; empty for German, written from the built-in texts.
    QStringView textFile;
    /// The suffix of Qt's own translations for it ("en": Qt's own texts are English).
    QStringView qtSuffix;
    /// Column 1 of the language chooser's row: the code and the language's own name.
    QStringView rowText;
    /// The code of its flag picture ("button_" + code).
    QStringView flagCode;
    /// Column 2 of the chooser's row.
    QStringView credit;
};

inline constexpr QStringView kCreditAuthor = u"Kalvora-Team";
inline constexpr QStringView kCreditTranslator = u"\u00DCbersetzung: N. N.";
inline constexpr QStringView kCreditMachine = u"Maschinelle \u00DCbersetzung";

/// The languages in the chooser's order, which is also the order in which the language in
/// force chooses its flag. The Russian name begins with the Latin capital P; the Portuguese
/// texts are Brazilian Portuguese.
inline constexpr std::array kLanguages{
    Language{u"Deutsch", {}, u"de", u"DE (Deutsch)", u"de", kCreditAuthor},
    Language{u"T\u00FCrk", u"Turkish.txt", u"tr", u"TR (T\u00FCrk)", u"tr", kCreditTranslator},
    Language{u"English", u"English.txt", u"en", u"EN (English)", u"us", kCreditTranslator},
    Language{u"Espa\u00F1ol", u"Spanish.txt", u"es", u"ES (Espa\u00F1ol)", u"es", kCreditMachine},
    Language{u"Fran\u00E7ais", u"French.txt", u"fr", u"FR (Fran\u00E7ais)", u"fr", kCreditMachine},
    Language{u"Italiano", u"Italian.txt", u"it", u"IT (Italiano)", u"it", kCreditMachine},
    Language{u"Nederlands", u"Dutch.txt", u"nl", u"NL (Nederlands)", u"nl", kCreditTranslator},
    Language{u"Polski", u"Polish.txt", u"pl", u"PL (Polski)", u"pl", kCreditMachine},
    Language{u"Portugu\u00EAs", u"Portuguese.txt", u"pt_BR", u"PT (Portugu\u00EAs)", u"pt",
             kCreditMachine},
    Language{u"P\u0443\u0441\u0441\u043A\u0438\u0439", u"Russian.txt", u"ru",
             u"RU (P\u0443\u0441\u0441\u043A\u0438\u0439)", u"ru", kCreditTranslator},
};

/// The place in kLanguages of the language of that name (exactly as it stands there); -1 when
/// none is.
constexpr int placeOfLanguage(QStringView name) {
    const auto text = [](QStringView view) {
        return std::u16string_view(view.utf16(), std::size_t(view.size()));
    };
    for (std::size_t place = 0; place < kLanguages.size(); ++place) {
        if (text(kLanguages[place].name) == text(name))
            return int(place);
    }
    return -1;
}

/// Whether an order of the languages, by name, names every language once.
template <std::size_t N>
constexpr bool namesEveryLanguageOnce(const std::array<QStringView, N>& order) {
    if (N != kLanguages.size())
        return false;
    std::array<bool, kLanguages.size()> seen{};
    for (QStringView name : order) {
        const int place = placeOfLanguage(name);
        if (place < 0 || seen[std::size_t(place)])
            return false;
        seen[std::size_t(place)] = true;
    }
    return true;
}

/// The language of that name (whole, ignoring case); null when none is.
const Language* languageOfName(QStringView name);

} // namespace kvr::i18n
