#include "gedcom/decoding/ChunkedDecoding.h"

#include "core/MemoryTuning.h"
#include "core/ParallelTasks.h"
#include "gedcom/LoadFaults.h"

#include <QString>

#include <algorithm>
#include <numeric>
#include <vector>

namespace kvr {

namespace {

/// Chunks per worker, so that a worker that is slowed down holds up little.
constexpr qsizetype kChunksPerWorker = 4;

constexpr bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

/// The first line start at or after from: a byte that is no line end after one that is; the
/// end of bytes when there is none.
qsizetype lineStartFrom(QByteArrayView bytes, qsizetype from) {
    const qsizetype n = bytes.size();
    qsizetype i = std::max<qsizetype>(from, 1);
    while (i < n) {
        if (isLineEnd(bytes[i - 1]) && !isLineEnd(bytes[i]))
            return i;
        ++i;
    }
    return n;
}

std::vector<qsizetype> chunkStarts(QByteArrayView bytes, int workers, qsizetype minChunk) {
    const qsizetype n = bytes.size();
    const qsizetype size =
        std::max(std::max<qsizetype>(minChunk, 1), n / (qsizetype(workers) * kChunksPerWorker) + 1);
    std::vector<qsizetype> starts{0};
    while (true) {
        const qsizetype next = lineStartFrom(bytes, starts.back() + size);
        if (next >= n)
            break;
        starts.push_back(next);
    }
    starts.push_back(n);
    return starts;
}

/// The lineBound of a chunk, counted a block at a time with a look at the stop before each, so
/// that the count of a large file's chunk on a busy core stops within a block.
qsizetype countedLineBound(QByteArrayView chunk, const StopFlags& stop, qsizetype block) {
    block = std::max<qsizetype>(block, 1);
    LineBoundCount count;
    for (qsizetype from = 0; from < chunk.size(); from += block) {
        endIfStopped(stop);
        loadStepReached(LoadStep::CountingLines);
        count.add(chunk.sliced(from, std::min(block, chunk.size() - from)));
    }
    return count.bound();
}

void publish(const DecodeShare& share, qsizetype done, qsizetype total) {
    if (!share.value)
        return;
    const int value = int(qint64(done) * share.scale / std::max<qsizetype>(total, 1));
    int seen = share.value->load(std::memory_order_relaxed);
    while (seen < value &&
           !share.value->compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
    }
}

class ChunkRun {
public:
    ChunkRun(QByteArrayView bytes, const ChunkCodec& codec, DecodeShare share, qsizetype block,
             const std::vector<qsizetype>& starts, char16_t* buffer, QList<ChunkLines>& chunks)
        : bytes_(bytes), codec_(codec), share_(share), block_(std::max<qsizetype>(block, 1)),
          starts_(starts), buffer_(buffer), chunks_(chunks) {}

    /// Decodes chunk k unless a chunk has not fitted its place or has failed.
    void decode(qsizetype k) {
        if (overflow_.load(std::memory_order_relaxed))
            return;
        try {
            if (!decodeChunk(k))
                overflow_ = true;
        } catch (...) {
            // The failure ends the decoding; the chunks not yet begun are left.
            overflow_ = true;
            throw;
        }
    }
    bool overflowed() const { return overflow_.load(); }

private:
    qsizetype blockEnd(qsizetype from, qsizetype end) const {
        qsizetype cut = std::min(end, from + block_);
        if (codec_.startsCharacter) {
            while (cut < end && !codec_.startsCharacter(bytes_[cut]))
                ++cut;
        }
        return cut;
    }

    bool decodeChunk(qsizetype k) {
        endIfStopped(share_.stop);
        loadStepReached(LoadStep::DecodingChunk);
        const BlockDecoder decode = codec_.makeDecoder();
        const qsizetype begin = starts_[std::size_t(k)];
        const qsizetype end = starts_[std::size_t(k) + 1];
        ChunkLines& chunk = chunks_[k];
        LineFinder finder(buffer_, begin, true, chunk);
        qsizetype written = begin;
        for (qsizetype from = begin; from < end;) {
            endIfStopped(share_.stop);
            const qsizetype cut = blockEnd(from, end);
            const qsizetype units =
                decode(bytes_.sliced(from, cut - from), buffer_ + written, end - written);
            if (units < 0)
                return false;
            written += units;
            finder.feed(written);
            publish(share_, done_.fetch_add(cut - from, std::memory_order_relaxed) + cut - from,
                    bytes_.size());
            from = cut;
        }
        finder.finish(written, k == chunks_.size() - 1);
        return !chunk.overflow;
    }

    QByteArrayView bytes_;
    const ChunkCodec& codec_;
    DecodeShare share_;
    qsizetype block_;
    const std::vector<qsizetype>& starts_;
    char16_t* buffer_;
    QList<ChunkLines>& chunks_;
    std::atomic<qsizetype> done_ = 0;
    std::atomic<bool> overflow_ = false;
};

} // namespace

std::optional<SplitLines> decodeInChunks(QByteArrayView bytes, const ChunkCodec& codec,
                                         DecodeShare share, ChunkSizes sizes) {
    const int cores = coreCount();
    const std::vector<qsizetype> starts = chunkStarts(bytes, cores, sizes.minChunk);
    const qsizetype count = qsizetype(starts.size() - 1);
    // Each chunk's entries get a place of their own in one list, as many as it can hold lines.
    std::vector<qsizetype> places(std::size_t(count) + 1, 0);
    runOnWorkers(count, [&](qsizetype k) {
        const std::size_t at = std::size_t(k);
        places[at + 1] = countedLineBound(bytes.sliced(starts[at], starts[at + 1] - starts[at]),
                                          share.stop, sizes.block);
    });
    std::partial_sum(places.begin(), places.end(), places.begin());
    QList<LineStore::Entry> entries = entryRoom(places.back());
    QList<ChunkLines> chunks(count);
    for (qsizetype k = 0; k < count; ++k) {
        chunks[k].entries = entries.data() + places[std::size_t(k)];
        chunks[k].room = places[std::size_t(k) + 1] - places[std::size_t(k)];
    }
    QString buffer(bytes.size(), Qt::Uninitialized);
    adviseLargePages(buffer.data(), std::size_t(buffer.size()) * sizeof(char16_t));
    ChunkRun run(bytes, codec, share, sizes.block, starts,
                 reinterpret_cast<char16_t*>(buffer.data()), chunks);
    runOnWorkers(count, [&run](qsizetype k) { run.decode(k); });
    if (run.overflowed())
        return std::nullopt;
    return mergeChunks(std::move(buffer), std::move(entries), std::move(chunks));
}

} // namespace kvr
