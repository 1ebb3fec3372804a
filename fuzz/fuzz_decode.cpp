// The bytes of a file through the line reading, the encoding search and every decoder. The
// lossless UTF-8 decoder and its encoder give back the input; the lines read one by one, of the
// bytes and of their text, are those that the three replace loops of the line-end rule give,
// and so are the line ends of the ANSEL conversion on the way.

#include "FuzzTarget.h"

#include "gedcom/decoding/AnselConversion.h"
#include "gedcom/decoding/ByteLines.h"
#include "gedcom/decoding/EncodingSearch.h"
#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/decoding/Utf16Decoding.h"
#include "gedcom/decoding/Utf8Decoder.h"
#include "gedcom/LoadSignals.h"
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

/// The text split at each CR: n CRs give n + 1 lines, an empty text none.
QList<QByteArray> splitAtCr(const QByteArray& text) {
    return text.isEmpty() ? QList<QByteArray>() : text.split('\r');
}

} // namespace

KVR_FUZZ_TARGET(fuzz_decode) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const QString lossless = decodeUtf8Lossless(bytes);
    require(encodeUtf8Lossless(lossless) == bytes, "lossless UTF-8 does not give the bytes back");

    // The byte lines read one by one are the lines of the replace loops' text split at CR, and
    // the lines of the same text as characters.
    ByteLines byteLines(bytes);
    const QString latin1 = QString::fromLatin1(bytes);
    StringLines textLines(latin1);
    const bool small = size <= 512;
    const QList<QByteArray> lines =
        small ? splitAtCr(normalisedByReplaceLoops(bytes)) : QList<QByteArray>();
    if (small)
        require(byteLines.firstLine() == (lines.isEmpty() ? QByteArray() : lines.first()),
                "the first byte line differs from the first split line");
    QByteArrayView line;
    QStringView textLine;
    qsizetype count = 0;
    while (byteLines.next(line)) {
        require(textLines.next(textLine) && textLine == QString::fromLatin1(line),
                "the lines differ between bytes and text");
        if (small)
            require(count < lines.size() && line == lines.at(count),
                    "the byte lines differ from the replace loops' split");
        ++count;
    }
    require(!textLines.next(textLine), "more text lines than byte lines");
    if (small)
        require(count == lines.size(), "fewer byte lines than split lines");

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
    if (small)
        require(VariablenUndMethoden::ANSELToUTF8NormalisingLineEnds(bytes).text ==
                    VariablenUndMethoden::ANSELToUTF8(normalisedByReplaceLoops(bytes)).text,
                "ANSEL line ends on the way differ from the replace loops");
    const QStringList& names = encodingQuestionNames();
    const QString& chosen = names.at(bytes.isEmpty() ? 0 : quint8(bytes.front()) % names.size());
    if (hasDecoder(chosen))
        decodeBytes(chosen, bytes);
}
