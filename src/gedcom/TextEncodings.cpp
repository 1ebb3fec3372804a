/*
 * Maps encoding names to decoders and turns bytes into text by them. A table row ties each name to
 * a kind of decoding and, for the kinds Qt's converters handle, to a converter name. Both
 * hasDecoder and decodeBytes look the name up without regard to case and then check that the
 * converter exists on this machine, so they agree on what can be decoded. The question functions
 * read the names alone and ask nothing about converters.
 */
#include "gedcom/TextEncodings.h"

#include "core/TextHelpers.h"
#include "gedcom/MacHebrew.h"
#include "gedcom/Utf16Decoding.h"
#include "gedcom/Utf8Decoder.h"

#include <QStringDecoder>

#include <array>

namespace kvr {

namespace {

// Ansel is a known name without a decoder here; Missing also stands for a Converter row whose
// converter Qt can't provide.
enum class DecoderKind { Utf8, Utf16, Latin1, Ansel, MacHebrew, Converter, Missing };

struct EncodingRow {
    const char16_t* name;
    DecoderKind kind;
    /// Converter name for DecoderKind::Converter.
    const char* converter;
};

// The order here is the order of encodingQuestionNames. The array's size has to grow with the
// rows: too small a count doesn't compile, too large a one leaves rows with a null name at the
// end.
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

// Kept out of the table so that MacRoman can be decoded but is not among the question's names.
constexpr EncodingRow kMacRomanRow = {u"MacRoman", DecoderKind::Converter, "macintosh"};

// The row returned has static storage, so the pointer stays valid; null means an unknown name.
const EncodingRow* findRow(QStringView name) {
    for (const EncodingRow& row : kQuestionRows) {
        if (EqualsNoCase(name, QStringView(row.name)))
            return &row;
    }
    if (EqualsNoCase(name, QStringView(kMacRomanRow.name)))
        return &kMacRomanRow;
    return nullptr;
}

/// Whether the converter exists; a converter that is missing at start counts as Missing.
bool converterAvailable(const char* converter) {
    return QStringDecoder(converter).isValid();
}

DecoderKind effectiveKind(const EncodingRow& row) {
    if (row.kind == DecoderKind::Converter && !converterAvailable(row.converter))
        return DecoderKind::Missing;
    return row.kind;
}

} // namespace

const QStringList& encodingQuestionNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const EncodingRow& row : kQuestionRows)
            list.append(QString::fromUtf16(row.name));
        return list;
    }();
    return names;
}

// Gives the table's own spelling, so "utf-8" yields "UTF-8". An unknown name yields a null string,
// and so does "MacRoman", though hasDecoder can be true for it.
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
    // These two kinds are the ones for which decodeBytes returns nothing; a change to either
    // function has to be matched in the other.
    return kind != DecoderKind::Ansel && kind != DecoderKind::Missing;
}

std::optional<QString> decodeBytes(QStringView name, QByteArrayView bytes) {
    const EncodingRow* row = findRow(name);
    if (!row)
        return std::nullopt;
    switch (effectiveKind(*row)) {
    case DecoderKind::Utf8:
        return decodeUtf8Lossless(bytes);
    case DecoderKind::Utf16:
        return decodeUtf16(bytes);
    case DecoderKind::Latin1:
        return QString::fromLatin1(bytes);
    case DecoderKind::MacHebrew:
        return decodeMacHebrew(bytes);
    case DecoderKind::Converter: {
        // The bytes are taken as a whole text: with Stateless, a sequence cut off at the end
        // counts as an error instead of being held back for a next call.
        QStringDecoder decoder(row->converter, QStringConverter::Flag::Stateless);
        return decoder.decode(bytes);
    }
    case DecoderKind::Ansel:
    case DecoderKind::Missing:
        break;
    }
    return std::nullopt;
}

} // namespace kvr
