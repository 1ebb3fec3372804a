#pragma once

#include <QString>

namespace kvr::ui {

/// A tooltip that shows text as it is written: markup in it is not rendered, line ends stay.
QString plainToolTip(const QString& text);

} // namespace kvr::ui
