#pragma once

#include <QImage>
#include <QStringView>

namespace kvr::i18n {

/// The ten languages' flag in the language menu item's size: the image drawn scaled into
/// 20 x 20 pixels, every pure white pixel then transparent.
QImage makeLanguageFlag(const QImage& flag);

/// The row of the language named name (whole, ignoring case); null when none is.
const struct LanguageRow* languageRowOfName(QStringView name);

/// Carries the text table and the language in force into the running interface: the menu
/// texts, the flag, the welcome text, and while the main window is open its labels, help tags
/// and views. Unsaved changes in the main window are asked about first (the close question);
/// when they are kept, so are the lines and the views. A missing menu item or flag throws and
/// leaves the later steps undone.
void applyLanguageToInterface();

} // namespace kvr::i18n
