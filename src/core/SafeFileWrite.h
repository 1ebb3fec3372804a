#pragma once

#include "core/EndSignals.h"
#include "core/StopFlags.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

namespace kvr {

/// The steps of a safe write, in order.
enum class FileWriteStep { Open, Write, Sync, Check, Commit };

struct FileWriteResult {
    /// Empty on success; else the reason and the path, "No space left on the disk: /x.ged" (the
    /// common system reasons in the interface language, systemErrorText), or the check's text.
    QString failure;
    /// The step that failed; meaningless on success.
    FileWriteStep failedStep = FileWriteStep::Open;
    /// The system error number of the failure, when known; else 0.
    int systemError = 0;
    /// The target is no regular file (a folder, a device, a pipe, a socket) and was left as it
    /// is.
    bool notRegular = false;
    bool ok() const { return failure.isEmpty(); }
};

/// What a written file takes over from another file: its permission bits (as in st_mode) and,
/// where the system has them, its owner and group.
struct FileAttributes {
    unsigned bits = 0;
    std::optional<unsigned> owner;
    std::optional<unsigned> group;
};

/// The attributes of the file at path, links followed; none when they cannot be read.
std::optional<FileAttributes> fileAttributes(const QString& path);

/// Looks at the bytes a safe write has put on disk before they replace the target: empty when
/// they may, else the reason they may not.
using WrittenBytesCheck = std::function<QString(QByteArrayView onDisk)>;

/// Writes bytes to path through a temporary file beside it, under a short name of its own, so
/// that a target name near the system's limit still gets one: every byte is written unbuffered
/// and checked, the temporary file is synced to disk, and only then does it replace the target.
/// On any failure the temporary file is removed and an existing target stays byte for byte.
/// A link in the target's place is written through; a target that, links followed, is no
/// regular file (a folder, a device, a pipe, a socket) is refused at step Open, and one that
/// has become such meanwhile at step Commit, with noRegularFileAt's reason and notRegular set.
/// A dangling link is replaced by the file, its target is not created.
/// With attributes, the temporary file is created with exactly their bits, so the file never
/// exists with others, and takes their owner and group where the process may; without, a file
/// that is replaced keeps its bits, and its owner and group where the process may.
/// With check, the bytes read back from the synced temporary file must pass it (step Check).
/// Once stop is raised (looked at between the parts of the write and before the sync), the
/// write ends as after an end signal: step Write with EINTR, the temporary file removed.
/// An end signal while the temporary file is written does what atSignal says: a dropped write
/// ends as above; a completed one (the end's own) goes on, its interrupted calls retried.
FileWriteResult writeFileSafely(const QString& path, QByteArrayView bytes,
                                std::optional<FileAttributes> attributes = std::nullopt,
                                const WrittenBytesCheck& check = {}, const StopFlags& stop = {},
                                WriteAtSignal atSignal = WriteAtSignal::Dropped);

/// writeFileSafely's failure text: empty on success.
QString WriteFileAtomically(const QString& path, QByteArrayView bytes);

/// Tests: called before each step with the path; a non-zero result is taken as the system error
/// number of that step's failure. An empty function removes it.
void setFileWriteFaultForTests(std::function<int(FileWriteStep, const QString&)> fault);

} // namespace kvr
