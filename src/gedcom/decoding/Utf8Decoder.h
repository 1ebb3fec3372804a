#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace kvr {

/// First code unit of the range that stands for bytes which are not valid UTF-8: byte b becomes
/// the lone low surrogate U+DC00 + b.
constexpr char16_t kUndecodableByteBase = 0xDC00;

/// Decodes UTF-8 strictly. Every byte of an invalid sequence (a stray continuation byte, a
/// truncated sequence, an overlong form, an encoded surrogate, a value above U+10FFFF) becomes
/// U+DC00 + b, so encoding the text back restores every byte. An initial byte-order mark stays
/// as U+FEFF.
QString decodeUtf8Lossless(QByteArrayView bytes);
/// decodeUtf8Lossless into out, which has room for bytes.size() units; returns the end of the
/// units written.
char16_t* decodeUtf8Into(QByteArrayView bytes, char16_t* out);

/// Whether text holds a code unit that stands for a byte which was not valid UTF-8: a low
/// surrogate U+DC80 to U+DCFF that is not the second half of a surrogate pair.
bool holdsUndecodableByte(QStringView text);

} // namespace kvr
