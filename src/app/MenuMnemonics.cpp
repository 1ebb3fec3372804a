#include "app/MenuMnemonics.h"

#include "core/TextEntries.h"
#include "i18n/LanguageTable.h"

#include <QList>

#include <string_view>

namespace kvr {

namespace {

/// The mnemonic letters of one language, one per item in the order of KVR_MENU_ITEMS, "-" for
/// a separator: File menu and its items, Edit menu and its items, Help menu and its items.
struct LanguageMnemonics {
    QStringView language;
    std::u16string_view letters;
};

constexpr std::array kMnemonics{
    LanguageMnemonics{u"Deutsch", u"DfNSao-BBSW-AKiL-uEHS\u00DC"},
    LanguageMnemonics{u"T\u00FCrk", u"DAYKFn-\u00C7zAb-Ko\u015Fl-\u00E7yYDH"},
    LanguageMnemonics{u"English", u"FORSAn-QESN-tCPD-AeHLA"},
    LanguageMnemonics{u"Espa\u00F1ol", u"AAVGcn-SEBg-tCPE-SAyIA"},
    LanguageMnemonics{u"Fran\u00E7ais", u"FOREsA-QdRv-uCoS-TgALp"},
    LanguageMnemonics{u"Italiano", u"FARSno-EMrs-TCIE-umALI"},
    LanguageMnemonics{u"Nederlands", u"BOlsan-fwZV-KoPr-AIHTO"},
    LanguageMnemonics{u"Polski", u"POWZjA-kESd-tKWU-ZacJO"},
    LanguageMnemonics{u"Portugu\u00EAs", u"AARScn-iEPL-tCox-SfjIS"},
    LanguageMnemonics{u"P\u0443\u0441\u0441\u043A\u0438\u0439",
                      u"\u0424\u041E\u0417\u0421\u043A\u0410-\u0412\u041F\u041D\u0434-"
                      u"\u0412\u041A\u0430\u0423-\u043B\u0442\u0421\u042F\u041E"},
};

constexpr bool everyLanguageNamesEveryItem() {
    for (const LanguageMnemonics& language : kMnemonics) {
        if (language.letters.size() != kMenuItemCount)
            return false;
    }
    return true;
}
static_assert(everyLanguageNamesEveryItem(), "one mnemonic letter per menu item");

/// The letter the conventions of language give item; none for a language without a row.
QChar conventionalLetter(QStringView language, MenuItem item) {
    for (const LanguageMnemonics& row : kMnemonics) {
        if (row.language == language)
            return QChar(row.letters[std::size_t(item)]);
    }
    return QChar();
}

QChar folded(QChar c) {
    return c.toCaseFolded();
}

bool startsWord(QStringView text, qsizetype at) {
    return at == 0 || !text[at - 1].isLetterOrNumber();
}

/// Where in text the mnemonic goes: the letter at a word start, else the first; else the first
/// letter or digit at a word start that taken lacks, else the first such one; -1 for none.
qsizetype mnemonicPlace(QStringView text, QChar letter, const QList<QChar>& taken) {
    const auto first = [&](const auto& fits) -> qsizetype {
        for (const bool wordStartsOnly : {true, false}) {
            for (qsizetype at = 0; at < text.size(); ++at) {
                if ((!wordStartsOnly || startsWord(text, at)) && fits(text[at]))
                    return at;
            }
        }
        return -1;
    };
    if (!letter.isNull() && !taken.contains(folded(letter))) {
        const qsizetype at = first([&](QChar c) { return folded(c) == folded(letter); });
        if (at >= 0)
            return at;
    }
    return first([&](QChar c) { return c.isLetterOrNumber() && !taken.contains(folded(c)); });
}

/// text with its "&" doubled and a mnemonic mark before place.
QString marked(QStringView text, qsizetype place) {
    QString caption;
    caption.reserve(text.size() + 2);
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (at == place)
            caption += u'&';
        if (text[at] == u'&')
            caption += u'&';
        caption += text[at];
    }
    return caption;
}

} // namespace

MenuCaptions menuCaptions(QStringView language, const std::function<QString(MenuItem)>& textOf) {
    MenuCaptions captions;
    // The items stand in menu order, each menu followed by its items.
    QList<QChar> takenInBar;
    QList<QChar> takenInMenu;
    for (const MenuItemSpec& spec : menuItemSpecs()) {
        const QString text = textOf(spec.item);
        if (spec.kind == MenuItemKind::Separator) {
            captions[std::size_t(spec.item)] = text;
            continue;
        }
        const bool menu = spec.kind == MenuItemKind::Menu;
        if (menu)
            takenInMenu.clear();
        QList<QChar>& taken = menu ? takenInBar : takenInMenu;
        const qsizetype place = mnemonicPlace(text, conventionalLetter(language, spec.item), taken);
        if (place >= 0)
            taken.append(folded(text[place]));
        captions[std::size_t(spec.item)] = marked(text, place);
    }
    return captions;
}

MenuCaptions menuCaptionsInForce() {
    const LanguageTable& table = languageTable();
    return menuCaptions(table.AktuelleSprache, [&table](MenuItem item) {
        const MenuItemSpec& spec = menuItemSpec(item);
        if (spec.kind == MenuItemKind::Separator)
            return spec.caption.toString();
        const qsizetype entry =
            item == MenuItem::AblageAnonymisieren ? entry::kAnonymize : spec.languageEntry;
        return table.LanguageString(entry);
    });
}

} // namespace kvr
