#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>

namespace kvr {

/// Map from text keys to 64-bit values with keys compared ignoring case. Entries keep the order
/// in which their keys were first stored; storing a key that is present again replaces its value
/// in place (the first spelling of the key stays). Lookups are O(1) through a hash of the
/// case-folded key, without building a folded copy. Copies share their data until one of them
/// is changed, so a snapshot costs nothing.
class RecordDictionary {
public:
    struct Entry {
        QString key;
        qint64 value = 0;
        quint32 hash = 0;
    };

    /// Stores value under key; returns true when the key was new.
    bool insert(const QString& key, qint64 value);
    /// Stores value under key when the key is absent; false (nothing stored) when present.
    bool insertNew(QStringView key, qint64 value);
    /// Replaces the value of a key that is present; false (nothing stored) when it is absent.
    bool update(QStringView key, qint64 value);
    /// The value of key, or nullptr when it is absent. Valid until the next insert.
    const qint64* find(QStringView key) const;
    bool contains(QStringView key) const { return find(key) != nullptr; }
    /// The value of key, or fallback when it is absent.
    qint64 value(QStringView key, qint64 fallback = 0) const;

    qsizetype count() const { return entries_.size(); }
    bool isEmpty() const { return entries_.isEmpty(); }
    /// Entries by position, in insertion order.
    const Entry& at(qsizetype position) const { return entries_.at(position); }
    const QString& keyAt(qsizetype position) const { return entries_.at(position).key; }
    qint64 valueAt(qsizetype position) const { return entries_.at(position).value; }
    QStringList keys() const;

    QList<Entry>::const_iterator begin() const { return entries_.cbegin(); }
    QList<Entry>::const_iterator end() const { return entries_.cend(); }

    void reserve(qsizetype size);
    void clear();

    /// Hash of the case-folded key: equal for keys that compare equal ignoring case.
    static quint32 foldedHash(QStringView key);

private:
    qsizetype slotOf(QStringView key, quint32 hash) const;
    void rehash(qsizetype slotCount);

    QList<Entry> entries_;
    /// Open addressing with linear probing. The count is a power of two and at least twice the
    /// number of entries.
    struct Slot {
        quint32 hash = 0;
        /// Entry position + 1, or 0 for an empty slot.
        qint32 entry = 0;
    };
    QList<Slot> slots_;
};

} // namespace kvr
