#pragma once

#include <QString>

// The flow log: the in-memory entries (Ablaufprotokoll of the module state) and the file
// "Ablaufprotokoll.TXT" on the Desktop that the error report writes.
namespace kvr {

/// Most entries a write keeps.
constexpr qsizetype kFlowLogLimit = 1001;

/// Appends the ticks since LetzteProtokollTicks followed by text; with setMark the time mark is
/// then set to the current ticks. Any thread.
void appendFlowLog(const QString& text, bool setMark = false);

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
