#pragma once

#include <functional>

namespace kvr {

/// Sounds the system beep; callable from any thread. Does nothing until a handler is installed.
void Beep();

/// Installs the function that sounds the beep (kvrui installs the system's).
void setBeepHandler(std::function<void()> handler);

} // namespace kvr
