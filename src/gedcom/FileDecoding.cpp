/*
 * Turns the encoding decision into text. The search over the byte lines comes first; an empty
 * encoding sends the bytes through the lossless decoder, and a named one goes to the ANSEL, UTF-16
 * or general converter. Each path reports its own end, so a conversion that breaks off can replace
 * the end that the search gave.
 */
#include "gedcom/FileDecoding.h"

#include "core/ErrorReport.h"
#include "gedcom/AnselConversion.h"
#include "gedcom/OpenSteps.h"
#include "gedcom/TextEncodings.h"
#include "gedcom/Utf16Decoding.h"
#include "gedcom/Utf8Decoder.h"

namespace VariablenUndMethoden {

namespace {

FileDecoding unsettled(EncodingEnd end, const QByteArray& normalised) {
    return {false, end, {}, kvr::decodeUtf8Lossless(normalised)};
}

FileDecoding decodeAnsel(EncodingEnd end, const QByteArray& normalised,
                         std::atomic<int>* progress) {
    AnselResult result = ANSELToUTF8(normalised, progress);
    switch (result.status) {
    case AnselStatus::Complete:
        return {true, end, kvr::kEncodingAnsel, std::move(result.text)};
    case AnselStatus::Aborted:
        // The end of the search is dropped here: a stopped conversion counts as the abort path
        // even where a keyword had named ANSEL, and the partial text is not used.
        return unsettled(EncodingEnd::AbortPath, normalised);
    case AnselStatus::Failed:
        break;
    }
    return unsettled(EncodingEnd::Failed, normalised);
}

FileDecoding decodeAs(const EncodingDecision& decision, const QByteArray& raw,
                      const QByteArray& normalised, std::atomic<int>* progress) {
    if (decision.encoding == kvr::kEncodingAnsel)
        return decodeAnsel(decision.end, normalised, progress);
    if (decision.encoding == kvr::kEncodingUtf16) {
        // UTF-16 needs the raw bytes: the byte 0x0A can be half of a character such as U+010A, so
        // line ends can be told only after decoding.
        QString text = kvr::decodeUtf16(raw);
        kvr::NormalizeLineEnds(text);
        return {decision.settled, decision.end, decision.encoding, std::move(text)};
    }
    if (std::optional<QString> text = kvr::decodeBytes(decision.encoding, normalised))
        return {decision.settled, decision.end, decision.encoding, std::move(*text)};
    // Latin-1 gives every byte a character, so there is text to show even without a converter;
    // settled stays false.
    return {false, EncodingEnd::NoDecoder, kvr::kEncodingLatin1, QString::fromLatin1(normalised)};
}

} // namespace

FileDecoding DecodeFileText(const QByteArray& raw, const QByteArray& normalised,
                            const QList<QByteArray>& lines, const EncodingQuestion& question,
                            std::atomic<int>* progress) {
    const EncodingDecision decision = EncodingSuchen(lines, question);
    try {
        if (decision.encoding.isEmpty())
            return unsettled(decision.end, normalised);
        return decodeAs(decision, raw, normalised, progress);
    } catch (...) {
        kvr::reportCurrentException(QStringLiteral("VariablenUndMethoden/EncodingSuchen"));
        return {false, EncodingEnd::Failed, {}, {}};
    }
}

} // namespace VariablenUndMethoden
