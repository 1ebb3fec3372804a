#pragma once

#include "gedcom/Datensatz.h"
#include "gedcom/LineOutline.h"
#include "gedcom/LineStore.h"
#include "gedcom/LoadedText.h"
#include "gedcom/RecordIndex.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace kvr {

/// The loaded file: its lines, encoding, line end, record index with the person summaries,
/// save target and changed state. It is read by index and edited only through its own calls;
/// an edit sets the changed state and announces the lines it replaced. Copies of lines() share
/// their data, so a snapshot costs no copy of the lines, and an edit never reaches a copy taken
/// before it.
class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(QObject* parent = nullptr);

    qsizetype lineCount() const { return lines_.size(); }
    /// Line index; index must lie in 0 to lineCount() - 1. The view is valid until the next
    /// edit.
    QStringView line(qsizetype index) const { return lines_.at(index); }
    const LineStore& lines() const { return lines_; }

    /// The whole text as it was loaded or installed, before blank lines were removed; edits of
    /// the lines leave it as it is. Empty for lines set by setLines alone.
    QString Dateiinhalt() const;
    bool hasDateiinhalt() const { return !dateiinhalt_.isEmpty() || hasLoadedLines_; }
    /// The line of Dateiinhalt (from 0) that line index was loaded from.
    qint64 textLineOf(qint64 index) const { return loadedText_.textLineOf(index); }
    /// Dateiinhalt line by line, its line ends dropped (the lines themselves when there is no
    /// loaded text), sharing the document's data.
    LoadedText loadedText() const;
    /// Keeps lines, the lines of a file as loaded, for Dateiinhalt: the text is made from them
    /// when asked for, one empty line at each place in blankGaps (ascending line indexes, one
    /// entry per blank line removed before that line). Copies of a store share its text.
    void setLoadedText(LineStore lines, QList<qsizetype> blankGaps);
    /// Keeps text as Dateiinhalt; textLines gives for each line the line of text it was loaded
    /// from (empty: the same index).
    void setDateiinhalt(QString text, QList<qint64> textLines);

    /// The line end a save writes.
    const QString& Zeilenende() const { return zeilenende_; }
    /// The batch conversion leaves the line end of the last file it read here.
    void setZeilenende(const QString& lineEnd) { zeilenende_ = lineEnd; }
    /// The lines hold a GEDCOM file read completely (not the welcome text): only then do Save
    /// and Save as write them.
    bool ZeilenSindDatei() const { return zeilenSindDatei_; }
    /// The lines were changed since they were loaded or saved.
    bool ContentsChanged() const { return contentsChanged_; }
    void setContentsChanged(bool changed) { contentsChanged_ = changed; }
    /// Save asks for a file name as Save as does, so the opened file is replaced only by an
    /// explicit Save as onto it. Cleared when every line is replaced.
    bool SaveAsksForName() const { return saveAsksForName_; }
    /// Marks the lines as changed and no longer the opened file's (after an anonymisation):
    /// Save then asks for a file name.
    void keepOpenedFile() {
        setContentsChanged(true);
        saveAsksForName_ = true;
    }
    /// The lines were written as UTF-8 (Utf8SaveBytes): they take the header's CHAR line as it
    /// was written, in place of their own or where the save put it, and the encoding becomes
    /// UTF-8, so that the lines are those of the file written. An edit like any other, except
    /// that it leaves the changed state as it was; none when the CHAR line stands as written.
    void takeSavedEncoding();
    /// The encoding the file was decoded with; empty when it was left undecoded.
    const QString& Kodierung() const { return kodierung_; }
    void setKodierung(const QString& encoding) { kodierung_ = encoding; }

    /// Path of the file last opened, which Save writes to; empty before the first.
    const QString& Datei() const { return datei_; }
    /// Display name of the file whose lines are shown: the file last opened, empty before the
    /// first and while the welcome text stands in its place.
    const QString& Dateiname() const { return dateiname_; }
    /// Sets the save target to path, its display name to the path's file name.
    void setSaveTarget(const QString& path);
    /// The lines were saved to path under a name the user chose after they stopped being the
    /// opened file's: path becomes the save target, and Save writes there without asking.
    void savedUnderNewName(const QString& path) {
        setSaveTarget(path);
        saveAsksForName_ = false;
    }
    /// The name that Save proposes beside the opened file for lines that are no longer its own:
    /// the display name with "_anonym" before its extension ("family.ged" gives
    /// "family_anonym.ged"), its stem shortened where the name would be too long for the opened
    /// file's folder.
    QString nameForChangedLines() const;

    /// The index of the lines as they now stand. An edit changes it as it changes the outline:
    /// the records the edit's lines reach are read anew and put in place of theirs before
    /// (prepareIndexEdit), in the edit itself, so that a reader after it finds both as the lines
    /// stand. Where nothing has read the index of the lines since they were put in place, it is
    /// built by its first reader, from the outline of the lines as they stand; a shortage in
    /// that build throws, and the next reader tries again.
    const RecordIndex& Tabellen() const { return currentIndex(); }
    /// Person summaries from index 1; element 0 is an empty placeholder that holds no person.
    const QList<Datensatz>& Personendaten() const { return currentIndex().Personendaten; }
    /// Per record type: key → ordinal, and key → index of the record's level-0 line.
    const RecordDictionary& ordinal(RecordType type) const { return currentIndex().ordinal(type); }
    const RecordDictionary& lineIndex(RecordType type) const {
        return currentIndex().lineIndex(type);
    }
    /// The outline of the lines as they now stand: the one reading of every line's kind, level,
    /// tag and value for every reader. An edit makes the outline of its lines from the one
    /// before (LineOutline::edited), sharing its blocks, where the lines before had one; the
    /// first reader of lines put in place builds it, in parallel. A shortage in that build
    /// throws, and the next reader tries again.
    std::shared_ptr<const LineOutline> outline() const;
    /// The index is left to be built by its next reader.
    bool indexOutdated() const { return indexStale_; }
    /// Counts the changes of the person summaries: a new index, or an edit that changed one.
    /// A view built from the summaries that finds the count as it was needs no new build.
    quint64 summariesVersion() const {
        currentIndex();
        return summariesVersion_;
    }

    // Edits. Each sets the changed state and announces the replaced range; an index or range
    // outside the lines throws OutOfBoundsException and changes nothing, and an edit short of
    // memory throws EditShortage and changes nothing either (the lines, their outline and their
    // index are made ready in full before the first of them changes). An edit that replaces
    // lines by as many costs what it changes: the lines, the outline and the index share every
    // block of theirs before that the edit does not reach. A view that fails on the
    // announcement is reported; the edit stands. Inside an EditBatch the announcements wait for
    // the batch's end, and the outline and the index follow the batch's edits at its end (or
    // for a reader inside it) in one step.
    void replaceLine(qsizetype index, const QString& text);
    /// Replaces count lines from first by texts (which may hold another number of lines).
    void replaceLines(qsizetype first, qsizetype count, const QStringList& texts);
    /// Replaces line indexes.at(k) by texts.at(k) for each k, in one edit that announces the
    /// range from the first to the last of them; indexes ascend, and the other lines keep
    /// sharing the document's text.
    void replaceLinesAt(const QList<qsizetype>& indexes, const QStringList& texts);
    /// Inserts texts before line at; at == lineCount() appends.
    void insertLines(qsizetype at, const QStringList& texts);
    void removeLines(qsizetype first, qsizetype count);

    /// Collects the edits made while it lives into one announcement at its end: one
    /// linesReplaced for the lines from the first to the last line edited, in which first,
    /// removed and inserted count the lines between them too (edited or not), so the range holds
    /// when edits changed the number of lines. A batch without edits announces nothing. Batches
    /// nest: the outermost one announces. A batch is whole or none: one that ends by an
    /// exception, or that was discarded, puts the lines, their outline and index, the changed
    /// state and what it collected back as they were when it began (by steps that cannot fail),
    /// and so announces nothing of its own; so does the outermost batch whose outline and index
    /// find no memory to follow its edits, which then tells the shortage (EditShortage).
    /// Replacing every line (setLines) inside a batch drops what it collected, as linesReset
    /// covers it, and what it would put back: the new lines stay.
    class EditBatch {
    public:
        /// Throws EditShortage when even the batch's start finds no memory.
        explicit EditBatch(Document& document);
        ~EditBatch();
        EditBatch(const EditBatch&) = delete;
        EditBatch& operator=(const EditBatch&) = delete;

        /// The batch's edits are put back at its end, as when it ends by an exception.
        void discard() { discarded_ = true; }
        /// Ends the batch now, its edits kept: the outline and the index follow them (the
        /// outermost batch's), and the outermost batch announces. Short of memory for that, the
        /// edits are put back and EditShortage is thrown. A batch that ends without it does
        /// the same at its end and tells the shortage itself, by its one notice.
        void finish();

    private:
        Document& document_;
        const int exceptionsAtStart_;
        bool discarded_ = false;
        bool finished_ = false;
    };

    // Replacing everything. The changed state is cleared and linesReset() announced.
    /// A file read completely, decoded with encoding and saved to path.
    void setFile(LineStore lines, const QString& encoding, const QString& path);
    /// Lines that are no file to save (the welcome text), with the line end found in them, and
    /// text, when given, as Dateiinhalt; they name no file (the save target stays). All that
    /// needs memory is made before the first member changes: a shortage throws EditShortage and
    /// leaves all as it was.
    void setText(LineStore lines, const QString& lineEnd, QString text = QString());
    /// Replaces the lines and nothing else: the file, its encoding and the save target stay.
    void setLines(LineStore lines);

    /// Indexes the lines anew; the pass removes the leading white space of the lines up to the
    /// trailer, which is no edit (and copies no line).
    const RecordIndex& reindex();
    /// Replaces person summary index (1 to Personendaten().size() - 1; OutOfBoundsException
    /// otherwise) by person, as the person details complete it; a shortage of memory throws and
    /// leaves the summaries as they were. No edit of the lines.
    void setPerson(qsizetype index, Datensatz person);
    /// Installs an index built from the current lines; its outline, when it has one, becomes the
    /// document's.
    void setIndex(RecordIndex index);

Q_SIGNALS:
    /// Lines first to first + removed - 1 were replaced by inserted lines from first.
    void linesReplaced(qsizetype first, qsizetype removed, qsizetype inserted);
    /// Every line was replaced.
    void linesReset();
    /// An edit (the outermost batch) changed the index (its rows, dictionaries, captions or
    /// summaries) or what the views of records read beside it (changesRecordViews), or left to
    /// be built anew by its next reader an index that was current. Told after linesReplaced; a
    /// batch that puts its lines back tells nothing of its own.
    void indexChanged();

private:
    /// Lines first to first + removed - 1 replaced by inserted lines from first.
    struct LineRange {
        qsizetype first = 0;
        qsizetype removed = 0;
        qsizetype inserted = 0;
    };

    /// The edits of lines whose outline and index have not followed them yet: the lines
    /// replaced by as many, or, where the number of lines changed, all.
    /// Without member initialisers, so that the optional of it may be made before the class is
    /// complete: made with {} (all false).
    struct Pending {
        QList<qsizetype> replaced;
        bool whole;
        /// An edit may have changed what the views of records read (changesRecordViews).
        bool changesViews;
    };
    /// The outline and the change of the index that follow edits, made apart.
    struct Followed {
        std::shared_ptr<const LineOutline> outline;
        std::optional<IndexEdit> index;
        /// The index, current before, is left to its next reader.
        bool indexStale = false;
        /// The edits changed the index or what the views of records read beside it.
        bool tell = false;
    };

    /// What an open batch puts back when it fails.
    struct BatchStart {
        LineStore lines;
        std::shared_ptr<const LineOutline> outline;
        RecordIndex index;
        bool indexStale = false;
        bool indexToTell = false;
        std::optional<Pending> pending;
        bool contentsChanged = false;
        std::optional<LineRange> range;
    };

    void requireRange(qsizetype first, qsizetype count) const;
    /// The index, built first where it is left to its next reader.
    const RecordIndex& currentIndex() const;
    /// The outline and index of lines, the document's lines after edits, made from the
    /// document's; throws where memory runs short.
    Followed follow(const LineStore& lines, const Pending& edits) const;
    /// Puts followed in place of the outline and the index; cannot fail.
    void take(Followed followed) const noexcept;
    /// Has the outline and the index follow the edits of an open batch.
    void catchUp() const;
    /// Puts lines, the document's lines after edits, in place with their outline and index
    /// (in a batch: the outline and the index later), then announces range; short of memory,
    /// throws EditShortage and changes nothing.
    void commitEdit(LineStore lines, Pending edits, LineRange range);
    /// Marks the index for a new build by its next reader.
    void noteIndexChange() const;
    /// Tells indexChanged when an edit outside any batch (or the outermost batch) changed the
    /// index.
    void tellIndexChange();
    void edited(qsizetype first, qsizetype removed, qsizetype inserted);
    void beginEdits();
    void endEdits(bool failed);
    /// Installs lines in place of every line, by steps that cannot fail, without announcing it.
    void putLines(LineStore lines);

    LineStore lines_;
    QString dateiinhalt_;
    LoadedText loadedText_;
    bool hasLoadedLines_ = false;
    QString zeilenende_;
    bool zeilenSindDatei_ = false;
    bool contentsChanged_ = false;
    bool saveAsksForName_ = false;
    /// Open edit batches, the outermost first, and the range their edits cover so far.
    std::vector<BatchStart> batches_;
    std::optional<LineRange> batchRange_;
    QString kodierung_;
    QString datei_;
    QString dateiname_;
    /// Made by an edit from the one before it, or by the first reader of lines put in place.
    mutable std::shared_ptr<const LineOutline> outline_;
    /// Changed by an edit with the outline, or built by its first reader where indexStale_.
    mutable RecordIndex index_;
    mutable bool indexStale_ = false;
    /// The index changed by an edit whose end has not told it yet.
    mutable bool indexToTell_ = false;
    /// The edits of an open batch that the outline and the index have not followed yet.
    mutable std::optional<Pending> pending_;
    mutable quint64 summariesVersion_ = 0;
};

} // namespace kvr
