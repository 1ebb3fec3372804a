#pragma once

#include <QString>

#include <functional>

namespace VariablenUndMethoden {

/// Shows text in a modal notice and returns when the user has closed it; callable from any
/// thread.
void Hinweis(const QString& text);

/// Installs the function that shows a notice (kvrui installs the dialog; tests a recorder).
void setNoticeHandler(std::function<void(const QString&)> handler);

} // namespace VariablenUndMethoden
