#pragma once

#include <QtGlobal>

namespace kvr::help {

/// Tells double clicks from single presses by the ticks between them. A press counts as a
/// double click when at most the interval has passed since the last press that did not; such a
/// press leaves that time as it was, so a third press within the interval counts again.
class DoubleClickTicks {
public:
    /// Whether a press at now (ticks) is a double click; interval in ticks.
    bool press(qint64 now, qint64 interval);

    /// A double-click interval of milliseconds in ticks of 1/60 s.
    static qint64 ticksOfMilliseconds(qint64 milliseconds) { return milliseconds * 60 / 1000; }

private:
    qint64 lastClickTicks_ = 0;
};

} // namespace kvr::help
