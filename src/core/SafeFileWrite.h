#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

namespace kvr {

/// The steps of a safe write, in order.
enum class FileWriteStep { Open, Write, Sync, Commit };

struct FileWriteResult {
    /// Empty on success; else the system's reason and the path, "No space left on device: /x.ged".
    QString failure;
    /// The step that failed; meaningless on success.
    FileWriteStep failedStep = FileWriteStep::Open;
    /// The system error number of the failure, when known; else 0.
    int systemError = 0;
    bool ok() const { return failure.isEmpty(); }
};

/// Writes bytes to path through a temporary file beside it: every byte is written unbuffered and
/// checked, the temporary file is synced to disk, and only then does it replace the target. On
/// any failure the temporary file is removed and an existing target stays byte for byte.
/// With mode (permission bits, as in st_mode), the temporary file is created with exactly these
/// bits, so the file never exists with others.
FileWriteResult writeFileSafely(const QString& path, QByteArrayView bytes,
                                std::optional<unsigned> mode = std::nullopt);

/// writeFileSafely's failure text: empty on success.
QString WriteFileAtomically(const QString& path, QByteArrayView bytes);

/// Tests: called before each step with the path; a non-zero result is taken as the system error
/// number of that step's failure. An empty function removes it.
void setFileWriteFaultForTests(std::function<int(FileWriteStep, const QString&)> fault);

} // namespace kvr
