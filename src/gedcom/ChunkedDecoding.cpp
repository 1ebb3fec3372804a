/*
 * Decodes a file's bytes to UTF-16 on several threads and finds the lines on the way.
 * decodeInChunks cuts the bytes at line starts and gives each chunk the same offsets in one shared
 * buffer. The calling thread and its helpers run ChunkRun::work, taking chunk numbers from a
 * shared counter until none is left. Once they are joined, result rethrows a kept exception,
 * returns nothing after a decoder's negative count, or merges the chunks' lines.
 */
#include "gedcom/ChunkedDecoding.h"

#include "core/MemoryTuning.h"

#include <QString>

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace kvr {

namespace {

/// Below this a file is decoded in one chunk on the calling thread.
constexpr qsizetype kMinChunk = qsizetype(1) << 20;
/// Chunks per worker, so that a worker that is slowed down holds up little.
constexpr qsizetype kChunksPerWorker = 4;
/// Bytes decoded before their lines are found, small enough to stay in the cache.
constexpr qsizetype kBlock = qsizetype(64) << 10;

constexpr bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

/// The first line start at or after from: a byte that is no line end after one that is; the
/// end of bytes when there is none.
qsizetype lineStartFrom(QByteArrayView bytes, qsizetype from) {
    const qsizetype n = bytes.size();
    qsizetype i = std::max<qsizetype>(from, 1);
    while (i < n) {
        // Runs of line ends stay whole, so a CR LF pair is not cut: in "a\r\n\nb" the next start
        // after 0 is 4.
        if (isLineEnd(bytes[i - 1]) && !isLineEnd(bytes[i]))
            return i;
        ++i;
    }
    return n;
}

std::vector<qsizetype> chunkStarts(QByteArrayView bytes, int workers) {
    const qsizetype n = bytes.size();
    // The + 1 keeps the count within four chunks per worker: with 4 workers, 80 MiB gives chunks
    // of just over 5 MiB, while 8 MiB falls back to 1 MiB each.
    const qsizetype size = std::max(kMinChunk, n / (qsizetype(workers) * kChunksPerWorker) + 1);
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

void publish(const DecodeShare& share, qsizetype done, qsizetype total) {
    if (!share.value)
        return;
    const int value = int(qint64(done) * share.scale / std::max<qsizetype>(total, 1));
    int seen = share.value->load(std::memory_order_relaxed);
    // Raises the value but does not lower it: a failed exchange reloads seen, and a worker with an
    // older count then leaves the loop.
    while (seen < value &&
           !share.value->compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
    }
}

class ChunkRun {
public:
    ChunkRun(QByteArrayView bytes, const ChunkCodec& codec, DecodeShare share,
             std::vector<qsizetype> starts, char16_t* buffer)
        : bytes_(bytes), codec_(codec), share_(share), starts_(std::move(starts)), buffer_(buffer),
          chunks_(qsizetype(starts_.size() - 1)) {}

    void work() {
        try {
            const BlockDecoder decode = codec_.makeDecoder();
            while (!overflow_.load(std::memory_order_relaxed)) {
                const qsizetype k = next_.fetch_add(1, std::memory_order_relaxed);
                if (k >= chunks_.size())
                    return;
                if (!decodeChunk(decode, k)) {
                    overflow_ = true;
                    return;
                }
            }
        } catch (...) {
            std::lock_guard lock(failureMutex_);
            if (!failure_)
                failure_ = std::current_exception();
            // Makes the other workers stop before their next chunk; result looks at failure_
            // first, so the exception is not taken for an overflow.
            overflow_ = true;
        }
    }

    std::optional<SplitLines> result(QString buffer) {
        if (failure_)
            std::rethrow_exception(failure_);
        if (overflow_)
            return std::nullopt;
        return mergeChunks(std::move(buffer), std::move(chunks_));
    }

private:
    qsizetype blockEnd(qsizetype from, qsizetype end) const {
        qsizetype cut = std::min(end, from + kBlock);
        // Moves the cut on to the next character start, since each decode call gets its block
        // alone and would see half a character.
        if (codec_.startsCharacter) {
            while (cut < end && !codec_.startsCharacter(bytes_[cut]))
                ++cut;
        }
        return cut;
    }

    bool decodeChunk(const BlockDecoder& decode, qsizetype k) {
        const qsizetype begin = starts_[std::size_t(k)];
        const qsizetype end = starts_[std::size_t(k) + 1];
        LineFinder finder(buffer_, begin, k == 0, true, chunks_[k]);
        qsizetype written = begin;
        for (qsizetype from = begin; from < end;) {
            const qsizetype cut = blockEnd(from, end);
            // The room ends where the next chunk's part begins, so workers do not write into each
            // other's text.
            const qsizetype units =
                decode(bytes_.sliced(from, cut - from), buffer_ + written, end - written);
            if (units < 0)
                return false;
            written += units;
            finder.feed(written);
            // fetch_add returns the count before this block, so the block's bytes are added again.
            publish(share_, done_.fetch_add(cut - from, std::memory_order_relaxed) + cut - from,
                    bytes_.size());
            from = cut;
        }
        finder.finish(written, k == chunks_.size() - 1);
        return true;
    }

    QByteArrayView bytes_;
    const ChunkCodec& codec_;
    DecodeShare share_;
    std::vector<qsizetype> starts_;
    char16_t* buffer_;
    // Sized from starts_, so it must be declared after it. Workers write to different entries
    // without a lock; a copy made meanwhile would let their access detach the list.
    QList<ChunkLines> chunks_;
    std::atomic<qsizetype> next_ = 0;
    std::atomic<qsizetype> done_ = 0;
    std::atomic<bool> overflow_ = false;
    std::mutex failureMutex_;
    std::exception_ptr failure_;
};

} // namespace

std::optional<SplitLines> decodeInChunks(QByteArrayView bytes, const ChunkCodec& codec,
                                         DecodeShare share) {
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<qsizetype> starts = chunkStarts(bytes, cores);
    const int workers = int(std::min<qsizetype>(cores, qsizetype(starts.size() - 1)));
    QString buffer(bytes.size(), Qt::Uninitialized);
    adviseLargePages(buffer.data(), std::size_t(buffer.size()) * sizeof(char16_t));
    ChunkRun run(bytes, codec, share, std::move(starts),
                 reinterpret_cast<char16_t*>(buffer.data()));
    // Declared after run and buffer, so that if starting a thread throws, those already running
    // are joined before what they use is destroyed.
    std::vector<std::jthread> threads;
    for (int t = 1; t < workers; ++t)
        threads.emplace_back([&run] { run.work(); });
    run.work();
    // Joins the helpers: result reads their chunks and failure_ without a lock.
    threads.clear();
    return run.result(std::move(buffer));
}

} // namespace kvr
