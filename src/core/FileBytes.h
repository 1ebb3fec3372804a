#pragma once

#include "core/StopFlags.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QFile;

namespace kvr {

/// How opening or reading a file for its bytes ended.
struct FileReadResult {
    /// Empty on success; else the reason and the path in the interface language, as
    /// "No regular file: /x.ged" or "Permission denied: /x.ged".
    QString failure;
    /// The path names something that exists but is no regular file (a folder, a pipe, a
    /// device).
    bool notRegular = false;
    /// The read was stopped before its end; the bytes are none.
    bool stopped = false;
    bool ok() const { return failure.isEmpty() && !notRegular && !stopped; }
};

/// The failure of a read of file at path: the file's reason and the path.
FileReadResult fileReadFailure(const QString& path, const QFile& file);

/// Opens path for reading into file (a closed one without a name) when it names a regular file,
/// links followed. Anything else (a folder, a pipe, a device, a socket) is refused before a byte
/// is read, and opening never waits for a pipe's writer; the type is tested on the opened handle
/// too, so a file swapped in meanwhile is refused as well.
FileReadResult openRegularFile(const QString& path, QFile& file);

/// How a read of a file's bytes ended.
enum class ReadEnd { Read, Failed, Stopped };

/// Reads the rest of an open file into one buffer, a large one backed by large pages where the
/// system has them, in parts, looking at stop before each: a stopped read gives no bytes. A file
/// that shrinks while read gives what it still held, one that grows gives what was read.
ReadEnd readRemainingBytes(QFile& file, QByteArray& bytes, const StopFlags& stop = {});

/// Tests: called before each part that readRemainingBytes reads, on the reading thread. An empty
/// function removes it.
void setReadPartProbe(std::function<void()> probe);

/// openRegularFile, then readRemainingBytes: the whole file's bytes.
FileReadResult readRegularFile(const QString& path, QByteArray& bytes, const StopFlags& stop = {});

} // namespace kvr
