/*
 * Serves complete language texts by name, from files in the Qt resources or, for German, from a
 * text assembled out of the built-in entries. The list kLanguages sets names and order, and
 * languageTexts() keeps the texts at the same positions, so one index fits both. The first lookup
 * loads all texts at once and later ones reuse them. A text that could not be read stays empty,
 * which the lookups treat as a language that is not there.
 */
#include "i18n/EmbeddedLanguages.h"

#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "i18n/GermanTexts.h"
#include "i18n/Languages.h"

#include <QFile>

#include <array>

namespace kvr::i18n {

namespace {

QString resourceText(QStringView fileName) {
    QFile file(QStringLiteral(":/i18n/") + fileName.toString());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString germanTextWithYear(int n) {
    // The German language text names other years than the built-in set in these two entries.
    const QString text = germanText(n);
    // The phrase has to follow the wording in kGermanTexts, where it stands in entry 429; if only
    // the table is reworded, the year is no longer exchanged.
    if (n == entry::kToolTipGedcom55)
        return Replace(text, u"(veröffentlicht 2019)", u"(veröffentlicht 2021)");
    if (n == entry::kGedcomLInfo)
        return Replace(text, u"(Stand 2021):", u"(Stand 2019):");
    return text;
}

QString buildGermanLanguageText() {
    QString text = QStringLiteral("Deutsch\nLanguageDate: ");
    text.append(kBuiltInLanguageDate).append(u"\n\n");
    for (int n = 0; n < kGermanTextCount; ++n) {
        // Entry 19 becomes the line LanguageStrings(19)="Suchen". Breaks inside a text are stored
        // as the mark <CR>, so an entry never spreads over several lines.
        text.append(u"LanguageStrings(").append(QString::number(n)).append(u")=\"");
        text.append(germanTextWithYear(n)).append(u"\"\n");
    }
    return text;
}

/// The texts of kLanguages by position, read once; empty for a text the program does not carry.
const std::array<QString, kLanguages.size()>& languageTexts() {
    // The initialiser calls germanLanguageText(), which has its own static; that function must not
    // call back into languageTexts(), since entering a static's initialisation again from within
    // itself is undefined.
    static const std::array<QString, kLanguages.size()> texts = [] {
        std::array<QString, kLanguages.size()> read;
        // An empty textFile marks the language that is built from kGermanTexts and has no resource
        // file.
        for (size_t i = 0; i < kLanguages.size(); ++i)
            read[i] = kLanguages[i].textFile.isEmpty() ? germanLanguageText()
                                                       : resourceText(kLanguages[i].textFile);
        return read;
    }();
    return texts;
}

} // namespace

QString germanLanguageText() {
    static const QString text = buildGermanLanguageText();
    return text;
}

QStringList embeddedLanguageNames() {
    QStringList names;
    for (size_t i = 0; i < kLanguages.size(); ++i)
        if (!languageTexts()[i].isEmpty())
            names.append(kLanguages[i].name.toString());
    return names;
}

QString embeddedLanguageText(QStringView name) {
    for (size_t i = 0; i < kLanguages.size(); ++i)
        if (EqualsNoCase(kLanguages[i].name, name))
            return languageTexts()[i];
    return QString();
}

bool hasEmbeddedLanguage(QStringView name) {
    // An unknown name and a listed language whose resource could not be read both give false.
    return !embeddedLanguageText(name).isEmpty();
}

} // namespace kvr::i18n
