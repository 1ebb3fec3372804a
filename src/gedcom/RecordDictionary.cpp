#include "gedcom/RecordDictionary.h"

#include "core/MemoryTuning.h"

#include <QChar>

#include <algorithm>

namespace kvr {

quint32 RecordDictionary::foldedHash(QStringView key) {
    // FNV-1a over the case-folded code points, then a final avalanche so that the low bits,
    // which pick the slot, depend on every character.
    quint32 h = 2166136261u;
    const qsizetype n = key.size();
    const char16_t* text = key.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text[i];
        if (c < 0x80) {
            if (c >= u'A' && c <= u'Z')
                c += u'a' - u'A';
        } else {
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1])) {
                c = QChar::surrogateToUcs4(char16_t(c), text[i + 1]);
                ++i;
            }
            c = QChar::toCaseFolded(c);
        }
        h = (h ^ quint32(c)) * 16777619u;
    }
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

QStringView RecordDictionary::keyView(qsizetype position) const {
    const qsizetype begin = position == 0 ? 0 : keyEnds_.at(position - 1);
    return QStringView(keyText_).sliced(begin, keyEnds_.at(position) - begin);
}

bool RecordDictionary::keyEquals(qsizetype position, QStringView key) const {
    const QStringView stored = keyView(position);
    if (stored.size() != key.size())
        return stored.compare(key, Qt::CaseInsensitive) == 0;
    return std::equal(stored.begin(), stored.end(), key.begin()) ||
           stored.compare(key, Qt::CaseInsensitive) == 0;
}

qsizetype RecordDictionary::slotOf(QStringView key, quint32 hash) const {
    const qsizetype mask = slots_.size() - 1;
    qsizetype slot = qsizetype(hash) & mask;
    while (true) {
        const Slot& stored = slots_.at(slot);
        if (stored.entry == 0)
            return slot;
        if (stored.hash == hash && keyEquals(stored.entry - 1, key))
            return slot;
        slot = (slot + 1) & mask;
    }
}

void RecordDictionary::rehash(qsizetype slotCount) {
    QList<Slot> grown;
    grown.reserve(slotCount);
    adviseLargePages(grown.data(), std::size_t(slotCount) * sizeof(Slot));
    grown.resize(slotCount);
    const qsizetype mask = slotCount - 1;
    for (const Slot& stored : std::as_const(slots_)) {
        if (stored.entry == 0)
            continue;
        qsizetype slot = qsizetype(stored.hash) & mask;
        while (grown.at(slot).entry != 0)
            slot = (slot + 1) & mask;
        grown[slot] = stored;
    }
    slots_ = std::move(grown);
}

void RecordDictionary::growForOneMore() {
    if (2 * (count() + 1) > slots_.size())
        rehash(slots_.isEmpty() ? 16 : 2 * slots_.size());
}

void RecordDictionary::append(qsizetype slot, quint32 hash, QStringView key, qint64 value) {
    keyText_.append(key);
    keyEnds_.append(keyText_.size());
    values_.append(value);
    slots_[slot] = Slot{hash, qint32(values_.size())};
}

void RecordDictionary::reserve(qsizetype size, qsizetype keyUnits) {
    keyText_.reserve(keyUnits);
    keyEnds_.reserve(size);
    values_.reserve(size);
    adviseLargePages(keyText_.data(), std::size_t(keyUnits) * sizeof(QChar));
    adviseLargePages(keyEnds_.data(), std::size_t(size) * sizeof(qsizetype));
    adviseLargePages(values_.data(), std::size_t(size) * sizeof(qint64));
    qsizetype slotCount = 16;
    while (slotCount < 2 * size)
        slotCount *= 2;
    if (slotCount > slots_.size())
        rehash(slotCount);
}

bool RecordDictionary::insert(QStringView key, qint64 value) {
    bool added = false;
    insertHashed(key, foldedHash(key), value, added);
    return added;
}

qsizetype RecordDictionary::insertHashed(QStringView key, quint32 hash, qint64 value, bool& added) {
    growForOneMore();
    const qsizetype slot = slotOf(key, hash);
    const qint32 stored = slots_.at(slot).entry;
    added = stored == 0;
    if (!added) {
        values_[stored - 1] = value;
        return stored - 1;
    }
    append(slot, hash, key, value);
    return values_.size() - 1;
}

bool RecordDictionary::insertNew(QStringView key, qint64 value) {
    bool added = false;
    insertNewHashed(key, foldedHash(key), value, added);
    return added;
}

qsizetype RecordDictionary::insertNewHashed(QStringView key, quint32 hash, qint64 value,
                                            bool& added) {
    growForOneMore();
    const qsizetype slot = slotOf(key, hash);
    const qint32 stored = slots_.at(slot).entry;
    added = stored == 0;
    if (!added)
        return stored - 1;
    append(slot, hash, key, value);
    return values_.size() - 1;
}

qsizetype RecordDictionary::positionOfHashed(QStringView key, quint32 hash) const {
    if (values_.isEmpty())
        return -1;
    return slots_.at(slotOf(key, hash)).entry - 1;
}

bool RecordDictionary::update(QStringView key, qint64 value) {
    const qsizetype position = positionOf(key);
    if (position < 0)
        return false;
    values_[position] = value;
    return true;
}

const qint64* RecordDictionary::find(QStringView key) const {
    const qsizetype position = positionOf(key);
    return position < 0 ? nullptr : &values_.at(position);
}

qint64 RecordDictionary::value(QStringView key, qint64 fallback) const {
    const qint64* found = find(key);
    return found ? *found : fallback;
}

QStringList RecordDictionary::keys() const {
    QStringList out;
    out.reserve(count());
    for (qsizetype i = 0; i < count(); ++i)
        out.append(keyAt(i));
    return out;
}

RecordDictionary RecordDictionary::withValues(QList<qint64> values) const {
    RecordDictionary copy = *this;
    if (values.size() == values_.size())
        copy.values_ = std::move(values);
    return copy;
}

void RecordDictionary::clear() {
    keyText_.clear();
    keyEnds_.clear();
    values_.clear();
    slots_.clear();
}

} // namespace kvr
