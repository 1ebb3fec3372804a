#include "gedcom/Document.h"

#include "core/ErrorKinds.h"
#include "core/TextHelpers.h"

#include <QFileInfo>

namespace kvr {

Document::Document(QObject* parent) : QObject(parent) {}

void Document::setSaveTarget(const QString& path) {
    datei_ = path;
    dateiname_ = QFileInfo(path).fileName();
}

void Document::requireRange(qsizetype first, qsizetype count) const {
    if (first < 0 || count < 0 || first > lines_.size() - count)
        throw OutOfBoundsException(QStringLiteral("lines ") + Str(first) + QStringLiteral(" to ") +
                                   Str(first + count - 1) +
                                   QStringLiteral(" are not in the lines"));
}

void Document::edited(qsizetype first, qsizetype removed, qsizetype inserted) {
    contentsChanged_ = true;
    Q_EMIT linesReplaced(first, removed, inserted);
}

void Document::replaceLine(qsizetype index, const QString& text) {
    requireRange(index, 1);
    lines_[index] = text;
    edited(index, 1, 1);
}

void Document::replaceLines(qsizetype first, qsizetype count, const QStringList& texts) {
    requireRange(first, count);
    if (count == texts.size()) {
        for (qsizetype i = 0; i < count; ++i)
            lines_[first + i] = texts.at(i);
    } else {
        lines_ = lines_.mid(0, first) + texts + lines_.mid(first + count);
    }
    edited(first, count, texts.size());
}

void Document::insertLines(qsizetype at, const QStringList& texts) {
    requireRange(at, 0);
    lines_ = lines_.mid(0, at) + texts + lines_.mid(at);
    edited(at, 0, texts.size());
}

void Document::removeLines(qsizetype first, qsizetype count) {
    requireRange(first, count);
    lines_.remove(first, count);
    edited(first, count, 0);
}

void Document::setFile(QStringList lines, const QString& encoding, const QString& path) {
    kodierung_ = encoding;
    setSaveTarget(path);
    zeilenSindDatei_ = true;
    setLines(std::move(lines));
}

void Document::setText(QStringList lines, const QString& lineEnd) {
    zeilenende_ = lineEnd;
    zeilenSindDatei_ = false;
    setLines(std::move(lines));
}

void Document::setLines(QStringList lines) {
    lines_ = std::move(lines);
    dateiinhalt_.clear();
    textLines_.clear();
    contentsChanged_ = false;
    Q_EMIT linesReset();
}

qint64 Document::textLineOf(qint64 index) const {
    if (textLines_.isEmpty() || index < 0)
        return index;
    if (index < textLines_.size())
        return textLines_.at(index);
    return textLines_.last() + (index - textLines_.size() + 1);
}

void Document::setDateiinhalt(QString text, QList<qint64> textLines) {
    dateiinhalt_ = std::move(text);
    textLines_ = std::move(textLines);
}

const RecordIndex& Document::reindex() {
    index_ = BuildRecordIndex(lines_);
    return index_;
}

} // namespace kvr
