#pragma once

#include <QString>
#include <QStringView>

// Qt's own texts (file dialogs, the text fields' context menus, standard buttons) in the
// language in force, from the translations that come with Qt.
namespace kvr::i18n {

/// The suffix of Qt's translation files for a language of the program ("de", "pt_BR", …),
/// by its name ignoring case; empty for a name that is none of `kLanguages`.
QString qtTranslationSuffix(QStringView languageName);

/// Installs Qt's texts for the language named languageName in place of those installed before.
/// When Qt's translations folder holds none for it, Qt's English texts are in force. A name
/// that is none of `kLanguages` leaves the installed texts as they are. Needs the
/// application object; returns whether Qt's texts of that language are now in force.
bool installQtTranslation(QStringView languageName);

} // namespace kvr::i18n
