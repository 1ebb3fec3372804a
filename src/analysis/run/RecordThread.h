#pragma once

#include "analysis/run/CheckThread.h"
#include "analysis/run/RecordLines.h"
#include "analysis/run/RunChecks.h"

namespace kvr {

/// One of the record threads: it hands every record line of its type to the record
/// check of that type, with level 0, the line's index and a context text naming the record.
/// It visits only the record lines of its type; progress is the line index over the scale of
/// all lines, so the row shows what a pass over every line would show. Many records are checked
/// in parts in parallel (checkInParts), each part with a check of its own.
class RecordThread : public CheckThread {
public:
    explicit RecordThread(RecordType type);

    const RecordType type;

    /// The context text of a record line: its record title (recordTitle), the type's title
    /// entry directly followed by the second field, "@" signs included.
    static QString contextText(const AnalysisRun& run, RecordType type, QStringView line);
    /// The note text of a NOTE record line: the rest of the line after its third field, trimmed.
    static QStringView noteText(QStringView line);

protected:
    void work(AnalysisRun& run) override;

private:
    void handle(AnalysisRun& run, const RunChecks::RecordCheck& check, qint64 index) const;
};

} // namespace kvr
