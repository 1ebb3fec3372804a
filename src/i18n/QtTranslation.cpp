#include "i18n/QtTranslation.h"

#include "i18n/Languages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <QPointer>

namespace kvr::i18n {

namespace {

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
    const Language* language = languageOfName(languageName);
    return language ? language->qtSuffix.toString() : QString();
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
