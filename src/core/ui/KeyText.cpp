/*
 * Maps a key press to the text that key handlers compare, letting the key code decide before the
 * event's own text.
 */
#include "core/ui/KeyText.h"

#include <QKeyEvent>

namespace kvr::ui {

QString keyText(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
        return QStringLiteral("\r");
    case Qt::Key_Enter:
        return QStringLiteral("\x03");
    default:
        return isFindNextShortcut(event) ? QStringLiteral("G") : event.text();
    }
}

bool isFindNextShortcut(const QKeyEvent& event) {
    // On macOS Qt reports Cmd as ControlModifier and the Ctrl key as MetaModifier, so testing both
    // covers either key.
    return event.key() == Qt::Key_G &&
           (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
}

} // namespace kvr::ui
