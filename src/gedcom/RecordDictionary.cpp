/*
 * Maps keys, compared without regard to case, to 64-bit values, and numbers the entries by
 * position in the order they were added. Key texts lie end to end in keyText_, cut by keyEnds_,
 * beside values_; slots_ is an open-addressing table that leads from a hash to a position. Renamed
 * keys may sit in a shared overlay, renames_, which lookups ask before the tables and which
 * insertions first merge into them through flatten. spliced builds a changed copy in one pass and
 * serves that merge as well.
 */
#include "gedcom/RecordDictionary.h"

#include "core/MemoryTuning.h"
#include "core/ResourceShortage.h"

#include <QChar>

#include <algorithm>

namespace kvr {

// Keys that keyEquals takes as equal must hash alike, so both ignore case. ASCII letters are
// folded by hand ('I', 73, becomes 'i', 105), other characters by QChar.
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
            // A surrogate pair is folded and hashed as one code point; an unpaired surrogate goes
            // in as it stands.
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

// With the keys "I1" and "F22" the ends are 2 and 5, so position 1 is the 3 units from 2. A
// renamed entry answers with its new key, though the tables still hold the old one.
QStringView RecordDictionary::keyView(qsizetype position) const {
    if (renames_)
        if (const auto renamed = renames_->keys.constFind(position);
            renamed != renames_->keys.cend())
            return *renamed;
    const qsizetype begin = position == 0 ? 0 : keyEnds_.at(position - 1);
    return QStringView(keyText_).sliced(begin, keyEnds_.at(position) - begin);
}

bool RecordDictionary::keyEquals(qsizetype position, QStringView key) const {
    const QStringView stored = keyView(position);
    if (stored.size() != key.size())
        return stored.compare(key, Qt::CaseInsensitive) == 0;
    // Keys spelled alike, case included, are settled without folding.
    return std::equal(stored.begin(), stored.end(), key.begin()) ||
           stored.compare(key, Qt::CaseInsensitive) == 0;
}

// Gives the slot that holds key, or the empty slot where it would go. The table must have a
// power-of-two size, for the mask, and at least one empty slot, or the search would not end;
// keeping it at most half full ensures that.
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

// slotCount must be a power of two larger than the number of entries. The stored hashes are used
// again and the keys are already distinct, so no key is read.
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

// Must run before slotOf, since a rehash moves the slots. In a table of 16 slots, entries up to
// the eighth fit; the ninth makes 18 > 16 and doubles it to 32.
void RecordDictionary::growForOneMore() {
    if (2 * (count() + 1) > slots_.size())
        rehash(slots_.isEmpty() ? 16 : 2 * slots_.size());
}

// slot must be the empty one slotOf gave for key. An entry is stored as its position + 1, which is
// the size of values_ once the value is in, so that 0 can mark an empty slot.
void RecordDictionary::append(qsizetype slot, quint32 hash, QStringView key, qint64 value) {
    keyText_.append(key);
    keyEnds_.append(keyText_.size());
    values_.append(value);
    slots_[slot] = Slot{hash, qint32(values_.size())};
}

void RecordDictionary::reserve(qsizetype size, qsizetype keyUnits) {
    flatten();
    keyText_.reserve(keyUnits);
    keyEnds_.reserve(size);
    values_.reserve(size);
    adviseLargePages(keyText_.data(), std::size_t(keyUnits) * sizeof(QChar));
    adviseLargePages(keyEnds_.data(), std::size_t(size) * sizeof(qsizetype));
    adviseLargePages(values_.data(), std::size_t(size) * sizeof(qint64));
    // A size of 100 needs 200 slots and so gets 256. The table is only ever enlarged here, never
    // shrunk.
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

// hash must be foldedHash(key). A key already present gets the new value but keeps its position
// and its first spelling.
qsizetype RecordDictionary::insertHashed(QStringView key, quint32 hash, qint64 value, bool& added) {
    flatten();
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

// Unlike insertHashed, leaves the value of a key already present as it was and returns that
// entry's position.
qsizetype RecordDictionary::insertNewHashed(QStringView key, quint32 hash, qint64 value,
                                            bool& added) {
    flatten();
    growForOneMore();
    const qsizetype slot = slotOf(key, hash);
    const qint32 stored = slots_.at(slot).entry;
    added = stored == 0;
    if (!added)
        return stored - 1;
    append(slot, hash, key, value);
    return values_.size() - 1;
}

// Returns -1 for an unknown key, as an empty slot holds 0. After "I1" is renamed to "I9", the
// overlay finds "I9"; a search for "I1" meets its old slot with an equal hash, but keyView answers
// "I9" there, so the search goes on and misses.
qsizetype RecordDictionary::positionOfHashed(QStringView key, quint32 hash) const {
    if (values_.isEmpty())
        return -1;
    if (renames_)
        if (const qsizetype at = renames_->byKey->positionOfHashed(key, hash); at >= 0)
            return qsizetype(renames_->byKey->valueAt(at));
    return slots_.at(slotOf(key, hash)).entry - 1;
}

// Values stay in values_ whether or not a key is renamed, so no flatten is needed here.
bool RecordDictionary::update(QStringView key, qint64 value) {
    const qsizetype position = positionOf(key);
    if (position < 0)
        return false;
    values_[position] = value;
    return true;
}

// The pointer leads into values_ and holds only until that list is changed.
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

// values goes by position; a list of another length is not taken, and the copy keeps the present
// values.
RecordDictionary RecordDictionary::withValues(QList<qint64> values) const {
    RecordDictionary copy = *this;
    if (values.size() == values_.size())
        copy.values_ = std::move(values);
    return copy;
}

// Splices must ascend and not overlap, with positions counted in this dictionary and keyEnds
// counted from the start of the splice's own text. Added keys are not compared with others, so
// they must differ from the keys that stay and from each other.
RecordDictionary RecordDictionary::spliced(const std::vector<Splice>& splices) const {
    if (renames_) {
        // The renamed keys go into the tables with the splices, in the same pass: each as a
        // splice of its one entry, unless a splice takes its entry out.
        RecordDictionary base = *this;
        // Without the overlay, base's keyView gives the old keys again, whose hashes lead to the
        // slots to be emptied; it also ends the recursion after one step.
        base.renames_.reset();
        std::vector<qsizetype> renamed(renames_->keys.keyBegin(), renames_->keys.keyEnd());
        std::sort(renamed.begin(), renamed.end());
        std::vector<QString> texts;
        texts.reserve(renamed.size());
        std::vector<Splice> all;
        all.reserve(renamed.size() + splices.size());
        auto run = splices.begin();
        for (const qsizetype position : renamed) {
            // Passes the splices that end at or before the entry; the next one takes the entry out
            // if it starts at or before it.
            while (run != splices.end() && run->position + run->removed <= position)
                ++run;
            if (run != splices.end() && run->position <= position)
                continue;
            texts.push_back(renames_->keys.value(position));
            const QString& key = texts.back();
            all.push_back(
                Splice{position, 1, key, {key.size()}, {foldedHash(key)}, {values_.at(position)}});
        }
        all.insert(all.end(), splices.begin(), splices.end());
        // Entries put in before a renamed entry come before it.
        std::sort(all.begin(), all.end(), [](const Splice& a, const Splice& b) {
            return a.position != b.position ? a.position < b.position : a.removed < b.removed;
        });
        return base.spliced(all);
    }
    const auto keyBegin = [this](qsizetype position) {
        return position == 0 ? 0 : keyEnds_.at(position - 1);
    };
    qsizetype total = count();
    qsizetype units = keyText_.size();
    bool positionsMove = false;
    for (const Splice& splice : splices) {
        // Replacing "I2" in "I1", "I2", "F10" by "N333" keeps the total at 3 and changes the units
        // from 7 to 7 + 4 - 2 = 9.
        total += splice.keyEnds.size() - splice.removed;
        units += splice.keyText.size() -
                 (keyBegin(splice.position + splice.removed) - keyBegin(splice.position));
        positionsMove = positionsMove || splice.keyEnds.size() != splice.removed;
    }
    // Each block checked before it is written: a list's reserve does not check its own.
    RecordDictionary out;
    out.keyText_.reserve(units);
    if (out.keyText_.capacity() < units)
        throw std::bad_alloc();
    reserveOrThrow(out.keyEnds_, total);
    reserveOrThrow(out.values_, total);
    out.keyEnds_.resize(total);
    out.values_.resize(total);
    qsizetype* const ends = out.keyEnds_.data();
    qint64* const values = out.values_.data();

    // The entries in order: the kept runs copied, each splice's keys between them.
    qsizetype written = 0;
    // Copies entries from up to, but not including, to, moving their ends by the distance the text
    // moved. In the example above "F10" began at 4 and now begins at 6, so its end 7 becomes 9.
    const auto keep = [&](qsizetype from, qsizetype to) {
        if (from >= to)
            return;
        const qsizetype begin = keyBegin(from);
        const qsizetype shift = out.keyText_.size() - begin;
        out.keyText_.append(QStringView(keyText_).sliced(begin, keyEnds_.at(to - 1) - begin));
        const qsizetype* const keptEnds = keyEnds_.constData() + from;
        for (qsizetype j = 0; j < to - from; ++j)
            ends[written + j] = keptEnds[j] + shift;
        std::copy(values_.constData() + from, values_.constData() + to, values + written);
        written += to - from;
    };
    qsizetype kept = 0;
    for (const Splice& splice : splices) {
        keep(kept, splice.position);
        const qsizetype shift = out.keyText_.size();
        out.keyText_.append(splice.keyText);
        for (qsizetype j = 0; j < splice.keyEnds.size(); ++j) {
            ends[written + j] = splice.keyEnds.at(j) + shift;
            values[written + j] = splice.values.at(j);
        }
        written += splice.keyEnds.size();
        kept = splice.position + splice.removed;
    }
    keep(kept, count());

    // The table: this one's, its removed keys taken out and its entries moved to their new
    // positions, then the keys added; made anew where it would be more than half full.
    qsizetype slotCount = std::max<qsizetype>(slots_.size(), 16);
    while (slotCount < 2 * total)
        slotCount *= 2;
    const qsizetype mask = slotCount - 1;
    const auto place = [&out, mask](quint32 hash, qsizetype position) {
        qsizetype slot = qsizetype(hash) & mask;
        while (out.slots_.at(slot).entry != 0)
            slot = (slot + 1) & mask;
        out.slots_[slot] = Slot{hash, qint32(position + 1)};
    };
    // The new position of the entry at position; -1 for one removed.
    const auto moved = [&splices](qsizetype position) {
        qsizetype shift = 0;
        for (const Splice& splice : splices) {
            if (position < splice.position)
                break;
            if (position < splice.position + splice.removed)
                return qsizetype(-1);
            shift += splice.keyEnds.size() - splice.removed;
        }
        return position + shift;
    };
    reserveOrThrow(out.slots_, slotCount);
    // With the size unchanged the old table is copied and patched. The order matters: removals
    // look for the old entry numbers, then the rest are renumbered, and only then are new keys
    // placed under their new numbers.
    if (slotCount == slots_.size()) {
        out.slots_.append(slots_);
        Slot* const table = out.slots_.data();
        for (const Splice& splice : splices) {
            for (qsizetype position = splice.position; position < splice.position + splice.removed;
                 ++position) {
                // The slot of the key taken out, emptied; the slots after it in its run moved
                // up where their own place lies at or before it.
                qsizetype slot = qsizetype(foldedHash(keyView(position))) & mask;
                while (table[slot].entry != position + 1)
                    slot = (slot + 1) & mask;
                // A plain hole would end slotOf's search early and hide the keys behind it, so the
                // run is closed up.
                for (qsizetype next = (slot + 1) & mask; table[next].entry != 0;
                     next = (next + 1) & mask) {
                    // An entry stays if its home lies after the hole and no later than the entry
                    // itself, going round the table's end. With the hole at 3 and an entry at 5,
                    // home 4 stays and home 2 moves; with the hole at 14 and an entry at 1, homes
                    // 15 and 0 stay and 13 moves.
                    const qsizetype home = qsizetype(table[next].hash) & mask;
                    const bool stays =
                        slot <= next ? slot < home && home <= next : slot < home || home <= next;
                    if (!stays) {
                        table[slot] = table[next];
                        slot = next;
                    }
                }
                table[slot] = Slot{};
            }
        }
        if (positionsMove) {
            // Entries before the first splice keep their positions, and since an entry is its
            // position + 1, the test > first picks those from first on.
            const qsizetype first = splices.front().position;
            for (qsizetype slot = 0; slot < slotCount; ++slot)
                if (table[slot].entry > first)
                    table[slot].entry = qint32(moved(table[slot].entry - 1) + 1);
        }
    } else {
        out.slots_.resize(slotCount);
        for (const Slot& stored : std::as_const(slots_))
            if (stored.entry != 0)
                if (const qsizetype position = moved(stored.entry - 1); position >= 0)
                    place(stored.hash, position);
    }
    // shift is what the earlier splices added less what they removed, which turns old positions
    // into new ones.
    qsizetype shift = 0;
    for (const Splice& splice : splices) {
        for (qsizetype j = 0; j < splice.hashes.size(); ++j)
            place(splice.hashes.at(j), splice.position + shift + j);
        shift += splice.keyEnds.size() - splice.removed;
    }
    return out;
}

// An empty splice list is enough: spliced turns each rename into a splice of its own. Without
// renames the result is a plain copy.
RecordDictionary RecordDictionary::flattened() const {
    return renames_ ? spliced({}) : *this;
}

void RecordDictionary::flatten() {
    if (renames_)
        *this = flattened();
}

namespace {
/// Renames kept beside the tables, past which the tables take them in.
constexpr qsizetype kKeptRenames = 4096;
} // namespace

// Gives a copy in which the entries at the given positions have new keys, with the tables left as
// they are. An entry renamed twice keeps the later key.
RecordDictionary
RecordDictionary::renamed(const std::vector<std::pair<qsizetype, QString>>& renames) const {
    RecordDictionary out = *this;
    if (renames.empty())
        return out;
    // The limit is tested on the sum: 4000 kept and 100 new make 4100 > 4096, so the tables take
    // in the 4000 and the new overlay starts with 100.
    if (renames_ && renames_->keys.size() + qsizetype(renames.size()) > kKeptRenames)
        out = flattened();
    // Made afresh, since other copies of the dictionary may hold the present overlay and must not
    // see this change.
    auto made = std::make_shared<Renames>();
    if (out.renames_)
        made->keys = out.renames_->keys;
    for (const auto& [position, key] : renames)
        made->keys.insert(position, key);
    // The reverse lookup, from new key to position, rebuilt over all kept renames; its cost is
    // bounded by the limit above.
    auto byKey = std::make_shared<RecordDictionary>();
    byKey->reserve(made->keys.size());
    for (auto renamed = made->keys.cbegin(); renamed != made->keys.cend(); ++renamed)
        byKey->insert(renamed.value(), renamed.key());
    made->byKey = std::move(byKey);
    out.renames_ = std::move(made);
    return out;
}

// The overlay goes too, or its keys would answer for new entries at the same positions.
void RecordDictionary::clear() {
    renames_.reset();
    keyText_.clear();
    keyEnds_.clear();
    values_.clear();
    slots_.clear();
}

} // namespace kvr
