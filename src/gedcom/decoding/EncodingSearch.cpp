#include "gedcom/decoding/EncodingSearch.h"

#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/LoadSignals.h"

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <optional>

namespace VariablenUndMethoden {

namespace {

constexpr char foldAscii(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

/// Whether hay contains needle (upper-case ASCII), ignoring the case of ASCII letters.
bool containsNoCase(QByteArrayView hay, QByteArrayView needle) {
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

/// The 16-bit form of UNICODE: each letter followed by a zero byte, none after the last.
constexpr QByteArrayView kUnicode16("U\0N\0I\0C\0O\0D\0E", 13);

/// The bytes of a line read one character at a time: zero bytes, which 16-bit text holds beside
/// each character, are passed over; past the end of the line a zero byte.
class LineCharacters {
public:
    explicit LineCharacters(QByteArrayView line) : line_(line) {}
    char next() {
        while (at_ < line_.size() && line_[at_] == '\0')
            ++at_;
        return at_ < line_.size() ? line_[at_++] : '\0';
    }
    /// The bytes after the character read last.
    QByteArrayView rest() const { return line_.sliced(at_); }

private:
    QByteArrayView line_;
    qsizetype at_ = 0;
};

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// The level of a line as the loaded lines' level is read (lineLevel of the line without its
/// leading blanks): the leading number of its first field, cut toward zero, where only 0, 1 and
/// any other level (2) are told apart. Reads the field and the blank after it.
int levelOf(LineCharacters& characters) {
    char c = characters.next();
    while (isLeadingSpace(c))
        c = characters.next();
    const bool negative = c == '-';
    if (negative || c == '+')
        c = characters.next();
    int level = 0;
    for (; isDigit(c); c = characters.next())
        level = std::min(level * 10 + (c - '0'), 2);
    while (c != ' ' && c != '\0')
        c = characters.next();
    return negative && level != 0 ? 2 : level;
}

/// Whether a line counts as a level-0 line of the scan: after its leading blanks it begins with
/// the digit 0 (a zero byte before it, as in 16-bit text, does not count), and its level reads
/// 0, so that "01 SOUR" is a level-1 line as it is once loaded. The scan keeps this reading of
/// its own, apart from the loaded lines' (kvr::isLevelZeroLine): it reads bytes whose encoding
/// it is still looking for, where every line of undecoded 16-bit text begins with a zero byte
/// and a line without a number may be a stray piece of such text; counting those as level-0
/// lines would end the scan before the CHAR line and take the text as ISO 8859-1.
bool isLevelZeroLine(QByteArrayView line) {
    const QByteArrayView trimmed = withoutLeadingSpace(line);
    LineCharacters characters(trimmed);
    return trimmed.startsWith('0') && levelOf(characters) == 0;
}

/// The value of a level-1 CHAR line, leading blanks allowed: the bytes after its tag and one
/// blank; nothing for any other line. The level is read as the loaded lines' level, so that
/// "01 CHAR ANSEL" is the CHAR line the header check reads. 16-bit text holds a zero byte
/// beside each character, which the reading passes over and the value keeps. This reading of
/// the undecoded bytes is the encoding search's own: the line reading of the loaded text
/// (isLine) needs the text decoded, which waits for the encoding found here.
std::optional<QByteArrayView> charValue(QByteArrayView line) {
    LineCharacters characters(line);
    if (levelOf(characters) != 1)
        return std::nullopt;
    for (const char letter : {'C', 'H', 'A', 'R'})
        if (foldAscii(characters.next()) != letter)
            return std::nullopt;
    const char after = characters.next();
    if (after == '\0')
        return QByteArrayView();
    if (after != ' ')
        return std::nullopt;
    return characters.rest();
}

struct Keyword {
    QByteArrayView bytes;
    QLatin1StringView name;
    const QString* encoding;
};

const std::array<Keyword, 14> kKeywords = {{
    {"ANSEL", QLatin1StringView("ANSEL"), &kvr::kEncodingAnsel},
    {kUnicode16, QLatin1StringView("UNICODE"), &kvr::kEncodingUtf16},
    {"UTF-8", QLatin1StringView("UTF-8"), &kvr::kEncodingUtf8},
    {"ASCII", QLatin1StringView("ASCII"), &kvr::kEncodingAscii},
    {"ANSI", QLatin1StringView("ANSI"), &kvr::kEncodingWindowsAnsi},
    {"WINDOWS", QLatin1StringView("WINDOWS"), &kvr::kEncodingWindowsAnsi},
    {"IBMPC", QLatin1StringView("IBMPC"), &kvr::kEncodingCodePage437},
    {"MS-DOS", QLatin1StringView("MS-DOS"), &kvr::kEncodingLatin1},
    {"IBM WINDOWS", QLatin1StringView("IBM WINDOWS"), &kvr::kEncodingWindowsAnsi},
    {"IBM DOS", QLatin1StringView("IBM DOS"), &kvr::kEncodingLatin1},
    {"IBM", QLatin1StringView("IBM"), &kvr::kEncodingLatin1},
    {"ISO8859 -1", QLatin1StringView("ISO8859 -1"), &kvr::kEncodingLatin1},
    {"8859-2", QLatin1StringView("8859-2"), &kvr::kEncodingLatin2},
    {"MACINTOSH", QLatin1StringView("MACINTOSH"), &kvr::kEncodingMacRoman},
}};

const Keyword* keywordOf(QByteArrayView value) {
    for (const Keyword& keyword : kKeywords) {
        if (containsNoCase(value, keyword.bytes))
            return &keyword;
    }
    return nullptr;
}

/// The encoding that the first bytes stand for: a byte-order mark, or 16-bit text that begins
/// with the digit 0.
const QString* markEncoding(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return &kvr::kEncodingUtf8;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ||
        bytes.startsWith(QByteArrayView("\0"
                                        "0",
                                        2)) ||
        bytes.startsWith(QByteArrayView("0\0", 2)))
        return &kvr::kEncodingUtf16;
    return nullptr;
}

constexpr bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

/// Whether bytes are valid UTF-8 and hold at least one sequence beyond ASCII; looked at in parts
/// that begin at a character, the stop looked at before each.
bool holdsUtf8Sequences(QByteArrayView bytes, const kvr::StopFlags& stop) {
    const auto beyondAscii = [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; };
    bool beyond = false;
    for (qsizetype at = 0; at < bytes.size();) {
        kvr::endIfStopped(stop);
        qsizetype cut = std::min(bytes.size(), at + kvr::kStopLookUnits);
        // A sequence has at most three continuation bytes: a part that would begin with a
        // fourth one begins in invalid bytes.
        for (int back = 0; back < 3 && cut < bytes.size() && isContinuationByte(bytes[cut]); ++back)
            --cut;
        if (cut < bytes.size() && isContinuationByte(bytes[cut]))
            return false;
        const QByteArrayView part = bytes.sliced(at, cut - at);
        if (std::any_of(part.begin(), part.end(), beyondAscii)) {
            if (!part.isValidUtf8())
                return false;
            beyond = true;
        }
        at = cut;
    }
    return beyond;
}

const QString& contentEncoding(QByteArrayView bytes, const kvr::StopFlags& stop) {
    return holdsUtf8Sequences(bytes, stop) ? kvr::kEncodingUtf8 : kvr::kEncodingLatin1;
}

EncodingDecision askUser(const EncodingQuestion& question) {
    kvr::LoadSignals& state = kvr::loadSignals();
    state.GewaehlteKodierung.clear();
    state.EncodingAbfrageAbbruch = false;
    if (question)
        question();
    else
        state.EncodingAbfrageAbbruch = true;
    EncodingDecision decision;
    if (state.EncodingAbfrageAbbruch) {
        decision.end = EncodingEnd::Cancelled;
        return decision;
    }
    decision.settled = true;
    decision.end = EncodingEnd::Answered;
    if (state.GewaehlteKodierung.isEmpty()) {
        decision.encoding = kvr::kEncodingAnsel;
    } else {
        const QString name = kvr::encodingQuestionName(state.GewaehlteKodierung);
        decision.encoding = name.isEmpty() ? state.GewaehlteKodierung : name;
    }
    return decision;
}

EncodingDecision scan(kvr::ByteLines lines) {
    EncodingDecision decision;
    QByteArrayView line;
    if (!kvr::ByteLines(lines).next(line))
        return decision;
    const QByteArrayView bytes = lines.text();
    const QString* mark = markEncoding(bytes);
    const auto marked = [&](EncodingDecision found) {
        if (mark) {
            found.settled = true;
            found.end = EncodingEnd::Mark;
            found.encoding = *mark;
        }
        return found;
    };
    int levelZeroLines = 0;
    while (lines.next(line)) {
        if (const std::optional<QByteArrayView> value = charValue(line)) {
            if (decision.charLine.isEmpty())
                decision.charLine = line.toByteArray();
            if (const Keyword* keyword = keywordOf(*value)) {
                decision.settled = true;
                decision.end = EncodingEnd::Keyword;
                decision.encoding = *keyword->encoding;
                decision.keyword = keyword->name;
                decision.keywordEncoding = *keyword->encoding;
                return marked(decision);
            }
            continue;
        }
        if (isLevelZeroLine(line) && ++levelZeroLines == 2) {
            decision.end = EncodingEnd::Fallback;
            decision.encoding = contentEncoding(bytes, lines.stop());
            return marked(decision);
        }
    }
    decision.end = EncodingEnd::Undecided;
    decision.encoding = contentEncoding(bytes, lines.stop());
    return marked(decision);
}

} // namespace

EncodingDecision EncodingDerBytes(kvr::ByteLines lines) {
    return scan(lines);
}

EncodingDecision EncodingSuchen(kvr::ByteLines lines, const EncodingQuestion& question) {
    EncodingDecision decision = scan(lines);
    if (decision.end != EncodingEnd::Undecided)
        return decision;
    if (kvr::loadSignals().EinlesenAbbrechen)
        return {false, EncodingEnd::AbortPath, {}, {}, {}, decision.charLine};
    EncodingDecision answered = askUser(question);
    answered.charLine = decision.charLine;
    return answered;
}

} // namespace VariablenUndMethoden
