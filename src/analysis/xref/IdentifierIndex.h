#pragma once

#include "gedcom/RecordDictionary.h"

#include <QStringView>

#include <vector>

namespace kvr {

/// The record identifiers of a file, looked up ignoring case. Each key keeps the value of its
/// first declaration, as RecordDictionary::insertNew would in declaration order. The keys are
/// split by their hash into shards whose dictionaries are built by tasks of their own on the kept
/// workers, each in declaration order; a lookup goes to its key's shard. The keys stay owned by the
/// caller and must outlive the index.
class IdentifierIndex {
public:
    struct Declaration {
        QStringView key;
        qint64 value = 0;
    };

    /// Builds the index of declarations in their order over shardCount shards (a power of two,
    /// 1 to 256); shardCountFor() picks one for the count.
    IdentifierIndex(std::vector<Declaration> declarations, int shardCount);

    /// One shard for few declarations, else about one per core.
    static int shardCountFor(qsizetype declarations);

    qsizetype declarationCount() const { return qsizetype(declarations_.size()); }
    const Declaration& declaration(qsizetype k) const { return declarations_[std::size_t(k)]; }
    /// Whether an earlier declaration has the same key, ignoring case.
    bool isRepeated(qsizetype k) const { return places_[std::size_t(k)].repeated; }
    /// The number of distinct keys.
    qsizetype count() const { return count_; }
    /// A number in [0, count()) for key, the same for keys equal ignoring case; -1 when absent.
    qsizetype positionOf(QStringView key) const;
    /// positionOf() of the key of declaration k.
    qsizetype positionOfDeclaration(qsizetype k) const {
        const Place& place = places_[std::size_t(k)];
        return bases_[place.shard] + place.position;
    }

private:
    struct Place {
        qint32 position = 0;
        quint8 shard = 0;
        bool repeated = false;
    };

    /// The shard of a key whose RecordDictionary::foldedHash() is hash.
    int shardOf(quint32 hash) const;
    /// The shard of every declaration, hashed in parallel chunks; the declarations of each
    /// shard as positions, listed in order per chunk.
    std::vector<std::vector<std::vector<qint32>>> sortIntoShards();
    void buildShard(int shard, const std::vector<std::vector<qint32>>& chunks);

    std::vector<Declaration> declarations_;
    std::vector<Place> places_;
    int shardBits_ = 0;
    std::vector<RecordDictionary> shards_;
    /// The first position of each shard's keys.
    std::vector<qsizetype> bases_;
    qsizetype count_ = 0;
};

} // namespace kvr
