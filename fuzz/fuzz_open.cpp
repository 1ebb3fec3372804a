// The decoding and the index pass of opening a file, cut small so that a few KB reach their
// parallel code: the bytes decoded in chunks of a few bytes and blocks of fewer, against one
// chunk, and the lines indexed in parts of a few lines with every dictionary joined on a
// thread of its own, against one part. Both give the same; the index ends at the first trailer
// line that a scan of the target's own finds. The first byte chooses the sizes, the last one
// answers the encoding question.

#include "FuzzTarget.h"
#include "IndexOracle.h"

#include "gedcom/decoding/FileDecoding.h"
#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/LoadSignals.h"
#include "gedcom/RecordIndex.h"

#include <QByteArray>

using namespace kvr;
using namespace kvr::fuzz;

namespace {

VariablenUndMethoden::FileDecoding decoded(const QByteArray& bytes, ChunkSizes sizes) {
    loadSignals().EinlesenAbbrechen = false;
    return VariablenUndMethoden::DecodeFileText(
        bytes, [&bytes] { answerQuestion(bytes); }, nullptr, sizes);
}

} // namespace

KVR_FUZZ_TARGET(fuzz_open) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const quint8 choice = bytes.isEmpty() ? 0 : quint8(bytes.front());

    const auto whole = decoded(bytes, {});
    const ChunkSizes small{1 + (choice & 0x3F), 1 + (choice >> 6) * 3};
    const auto chunked = decoded(bytes, small);
    require(chunked.settled == whole.settled && chunked.end == whole.end &&
                chunked.encoding == whole.encoding,
            "the chunked decoding settles otherwise than one chunk");
    require(chunked.lines == whole.lines, "the chunked decoding gives other lines than one chunk");
    require(chunked.blankLines == whole.blankLines && chunked.blankGaps == whole.blankGaps,
            "the chunked decoding finds other blank lines than one chunk");

    const LineStore& before = whole.lines;
    LineStore onePartLines = before;
    const RecordIndex onePart = BuildRecordIndex(onePartLines, {}, IndexParts{before.size() + 1});
    requireIndexEnd(onePart, before, onePartLines);
    LineStore partedLines = before;
    const RecordIndex parted = BuildRecordIndex(partedLines, {}, IndexParts{1 + choice % 7, 1});
    require(indexText(parted, partedLines) == indexText(onePart, onePartLines),
            "the parted index differs from one part");
}
