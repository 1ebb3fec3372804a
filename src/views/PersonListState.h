#pragma once

#include <QString>
#include <QtGlobal>

namespace kvr {

/// What every person list window of a run shares: the list font and the splitter's place.
struct PersonListState {
    /// The font family of both columns.
    QString ListenSchrift = QStringLiteral("Arial");
    /// The font size of both columns in pixels; 0 (the default size) until a window opens, 13
    /// from then on. A row is this size + 5 pixels high.
    qint64 ListenSchriftgroesse = 0;
    /// The left edge of the column splitter, in window pixels; not saved between runs.
    qint64 ListenTrennerPosition = 149;
};

/// The state of the running program (GUI thread only).
PersonListState& personListState();

} // namespace kvr
