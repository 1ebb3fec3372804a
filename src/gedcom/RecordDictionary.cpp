#include "gedcom/RecordDictionary.h"

#include <QChar>

namespace kvr {

quint32 RecordDictionary::foldedHash(QStringView key) {
    // FNV-1a over the case-folded code points, then a final avalanche so that the low bits,
    // which pick the slot, depend on every character.
    quint32 h = 2166136261u;
    const qsizetype n = key.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = key[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && key[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), key[i + 1].unicode());
            ++i;
        }
        h = (h ^ quint32(QChar::toCaseFolded(c))) * 16777619u;
    }
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

qsizetype RecordDictionary::slotOf(QStringView key, quint32 hash) const {
    const qsizetype mask = slots_.size() - 1;
    qsizetype slot = qsizetype(hash) & mask;
    while (true) {
        const Slot& stored = slots_.at(slot);
        if (stored.entry == 0)
            return slot;
        if (stored.hash == hash &&
            QStringView(entries_.at(stored.entry - 1).key).compare(key, Qt::CaseInsensitive) == 0)
            return slot;
        slot = (slot + 1) & mask;
    }
}

void RecordDictionary::rehash(qsizetype slotCount) {
    slots_ = QList<Slot>(slotCount);
    const qsizetype mask = slotCount - 1;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        const quint32 hash = entries_.at(i).hash;
        qsizetype slot = qsizetype(hash) & mask;
        while (slots_.at(slot).entry != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = Slot{hash, qint32(i + 1)};
    }
}

void RecordDictionary::reserve(qsizetype size) {
    entries_.reserve(size);
    qsizetype slotCount = 16;
    while (slotCount < 2 * size)
        slotCount *= 2;
    if (slotCount > slots_.size())
        rehash(slotCount);
}

bool RecordDictionary::insert(const QString& key, qint64 value) {
    if (2 * (entries_.size() + 1) > slots_.size())
        rehash(slots_.isEmpty() ? 16 : 2 * slots_.size());
    const quint32 hash = foldedHash(key);
    const qsizetype slot = slotOf(key, hash);
    const qint32 stored = slots_.at(slot).entry;
    if (stored != 0) {
        entries_[stored - 1].value = value;
        return false;
    }
    entries_.append(Entry{key, value, hash});
    slots_[slot] = Slot{hash, qint32(entries_.size())};
    return true;
}

const qint64* RecordDictionary::find(QStringView key) const {
    if (entries_.isEmpty())
        return nullptr;
    const qint32 stored = slots_.at(slotOf(key, foldedHash(key))).entry;
    return stored == 0 ? nullptr : &entries_.at(stored - 1).value;
}

bool RecordDictionary::insertNew(QStringView key, qint64 value) {
    if (2 * (entries_.size() + 1) > slots_.size())
        rehash(slots_.isEmpty() ? 16 : 2 * slots_.size());
    const quint32 hash = foldedHash(key);
    const qsizetype slot = slotOf(key, hash);
    if (slots_.at(slot).entry != 0)
        return false;
    entries_.append(Entry{key.toString(), value, hash});
    slots_[slot] = Slot{hash, qint32(entries_.size())};
    return true;
}

bool RecordDictionary::update(QStringView key, qint64 value) {
    if (entries_.isEmpty())
        return false;
    const qint32 stored = slots_.at(slotOf(key, foldedHash(key))).entry;
    if (stored == 0)
        return false;
    entries_[stored - 1].value = value;
    return true;
}

qint64 RecordDictionary::value(QStringView key, qint64 fallback) const {
    const qint64* found = find(key);
    return found ? *found : fallback;
}

QStringList RecordDictionary::keys() const {
    QStringList out;
    out.reserve(entries_.size());
    for (const Entry& entry : entries_)
        out.append(entry.key);
    return out;
}

void RecordDictionary::clear() {
    entries_.clear();
    slots_.clear();
}

} // namespace kvr
