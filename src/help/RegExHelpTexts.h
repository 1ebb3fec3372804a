#pragma once

#include <QString>
#include <QStringView>

#include <array>

namespace kvr::help {

/// One row of the table of special characters: the element and its meaning.
struct RegExCharacter {
    QStringView element;
    QStringView meaning;
};

/// The 23 rows of the table of special characters, in the order shown.
extern const std::array<RegExCharacter, 23> kRegExCharacters;

/// The note on the colouring of the search field, its lines joined by line feeds.
QString regExNote();

/// The example searches with their explanations and the closing line, joined by line feeds.
QString regExExamples();

} // namespace kvr::help
