#pragma once

#include "core/ProgressScale.h"
#include "core/RecordTypes.h"
#include "core/StopFlags.h"
#include "gedcom/Datensatz.h"
#include "gedcom/LineOutline.h"
#include "gedcom/LineStore.h"
#include "gedcom/RecordDictionary.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kvr {

/// "FAM", "INDI", … "_LOC".
QString recordTypeName(RecordType type);

/// A record line's cross-reference and the field after it, which names the record's type; both
/// null for a line that is no record line or has no cross-reference. The cross-reference is the
/// outline's, or, where it holds blanks ("@N 1@"), the text from the tag field's "@" to the next
/// "@" that a blank follows.
struct RecordLineFields {
    QStringView xref;
    QStringView type;
};
RecordLineFields recordLineFields(const LineOutline& outline, qsizetype line);

/// The type of the record whose line is line of outline: the type its type field names (the
/// whole field, case ignored, trailing white space passed over); nothing otherwise.
std::optional<RecordType> recordTypeAt(const LineOutline& outline, qsizetype line);

/// Whether replacing line before by after can change what the index finds in the lines or what
/// the views of records read beside it (the person details read every link of a record): they
/// read the same only where both are GEDCOM lines of one level above 1 and neither is a DATE
/// line (the summaries read the dates below a person's events, and the other lines of that
/// depth only by their level). A text joins the line above it, and a mistyped line's level
/// follows the lines around it, so replacing either can change what they read.
bool changesRecordViews(QStringView before, QStringView after);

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
    /// Per type: the number of its record lines, a key stored again counted again.
    std::array<qsizetype, kRecordTypeCount> recordLines{};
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
    /// The outline of the lines the index was read from; none when the pass was stopped.
    std::shared_ptr<const LineOutline> outline;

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
/// including the first that reads as the trailer's line (in place, by moving the lines' starts in
/// the store), as opening keeps the lines, makes their outline (in parallel) and reads it
/// (indexOf). Lines after the trailer are left as they are.
/// The first failure on any thread (no memory among them) is thrown on.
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
/// The index of the outline's lines as the outline reads them, up to its trailer line: the
/// record dictionaries of the record lines with a cross-reference and a type, the person
/// summaries (each line's value as the mended file reads it: a mistyped line as the line it
/// stands for, the texts below a line joined on), one top-level row per record line, per text
/// before the first record line and for the trailer, and the record-type captions. The outline
/// is read in parts on several threads and the parts joined in order.
RecordIndex indexOf(std::shared_ptr<const LineOutline> outline, const IndexProgress& hooks = {},
                    IndexParts parts = {});

/// An edit's change of an index, made apart from the index (prepareIndexEdit) and put in place
/// by a step that cannot fail (apply).
class IndexEdit {
public:
    /// Puts the change in place in index, the index it was prepared for, unchanged since.
    void apply(RecordIndex& index) noexcept;
    /// Whether the index after the edit differs from the one before in its rows, dictionaries,
    /// captions or summaries.
    bool changesIndex() const { return changes_; }
    /// Whether a person summary differs from before (or the summaries are made whole anew).
    bool changesSummaries() const { return wholeSummaries_ || !summaries_.empty(); }

private:
    friend IndexEdit prepareIndexEdit(RecordIndex& before, const EditedOutline& edit);

    /// Summaries that take the place of removed ones from position on.
    struct SummaryRun {
        qsizetype position = 0;
        qsizetype removed = 0;
        std::vector<Datensatz> summaries;
    };

    /// The index after the edit; its summaries those of the index it is put in, changed by the
    /// runs, unless wholeSummaries.
    RecordIndex index_;
    bool wholeSummaries_ = false;
    std::vector<SummaryRun> summaries_;
    bool changes_ = false;
};
/// The change of before, the index of the outline an edit was made on, for the edit: the records
/// the edit's lines reach read anew on the outline before it and after it, and where they differ,
/// their rows, dictionary entries and summaries put in the place of those before, every other
/// part of before shared; where the edit reaches many lines, or moves the trailer or records of
/// a key that other records repeat, the index of the edit's outline made afresh. The summaries
/// are changed in place: before's list is made its own with room for the change first, which
/// leaves its summaries as they are. A shortage throws and leaves before as it was.
IndexEdit prepareIndexEdit(RecordIndex& before, const EditedOutline& edit);

} // namespace kvr
