#pragma once

#include "gedcom/Datensatz.h"
#include "gedcom/RecordIndex.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace kvr {

/// The loaded file: its lines, encoding, line end, record index with the person summaries,
/// save target and changed state. It is read by index and edited only through its own calls;
/// an edit sets the changed state and announces the lines it replaced. Copies of lines() share
/// their data, so a snapshot costs no copy of the lines.
class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(QObject* parent = nullptr);

    qsizetype lineCount() const { return lines_.size(); }
    /// Line index; index must lie in 0 to lineCount() - 1.
    const QString& line(qsizetype index) const { return lines_.at(index); }
    const QStringList& lines() const { return lines_; }
    const QStringList& GEDCOMzeilen() const { return lines_; }

    /// The whole text as it was loaded or installed, before blank lines were removed; edits of
    /// the lines leave it as it is. Empty for lines set by setLines alone.
    const QString& Dateiinhalt() const { return dateiinhalt_; }
    /// The line of Dateiinhalt (from 0) that line index was loaded from.
    qint64 textLineOf(qint64 index) const;
    /// Keeps text as Dateiinhalt; textLines gives for each line the line of text it was loaded
    /// from (empty: the same index).
    void setDateiinhalt(QString text, QList<qint64> textLines);

    /// The line end a save writes.
    const QString& Zeilenende() const { return zeilenende_; }
    /// The lines hold a GEDCOM file read completely (not the welcome text): only then do Save
    /// and Save as write them.
    bool ZeilenSindDatei() const { return zeilenSindDatei_; }
    /// The lines were changed since they were loaded or saved.
    bool ContentsChanged() const { return contentsChanged_; }
    void setContentsChanged(bool changed) { contentsChanged_ = changed; }
    /// The encoding the file was decoded with; empty when it was left undecoded.
    const QString& Kodierung() const { return kodierung_; }
    void setKodierung(const QString& encoding) { kodierung_ = encoding; }

    /// Path of the file last opened, which Save writes to; empty before the first.
    const QString& Datei() const { return datei_; }
    /// Display name of the file last opened.
    const QString& Dateiname() const { return dateiname_; }
    /// Sets the save target to path, its display name to the path's file name.
    void setSaveTarget(const QString& path);

    /// The index of the lines as the last indexing left it.
    const RecordIndex& Tabellen() const { return index_; }
    /// Person summaries from index 1; element 0 is a placeholder that holds no person.
    const QList<std::shared_ptr<Datensatz>>& Personendaten() const { return index_.Personendaten; }
    const RecordDictionary& DictionaryFAM() const { return index_.DictionaryFAM(); }
    const RecordDictionary& DictionaryFAMZeile() const { return index_.DictionaryFAMZeile(); }
    const RecordDictionary& DictionaryINDI() const { return index_.DictionaryINDI(); }
    const RecordDictionary& DictionaryINDIZeile() const { return index_.DictionaryINDIZeile(); }
    const RecordDictionary& DictionaryNOTE() const { return index_.DictionaryNOTE(); }
    const RecordDictionary& DictionaryNOTEZeile() const { return index_.DictionaryNOTEZeile(); }
    const RecordDictionary& DictionaryOBJE() const { return index_.DictionaryOBJE(); }
    const RecordDictionary& DictionaryOBJEZeile() const { return index_.DictionaryOBJEZeile(); }
    const RecordDictionary& DictionaryREPO() const { return index_.DictionaryREPO(); }
    const RecordDictionary& DictionaryREPOZeile() const { return index_.DictionaryREPOZeile(); }
    const RecordDictionary& DictionarySOUR() const { return index_.DictionarySOUR(); }
    const RecordDictionary& DictionarySOURZeile() const { return index_.DictionarySOURZeile(); }
    const RecordDictionary& DictionarySUBM() const { return index_.DictionarySUBM(); }
    const RecordDictionary& DictionarySUBMZeile() const { return index_.DictionarySUBMZeile(); }
    const RecordDictionary& DictionarySUBN() const { return index_.DictionarySUBN(); }
    const RecordDictionary& DictionarySUBNZeile() const { return index_.DictionarySUBNZeile(); }
    const RecordDictionary& Dictionary_LOC() const { return index_.Dictionary_LOC(); }
    const RecordDictionary& Dictionary_LOCZeile() const { return index_.Dictionary_LOCZeile(); }

    // Edits. Each sets the changed state and announces the replaced range; an index or range
    // outside the lines throws OutOfBoundsException and changes nothing.
    void replaceLine(qsizetype index, const QString& text);
    /// Replaces count lines from first by texts (which may hold another number of lines).
    void replaceLines(qsizetype first, qsizetype count, const QStringList& texts);
    /// Inserts texts before line at; at == lineCount() appends.
    void insertLines(qsizetype at, const QStringList& texts);
    void removeLines(qsizetype first, qsizetype count);

    // Replacing everything. The changed state is cleared and linesReset() announced.
    /// A file read completely, decoded with encoding and saved to path.
    void setFile(QStringList lines, const QString& encoding, const QString& path);
    /// Lines that are no file to save (the welcome text), with the line end found in them.
    void setText(QStringList lines, const QString& lineEnd);
    /// Replaces the lines and nothing else: the file, its encoding and the save target stay.
    void setLines(QStringList lines);

    /// Indexes the lines anew; the pass removes the leading white space of the lines up to the
    /// trailer, which is no edit.
    const RecordIndex& reindex();
    /// Installs an index built from the current lines.
    void setIndex(RecordIndex index) { index_ = std::move(index); }

Q_SIGNALS:
    /// Lines first to first + removed - 1 were replaced by inserted lines from first.
    void linesReplaced(qsizetype first, qsizetype removed, qsizetype inserted);
    /// Every line was replaced.
    void linesReset();

private:
    void requireRange(qsizetype first, qsizetype count) const;
    void edited(qsizetype first, qsizetype removed, qsizetype inserted);

    QStringList lines_;
    QString dateiinhalt_;
    QList<qint64> textLines_;
    QString zeilenende_;
    bool zeilenSindDatei_ = false;
    bool contentsChanged_ = false;
    QString kodierung_;
    QString datei_;
    QString dateiname_;
    RecordIndex index_;
};

} // namespace kvr
