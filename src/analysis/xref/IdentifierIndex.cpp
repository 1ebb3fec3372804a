/*
 * Numbers the distinct keys of a list of declarations, ignoring case, and marks repeated
 * declarations. With several shards, sortIntoShards() first assigns each declaration to a shard by
 * its hash, then buildShard() fills one dictionary per shard in parallel. Once all are filled, the
 * constructor gives each shard a base, and a key's number is that base plus its position in the
 * shard.
 */
#include "analysis/xref/IdentifierIndex.h"

#include "core/ParallelTasks.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>

namespace kvr {

namespace {

/// Declarations below which one dictionary is built faster than several.
constexpr qsizetype kDeclarationsPerShard = 16384;
/// Declarations hashed by one task while they are sorted into shards.
constexpr qsizetype kDeclarationsPerChunk = 32768;
constexpr int kMaxShards = 16;

} // namespace

// Takes the smallest of size, cores and maximum, then rounds up to a power of two: 100000
// declarations on 8 cores give 6, so 8 shards. As the maximum is itself a power of two, rounding
// never exceeds it.
int IdentifierIndex::shardCountFor(qsizetype declarations) {
    if (declarations < 2 * kDeclarationsPerShard)
        return 1;
    const qsizetype bySize = declarations / kDeclarationsPerShard;
    const int wanted = int(std::min<qsizetype>({bySize, qsizetype(coreCount()), kMaxShards}));
    return int(std::bit_ceil(unsigned(std::max(wanted, 1))));
}

IdentifierIndex::IdentifierIndex(std::vector<Declaration> declarations, int shardCount)
    : declarations_(std::move(declarations)), places_(declarations_.size()) {
    if (shardCount < 1 || shardCount > 256 || !std::has_single_bit(unsigned(shardCount)))
        throw std::invalid_argument("IdentifierIndex: shard count");
    // Declaration numbers and positions are stored as qint32, which sets this limit.
    if (declarations_.size() > std::size_t(std::numeric_limits<qint32>::max()))
        throw std::length_error("IdentifierIndex: declarations");
    shardBits_ = std::countr_zero(unsigned(shardCount));
    shards_.resize(std::size_t(shardCount));
    bases_.resize(std::size_t(shardCount));
    if (shardCount == 1) {
        buildShard(0, {});
    } else {
        const std::vector<std::vector<std::vector<qint32>>> sorted = sortIntoShards();
        runOnWorkers(shardCount,
                     [&](qsizetype shard) { buildShard(int(shard), sorted[std::size_t(shard)]); });
    }
    // The bases are running sums, so they need the final key counts: shards of 3, 5 and 2 keys get
    // bases 0, 3 and 8, and count_ ends at 10.
    for (std::size_t shard = 0; shard < shards_.size(); ++shard) {
        bases_[shard] = count_;
        count_ += shards_[shard].count();
    }
}

int IdentifierIndex::shardOf(quint32 hash) const {
    // The dictionaries pick their slots by the low bits of the same hash; the high bits are
    // independent of those.
    return shardBits_ == 0 ? 0 : int(hash >> (32 - shardBits_));
}

std::vector<std::vector<std::vector<qint32>>> IdentifierIndex::sortIntoShards() {
    const qsizetype total = declarationCount();
    // Rounds up, so 70000 declarations make 3 chunks.
    const qsizetype chunks =
        std::max<qsizetype>(1, (total + kDeclarationsPerChunk - 1) / kDeclarationsPerChunk);
    std::vector<std::vector<std::vector<qint32>>> sorted(
        shards_.size(), std::vector<std::vector<qint32>>(std::size_t(chunks)));
    runOnWorkers(chunks, [&](qsizetype chunk) {
        const qsizetype end = std::min(total, (chunk + 1) * kDeclarationsPerChunk);
        for (qsizetype k = chunk * kDeclarationsPerChunk; k < end; ++k) {
            const int shard =
                shardOf(RecordDictionary::foldedHash(declarations_[std::size_t(k)].key));
            // No lock is needed: each task writes only the places of its own declarations and its
            // own chunk's lists.
            places_[std::size_t(k)].shard = quint8(shard);
            sorted[std::size_t(shard)][std::size_t(chunk)].push_back(qint32(k));
        }
    });
    return sorted;
}

void IdentifierIndex::buildShard(int shard, const std::vector<std::vector<qint32>>& chunks) {
    RecordDictionary& dictionary = shards_[std::size_t(shard)];
    // Equal keys have equal folded hashes and so meet in one shard; entering them in declaration
    // order makes the first one win, as it would with a single dictionary.
    const auto enter = [&](qsizetype k) {
        const Declaration& entry = declarations_[std::size_t(k)];
        Place& place = places_[std::size_t(k)];
        bool added = false;
        place.position = qint32(dictionary.insertNewHashed(
            entry.key, RecordDictionary::foldedHash(entry.key), entry.value, added));
        place.repeated = !added;
    };
    if (shards_.size() == 1) {
        // Repeated keys are counted too, so the reservation may exceed what is stored.
        qsizetype keyUnits = 0;
        for (const Declaration& entry : declarations_)
            keyUnits += entry.key.size();
        dictionary.reserve(declarationCount(), keyUnits);
        for (qsizetype k = 0; k < declarationCount(); ++k)
            enter(k);
        return;
    }
    qsizetype size = 0;
    qsizetype keyUnits = 0;
    for (const std::vector<qint32>& chunk : chunks) {
        size += qsizetype(chunk.size());
        for (const qint32 k : chunk)
            keyUnits += declarations_[std::size_t(k)].key.size();
    }
    dictionary.reserve(size, keyUnits);
    for (const std::vector<qint32>& chunk : chunks)
        for (const qint32 k : chunk)
            enter(k);
}

qsizetype IdentifierIndex::positionOf(QStringView key) const {
    const quint32 hash = RecordDictionary::foldedHash(key);
    const int shard = shardOf(hash);
    const qsizetype position = shards_[std::size_t(shard)].positionOfHashed(key, hash);
    // An absent key must not have the base added: base 3 with -1 would give 2, the number of a key
    // in another shard.
    return position < 0 ? -1 : bases_[std::size_t(shard)] + position;
}

} // namespace kvr
