#include "gedcom/LineStore.h"

namespace kvr {

LineStore::LineStore(const QStringList& list) {
    qsizetype units = 0;
    for (const QString& line : list)
        units += line.size() <= kMaxSpanLength ? line.size() : 0;
    buffer_.reserve(units);
    entries_.reserve(list.size());
    for (const QString& line : list) {
        if (line.size() > kMaxSpanLength) {
            entries_.append(ownedEntry(line));
            continue;
        }
        entries_.append(span(buffer_.size(), line.size()));
        buffer_.append(line);
    }
}

LineStore LineStore::adopt(QString buffer, QList<Entry> entries, QList<QString> ownedLines) {
    LineStore store;
    store.buffer_ = std::move(buffer);
    store.entries_ = std::move(entries);
    store.ownedLines_ = std::move(ownedLines);
    return store;
}

QStringList LineStore::toStringList() const {
    QStringList list;
    list.reserve(size());
    for (const QStringView line : *this)
        list.append(line.toString());
    return list;
}

LineStore LineStore::mid(qsizetype first, qsizetype count) const {
    LineStore part;
    part.buffer_ = buffer_;
    part.entries_ = entries_.mid(first, count);
    part.ownedLines_ = ownedLines_;
    return part;
}

LineStore::Entry LineStore::ownedEntry(const QString& text) {
    ownedLines_.append(text);
    return owned(ownedLines_.size() - 1);
}

void LineStore::replace(qsizetype index, const QString& text) {
    const Entry entry = entries_.at(index);
    if (isOwned(entry))
        ownedLines_[offsetOf(entry)] = text;
    else
        entries_[index] = ownedEntry(text);
}

void LineStore::replace(qsizetype first, qsizetype count, const QStringList& texts) {
    const qsizetype common = qMin(count, texts.size());
    for (qsizetype i = 0; i < common; ++i)
        replace(first + i, texts.at(i));
    if (count > common)
        remove(first + common, count - common);
    else if (texts.size() > common)
        insert(first + common, texts.mid(common));
}

void LineStore::insert(qsizetype at, const QStringList& texts) {
    QList<Entry> added;
    added.reserve(texts.size());
    for (const QString& text : texts)
        added.append(ownedEntry(text));
    entries_.insert(at, added.size(), Entry());
    std::copy(added.cbegin(), added.cend(), entries_.begin() + at);
}

void LineStore::remove(qsizetype first, qsizetype count) {
    entries_.remove(first, count);
}

void LineStore::dropFront(qsizetype index, qsizetype units) {
    if (units <= 0)
        return;
    const Entry entry = entries_.at(index);
    if (isOwned(entry)) {
        QString& line = ownedLines_[offsetOf(entry)];
        line.remove(0, units);
        return;
    }
    const qsizetype length = qsizetype(entry >> kOffsetBits);
    const qsizetype dropped = qMin(units, length);
    entries_[index] = span(offsetOf(entry) + dropped, length - dropped);
}

bool operator==(const LineStore& a, const LineStore& b) {
    // Copies share their blocks until one is edited: then nothing needs comparing.
    if (a.entries_.constData() == b.entries_.constData() &&
        a.buffer_.constData() == b.buffer_.constData() &&
        a.ownedLines_.constData() == b.ownedLines_.constData())
        return true;
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i))
            return false;
    }
    return true;
}

} // namespace kvr
