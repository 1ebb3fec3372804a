#pragma once

#include "core/StopFlags.h"
#include "gedcom/decoding/LineSplitting.h"

#include <QByteArrayView>

#include <atomic>
#include <functional>
#include <optional>

namespace kvr {

/// Decodes one block of bytes into out, which has room for room units; returns the units
/// written, or -1 when they would not fit.
using BlockDecoder = std::function<qsizetype(QByteArrayView bytes, char16_t* out, qsizetype room)>;

/// A decoding of bytes whose line ends are the bytes CR and LF, giving at most as many units
/// as bytes in the common case.
struct ChunkCodec {
    /// Makes the decoder of one chunk; each worker has its own.
    std::function<BlockDecoder()> makeDecoder;
    /// Whether a block may begin at the byte (a character begins there); null: at every byte.
    bool (*startsCharacter)(char byte) = nullptr;
};

/// Progress of a decoding: the share of bytes decoded, 0 to scale, never falling; and the flags
/// that stop it.
struct DecodeShare {
    std::atomic<int>* value = nullptr;
    int scale = 1;
    StopFlags stop;
};

/// Where a decoding cuts its bytes. The defaults suit large files; small sizes let a text of a
/// few KB take the parallel path (the fuzz targets compare it with one chunk).
struct ChunkSizes {
    /// Below this a text is decoded in one chunk on the calling thread, and no chunk is smaller.
    qsizetype minChunk = qsizetype(1) << 20;
    /// Bytes decoded before their lines are found, small enough to stay in the cache.
    qsizetype block = qsizetype(64) << 10;
};

/// Decodes bytes into lines in one pass: the bytes are cut into chunks at line starts (never
/// within a character or a run of CR and LF), the chunks are decoded on several threads straight
/// into one buffer, each at its own place, and their line ends found on the way (see
/// LineFinder, LF ending lines); the lines' entries go straight into one list, each chunk at a
/// place as large as its count of line ends after text allows (lineBound). Nothing when a block or
/// a chunk's lines do not fit their place; then the caller decodes the whole text instead. The
/// first failure on a worker (no memory among them) stops the chunks not yet begun and is thrown
/// again here; so is PassStopped, once the share's stop flags are raised (looked at before each
/// block, in the count of the lines as in the decoding).
std::optional<SplitLines> decodeInChunks(QByteArrayView bytes, const ChunkCodec& codec,
                                         DecodeShare share = {}, ChunkSizes sizes = {});

} // namespace kvr
