// The bytes of a file through line-end normalisation, the first split, the encoding search and
// every decoder. The lossless UTF-8 decoder and its encoder give back the input; the one-pass
// line-end normaliser equals the three replace loops it stands for; the byte lines read one by
// one are the lines of the normalised split.

#include "FuzzTarget.h"

#include "gedcom/decoding/AnselConversion.h"
#include "gedcom/decoding/ByteLines.h"
#include "gedcom/decoding/EncodingSearch.h"
#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/decoding/Utf16Decoding.h"
#include "gedcom/decoding/Utf8Decoder.h"
#include "gedcom/LoadSignals.h"
#include "gedcom/OpenSteps.h"
#include "gedcom/Utf8Encoding.h"

#include <QByteArray>

using namespace kvr;
using namespace kvr::fuzz;

namespace {

/// Each pair replaced by CR, pass after pass, until none is left; then each LF.
QByteArray normalisedByReplaceLoops(QByteArray text) {
    const auto untilGone = [&text](QByteArrayView pair) {
        do
            text.replace(pair, "\r");
        while (text.contains(pair));
    };
    untilGone("\n\r");
    untilGone("\r\n");
    untilGone("\n");
    return text;
}

} // namespace

KVR_FUZZ_TARGET(fuzz_decode) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const QString lossless = decodeUtf8Lossless(bytes);
    require(encodeUtf8Lossless(lossless) == bytes, "lossless UTF-8 does not give the bytes back");

    QByteArray normalised = bytes;
    NormalizeLineEnds(normalised);
    if (size <= 512)
        require(normalised == normalisedByReplaceLoops(bytes),
                "one-pass line ends differ from the replace loops");
    QString latin1 = QString::fromLatin1(bytes);
    NormalizeLineEnds(latin1);
    require(latin1 == QString::fromLatin1(normalised), "line ends differ between bytes and text");
    const QList<QByteArray> lines = SplitAtCR(normalised);
    require(lines.size() == (normalised.isEmpty() ? 0 : normalised.count('\r') + 1),
            "n line ends give other than n + 1 lines");
    ByteLines byteLines(bytes);
    require(byteLines.firstLine() == (lines.isEmpty() ? QByteArray() : lines.first()),
            "the first byte line differs from the first split line");
    QByteArrayView line;
    for (const QByteArray& expected : lines)
        require(byteLines.next(line) && line == expected,
                "the byte lines differ from the normalised split");
    require(!byteLines.next(line), "more byte lines than split lines");

    LoadSignals& load = loadSignals();
    load.EinlesenAbbrechen = false;
    const auto decision =
        VariablenUndMethoden::EncodingSuchen(ByteLines(bytes), [&bytes] { answerQuestion(bytes); });
    if (!decision.encoding.isEmpty() && hasDecoder(decision.encoding))
        require(decodeBytes(decision.encoding, bytes).has_value(), "a decoder found no text");

    decodeUtf16(bytes);
    const auto ansel = VariablenUndMethoden::ANSELToUTF8(bytes);
    require(ansel.status == VariablenUndMethoden::AnselStatus::Complete,
            "ANSEL conversion did not complete");
    const QStringList& names = encodingQuestionNames();
    const QString& chosen = names.at(bytes.isEmpty() ? 0 : quint8(bytes.front()) % names.size());
    if (hasDecoder(chosen))
        decodeBytes(chosen, bytes);
}
