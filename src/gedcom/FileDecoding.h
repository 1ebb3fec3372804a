#pragma once

#include "gedcom/EncodingSearch.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>

namespace VariablenUndMethoden {

struct FileDecoding {
    /// Whether the encoding was settled; when not, the caller tells the user (unless end is
    /// EncodingEnd::AbortPath, whose effects on the lines and the list are the caller's).
    bool settled = false;
    EncodingEnd end = EncodingEnd::NoLines;
    /// The encoding that decoded text, as EncodingDecision::encoding; empty when undecoded.
    QString encoding;
    /// The file's text with every line end as CR: decoded, or, where nothing was settled, the
    /// bytes through the lossless UTF-8 decoder so that saving writes them back unchanged.
    QString text;
};

/// Settles the encoding of a file and decodes it. raw holds the bytes as read, normalised the
/// same with every line end turned into CR, lines the normalised bytes split at CR. UTF-16 is
/// decoded from raw and its line ends are normalised afterwards; every other encoding decodes
/// normalised. An ANSEL conversion that is stopped takes the abort path, one that fails leaves
/// the encoding unsettled; progress receives the conversion's progress.
FileDecoding DecodeFileText(const QByteArray& raw, const QByteArray& normalised,
                            const QList<QByteArray>& lines, const EncodingQuestion& question,
                            std::atomic<int>* progress = nullptr);

} // namespace VariablenUndMethoden
