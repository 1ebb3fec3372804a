#pragma once

#include "gedcom/ByteLines.h"

#include <QString>

#include <functional>

namespace VariablenUndMethoden {

/// How the encoding search ended.
enum class EncodingEnd {
    NoLines,   ///< no line to scan
    Keyword,   ///< a CHAR line matched the keyword table
    Fallback,  ///< a second level-0 line came before any matching CHAR line
    AbortPath, ///< the scan decided nothing while reading was being aborted
    Answered,  ///< the user chose an encoding
    Cancelled, ///< the user cancelled the question
    Failed,    ///< an unexpected failure, reported (or a failed ANSEL conversion)
    NoDecoder, ///< the chosen encoding has no converter
};

struct EncodingDecision {
    /// The routine's result: whether an encoding was settled.
    bool settled = false;
    EncodingEnd end = EncodingEnd::NoLines;
    /// The encoding to decode with (a name of kvr/TextEncodings.h, kEncodingAnsel for ANSEL);
    /// empty when the text is to stay undecoded.
    QString encoding;
};

/// Shows the encoding question and returns when it has been answered; the answer is in
/// GewaehlteKodierung and EncodingAbfrageAbbruch.
using EncodingQuestion = std::function<void()>;

/// Settles the encoding of a file from its undecoded lines, read as far as needed:
/// the CHAR line of the header decides through the keyword table; a second level-0 line before
/// it means ISO 8859-1 (UTF-8 for a text that starts with the UTF-8 byte-order mark); a scan
/// that ends undecided takes the abort path while EinlesenAbbrechen is set, and otherwise asks
/// through question.
EncodingDecision EncodingSuchen(kvr::ByteLines lines, const EncodingQuestion& question);

} // namespace VariablenUndMethoden
