/*
 * Turns the raw bytes of a file into lines of text. DecodeFileText lets the encoding search decide
 * first, then either keeps the bytes undecoded through the UTF-8 codec or goes on to decodeAs,
 * which picks a path by the encoding: ANSEL and UTF-16 are converted whole, the others in chunks
 * through a codec. A DecodeRun carries the progress, the chunk sizes and the stop through these
 * steps, and every path ends in withLines.
 */
#include "gedcom/decoding/FileDecoding.h"

#include "gedcom/decoding/AnselConversion.h"
#include "gedcom/decoding/ByteLines.h"
#include "gedcom/decoding/ChunkedDecoding.h"
#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/decoding/Utf16Decoding.h"
#include "gedcom/decoding/Utf8Decoder.h"
#include "gedcom/OpenSteps.h"

#include <cstring>

namespace VariablenUndMethoden {

namespace {

// The ANSEL conversion writes to the same progress counter without being given a scale, so both
// scales must be equal.
static_assert(kDecodeProgressScale == kAnselProgressScale);

// A chunk cut before a continuation byte would split a character: of C3 A4, C3 masks to C0 and may
// begin a chunk, A4 masks to 80 and may not.
bool startsUtf8Character(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

const kvr::ChunkCodec& utf8Codec() {
    static const kvr::ChunkCodec codec{[] {
                                           return
                                               [](QByteArrayView bytes, char16_t* out, qsizetype) {
                                                   return kvr::decodeUtf8Into(bytes, out) - out;
                                               };
                                       },
                                       &startsUtf8Character};
    return codec;
}

const kvr::ChunkCodec& latin1Codec() {
    static const kvr::ChunkCodec codec{[] {
        return [](QByteArrayView bytes, char16_t* out, qsizetype) {
            // Read as unsigned, byte E4 becomes U+00E4; through a signed char it would be widened
            // to FFE4.
            const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
            for (qsizetype i = 0; i < bytes.size(); ++i)
                out[i] = data[i];
            return bytes.size();
        };
    }};
    return codec;
}

/// A decoder of the named encoding for the chunks, through a block's text of its own.
kvr::ChunkCodec namedCodec(const QString& name) {
    return {[name]() -> kvr::BlockDecoder {
        const kvr::TextDecoder decode = kvr::textDecoder(name);
        return [decode](QByteArrayView bytes, char16_t* out, qsizetype room) -> qsizetype {
            const QString text = decode(bytes);
            // A text that outgrows the block's room is not copied, as it would run past out; -1 is
            // returned in place of a length.
            if (text.size() > room)
                return -1;
            std::memcpy(out, text.constData(), std::size_t(text.size()) * sizeof(char16_t));
            return text.size();
        };
    }};
}

FileDecoding withLines(bool settled, EncodingEnd end, const QString& encoding,
                       kvr::SplitLines split) {
    return {settled,          end,
            encoding,         std::move(split.lines),
            split.blankLines, std::move(split.blankGaps)};
}

/// The progress and the stop of a decoding, and the cuts of its chunks.
struct DecodeRun {
    std::atomic<int>* progress = nullptr;
    kvr::ChunkSizes sizes;
    kvr::StopFlags stop;

    kvr::DecodeShare share() const { return {progress, kDecodeProgressScale, stop}; }
};

FileDecoding unsettled(EncodingEnd end, QByteArrayView raw, const DecodeRun& run) {
    return withLines(false, end, {},
                     *kvr::decodeInChunks(raw, utf8Codec(), run.share(), run.sizes));
}

FileDecoding decodeAnsel(EncodingEnd end, QByteArrayView raw, const DecodeRun& run) {
    // A mark combines with the byte after it, a line end too, so the conversion reads the
    // bytes with their line ends normalised.
    AnselResult result = ANSELToUTF8NormalisingLineEnds(raw, run.progress);
    // The user's stop was the conversion's abort: the undecoded lines are still loaded.
    if (result.status == AnselStatus::Aborted)
        return unsettled(EncodingEnd::AbortPath, raw,
                         {run.progress, run.sizes, run.stop.withoutCancel()});
    kvr::endIfStopped(run.stop.withoutCancel());
    // The conversion has normalised the line ends, so with false an LF left in the text ends no
    // line.
    return withLines(true, end, kvr::kEncodingAnsel, kvr::splitText(std::move(result.text), false));
}

/// A text decoded whole, its lines split once the stop has been looked at.
kvr::SplitLines splitWhole(const QString& text, const kvr::StopFlags& stop) {
    kvr::endIfStopped(stop);
    return kvr::splitText(text, true);
}

FileDecoding decodeAs(const EncodingDecision& decision, QByteArrayView raw, const DecodeRun& run) {
    if (decision.encoding == kvr::kEncodingAnsel)
        return decodeAnsel(decision.end, raw, run);
    // UTF-16 can't be cut into lines by its bytes: U+010D holds the byte 0D without being a line
    // end.
    if (decision.encoding == kvr::kEncodingUtf16)
        return withLines(decision.settled, decision.end, decision.encoding,
                         splitWhole(kvr::decodeUtf16(raw), run.stop));
    // An answer that encodingQuestionName doesn't know arrives here as it was given. The result
    // then names ISO 8859-1, which did decode the lines, and replaces the search's end with
    // NoDecoder.
    if (!kvr::hasDecoder(decision.encoding))
        return withLines(false, EncodingEnd::NoDecoder, kvr::kEncodingLatin1,
                         *kvr::decodeInChunks(raw, latin1Codec(), run.share(), run.sizes));
    const bool latin1 =
        decision.encoding == kvr::kEncodingAscii || decision.encoding == kvr::kEncodingLatin1;
    const kvr::ChunkCodec codec = decision.encoding == kvr::kEncodingUtf8 ? utf8Codec()
                                  : latin1                                ? latin1Codec()
                                           : namedCodec(decision.encoding);
    std::optional<kvr::SplitLines> split = kvr::decodeInChunks(raw, codec, run.share(), run.sizes);
    // Without a result from the chunks the whole file is decoded in one go, where no block's room
    // limits the text.
    if (!split)
        split = splitWhole(*kvr::decodeBytes(decision.encoding, raw), run.stop);
    // A fallback passes through with settled false, although its encoding did decode the lines.
    return withLines(decision.settled, decision.end, decision.encoding, std::move(*split));
}

} // namespace

FileDecoding DecodeFileText(QByteArrayView raw, const EncodingQuestion& question,
                            std::atomic<int>* progress, kvr::ChunkSizes sizes,
                            const kvr::StopFlags& stop) {
    const EncodingDecision decision = EncodingSuchen(kvr::ByteLines(raw), question);
    // The abort path and a cancelled question have taken the user's stop: the undecoded lines
    // are still loaded.
    const DecodeRun run{progress, sizes,
                        tookTheUserStop(decision.end) ? stop.withoutCancel() : stop};
    // The encoding is empty after a search that found no lines, took the abort path or had its
    // question cancelled.
    if (decision.encoding.isEmpty())
        return unsettled(decision.end, raw, run);
    return decodeAs(decision, raw, run);
}

} // namespace VariablenUndMethoden
