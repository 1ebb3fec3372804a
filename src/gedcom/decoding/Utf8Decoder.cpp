/*
 * Decodes UTF-8 so that no byte is lost: valid sequences become UTF-16, and bytes of invalid ones
 * become lone low surrogates that can be told from real text. The decoder writes into room the
 * caller provides, and the QString form sizes its buffer for the worst case and cuts it
 * afterwards.
 */
#include "gedcom/decoding/Utf8Decoder.h"

#include <cstring>

namespace kvr {

namespace {

constexpr bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

/// Length of the sequence that lead byte b announces; 0 when b cannot start one.
constexpr int sequenceLength(unsigned char b) {
    if (b < 0x80)
        return 1;
    if (b >= 0xC0 && b <= 0xDF)
        return 2;
    if (b >= 0xE0 && b <= 0xEF)
        return 3;
    if (b >= 0xF0 && b <= 0xF7)
        return 4;
    return 0;
}

// Indexed by sequence length, to reject overlong forms: C0 80 gives 0, below the 0x80 that two
// bytes must reach.
constexpr char32_t kMinimumForLength[5] = {0, 0, 0x80, 0x800, 0x10000};

} // namespace

char16_t* decodeUtf8Into(QByteArrayView bytes, char16_t* dst) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        // Eight ASCII bytes at a time.
        while (i + 8 <= n) {
            quint64 word;
            std::memcpy(&word, data + i, 8);
            // The mask tests the top bit of all eight bytes, so the byte order of the machine does
            // not matter.
            if (word & 0x8080808080808080ULL)
                break;
            for (int k = 0; k < 8; ++k)
                dst[k] = data[i + k];
            dst += 8;
            i += 8;
        }
        if (i == n)
            break;
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            *dst++ = lead;
            ++i;
            continue;
        }
        const int length = sequenceLength(lead);
        // Counts the lead and the continuation bytes that do follow. The first byte that does not
        // fit is left for the next round: E2 82 41 gives U+DCE2, U+DC82 and then "A".
        int present = 1;
        while (length > 0 && present < length && i + present < n &&
               isContinuation(data[i + present]))
            ++present;
        bool valid = length > 1 && present == length;
        char32_t value = 0;
        if (valid) {
            // Keeps the payload bits of the lead: for three bytes the mask is 0x0F, so E2 82 AC
            // builds 0x2, 0x82 and 0x20AC.
            value = lead & (0xFF >> (length + 1));
            for (int k = 1; k < length; ++k)
                value = (value << 6) | (data[i + k] & 0x3F);
            valid = value >= kMinimumForLength[length] && value <= 0x10FFFF &&
                    (value < 0xD800 || value > 0xDFFF);
        }
        if (!valid) {
            for (int k = 0; k < present; ++k)
                *dst++ = kUndecodableByteBase + data[i + k];
            i += present;
            continue;
        }
        if (value >= 0x10000) {
            *dst++ = QChar::highSurrogate(value);
            *dst++ = QChar::lowSurrogate(value);
        } else {
            *dst++ = char16_t(value);
        }
        i += length;
    }
    return dst;
}

QString decodeUtf8Lossless(QByteArrayView bytes) {
    QString out;
    out.resize(bytes.size()); // never more code units than bytes
    char16_t* begin = reinterpret_cast<char16_t*>(out.data());
    out.truncate(decodeUtf8Into(bytes, begin) - begin);
    return out;
}

bool holdsUndecodableByte(QStringView text) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0xD800 || u > 0xDFFF)
            continue;
        if (QChar::isHighSurrogate(u)) {
            // The second half of a real pair must be skipped, as it can lie in the tested range:
            // U+1F480 is D83D DC80.
            if (i + 1 < n && text[i + 1].isLowSurrogate())
                ++i;
        } else if (u >= kUndecodableByteBase + 0x80 && u <= kUndecodableByteBase + 0xFF) {
            return true;
        }
    }
    return false;
}

} // namespace kvr
