#include "gedcom/Document.h"

#include "core/ErrorKinds.h"
#include "core/ErrorReport.h"
#include "core/FileNameFit.h"
#include "core/ResourceShortage.h"
#include "core/TextHelpers.h"
#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/Utf8Save.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtNumeric>

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

namespace kvr {

namespace {

OutOfBoundsException linesOutside(qsizetype first, qsizetype last) {
    return OutOfBoundsException(QStringLiteral("lines ") + Str(first) + QStringLiteral(" to ") +
                                Str(last) + QStringLiteral(" are not in the lines"));
}

} // namespace

Document::Document(QObject* parent) : QObject(parent) {}

void Document::setSaveTarget(const QString& path) {
    datei_ = path;
    dateiname_ = QFileInfo(path).fileName();
}

QString Document::nameForChangedLines() const {
    const QFileInfo info(dateiname_);
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty() ? dateiname_ : info.completeBaseName();
    const QString mark = QStringLiteral("_anonym");
    const auto fitted = [&](qsizetype limit) {
        const QString name = fittedFileName(
            stem, mark + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix), limit);
        // An extension too long for any name of its own is shortened with the rest.
        return name.isEmpty() ? fittedFileName(dateiname_, mark, limit) : name;
    };
    const QString name = fitted(fileNameLimit(QFileInfo(datei_).path()));
    // A name at the limit that ends in the mark already (a file anonymised before) comes back
    // as itself once shortened; one character less gives a name of its own.
    if (name.compare(dateiname_, Qt::CaseInsensitive) == 0)
        return fitted(QFile::encodeName(name).size() - 1);
    return name;
}

void Document::requireRange(qsizetype first, qsizetype count) const {
    if (first >= 0 && count >= 0 && first <= lines_.size() - count)
        return;
    // The range's last line, first + count - 1, where it is a number of the type.
    qsizetype last = 0;
    const bool lastOverflows =
        count > 0 ? qAddOverflow(first, count - 1, &last)
                  : qSubOverflow(first, qsizetype(1), &last) || qAddOverflow(last, count, &last);
    if (lastOverflows)
        throw OutOfBoundsException(Str(count) + QStringLiteral(" lines from line ") + Str(first) +
                                   QStringLiteral(" are not in the lines"));
    throw linesOutside(first, last);
}

bool Document::replacementChangesIndex(qsizetype first, qsizetype count,
                                       const QStringList& texts) const {
    if (indexStale_)
        return false;
    if (count != texts.size())
        return true;
    for (qsizetype k = 0; k < count; ++k) {
        if (changesIndex(lines_.at(first + k), texts.at(k)))
            return true;
    }
    return false;
}

void Document::noteIndexChange() {
    if (indexStale_)
        return;
    indexStale_ = true;
    indexToTell_ = true;
}

void Document::tellIndexChange() {
    if (!std::exchange(indexToTell_, false) || !indexStale_)
        return;
    kvr::guarded(QStringLiteral("Document/indexChanged"), [&] { Q_EMIT indexChanged(); });
}

const RecordIndex& Document::currentIndex() const {
    if (!indexStale_)
        return index_;
    // The index reads the lines as they were edited, through their outline.
    index_ = indexOf(outline());
    indexStale_ = false;
    ++indexBuilds_;
    return index_;
}

std::shared_ptr<const LineOutline> Document::outline() const {
    if (!outline_)
        outline_ = outlineOf(lines_);
    return outline_;
}

void Document::setIndex(RecordIndex index) {
    if (index.outline)
        outline_ = index.outline;
    index_ = std::move(index);
    indexStale_ = false;
    indexToTell_ = false;
    ++indexBuilds_;
}

void Document::edited(qsizetype first, qsizetype removed, qsizetype inserted) {
    contentsChanged_ = true;
    if (batches_.empty()) {
        // The edit is made: a view that fails to follow it is reported, as at a batch's end,
        // and does not make the edit look undone.
        kvr::guarded(QStringLiteral("Document/linesReplaced"),
                     [&] { Q_EMIT linesReplaced(first, removed, inserted); });
        tellIndexChange();
        return;
    }
    if (!batchRange_) {
        batchRange_ = LineRange{first, removed, inserted};
        return;
    }
    // In the lines as they now are, the collected range ends at its first + inserted, and the
    // lines after it are the lines after its removed ones, shifted by the difference.
    LineRange& range = *batchRange_;
    const qsizetype start = std::min(range.first, first);
    const qsizetype end = std::max(range.first + range.inserted, first + removed);
    range.removed = end - (range.inserted - range.removed) - start;
    range.inserted = end + (inserted - removed) - start;
    range.first = start;
}

void Document::beginEdits() {
    try {
        batches_.push_back(BatchStart{lines_, contentsChanged_, batchRange_, indexStale_,
                                      indexToTell_, indexBuilds_});
    } catch (...) {
        rethrowAsEditShortage();
    }
}

void Document::endEdits(bool failed) {
    BatchStart start = std::move(batches_.back());
    batches_.pop_back();
    if (failed) {
        lines_ = std::move(start.lines);
        outline_.reset();
        contentsChanged_ = start.contentsChanged;
        batchRange_ = start.range;
        // An index built from the batch's edits no longer holds for the lines put back.
        if (indexBuilds_ == start.indexBuilds) {
            indexStale_ = start.indexStale;
            indexToTell_ = start.indexToTell;
        } else {
            noteIndexChange();
        }
    }
    if (!batches_.empty())
        return;
    if (const std::optional<LineRange> range = std::exchange(batchRange_, std::nullopt))
        Q_EMIT linesReplaced(range->first, range->removed, range->inserted);
    tellIndexChange();
}

Document::EditBatch::EditBatch(Document& document)
    : document_(document), exceptionsAtStart_(std::uncaught_exceptions()) {
    document_.beginEdits();
}

Document::EditBatch::~EditBatch() {
    const bool failed = discarded_ || std::uncaught_exceptions() > exceptionsAtStart_;
    // A failing view must not end the program from a destructor.
    kvr::guarded(QStringLiteral("Document/EditBatch"),
                 [this, failed] { document_.endEdits(failed); });
}

void Document::replaceLine(qsizetype index, const QString& text) {
    requireRange(index, 1);
    const bool changes = !indexStale_ && changesIndex(lines_.at(index), text);
    try {
        lines_.replace(index, text);
        outline_.reset();
    } catch (...) {
        rethrowAsEditShortage();
    }
    if (changes)
        noteIndexChange();
    edited(index, 1, 1);
}

void Document::replaceLines(qsizetype first, qsizetype count, const QStringList& texts) {
    requireRange(first, count);
    const bool changes = replacementChangesIndex(first, count, texts);
    try {
        lines_.replace(first, count, texts);
        outline_.reset();
    } catch (...) {
        rethrowAsEditShortage();
    }
    if (changes)
        noteIndexChange();
    edited(first, count, texts.size());
}

void Document::replaceLinesAt(const QList<qsizetype>& indexes, const QStringList& texts) {
    if (indexes.isEmpty())
        return;
    if (texts.size() != indexes.size() ||
        std::adjacent_find(indexes.cbegin(), indexes.cend(), std::greater_equal<>()) !=
            indexes.cend())
        throw OutOfBoundsException(QStringLiteral("the lines to replace are not in order"));
    const qsizetype first = indexes.first();
    const qsizetype last = indexes.last();
    // Both in the lines before the span is built, so that it cannot overflow.
    if (first < 0 || last >= lines_.size())
        throw linesOutside(first, last);
    const qsizetype span = last - first + 1;
    bool changes = false;
    for (qsizetype k = 0; k < indexes.size() && !indexStale_ && !changes; ++k)
        changes = changesIndex(lines_.at(indexes.at(k)), texts.at(k));
    try {
        lines_.replaceAt(indexes, texts);
        outline_.reset();
    } catch (...) {
        rethrowAsEditShortage();
    }
    if (changes)
        noteIndexChange();
    edited(first, span, span);
}

void Document::insertLines(qsizetype at, const QStringList& texts) {
    requireRange(at, 0);
    try {
        lines_.insert(at, texts);
        outline_.reset();
    } catch (...) {
        rethrowAsEditShortage();
    }
    if (!texts.isEmpty())
        noteIndexChange();
    edited(at, 0, texts.size());
}

void Document::removeLines(qsizetype first, qsizetype count) {
    requireRange(first, count);
    try {
        lines_.remove(first, count);
        outline_.reset();
    } catch (...) {
        rethrowAsEditShortage();
    }
    if (count > 0)
        noteIndexChange();
    edited(first, count, 0);
}

void Document::takeSavedEncoding() {
    // The lines become those on disk: no change of them that a save would still have to write.
    const bool changed = contentsChanged_;
    const auto keepChanged = qScopeGuard([&] { contentsChanged_ = changed; });
    const CharLineSearch search = FindCharLine(*outline());
    const QString written = savedCharLine();
    if (search.charLine >= 0) {
        if (lines_.at(search.charLine) != written)
            replaceLine(search.charLine, written);
    } else if (search.insertion >= 0) {
        insertLines(search.insertion, {written});
    }
    kodierung_ = kEncodingUtf8;
}

void Document::setFile(LineStore lines, const QString& encoding, const QString& path) {
    kodierung_ = encoding;
    setSaveTarget(path);
    zeilenSindDatei_ = true;
    setLines(std::move(lines));
}

void Document::setText(LineStore lines, const QString& lineEnd, QString text) {
    LoadedText loaded;
    try {
        if (!text.isEmpty())
            loaded = LoadedText::ofText(text, {});
    } catch (...) {
        rethrowAsEditShortage();
    }
    zeilenende_ = lineEnd;
    zeilenSindDatei_ = false;
    // The lines shown are no file's any more; the save target stays for a reload.
    dateiname_.clear();
    putLines(std::move(lines));
    loadedText_ = std::move(loaded);
    dateiinhalt_ = std::move(text);
    Q_EMIT linesReset();
}

void Document::setLines(LineStore lines) {
    putLines(std::move(lines));
    Q_EMIT linesReset();
}

void Document::putLines(LineStore lines) {
    lines_ = std::move(lines);
    outline_.reset();
    dateiinhalt_.clear();
    loadedText_ = LoadedText();
    hasLoadedLines_ = false;
    contentsChanged_ = false;
    saveAsksForName_ = false;
    batchRange_.reset();
    // The index of the lines before is no index of these: the caller installs one, or the
    // next reader has it built.
    indexStale_ = true;
    indexToTell_ = false;
    // A batch open around the replacement puts back no line from before it.
    for (BatchStart& start : batches_)
        start = BatchStart{lines_, false, std::nullopt, true, false, indexBuilds_};
}

QString Document::Dateiinhalt() const {
    if (!dateiinhalt_.isEmpty() || !hasLoadedLines_)
        return dateiinhalt_;
    return loadedText_.joined();
}

LoadedText Document::loadedText() const {
    return hasDateiinhalt() ? loadedText_ : LoadedText(lines_, {});
}

void Document::setLoadedText(LineStore lines, QList<qsizetype> blankGaps) {
    dateiinhalt_.clear();
    hasLoadedLines_ = lines.size() > 0;
    loadedText_ = LoadedText(std::move(lines), std::move(blankGaps));
}

void Document::setDateiinhalt(QString text, QList<qint64> textLines) {
    hasLoadedLines_ = false;
    loadedText_ = LoadedText::ofText(text, std::move(textLines));
    dateiinhalt_ = std::move(text);
}

const RecordIndex& Document::reindex() {
    setIndex(BuildRecordIndex(lines_));
    return index_;
}

void Document::setPerson(qsizetype index, Datensatz person) {
    currentIndex();
    if (index < 1 || index >= index_.Personendaten.size())
        throw OutOfBoundsException(QStringLiteral("person ") + Str(index) +
                                   QStringLiteral(" is not in the person summaries"));
    // The summaries may be shared with a build of the person list: their own copy is made
    // through a block seen to be had before the write, which would detach them unchecked.
    reserveOrThrow(index_.Personendaten, index_.Personendaten.size());
    index_.Personendaten[index] = std::move(person);
}

} // namespace kvr
