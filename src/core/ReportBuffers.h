#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <mutex>
#include <optional>

namespace kvr {

/// What the error report and the flow log keep between calls. Written from any thread: every
/// member is guarded by reportMutex.
struct ReportBuffers {
    std::recursive_mutex reportMutex;
    /// Report texts waiting for the main window's timer to show them.
    QStringList FehlerMeldungen;
    /// The flow log, entries prefixed with the ticks since the one before.
    QStringList Ablaufprotokoll;
    /// The texts reported within the repeat interval, newest last.
    QStringList LetzteFehler;
    qint64 LetzteProtokollTicks = 0;
    QString LetzterFehler;
    qint64 LetzteFehlerTicks = 0;
    /// When the flow log file was last written, and whether a batched write still waits.
    std::optional<qint64> flowLogWrittenTicks;
    bool flowLogWritePending = false;
    bool flowLogWriteScheduled = false;
};

/// The buffers of the running program.
ReportBuffers& reportBuffers();

} // namespace kvr
