#pragma once

#include <QtGlobal>

#include <functional>

// The program's tick counter: 1/60 s since program start.
namespace kvr {

/// Ticks since program start (or the value of the clock installed by setTickClock).
qint64 Ticks();

/// Replaces the tick source (tests); an empty function restores the real one.
void setTickClock(std::function<qint64()> clock);

} // namespace kvr
