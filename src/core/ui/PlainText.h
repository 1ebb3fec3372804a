#pragma once

#include <QString>

class QMessageBox;

namespace kvr::ui {

/// A tooltip that shows text as it is written: markup in it is not rendered, line ends stay.
QString plainToolTip(const QString& text);

/// Sets the box's text and informative text, both shown as written: markup in them is not
/// rendered.
void setPlainTexts(QMessageBox& box, const QString& text,
                   const QString& informativeText = QString());

} // namespace kvr::ui
