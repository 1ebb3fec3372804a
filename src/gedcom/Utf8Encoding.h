#pragma once

#include <QByteArray>
#include <QStringView>

namespace kvr {

// UTF-8 that gives back the bytes of the lossless decoder (gedcom/decoding/Utf8Decoder.h): a
// lone surrogate U+DC00 + b (b from 0 to 0xFF) is written as the byte b, any other lone
// surrogate as U+FFFD.

/// Number of bytes that writeUtf8Lossless writes for text.
qsizetype utf8LosslessSize(QStringView text);
/// Writes text to out, which has room for utf8LosslessSize(text) bytes; returns the end.
char* writeUtf8Lossless(QStringView text, char* out);
/// The bytes of text.
QByteArray encodeUtf8Lossless(QStringView text);

} // namespace kvr
