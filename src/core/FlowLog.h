#pragma once

#include <QString>

// The flow log: the in-memory entries (Ablaufprotokoll of the module state) and the file
// "Ablaufprotokoll.TXT" on the Desktop that the error report writes.
namespace kvr {

/// Most entries a write keeps.
constexpr qsizetype kFlowLogLimit = 1001;

/// Shortest time between two batched writes of the flow log file, in ticks.
constexpr qint64 kFlowLogBatchTicks = 60;

/// Appends the ticks since LetzteProtokollTicks followed by text; with setMark the time mark is
/// then set to the current ticks. Any thread.
void appendFlowLog(const QString& text, bool setMark = false);

/// Sets the time mark LetzteProtokollTicks to the current ticks without writing an entry. Any
/// thread.
void setFlowLogMark();

/// Writes the flow log file as Fehlerprotokoll does when the last write is at least
/// kFlowLogBatchTicks old; a write asked for sooner waits and is done by the first of: the next
/// due write, a timer on the application's thread one interval later, flushFlowLog, the end of
/// the application. Without an application object it writes at once.
void writeFlowLogBatched();

/// Writes the flow log file now when a batched write waits. Any thread.
void flushFlowLog();

/// The operating-system text of the file's fourth line.
QString operatingSystemText();

/// The platform's name: "Windows", "Mac OS" or "Linux".
QString platformName();

} // namespace kvr

namespace VariablenUndMethoden {

/// Trims the log to its newest 1001 entries and writes it whole, under its header, to
/// "Ablaufprotokoll.TXT" in the Desktop folder. A missing folder or a file that cannot be
/// created writes nothing; a failed write is reported.
void Fehlerprotokoll();

} // namespace VariablenUndMethoden
