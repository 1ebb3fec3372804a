#pragma once

#include "KvrTest.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace kvr::test {

/// Writes into root, the folder the program's folders go to, the preferences of a start before
/// (the preferences file holding preferences, and the language file), so that the language
/// chooser does not show at the next start. Returns the path of the preferences file, empty
/// when a step failed.
inline QString writeEarlierPreferences(const QString& root, const QByteArray& preferences) {
    const QDir folder(root);
    if (!folder.mkpath(QStringLiteral("Preferences/KVR")) ||
        !QFile::copy(sourcePath(QStringLiteral("data/i18n/English.txt")),
                     folder.filePath(QStringLiteral("Preferences/KVR/language.txt"))))
        return {};
    const QString path = folder.filePath(QStringLiteral("Preferences/KVR/KVR.pref"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(preferences) != preferences.size())
        return {};
    return path;
}

} // namespace kvr::test
