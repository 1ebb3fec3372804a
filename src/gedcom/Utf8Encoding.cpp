/*
 * Turns UTF-16 text into UTF-8 in two passes: one counts the bytes, the other writes them into a
 * buffer of exactly that size. The writer checks no bounds, so both passes must sort the code
 * units by the same tests in the same order; a branch changed in one alone makes the writer
 * overrun the buffer or leave part of it unset.
 */
#include "gedcom/Utf8Encoding.h"

#include "gedcom/decoding/Utf8Decoder.h"

namespace kvr {

namespace {

/// A code unit that stands for a byte that was not valid UTF-8.
bool isLoneByte(char16_t u) {
    return u >= kUndecodableByteBase && u <= kUndecodableByteBase + 0xFF;
}

} // namespace

qsizetype utf8LosslessSize(QStringView s) {
    qsizetype size = 0;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i].unicode();
        if (u < 0x80) {
            size += 1;
        } else if (u < 0x800) {
            size += 2;
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && s[i + 1].isLowSurrogate()) {
            size += 4;
            // Steps over the low half, so U+D83D U+DE00 counts 4 bytes once.
            ++i;
        } else if (isLoneByte(u)) {
            size += 1;
        } else {
            size += 3;
        }
    }
    return size;
}

char* writeUtf8Lossless(QStringView s, char* out) {
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = s[i].unicode();
        if (c < 0x80) {
            *out++ = char(c);
            continue;
        }
        if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && s[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), s[i + 1].unicode());
            ++i;
            *out++ = char(0xF0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3F));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
            continue;
        }
        // Tested after the pair, since the low half of a pair can lie in this range too; a lone
        // U+DC80 gives back the byte 0x80.
        if (isLoneByte(char16_t(c))) {
            *out++ = char(c - kUndecodableByteBase);
            continue;
        }
        // A surrogate left here is unpaired; U+FFFD takes the 3 bytes counted for it.
        if (QChar::isSurrogate(c))
            c = QChar::ReplacementCharacter;
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

QByteArray encodeUtf8Lossless(QStringView text) {
    QByteArray bytes(utf8LosslessSize(text), Qt::Uninitialized);
    writeUtf8Lossless(text, bytes.data());
    return bytes;
}

} // namespace kvr
