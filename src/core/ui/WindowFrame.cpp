/*
 * Flags, size limits and first size are set in one call, to be made before show(), because
 * setWindowFlags hides a visible window.
 */
#include "core/ui/WindowFrame.h"

#include <QWidget>

namespace kvr::ui {

void setSecondaryWindowFrame(QWidget* window, QSize minimum, QSize size) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint drops the default decorations, leaving those listed.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
    window->setMinimumSize(minimum);
    window->setMaximumSize(32000, 32000);
    window->resize(size);
}

} // namespace kvr::ui
