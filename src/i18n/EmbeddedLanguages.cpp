#include "i18n/EmbeddedLanguages.h"

#include "core/TextHelpers.h"
#include "i18n/GermanTexts.h"

#include <QFile>

#include <array>

namespace kvr::i18n {

namespace {

struct EmbeddedLanguage {
    QStringView name;
    QString (*text)();
};

QString resourceText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString englishLanguageText() {
    static const QString text = resourceText(QStringLiteral(":/i18n/English.txt"));
    return text;
}

QString germanTextWithYear(int n) {
    // The German language text names other years than the built-in set in these two entries.
    const QString text = germanText(n);
    if (n == 429)
        return Replace(text, u"(veröffentlicht 2019)", u"(veröffentlicht 2021)");
    if (n == 499)
        return Replace(text, u"(Stand 2021):", u"(Stand 2019):");
    return text;
}

QString buildGermanLanguageText() {
    QString text = QStringLiteral("Deutsch\nLanguageDate: ");
    text.append(kBuiltInLanguageDate).append(u"\n\n");
    for (int n = 0; n < kGermanTextCount; ++n) {
        text.append(u"LanguageStrings(").append(QString::number(n)).append(u")=\"");
        text.append(germanTextWithYear(n)).append(u"\"\n");
    }
    return text;
}

constexpr std::array<EmbeddedLanguage, 2> kLanguages{{
    {u"Deutsch", &germanLanguageText},
    {u"English", &englishLanguageText},
}};

} // namespace

QString germanLanguageText() {
    static const QString text = buildGermanLanguageText();
    return text;
}

QStringList embeddedLanguageNames() {
    QStringList names;
    for (const EmbeddedLanguage& language : kLanguages)
        if (!language.text().isEmpty())
            names.append(language.name.toString());
    return names;
}

QString embeddedLanguageText(QStringView name) {
    for (const EmbeddedLanguage& language : kLanguages)
        if (EqualsNoCase(language.name, name))
            return language.text();
    return QString();
}

bool hasEmbeddedLanguage(QStringView name) {
    return !embeddedLanguageText(name).isEmpty();
}

} // namespace kvr::i18n
