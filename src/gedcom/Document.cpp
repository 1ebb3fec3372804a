#include "gedcom/Document.h"

#include "core/ErrorKinds.h"
#include "core/TextHelpers.h"

#include <QFileInfo>

#include <algorithm>

namespace kvr {

Document::Document(QObject* parent) : QObject(parent) {}

void Document::setSaveTarget(const QString& path) {
    datei_ = path;
    dateiname_ = QFileInfo(path).fileName();
}

QString Document::nameForChangedLines() const {
    const QFileInfo info(dateiname_);
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty() ? dateiname_ : info.completeBaseName();
    return stem + QStringLiteral("_anonym") +
           (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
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
    lines_.replace(index, text);
    edited(index, 1, 1);
}

void Document::replaceLines(qsizetype first, qsizetype count, const QStringList& texts) {
    requireRange(first, count);
    lines_.replace(first, count, texts);
    edited(first, count, texts.size());
}

void Document::insertLines(qsizetype at, const QStringList& texts) {
    requireRange(at, 0);
    lines_.insert(at, texts);
    edited(at, 0, texts.size());
}

void Document::removeLines(qsizetype first, qsizetype count) {
    requireRange(first, count);
    lines_.remove(first, count);
    edited(first, count, 0);
}

void Document::setFile(LineStore lines, const QString& encoding, const QString& path) {
    kodierung_ = encoding;
    setSaveTarget(path);
    zeilenSindDatei_ = true;
    setLines(std::move(lines));
}

void Document::setText(LineStore lines, const QString& lineEnd) {
    zeilenende_ = lineEnd;
    zeilenSindDatei_ = false;
    // The lines shown are no file's any more; the save target stays for a reload.
    dateiname_.clear();
    setLines(std::move(lines));
}

void Document::setLines(LineStore lines) {
    lines_ = std::move(lines);
    dateiinhalt_.clear();
    textLines_.clear();
    loadedLines_ = LineStore();
    blankGaps_.clear();
    contentsChanged_ = false;
    saveAsksForName_ = false;
    Q_EMIT linesReset();
}

QString Document::Dateiinhalt() const {
    if (!dateiinhalt_.isEmpty() || loadedLines_.size() == 0)
        return dateiinhalt_;
    qsizetype length = loadedLines_.size() + blankGaps_.size();
    for (const QStringView line : loadedLines_)
        length += line.size();
    QString text;
    text.reserve(length);
    qsizetype gap = 0;
    for (qsizetype i = 0; i < loadedLines_.size(); ++i) {
        for (; gap < blankGaps_.size() && blankGaps_.at(gap) <= i; ++gap)
            text.append(u'\n');
        if (i > 0)
            text.append(u'\n');
        text.append(loadedLines_.at(i));
    }
    return text;
}

qint64 Document::textLineOf(qint64 index) const {
    if (index < 0)
        return index;
    if (textLines_.isEmpty())
        return index + (std::upper_bound(blankGaps_.cbegin(), blankGaps_.cend(), index) -
                        blankGaps_.cbegin());
    if (index < textLines_.size())
        return textLines_.at(index);
    return textLines_.last() + (index - textLines_.size() + 1);
}

void Document::setLoadedText(LineStore lines, QList<qsizetype> blankGaps) {
    dateiinhalt_.clear();
    textLines_.clear();
    loadedLines_ = std::move(lines);
    blankGaps_ = std::move(blankGaps);
}

void Document::setDateiinhalt(QString text, QList<qint64> textLines) {
    loadedLines_ = LineStore();
    blankGaps_.clear();
    dateiinhalt_ = std::move(text);
    textLines_ = std::move(textLines);
}

const RecordIndex& Document::reindex() {
    index_ = BuildRecordIndex(lines_);
    return index_;
}

void Document::setPerson(qsizetype index, Datensatz person) {
    if (index < 1 || index >= index_.Personendaten.size())
        throw OutOfBoundsException(QStringLiteral("person ") + Str(index) +
                                   QStringLiteral(" is not in the person summaries"));
    index_.Personendaten[index] = std::move(person);
}

} // namespace kvr
