#pragma once

#include "gedcom/decoding/ChunkedDecoding.h"
#include "gedcom/decoding/EncodingSearch.h"
#include "gedcom/LineStore.h"

#include <QByteArray>
#include <QString>

#include <atomic>

namespace VariablenUndMethoden {

struct FileDecoding {
    /// Whether the encoding was settled; when not, the caller tells the user (unless end is
    /// EncodingEnd::AbortPath, whose effects on the lines and the list are the caller's).
    bool settled = false;
    EncodingEnd end = EncodingEnd::NoLines;
    /// The encoding that decoded the lines, as EncodingDecision::encoding; empty when undecoded.
    QString encoding;
    /// The file's lines, blank lines removed: decoded, or, where nothing was settled, the bytes
    /// through the lossless UTF-8 decoder so that saving writes them back unchanged.
    kvr::LineStore lines;
    /// Number of inner blank lines removed.
    qsizetype blankLines = 0;
    /// For each inner blank line removed, the index of the line it stood before.
    QList<qsizetype> blankGaps;
};

/// Scale of the decoding's progress (bytes decoded, or consumed by an ANSEL conversion).
constexpr int kDecodeProgressScale = 10000;

/// Settles the encoding of a file from its bytes as read and decodes them into lines. The line
/// ends are those of the bytes as TextLines reads them (ByteLines.h); UTF-16 finds them in
/// the decoded text. Every encoding but UTF-16 and ANSEL decodes large files in parallel
/// chunks. An ANSEL conversion that is stopped takes the abort path. A failure of any step (no
/// memory, a worker that throws) is thrown on to the caller, whose load it ends. progress
/// receives the decoding's progress on kDecodeProgressScale; sizes are the cuts of the parallel
/// chunks. Once stop is raised the decoding ends with PassStopped; an ANSEL conversion takes the
/// user's stop (stop.cancel, EinlesenAbbrechen) as its abort, and the abort path's decoding then
/// ends only for stop.stop.
FileDecoding DecodeFileText(QByteArrayView raw, const EncodingQuestion& question,
                            std::atomic<int>* progress = nullptr, kvr::ChunkSizes sizes = {},
                            const kvr::StopFlags& stop = {});

} // namespace VariablenUndMethoden
