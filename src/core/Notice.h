#pragma once

#include <QString>

#include <functional>

namespace VariablenUndMethoden {

/// Shows text in a modal notice and returns when the user has closed it; callable from any
/// thread. After an end signal it waits for nobody: the text goes to standard error and to the
/// flow log file instead, and a notice open when the signal comes closes, its text told so.
void Hinweis(const QString& text);

/// Installs the function that shows a notice (kvrui installs the dialog; tests a recorder).
void setNoticeHandler(std::function<void(const QString&)> handler);

/// Shows the notice of a shortage as Hinweis does, through the shortage handler where one is
/// installed (kvrui's shows a notice built before it was needed), else through Hinweis.
void shortageNotice(const QString& text);
void setShortageNoticeHandler(std::function<void(const QString&)> handler);

} // namespace VariablenUndMethoden
