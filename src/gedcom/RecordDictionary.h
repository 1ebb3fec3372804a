#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <QHash>

#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace kvr {

/// Map from text keys to 64-bit values with keys compared ignoring case. Entries keep the order
/// in which their keys were first stored; storing a key that is present again replaces its value
/// in place (the first spelling of the key stays). Lookups are O(1) through a hash of the
/// case-folded key, without building a folded copy. The keys are kept in one text, so an entry
/// costs no allocation of its own. Copies share their data until one of them is changed, so a
/// snapshot costs nothing; withValues() makes a dictionary of the same keys that shares them.
class RecordDictionary {
public:
    /// One entry as the iteration yields it; the key is valid until the next insert.
    struct Entry {
        QStringView key;
        qint64 value = 0;
    };

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = Entry;

        const_iterator(const RecordDictionary* dictionary, qsizetype position)
            : dictionary_(dictionary), position_(position) {}
        Entry operator*() const { return dictionary_->at(position_); }
        const_iterator& operator++() {
            ++position_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++position_;
            return before;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        const RecordDictionary* dictionary_;
        qsizetype position_;
    };

    /// Stores value under key; returns true when the key was new.
    bool insert(QStringView key, qint64 value);
    bool insert(const QString& key, qint64 value) { return insert(QStringView(key), value); }
    /// Stores value under key, whose foldedHash() is hash; returns the key's position and sets
    /// added to whether the key was new.
    qsizetype insertHashed(QStringView key, quint32 hash, qint64 value, bool& added);
    /// Stores value under key when the key is absent; false (nothing stored) when present.
    bool insertNew(QStringView key, qint64 value);
    /// insertNew() of key, whose foldedHash() is hash; returns the key's position and sets added
    /// to whether the key was new.
    qsizetype insertNewHashed(QStringView key, quint32 hash, qint64 value, bool& added);
    /// Replaces the value of a key that is present; false (nothing stored) when it is absent.
    bool update(QStringView key, qint64 value);
    /// The value of key, or nullptr when it is absent. Valid until the next change.
    const qint64* find(QStringView key) const;
    bool contains(QStringView key) const { return find(key) != nullptr; }
    /// The value of key, or fallback when it is absent.
    qint64 value(QStringView key, qint64 fallback = 0) const;
    /// The position of key in insertion order, or -1 when it is absent.
    qsizetype positionOf(QStringView key) const { return positionOfHashed(key, foldedHash(key)); }
    /// positionOf() of key, whose foldedHash() is hash.
    qsizetype positionOfHashed(QStringView key, quint32 hash) const;

    qsizetype count() const { return values_.size(); }
    bool isEmpty() const { return values_.isEmpty(); }
    /// Entries by position, in insertion order.
    Entry at(qsizetype position) const { return {keyView(position), values_.at(position)}; }
    QString keyAt(qsizetype position) const { return keyView(position).toString(); }
    /// The key at position, valid until the next insert.
    QStringView keyView(qsizetype position) const;
    qint64 valueAt(qsizetype position) const { return values_.at(position); }
    /// Whether other holds these very values, in this order, shared and changed by neither.
    bool sharesValuesWith(const RecordDictionary& other) const {
        return values_.size() == other.values_.size() &&
               values_.constData() == other.values_.constData();
    }
    /// The values in key order, shared with this dictionary.
    QList<qint64> values() const { return values_; }
    QStringList keys() const;

    /// The same keys in the same order with values (one per key, in key order; a list of another
    /// length leaves this dictionary's values); the keys and their table are shared with this
    /// dictionary until one of the two is changed.
    RecordDictionary withValues(QList<qint64> values) const;

    /// A run of entries that gives way to others (spliced): removed entries from position, and
    /// the keys that take their place, key j ending at keyEnds.at(j) in keyText, with its
    /// foldedHash() in hashes and its value in values.
    struct Splice {
        qsizetype position = 0;
        qsizetype removed = 0;
        QStringView keyText;
        QList<qsizetype> keyEnds;
        QList<quint32> hashes;
        QList<qint64> values;
    };
    /// This dictionary with the runs of splices (ascending, apart) replaced, every other entry
    /// kept in its order: one pass over the entries and their table, no key hashed or compared.
    /// The keys added are present neither among themselves nor among the entries kept.
    RecordDictionary spliced(const std::vector<Splice>& splices) const;
    /// This dictionary with the key at each position of renames replaced by its new key, every
    /// value and position kept; the tables are shared with this dictionary and the new keys
    /// kept beside them, so a few renames cost what they hold. The new keys are present neither
    /// among themselves nor among the entries kept.
    RecordDictionary renamed(const std::vector<std::pair<qsizetype, QString>>& renames) const;

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count()}; }

    /// Room for size keys of keyUnits units together.
    void reserve(qsizetype size, qsizetype keyUnits = 0);
    void clear();

    /// Hash of the case-folded key: equal for keys that compare equal ignoring case.
    static quint32 foldedHash(QStringView key);

private:
    qsizetype slotOf(QStringView key, quint32 hash) const;
    bool keyEquals(qsizetype position, QStringView key) const;
    void rehash(qsizetype slotCount);
    void growForOneMore();
    void append(qsizetype slot, quint32 hash, QStringView key, qint64 value);

    /// Every key, one after the other; key i ends at keyEnds_[i].
    QString keyText_;
    QList<qsizetype> keyEnds_;
    QList<qint64> values_;
    /// Open addressing with linear probing. The count is a power of two and at least twice the
    /// number of entries.
    struct Slot {
        quint32 hash = 0;
        /// Entry position + 1, or 0 for an empty slot.
        qint32 entry = 0;
    };
    QList<Slot> slots_;
    /// The keys put in the place of others since the tables were made (renamed): the new key of
    /// each renamed position, and the positions by new key. A key renamed away is no longer found
    /// through the table, as the key its position now shows differs from it.
    struct Renames {
        QHash<qsizetype, QString> keys;
        std::shared_ptr<const RecordDictionary> byKey;
    };
    std::shared_ptr<const Renames> renames_;
    /// This dictionary's keys and values in tables of their own, without renames.
    RecordDictionary flattened() const;
    /// Puts the renames into the tables, before a change of them.
    void flatten();
};

} // namespace kvr
