/*
 * Finds the byte order of UTF-16 bytes and decodes them with it. A byte-order mark decides alone;
 * without one, the positions of zero bytes in a sample do.
 */
#include "gedcom/decoding/Utf16Decoding.h"

#include <QStringDecoder>

namespace kvr {

namespace {
constexpr qsizetype kByteOrderSample = 4096;
} // namespace

bool isLittleEndianUtf16(QByteArrayView bytes) {
    if (bytes.size() >= 2) {
        const auto first = static_cast<unsigned char>(bytes[0]);
        const auto second = static_cast<unsigned char>(bytes[1]);
        if (first == 0xFF && second == 0xFE)
            return true;
        if (first == 0xFE && second == 0xFF)
            return false;
    }
    const qsizetype sample = qMin(bytes.size(), kByteOrderSample);
    qsizetype zerosAtEven = 0;
    qsizetype zerosAtOdd = 0;
    // Latin text has a zero high byte in each unit: "A" is 41 00 in little-endian order, with the
    // zero at an odd offset. Equal counts, as for empty input, mean little-endian.
    for (qsizetype i = 0; i < sample; ++i) {
        if (bytes[i] == '\0')
            ++(i % 2 ? zerosAtOdd : zerosAtEven);
    }
    return zerosAtEven <= zerosAtOdd;
}

QString decodeUtf16(QByteArrayView bytes) {
    const auto encoding =
        isLittleEndianUtf16(bytes) ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
    // ConvertInitialBom keeps the mark in the text as U+FEFF; by default the decoder would drop
    // it.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless |
                                         QStringConverter::Flag::ConvertInitialBom);
    // Clearing the lowest bit rounds down to whole units: of 7 bytes 6 are decoded, and the last
    // becomes U+FFFD.
    const qsizetype whole = bytes.size() & ~qsizetype(1);
    QString text = decoder.decode(bytes.first(whole));
    if (whole < bytes.size())
        text.append(QChar::ReplacementCharacter);
    return text;
}

} // namespace kvr
