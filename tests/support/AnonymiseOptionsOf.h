#pragma once

#include "tools/Anonymiser.h"

#include <QStringList>

namespace kvr::test {

/// Options from words: given, surname, date, every, note, occu, file, contact, all (every
/// box), and "year=TEXT" for the year text; nothing named is off.
inline AnonymiseOptions optionsOf(const QString& words) {
    AnonymiseOptions options;
    const QStringList chosen = words.split(u' ', Qt::SkipEmptyParts);
    const auto has = [&](const char* word) {
        return chosen.contains(QLatin1String(word)) || chosen.contains(QLatin1String("all"));
    };
    options.givenNames = has("given");
    options.surnames = has("surname");
    options.dates = has("date");
    options.everyDate = chosen.contains(QLatin1String("every"));
    options.notes = has("note");
    options.occupations = has("occu");
    options.fileNames = has("file");
    options.contacts = has("contact");
    for (const QString& word : chosen) {
        if (word.startsWith(u"year="))
            options.afterYear = word.mid(5);
    }
    return options;
}

} // namespace kvr::test
