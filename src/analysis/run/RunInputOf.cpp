#include "analysis/run/RunInputOf.h"

#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/Document.h"

namespace kvr {

RunInput runInputOf(const Document& document) {
    RunInput input;
    input.lines = document.lines();
    // Text left undecoded went through the lossless UTF-8 decoder.
    input.decodedAsUtf8 = document.Kodierung().isEmpty() || document.Kodierung() == kEncodingUtf8;
    input.DictionaryINDIZeile = document.lineIndex(RecordType::INDI);
    input.DictionaryFAMZeile = document.lineIndex(RecordType::FAM);
    input.outline = document.outline();
    return input;
}

} // namespace kvr
