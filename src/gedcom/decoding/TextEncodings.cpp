/*
 * Turns an encoding name into a function that decodes bytes, and runs bytes through it. A name is
 * looked up without regard to case in two constant tables; the row's kind, lowered to Missing when
 * its converter cannot be had, selects the decoder. Asking whether a name can be decoded and
 * asking for its decoder follow the same kinds, so the two answers agree. Both ways of decoding
 * bytes start from that decoder: one passes the bytes in a single call, the other in parts, with a
 * look at the stop flags before each.
 */
#include "gedcom/decoding/TextEncodings.h"

#include "core/MemoryTuning.h"
#include "core/TextHelpers.h"
#include "gedcom/decoding/MacHebrew.h"
#include "gedcom/decoding/Utf16Decoding.h"
#include "gedcom/decoding/Utf8Decoder.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <memory>

namespace kvr {

namespace {

enum class DecoderKind {
    Utf8,
    Utf16,
    Latin1,
    Ansel,
    MacHebrew,
    Converter,
    AsciiAndConverter,
    Missing
};

// Both strings are literals that live as long as the program, so a decoder may keep the converter
// pointer after the lookup is over.
struct EncodingRow {
    const char16_t* name;
    DecoderKind kind;
    /// Converter name for DecoderKind::Converter and DecoderKind::AsciiAndConverter.
    const char* converter;
};

// The order matters: encodingQuestionNames lists the rows as they stand here, and
// kPreselectedEncodingRow (4) counts from zero to WindowsANSI, so a row put in before it would
// move the preselection. A name may be offered without having a decoder, as Ansel and MacGeorgian
// are.
constexpr std::array<EncodingRow, 32> kQuestionRows = {{
    {u"UTF-8", DecoderKind::Utf8, nullptr},
    {u"UNICODE", DecoderKind::Utf16, nullptr},
    {u"ASCII", DecoderKind::Latin1, nullptr},
    {u"Ansel", DecoderKind::Ansel, nullptr},
    {u"WindowsANSI", DecoderKind::Converter, "windows-1252"},
    {u"MacHebrew", DecoderKind::MacHebrew, nullptr},
    {u"MacGreek", DecoderKind::Converter, "x-mac-greek"},
    {u"MacGeorgian", DecoderKind::Missing, nullptr},
    {u"MacCentralEurRoman", DecoderKind::Converter, "x-mac-centraleurroman"},
    {u"MacTurkish", DecoderKind::Converter, "x-mac-turkish"},
    {u"ISOLatin1", DecoderKind::Latin1, nullptr},
    {u"ISOLatin2", DecoderKind::Converter, "ISO-8859-2"},
    {u"ISOLatin3", DecoderKind::Converter, "ISO-8859-3"},
    {u"ISOLatin4", DecoderKind::Converter, "ISO-8859-4"},
    {u"ISOLatin5", DecoderKind::Converter, "ISO-8859-9"},
    {u"ISOLatin6", DecoderKind::Converter, "ISO-8859-10"},
    {u"ISOLatin7", DecoderKind::Converter, "ISO-8859-13"},
    {u"ISOLatin8", DecoderKind::Converter, "ISO-8859-14"},
    {u"ISOLatin9", DecoderKind::Converter, "ISO-8859-15"},
    {u"ISOLatinArabic", DecoderKind::Converter, "ISO-8859-6"},
    {u"ISOLatinCyrillic", DecoderKind::Converter, "ISO-8859-5"},
    {u"ISOLatinGreek", DecoderKind::Converter, "ISO-8859-7"},
    {u"ISOLatinHebrew", DecoderKind::Converter, "ISO-8859-8"},
    {u"DOSLatin1", DecoderKind::Converter, "IBM850"},
    {u"DOSLatin2", DecoderKind::Converter, "IBM852"},
    {u"DOSLatinUS", DecoderKind::Converter, "IBM437"},
    {u"WindowsCyrillic", DecoderKind::Converter, "windows-1251"},
    {u"WindowsGreek", DecoderKind::Converter, "windows-1253"},
    {u"WindowsHebrew", DecoderKind::Converter, "windows-1255"},
    {u"WindowsLatin1", DecoderKind::Converter, "windows-1252"},
    {u"WindowsLatin2", DecoderKind::Converter, "windows-1250"},
    {u"WindowsLatin5", DecoderKind::Converter, "windows-1254"},
}};

// findRow knows these rows, the question's two functions do not. CodePage437 differs from the
// question's DOSLatinUS in its kind alone: both use IBM437, but here the bytes below 0x80 bypass
// the converter.
constexpr std::array<EncodingRow, 2> kKeywordOnlyRows = {{
    {u"MacRoman", DecoderKind::Converter, "macintosh"},
    {u"CodePage437", DecoderKind::AsciiAndConverter, "IBM437"},
}};

// The result points into a constant table and stays valid; it is null for an unknown name, which
// callers must test before they read the row.
const EncodingRow* findRow(QStringView name) {
    for (const EncodingRow& row : kQuestionRows) {
        if (EqualsNoCase(name, QStringView(row.name)))
            return &row;
    }
    for (const EncodingRow& row : kKeywordOnlyRows) {
        if (EqualsNoCase(name, QStringView(row.name)))
            return &row;
    }
    return nullptr;
}

/// Whether the converter exists; a converter that is missing at start counts as Missing.
bool converterAvailable(const char* converter) {
    return QStringDecoder(converter).isValid();
}

// Both hasDecoder and textDecoder go through this check, so a Converter row without its converter
// gives false in the one and an empty function in the other.
DecoderKind effectiveKind(const EncodingRow& row) {
    if (row.kind == DecoderKind::Converter && !converterAvailable(row.converter))
        return DecoderKind::Missing;
    return row.kind;
}

/// Bytes below 0x80 as ASCII, the upper half through the converter. The converter's tables of
/// the DOS code pages move the control codes 0x1A, 0x1C and 0x7F, which DOS text means as
/// they stand (0x1A often ends such a file).
QString decodeAsciiAndConverter(const char* converter, QByteArrayView bytes) {
    // Decoding the 128 upper bytes once gives a lookup table: the character of byte b stands at
    // index b - 0x80, so that 0x82 is found at index 2.
    QByteArray upperBytes(128, Qt::Uninitialized);
    for (int i = 0; i < 128; ++i)
        upperBytes[i] = char(0x80 + i);
    QStringDecoder decoder(converter, QStringConverter::Flag::Stateless);
    const QString upperHalf = decoder.decode(upperBytes);
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Negative for ASCII, which is then appended as it stands: 0x1A gives -102 and stays
        // U+001A. An index past the end of the table gives U+FFFD instead of a read out of range.
        const qsizetype upper = qsizetype(b) - 0x80;
        if (upper < 0)
            out.append(QChar(b));
        else
            out.append(upper < upperHalf.size() ? upperHalf.at(upper)
                                                : QChar::ReplacementCharacter);
    }
    return out;
}

} // namespace

const QStringList& encodingQuestionNames() {
    // Built on the first call and kept, so the reference handed out stays valid for callers.
    static const QStringList names = [] {
        QStringList list;
        for (const EncodingRow& row : kQuestionRows)
            list.append(QString::fromUtf16(row.name));
        return list;
    }();
    return names;
}

// Gives the table's own spelling, so "utf-8" comes back as "UTF-8". MacRoman and CodePage437 give
// an empty string, as only the question's rows are searched.
QString encodingQuestionName(QStringView name) {
    for (const EncodingRow& row : kQuestionRows) {
        if (EqualsNoCase(name, QStringView(row.name)))
            return QString::fromUtf16(row.name);
    }
    return {};
}

bool hasDecoder(QStringView name) {
    const EncodingRow* row = findRow(name);
    if (!row)
        return false;
    const DecoderKind kind = effectiveKind(*row);
    // ANSEL has a row, so its name is known, yet it counts as not decodable here, just as
    // textDecoder returns an empty function for it.
    return kind != DecoderKind::Ansel && kind != DecoderKind::Missing;
}

TextDecoder textDecoder(QStringView name) {
    const EncodingRow* row = findRow(name);
    if (!row)
        return {};
    switch (effectiveKind(*row)) {
    case DecoderKind::Utf8:
        return [](QByteArrayView bytes) { return decodeUtf8Lossless(bytes); };
    case DecoderKind::Utf16:
        return [](QByteArrayView bytes) { return decodeUtf16(bytes); };
    case DecoderKind::Latin1:
        return [](QByteArrayView bytes) { return QString::fromLatin1(bytes); };
    case DecoderKind::MacHebrew:
        return [](QByteArrayView bytes) { return decodeMacHebrew(bytes); };
    case DecoderKind::Converter: {
        // std::function needs a callable that can be copied, which a QStringDecoder cannot be, so
        // the lambda holds it by shared pointer. Copies of the returned function therefore share
        // one decoder. Stateless keeps an unfinished character of one call from running into the
        // next.
        auto decoder =
            std::make_shared<QStringDecoder>(row->converter, QStringConverter::Flag::Stateless);
        return [decoder](QByteArrayView bytes) -> QString { return decoder->decode(bytes); };
    }
    case DecoderKind::AsciiAndConverter: {
        const char* converter = row->converter;
        return
            [converter](QByteArrayView bytes) { return decodeAsciiAndConverter(converter, bytes); };
    }
    case DecoderKind::Ansel:
    case DecoderKind::Missing:
        break;
    }
    return {};
}

std::optional<QString> decodeBytes(QStringView name, QByteArrayView bytes) {
    const TextDecoder decode = textDecoder(name);
    if (!decode)
        return std::nullopt;
    return decode(bytes);
}

std::optional<QString> decodeBytes(QStringView name, QByteArrayView bytes, const StopFlags& stop) {
    const EncodingRow* row = findRow(name);
    const TextDecoder decode = textDecoder(name);
    if (!decode)
        return std::nullopt;
    endIfStopped(stop);
    // The row can be read here because a decoder was found for the name, so findRow did not return
    // null. UTF-16 must not be cut at a CR or LF byte: 0x0A is also half of U+010A. A later part
    // would also lack the byte-order mark and have its byte order guessed anew.
    if (effectiveKind(*row) == DecoderKind::Utf16)
        return decode(bytes);
    constexpr qsizetype kPart = qsizetype(1) << 20;
    const auto isLineEnd = [](char c) { return c == '\r' || c == '\n'; };
    QString text;
    // One unit for each byte is room enough for UTF-8 and the single-byte encodings, so adding the
    // parts need not move the text to a larger buffer.
    text.reserve(bytes.size());
    adviseLargePages(text.data(), std::size_t(text.capacity()) * sizeof(char16_t));
    for (qsizetype from = 0; from < bytes.size();) {
        endIfStopped(stop);
        // The search for a line end starts 1 MiB after from, or at the end of the bytes if that is
        // nearer. With from at 0 and the next line end at offset 1048600, the part ends at
        // 1048601, just after it. Without a further line end the part takes all that is left. A CR
        // LF pair may be split between two parts, which does no harm as each is a character of its
        // own.
        const auto past = bytes.begin() + std::min(from + kPart, bytes.size());
        const auto lineEnd = std::find_if(past, bytes.end(), isLineEnd);
        const qsizetype end = lineEnd == bytes.end() ? bytes.size() : lineEnd - bytes.begin() + 1;
        text += decode(bytes.sliced(from, end - from));
        from = end;
    }
    return text;
}

} // namespace kvr
