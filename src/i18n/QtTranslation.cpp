#include "i18n/QtTranslation.h"

#include "core/TextHelpers.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <QPointer>

#include <array>

namespace kvr::i18n {

namespace {

struct QtLanguage {
    QStringView name;
    QStringView suffix;
};

// The Portuguese texts are Brazilian Portuguese; the Russian name begins with the Latin P.
constexpr std::array<QtLanguage, 10> kQtLanguages{{
    {u"Deutsch", u"de"},
    {u"T\u00FCrk", u"tr"},
    {u"English", u"en"},
    {u"Espa\u00F1ol", u"es"},
    {u"Fran\u00E7ais", u"fr"},
    {u"Italiano", u"it"},
    {u"Nederlands", u"nl"},
    {u"Polski", u"pl"},
    {u"Portugu\u00EAs", u"pt_BR"},
    {u"P\u0443\u0441\u0441\u043A\u0438\u0439", u"ru"},
}};

/// The translator in force, owned by the application object, with the suffix it was loaded for.
struct Installed {
    QPointer<QTranslator> translator;
    QString suffix;
};

Installed& installed() {
    static Installed current;
    return current;
}

} // namespace

QString qtTranslationSuffix(QStringView languageName) {
    for (const QtLanguage& language : kQtLanguages) {
        if (EqualsNoCase(languageName, language.name))
            return language.suffix.toString();
    }
    return QString();
}

bool installQtTranslation(QStringView languageName) {
    const QString suffix = qtTranslationSuffix(languageName);
    if (suffix.isEmpty())
        return false;
    // Qt's own texts are English: that language needs no translator.
    const bool english = suffix == u"en";
    Installed& current = installed();
    if (current.suffix == suffix && (english || current.translator))
        return true;
    // Deleting a translator removes it from the application.
    delete current.translator;
    current.suffix.clear();
    if (!english) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(QStringLiteral("qtbase_") + suffix,
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
            !QCoreApplication::installTranslator(translator)) {
            delete translator;
            return false;
        }
        current.translator = translator;
    }
    current.suffix = suffix;
    return true;
}

} // namespace kvr::i18n
