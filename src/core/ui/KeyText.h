#pragma once

#include <QString>

class QKeyEvent;

namespace kvr::ui {

/// The key as the key handlers take it: the event's text, but "\r" for Return, "\x03" for the
/// keypad's Enter and "G" for G with Ctrl or the command key, whose texts are control
/// characters or empty.
QString keyText(const QKeyEvent& event);

/// G with Ctrl or the command key, the find-next key that is also the menu's shortcut.
bool isFindNextShortcut(const QKeyEvent& event);

} // namespace kvr::ui
