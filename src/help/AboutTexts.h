#pragma once

#include <QString>
#include <QStringView>

namespace kvr::help {

/// The author the about window names.
inline constexpr QStringView kAuthorName = u"Kalvora team";
/// The author's web address, shown and opened as it stands.
inline constexpr QStringView kAuthorAddress = u"https://example.org/kalvora";
/// The host of the person thanked, shown without a scheme and opened over https.
inline constexpr QStringView kThankedHost = u"example.net";

/// The about window's author line: the author's name, a blank and the second comma field of
/// longDate without its outer blanks ("Mittwoch, 16. Dezember 2026" gives the day, month and
/// year; a date without a comma gives the name and the blank alone).
QString authorLine(QStringView longDate);

/// The address a press on the thanked host's label opens.
QString thankedAddress();

} // namespace kvr::help
