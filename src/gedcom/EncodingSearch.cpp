/*
 * Picks the encoding to decode a GEDCOM file with by reading its raw lines in order until one of
 * them settles it. A CHAR line with a known keyword decides at once; the second line starting with
 * 0 ends the scan with a fallback. When the lines run out before either, the user is asked, unless
 * loading was aborted. The question callback returns nothing: its answer passes through the shared
 * load signals, which are reset before it runs.
 */
#include "gedcom/EncodingSearch.h"

#include "core/ErrorReport.h"
#include "gedcom/LoadSignals.h"
#include "gedcom/TextEncodings.h"

#include <QByteArrayView>

#include <array>

namespace VariablenUndMethoden {

namespace {

constexpr char foldAscii(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

/// Whether hay contains needle (upper-case ASCII), ignoring the case of ASCII letters.
bool containsNoCase(QByteArrayView hay, QByteArrayView needle) {
    // Negative when needle is longer than hay (3 - 4 = -1), so the loop does not run and the
    // result is false.
    const qsizetype last = hay.size() - needle.size();
    for (qsizetype i = 0; i <= last; ++i) {
        qsizetype k = 0;
        while (k < needle.size() && foldAscii(hay[i + k]) == needle[k])
            ++k;
        if (k == needle.size())
            return true;
    }
    return false;
}

constexpr bool isLeadingSpace(char c) {
    return c == ' ' || c == '\t';
}

QByteArrayView withoutLeadingSpace(QByteArrayView line) {
    qsizetype i = 0;
    while (i < line.size() && isLeadingSpace(line[i]))
        ++i;
    return line.sliced(i);
}

/// The 16-bit forms: each letter followed by a zero byte, none after the last.
constexpr QByteArrayView kChar16("C\0H\0A\0R", 7);
// The length is given because the text holds zero bytes: 7 letters and 6 zeros between them. With
// no zero at either end, the pattern matches in both byte orders.
constexpr QByteArrayView kUnicode16("U\0N\0I\0C\0O\0D\0E", 13);

/// In 8-bit text a CHAR line has CHAR as its second field; in 16-bit text it holds the 16-bit
/// form of CHAR.
bool isCharLine(QByteArrayView line) {
    const QByteArrayView text = withoutLeadingSpace(line);
    const qsizetype firstBlank = text.indexOf(' ');
    if (firstBlank >= 0) {
        QByteArrayView second = text.sliced(firstBlank + 1);
        const qsizetype nextBlank = second.indexOf(' ');
        if (nextBlank >= 0)
            second = second.first(nextBlank);
        // With the size fixed at 4, containing CHAR means being equal to it: "1 char UTF-8"
        // passes, "1 CHARS" does not.
        if (second.size() == 4 && containsNoCase(second, "CHAR"))
            return true;
    }
    return containsNoCase(line, kChar16);
}

struct Keyword {
    QByteArrayView bytes;
    const QString* encoding;
};

// The first entry found in the line wins, so longer names must stand before those they contain: "1
// CHAR IBMPC" also contains IBM and would become Latin-1 if IBM came first.
const std::array<Keyword, 14> kKeywords = {{
    {"ANSEL", &kvr::kEncodingAnsel},
    {kUnicode16, &kvr::kEncodingUtf16},
    {"UTF-8", &kvr::kEncodingUtf8},
    {"ASCII", &kvr::kEncodingAscii},
    {"ANSI", &kvr::kEncodingWindowsAnsi},
    {"WINDOWS", &kvr::kEncodingWindowsAnsi},
    {"IBMPC", &kvr::kEncodingCodePage437},
    {"MS-DOS", &kvr::kEncodingLatin1},
    {"IBM WINDOWS", &kvr::kEncodingWindowsAnsi},
    {"IBM DOS", &kvr::kEncodingLatin1},
    {"IBM", &kvr::kEncodingLatin1},
    {"ISO8859 -1", &kvr::kEncodingLatin1},
    {"8859-2", &kvr::kEncodingLatin2},
    {"MACINTOSH", &kvr::kEncodingMacRoman},
}};

const QString* keywordEncoding(QByteArrayView line) {
    for (const Keyword& keyword : kKeywords) {
        if (containsNoCase(line, keyword.bytes))
            return keyword.encoding;
    }
    return nullptr;
}

bool startsWithUtf8Bom(const kvr::ByteLines& lines) {
    return lines.firstLine().startsWith("\xEF\xBB\xBF");
}

EncodingDecision askUser(const EncodingQuestion& question) {
    kvr::LoadSignals& state = kvr::loadSignals();
    // Clears what an earlier question left, so that an old answer is not taken for this one.
    state.GewaehlteKodierung.clear();
    state.EncodingAbfrageAbbruch = false;
    if (question)
        question();
    else
        state.EncodingAbfrageAbbruch = true;
    if (state.EncodingAbfrageAbbruch)
        return {false, EncodingEnd::Cancelled, {}};
    // Confirming without a choice means ANSEL.
    if (state.GewaehlteKodierung.isEmpty())
        return {true, EncodingEnd::Answered, kvr::kEncodingAnsel};
    const QString name = kvr::encodingQuestionName(state.GewaehlteKodierung);
    return {true, EncodingEnd::Answered, name.isEmpty() ? state.GewaehlteKodierung : name};
}

EncodingDecision search(kvr::ByteLines lines, const EncodingQuestion& question) {
    QByteArrayView line;
    // Reads from a copy, so the loop below still begins at the first line.
    if (!kvr::ByteLines(lines).next(line))
        return {false, EncodingEnd::NoLines, {}};
    int levelZeroLines = 0;
    while (lines.next(line)) {
        if (isCharLine(line)) {
            if (const QString* encoding = keywordEncoding(line))
                return {true, EncodingEnd::Keyword, *encoding};
            // A CHAR line without a known keyword decides nothing; a later one still can.
            continue;
        }
        // For "0 HEAD", "1 SOUR X", "0 @I1@ INDI" the count reaches 2 at the third line.
        if (withoutLeadingSpace(line).startsWith('0') && ++levelZeroLines == 2) {
            const QString& fallback =
                startsWithUtf8Bom(lines) ? kvr::kEncodingUtf8 : kvr::kEncodingLatin1;
            // The first field stays false although an encoding is given, as no CHAR line or user
            // named it.
            return {false, EncodingEnd::Fallback, fallback};
        }
    }
    if (kvr::loadSignals().EinlesenAbbrechen)
        return {false, EncodingEnd::AbortPath, {}};
    return askUser(question);
}

} // namespace

// An exception from the scan or from the question callback is reported here and becomes Failed.
EncodingDecision EncodingSuchen(kvr::ByteLines lines, const EncodingQuestion& question) {
    try {
        return search(lines, question);
    } catch (...) {
        kvr::reportCurrentException(QStringLiteral("VariablenUndMethoden/EncodingSuchen"));
        return {false, EncodingEnd::Failed, {}};
    }
}

} // namespace VariablenUndMethoden
