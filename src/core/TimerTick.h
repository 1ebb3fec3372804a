#pragma once

#include <QString>

#include <functional>

class QTimer;

namespace kvr {

/// Runs tick, one tick of timer, a timer that pulls work. A tick that fails stops timer first,
/// then ends the work as stopped (end, when given), then reports the failure under label: one
/// notice, however long its cause lasts, and no tick while it is shown. Returns whether the
/// tick completed; after false the caller touches nothing more, since the notice runs an event
/// loop in which the work and its window may have gone.
bool guardedTick(QTimer& timer, const QString& label, const std::function<void()>& tick,
                 const std::function<void()>& end = {});

/// guardedTick for a timer that goes on after a failed tick, once its notice is closed, as a
/// window's heartbeat does. A failure that lasts, every tick failing, shows its notice at its
/// first tick only: the later ones stop the timer as guardedTick does, without a notice, so that
/// the windows stay usable, until a tick completes again. The timer holds that state.
bool guardedHeartbeat(QTimer& timer, const QString& label, const std::function<void()>& tick);

/// Tests: called with the label as each guarded tick begins; an exception it throws is the
/// tick's failure. An empty function removes it.
void setTickProbe(std::function<void(const QString& label)> probe);

} // namespace kvr
