#pragma once

#include <QtGlobal>

#include <stop_token>

namespace kvr {

/// The steps of a long walk between two looks at its stop request: few enough for a prompt
/// stop, many enough to cost nothing.
constexpr qsizetype kStopCheckInterval = 4096;

/// Whether a walk at step is to end: at every kStopCheckInterval-th step, whether a stop is
/// requested.
inline bool stopDue(qsizetype step, const std::stop_token& stop) {
    return step % kStopCheckInterval == 0 && stop.stop_requested();
}

} // namespace kvr
