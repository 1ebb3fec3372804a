#pragma once

#include "checks/CheckLine.h"
#include "checks/WalkLines.h"
#include "findings/MessageSink.h"
#include "gedcom/LineOutline.h"
#include "gedcom/LineStore.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <memory>
#include <optional>
#include <stop_token>

namespace kvr {

/// The engine the structure checks run on: the line access of a run's snapshot, the walk over a
/// line's children, the messages, the stop state and the failure state. It knows no GEDCOM rule.
///
/// A walker is bound to the run's line snapshot (an implicitly shared copy, never changed), the
/// run's message sink and the run's stop state. It reads the snapshot's lines that have a level
/// number (WalkLines): a text among the lines ends no walk and is checked by none; its indexes are
/// those of the lines it reads, and its messages name the lines of the file. Each check thread owns
/// its own walker; a walker is not shared between threads.
///
/// Stop state: a std::stop_token (a std::jthread's own token, or one of a std::stop_source per
/// run or per check). Every line a walk examines is a cancellation point: once a stop is
/// requested the walk ends as if the lines had run out, and no further message is added.
class StructureWalker {
public:
    StructureWalker(LineStore lines, std::shared_ptr<MessageSink> sink, std::stop_token stop);
    /// A walker on the lines of a filled table, which it shares and reads instead of parsing
    /// each line it visits.
    StructureWalker(std::shared_ptr<const LineOutline> table, std::shared_ptr<MessageSink> sink,
                    std::stop_token stop);
    /// A walker on lines made once for the walkers of a run.
    StructureWalker(WalkLines walk, std::shared_ptr<MessageSink> sink, std::stop_token stop);
    virtual ~StructureWalker();
    StructureWalker(const StructureWalker&) = delete;
    StructureWalker& operator=(const StructureWalker&) = delete;

    /// Whether a check failed and reported an exception since the walker was made.
    bool hasFailed() const { return failed; }
    /// The index the walker reads the file's line at fileIndex at (WalkLines::walkIndex).
    qint64 walkIndex(qint64 fileIndex) const { return walk.walkIndex(fileIndex); }
    /// The file's index of the line the walker reads at index (WalkLines::fileIndex).
    qint64 fileIndex(qint64 index) const { return walk.fileIndex(index); }

protected:
    // ---- Line access -------------------------------------------------------------------------

    qint64 lastIndex() const { return lineCount - 1; }
    /// The index just past the last line.
    qint64 pastEnd() const { return lineCount; }
    bool isLine(qint64 index) const { return index >= 0 && index < lineCount; }
    /// The line a message names for a walk that ended at index: never beyond the last line.
    qint64 clampedLine(qint64 index) const {
        return std::max<qint64>(0, std::min(index, lastIndex()));
    }
    qint64 levelAt(qint64 index) const { return table->level(qsizetype(index)); }
    QStringView tagAt(qint64 index) const { return table->tag(qsizetype(index)); }
    /// The text after the tag of the line at index and one blank (the outline's rest).
    QStringView restAt(qint64 index) const { return table->rest(qsizetype(index)); }
    /// The text after the own tag of the line at index and one blank (the outline's value).
    QStringView valueAt(qint64 index) const { return table->value(qsizetype(index)); }
    /// The rest of the line at index up to its first blank (the outline's third field).
    QStringView thirdFieldAt(qint64 index) const { return table->thirdField(qsizetype(index)); }
    /// The outline of the lines the walker reads.
    const LineOutline& outline() const { return *table; }

    // ---- Stop state --------------------------------------------------------------------------

    bool stopRequested() const { return stop.stop_requested(); }

    // ---- Failures ----------------------------------------------------------------------------

    /// Passes the exception being handled to the error report under label and marks the
    /// walker as failed: the findings after it are missing.
    void reportFailure(const QString& label);

    // ---- Messages ----------------------------------------------------------------------------

    static constexpr Severity kError = Severity::Error;
    static constexpr Severity kNote = Severity::Note;

    /// Entry of the run's text table.
    QString text(qsizetype entry) const;
    /// Adds messageText, made from entry textEntry, as a message at line index + 1 unless the
    /// run has been stopped.
    void addMessageText(const QString& source, Severity severity, qint64 index, qsizetype textEntry,
                        const QString& messageText, Repair repair = Repair::None);
    /// Adds entry textEntry with its "<VAR1>" and "<VAR2>" filled in.
    void addMessage(const QString& source, Severity severity, qint64 index, qsizetype textEntry,
                    const QString& var1 = QString(), const QString& var2 = QString());
    /// Adds entry textEntry as an error that the results list offers repair for.
    void addRepairable(const QString& source, qint64 index, qsizetype textEntry, Repair repair);

    // ---- Walks -------------------------------------------------------------------------------

    /// A handler result that ends a walk as failed (a sub-check failed and has reported).
    static constexpr qint64 kWalkFailed = -1;

    /// Walks the lines one level below the line at index (at level). handle(next, tag)
    /// dispatches one line and returns the last line it consumed. A line deeper than that never
    /// ends the walk: below a line that handle took alone (a leaf) the deeper lines go, however
    /// deep the first of them, to CheckBelowLeaf; below any other line they are a level jump,
    /// whose finding is the line check's, and are passed over with their sub-tree. The walk
    /// goes on after them. Returns the last line
    /// consumed, the index after the last line when the lines ran out (or the run stopped), or
    /// nothing when a dispatched sub-check gave a result before the line it was called for (it
    /// failed and has reported; the calling check ends at once). context is the source of the
    /// messages the walk adds itself.
    template <typename Handler>
    std::optional<qint64> walkChildren(qint64 level, qint64 index, const QString& context,
                                       Handler&& handle) {
        qint64 i = index;
        bool leaf = false;
        while (true) {
            const qint64 next = i + 1;
            if (next > lastIndex())
                return next;
            if (stopRequested())
                return pastEnd();
            const qint64 nextLevel = levelAt(next);
            if (isChildLevel(nextLevel, level)) {
                const qint64 consumed = handle(next, tagAt(next));
                if (consumed < next)
                    return std::nullopt;
                leaf = consumed == next;
                i = consumed;
                continue;
            }
            if (nextLevel <= level)
                return i;
            const qint64 passed =
                leaf ? CheckBelowLeaf(level + 1, i, context) : passOverDeeper(level + 1, i);
            if (passed <= i)
                return std::nullopt;
            if (passed > lastIndex())
                return passed;
            i = passed;
            leaf = false;
        }
    }

    /// The deeper lines below the leaf line at leaf (at leafLevel), which takes none: reported
    /// as the checker's rule says and passed over. Returns the last of them, or the index after the
    /// last line when the lines run out.
    virtual qint64 CheckBelowLeaf(qint64 leafLevel, qint64 leaf, const QString& context) = 0;

    /// Passes over the lines deeper than level that follow index: the last of them, index when
    /// none follows, or the index after the last line when the lines run out.
    qint64 passOverDeeper(qint64 level, qint64 index) const;

    /// Passes over the child lines of the line at index (at level) unchecked, handing each to
    /// onChild; a line at another level ends them. Returns the last child, index when none
    /// follows, or the index after the last line when the lines run out (or the run stopped).
    template <typename OnChild>
    qint64 passOverChildren(qint64 level, qint64 index, OnChild&& onChild) {
        qint64 i = index;
        while (true) {
            const qint64 next = i + 1;
            if (next > lastIndex())
                return next;
            if (stopRequested())
                return pastEnd();
            if (!isChildLevel(levelAt(next), level))
                return i;
            onChild(next);
            i = next;
        }
    }

private:
    WalkLines walk;
    /// The outline of the lines.
    std::shared_ptr<const LineOutline> table;
    qint64 lineCount;
    std::shared_ptr<MessageSink> sink;
    std::stop_token stop;
    bool failed = false;
};

} // namespace kvr
