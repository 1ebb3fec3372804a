#pragma once

#include "core/ProgressScale.h"
#include "core/RecordTypes.h"
#include "core/StopFlags.h"
#include "gedcom/Datensatz.h"
#include "gedcom/LineStore.h"
#include "gedcom/RecordDictionary.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <atomic>
#include <optional>

namespace kvr {

/// "FAM", "INDI", … "_LOC".
QString recordTypeName(RecordType type);

/// The type of a record line by its trimmed text, or nothing when it is none of RecordType. NOTE
/// is tested first ("@ NOTE" anywhere), then the others by their line ending.
std::optional<RecordType> recordTypeOf(QStringView trimmedLine);

/// The key of a record in its dictionaries: "@", the text between the line's first and second
/// "@", "@", a blank and the type ("@I12@ INDI").
QString RecordKey(QStringView line, RecordType type);

/// Whether replacing line before by after can change what the index pass finds in the lines: it
/// finds the same only where both are lines of one level above 1 and neither is a DATE line
/// (the summaries read the dates below a person's events, and the other lines of that depth
/// only by their level).
bool changesIndex(QStringView before, QStringView after);

/// One top-level row of the main list: a record line (expandable) or the trailer (plain).
struct TopRow {
    qint64 line = 0;
    bool folder = true;

    friend bool operator==(const TopRow&, const TopRow&) = default;
};

/// Everything the index pass derives from the lines. A plain value: copies share their data.
struct RecordIndex {
    /// Per type: key → ordinal, the count of the type's record lines before this one.
    std::array<RecordDictionary, kRecordTypeCount> ordinals;
    /// Per type: key → index of the record's level-0 line.
    std::array<RecordDictionary, kRecordTypeCount> lineIndexes;
    /// One summary per INDI record line, from element 1; element 0 is an empty placeholder.
    QList<Datensatz> Personendaten{Datensatz()};
    QList<TopRow> rows;
    /// "FAM (3)" and so on, and whether the type has any record.
    std::array<QString, kRecordTypeCount> captions;
    std::array<bool, kRecordTypeCount> enabled{};
    /// Scale of the progress bar over the line indexes.
    ProgressScale progress;
    /// Index of the first trailer line, or -1 when the pass reached the end without one.
    qint64 trailer = -1;
    /// The pass was stopped by its abort flag before the end.
    bool aborted = false;

    const RecordDictionary& ordinal(RecordType type) const { return ordinals[int(type)]; }
    const RecordDictionary& lineIndex(RecordType type) const { return lineIndexes[int(type)]; }
};

/// Optional hooks of a pass run on a worker: the progress value (line index / divisor) is
/// stored as the pass goes, and raised abort flags end the pass early.
struct IndexProgress {
    std::atomic<qint64>* value = nullptr;
    StopFlags abort;
};

/// The index pass over lines: removes the leading white space of every line up to and
/// including the first trailer "0 TRLR" (in place, by moving the lines' starts in the store), and
/// builds the record dictionaries, the person summaries, the top-level rows and the record-type
/// captions. Lines after the trailer are left as they are.
/// The lines are read in parts on several threads and the parts joined in order. The first
/// failure on any of them (no memory among them) is thrown on.
RecordIndex BuildRecordIndex(LineStore& lines, const IndexProgress& hooks = {});
/// How the index pass cuts its work. The defaults suit the machine's cores; small sizes let a few
/// KB of lines take the parallel paths (the fuzz targets compare them with one part).
struct IndexParts {
    /// About this many lines per part, cut at lines of level 0 (0: a size for the machine's
    /// cores; one part is read on the calling thread).
    qsizetype lines = 0;
    /// Record lines of one type from which its dictionaries are joined on a thread of their own.
    qsizetype threadedRecords = qsizetype(1) << 12;
};
/// The same with the work cut as parts says.
RecordIndex BuildRecordIndex(LineStore& lines, const IndexProgress& hooks, IndexParts parts);

} // namespace kvr
