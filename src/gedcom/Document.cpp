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
#include <new>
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

void Document::noteIndexChange() const {
    if (indexStale_)
        return;
    indexStale_ = true;
    indexToTell_ = true;
}

void Document::tellIndexChange() {
    if (!std::exchange(indexToTell_, false))
        return;
    kvr::guarded(QStringLiteral("Document/indexChanged"), [&] { Q_EMIT indexChanged(); });
}

const RecordIndex& Document::currentIndex() const {
    catchUp();
    if (!indexStale_)
        return index_;
    // The index reads the lines as they were edited, through their outline.
    index_ = indexOf(outline());
    indexStale_ = false;
    ++summariesVersion_;
    return index_;
}

std::shared_ptr<const LineOutline> Document::outline() const {
    catchUp();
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
    pending_.reset();
    ++summariesVersion_;
}

Document::Followed Document::follow(const LineStore& lines, const Pending& edits) const {
    Followed followed;
    // Nothing read yet: the first reader builds the outline, and the index where it was current.
    if (!outline_) {
        followed.indexStale = true;
        return followed;
    }
    EditedOutline edit;
    if (edits.whole) {
        edit = EditedOutline{outlineOf(lines), {LineSpan{0, lines.size()}}};
    } else {
        QList<qsizetype> replaced = edits.replaced;
        std::sort(replaced.begin(), replaced.end());
        replaced.erase(std::unique(replaced.begin(), replaced.end()), replaced.end());
        edit = outline_->edited(lines, replaced);
    }
    followed.outline = edit.outline;
    if (indexStale_)
        return followed;
    if (index_.outline == outline_)
        followed.index = prepareIndexEdit(index_, edit);
    else
        followed.indexStale = true;
    followed.tell = edits.changesViews || (followed.index && followed.index->changesIndex());
    return followed;
}

void Document::take(Followed followed) const noexcept {
    outline_ = std::move(followed.outline);
    if (followed.index && followed.index->changesSummaries())
        ++summariesVersion_;
    if (followed.index)
        followed.index->apply(index_);
    if (followed.indexStale)
        noteIndexChange();
    indexToTell_ = indexToTell_ || followed.tell;
}

void Document::catchUp() const {
    if (!pending_)
        return;
    take(follow(lines_, *pending_));
    pending_.reset();
}

void Document::commitEdit(LineStore lines, Pending edits, LineRange range) {
    if (!batches_.empty()) {
        // In a batch the outline and the index follow once, at its end or for a reader before.
        try {
            if (!pending_)
                pending_.emplace(Pending{});
            pending_->whole = pending_->whole || edits.whole;
            pending_->changesViews = pending_->changesViews || edits.changesViews;
            if (!pending_->whole)
                pending_->replaced.append(edits.replaced);
        } catch (...) {
            rethrowAsEditShortage();
        }
        lines_ = std::move(lines);
    } else {
        Followed followed;
        try {
            followed = follow(lines, edits);
        } catch (...) {
            rethrowAsEditShortage();
        }
        lines_ = std::move(lines);
        take(std::move(followed));
    }
    edited(range.first, range.removed, range.inserted);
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
        batches_.push_back(BatchStart{lines_, outline_, index_, indexStale_, indexToTell_, pending_,
                                      contentsChanged_, batchRange_});
    } catch (...) {
        rethrowAsEditShortage();
    }
}

void Document::endEdits(bool failed) {
    BatchStart start = std::move(batches_.back());
    batches_.pop_back();
    // The outermost batch's end: the outline and the index follow its edits, or, short of
    // memory, the edits go back.
    std::exception_ptr shortage;
    if (!failed && batches_.empty()) {
        try {
            catchUp();
        } catch (...) {
            shortage = std::current_exception();
            failed = true;
        }
    }
    if (failed) {
        lines_ = std::move(start.lines);
        outline_ = std::move(start.outline);
        index_ = std::move(start.index);
        ++summariesVersion_;
        indexStale_ = start.indexStale;
        indexToTell_ = start.indexToTell;
        pending_ = std::move(start.pending);
        contentsChanged_ = start.contentsChanged;
        batchRange_ = start.range;
    }
    if (!batches_.empty())
        return;
    if (shortage) {
        try {
            std::rethrow_exception(shortage);
        } catch (...) {
            rethrowAsEditShortage();
        }
    }
    // The edits are made: a view that fails to follow them is reported.
    kvr::guarded(QStringLiteral("Document/linesReplaced"), [&] {
        if (const std::optional<LineRange> range = std::exchange(batchRange_, std::nullopt))
            Q_EMIT linesReplaced(range->first, range->removed, range->inserted);
    });
    tellIndexChange();
}

Document::EditBatch::EditBatch(Document& document)
    : document_(document), exceptionsAtStart_(std::uncaught_exceptions()) {
    document_.beginEdits();
}

void Document::EditBatch::finish() {
    if (finished_)
        return;
    finished_ = true;
    document_.endEdits(discarded_);
}

Document::EditBatch::~EditBatch() {
    if (finished_)
        return;
    const bool failed = discarded_ || std::uncaught_exceptions() > exceptionsAtStart_;
    // A failing view must not end the program from a destructor.
    kvr::guarded(QStringLiteral("Document/EditBatch"),
                 [this, failed] { document_.endEdits(failed); });
}

void Document::replaceLine(qsizetype index, const QString& text) {
    requireRange(index, 1);
    LineStore lines = lines_;
    Pending edits{};
    try {
        lines.replace(index, text);
        edits.replaced = {index};
        edits.changesViews = changesRecordViews(lines_.at(index), text);
    } catch (...) {
        rethrowAsEditShortage();
    }
    commitEdit(std::move(lines), std::move(edits), LineRange{index, 1, 1});
}

void Document::replaceLines(qsizetype first, qsizetype count, const QStringList& texts) {
    requireRange(first, count);
    LineStore lines = lines_;
    Pending edits{};
    try {
        lines.replace(first, count, texts);
        edits.whole = count != texts.size();
        edits.changesViews = edits.whole;
        if (!edits.whole) {
            edits.replaced.reserve(count);
            for (qsizetype k = 0; k < count; ++k) {
                edits.replaced.append(first + k);
                edits.changesViews =
                    edits.changesViews || changesRecordViews(lines_.at(first + k), texts.at(k));
            }
        }
    } catch (...) {
        rethrowAsEditShortage();
    }
    commitEdit(std::move(lines), std::move(edits), LineRange{first, count, texts.size()});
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
    LineStore lines = lines_;
    try {
        lines.replaceAt(indexes, texts);
    } catch (...) {
        rethrowAsEditShortage();
    }
    bool changesViews = false;
    for (qsizetype k = 0; k < indexes.size() && !changesViews; ++k)
        changesViews = changesRecordViews(lines_.at(indexes.at(k)), texts.at(k));
    commitEdit(std::move(lines), Pending{indexes, false, changesViews},
               LineRange{first, span, span});
}

void Document::insertLines(qsizetype at, const QStringList& texts) {
    requireRange(at, 0);
    LineStore lines = lines_;
    try {
        lines.insert(at, texts);
    } catch (...) {
        rethrowAsEditShortage();
    }
    commitEdit(std::move(lines), Pending{{}, !texts.isEmpty(), !texts.isEmpty()},
               LineRange{at, 0, texts.size()});
}

void Document::removeLines(qsizetype first, qsizetype count) {
    requireRange(first, count);
    LineStore lines = lines_;
    try {
        lines.remove(first, count);
    } catch (...) {
        rethrowAsEditShortage();
    }
    commitEdit(std::move(lines), Pending{{}, count > 0, count > 0}, LineRange{first, count, 0});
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
    pending_.reset();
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
        start = BatchStart{lines_, nullptr, index_, true, false, std::nullopt, false, std::nullopt};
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
