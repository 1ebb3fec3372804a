#pragma once

#include "gedcom/decoding/ByteLines.h"

#include <QString>

#include <functional>

namespace VariablenUndMethoden {

/// How the encoding search ended.
enum class EncodingEnd {
    NoLines,   ///< no line to scan
    Mark,      ///< a byte-order mark (or the zero bytes of 16-bit text) decided
    Keyword,   ///< a CHAR line matched the keyword table
    Fallback,  ///< a second level-0 line came before any matching CHAR line
    Undecided, ///< the header decided nothing; EncodingSuchen asks here
    AbortPath, ///< the scan decided nothing while reading was being aborted
    Answered,  ///< the user chose an encoding
    Cancelled, ///< the user cancelled the question
    NoDecoder, ///< the chosen encoding has no converter
};

/// Whether the encoding's end has taken the user's stop (EinlesenAbbrechen) as its own: the abort
/// path and a cancelled question load the undecoded lines all the same.
inline bool tookTheUserStop(EncodingEnd end) {
    return end == EncodingEnd::AbortPath || end == EncodingEnd::Cancelled;
}

struct EncodingDecision {
    /// The routine's result: whether an encoding was settled.
    bool settled = false;
    EncodingEnd end = EncodingEnd::NoLines;
    /// The encoding to decode with (a name of kvr/TextEncodings.h, kEncodingAnsel for ANSEL);
    /// empty when the text is to stay undecoded. A fallback, and an undecided scan that is not
    /// asked about, name UTF-8 for bytes that are valid UTF-8 with a non-ASCII sequence, else
    /// ISO 8859-1.
    QString encoding;
    /// The keyword of the table that the CHAR line matched ("UNICODE" for its 16-bit form);
    /// empty when none matched, also when a mark decided.
    QString keyword;
    /// The encoding that keyword names.
    QString keywordEncoding;
    /// The first level-1 CHAR line of the header, as read; empty without one.
    QByteArray charLine;
    /// Where the header's line and that CHAR line stand among the lines that are not blank (the
    /// index of the loaded lines); -1 without one. Lines that hold no header line give no
    /// header's line, and the CHAR line of their first lines.
    qsizetype headerAt = -1;
    qsizetype charLineAt = -1;
};

/// Shows the encoding question and returns when it has been answered; the answer is in
/// GewaehlteKodierung and EncodingAbfrageAbbruch.
using EncodingQuestion = std::function<void()>;

/// The encoding that the bytes of a file decide, the same for opening and for the batch
/// conversion, never asking: a byte-order mark (FF FE, FE FF, EF BB BF) or the first bytes of
/// 16-bit text beginning with "0" (00 30, 30 00) decide first; else the value of a level-1 CHAR
/// line of the header decides through the keyword table; a level-0 line after the header's line
/// before it is the fallback. The lines are read as the outline reads the loaded lines: each on
/// its own (readLineForm), blank lines passed over, and each mistyped line's level settled by
/// the lines around it (LineSettling.h), so the header's line and its CHAR line are those that
/// the save finds (FindCharLine) in the decoded text. Lines that hold no header line decide as
/// a header would from their first line on. A scan that meets
/// neither ends Undecided. The fallback and Undecided name UTF-8 for bytes that are valid UTF-8
/// holding a non-ASCII sequence, else ISO 8859-1. The walk over the lines and the look at the
/// content stop in parts by the stop flags the lines carry (PassStopped).
EncodingDecision EncodingDerBytes(kvr::ByteLines lines);

/// Settles the encoding of a file from its undecoded lines as EncodingDerBytes does; where
/// that ends Undecided it takes the abort path while EinlesenAbbrechen is set, and otherwise
/// asks through question. A failure (no memory, an error of the question) is thrown on: it is
/// the failure of the load that asked.
EncodingDecision EncodingSuchen(kvr::ByteLines lines, const EncodingQuestion& question);

} // namespace VariablenUndMethoden
