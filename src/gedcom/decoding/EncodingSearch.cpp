#include "gedcom/decoding/EncodingSearch.h"

#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/LineForm.h"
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

/// The 16-bit form of UNICODE: each letter followed by a zero byte, none after the last.
constexpr QByteArrayView kUnicode16("U\0N\0I\0C\0O\0D\0E", 13);

/// A line of the undecoded bytes read as the loaded lines are (readLineForm), without its leading
/// blanks, as opening keeps it. 16-bit text holds a zero byte beside each character: the form is
/// read on the line with its zero bytes passed over, and the value keeps them.
class ByteLineReading {
public:
    void read(QByteArrayView line, bool firstLine) {
        qsizetype start = 0;
        while (start < line.size() && isLeadingSpace(line[start]))
            ++start;
        line_ = line.sliced(start);
        startsWithZero_ = !line_.isEmpty() && line_.front() == '\0';
        hasZeros_ = line_.contains('\0');
        if (hasZeros_) {
            compact_.resize(0);
            for (const char c : line_)
                if (c != '\0')
                    compact_.append(c);
        }
        form_ = kvr::readLineForm(read(), firstLine);
    }

    /// Whether the line is a line of level 0: a GEDCOM line of that level, or a mistyped one of
    /// the form a record line, the header or the trailer has. A line whose first character
    /// stands after a zero byte, as each line of 16-bit big-endian text does, is none: a stray
    /// piece of such text would end the search before the header's CHAR line.
    bool isLevelZero() const {
        if (startsWithZero_ || form_.kind == kvr::LineKind::Text || form_.level != 0)
            return false;
        if (form_.kind == kvr::LineKind::Gedcom)
            return true;
        const QByteArrayView tag = read().sliced(form_.tagStart, form_.tagLength);
        return tag == "HEAD" || tag == "TRLR" || kvr::detail::isPointerField(tag);
    }

    /// Whether the line is the header's line: a line of level 0 (isLevelZero) whose tag is HEAD
    /// (case ignored).
    bool isHeader() const {
        if (!isLevelZero() || form_.tagLength != 4)
            return false;
        const QByteArrayView tag = read().sliced(form_.tagStart, 4);
        for (qsizetype i = 0; i < 4; ++i)
            if (foldAscii(tag[i]) != "HEAD"[i])
                return false;
        return true;
    }

    /// The value of a level-1 CHAR line (tag case ignored): the bytes after its tag and one
    /// blank, zero bytes kept; nothing for any other line.
    std::optional<QByteArrayView> charValue() const {
        if (form_.kind == kvr::LineKind::Text || form_.level != 1 || form_.tagLength != 4)
            return std::nullopt;
        const QByteArrayView tag = read().sliced(form_.tagStart, 4);
        for (qsizetype i = 0; i < 4; ++i)
            if (foldAscii(tag[i]) != "CHAR"[i])
                return std::nullopt;
        if (!form_.hasRest)
            return QByteArrayView();
        return line_.sliced(lineOffset(form_.tagStart + form_.tagLength + 1));
    }

private:
    QByteArrayView read() const { return hasZeros_ ? QByteArrayView(compact_) : line_; }

    /// Where the character at offset of the line read without zero bytes stands in the line.
    qsizetype lineOffset(qsizetype offset) const {
        if (!hasZeros_)
            return offset;
        qsizetype at = 0;
        for (qsizetype seen = 0; at < line_.size(); ++at) {
            if (line_[at] == '\0')
                continue;
            if (seen++ == offset)
                break;
        }
        return at;
    }

    QByteArrayView line_;
    QByteArray compact_;
    kvr::LineForm form_;
    bool startsWithZero_ = false;
    bool hasZeros_ = false;
};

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
    // The search reads the header: the lines before the header's line (a record before it)
    // decide only for lines that hold no header.
    int levelZeroLines = 0;
    bool inHeader = false;
    std::optional<EncodingDecision> withoutHeader;
    ByteLineReading reading;
    for (bool first = true; lines.next(line); first = false) {
        reading.read(line, first);
        if (!inHeader && reading.isHeader()) {
            inHeader = true;
            levelZeroLines = 1;
            decision.charLine.clear();
            continue;
        }
        if (!inHeader && withoutHeader)
            continue;
        if (const std::optional<QByteArrayView> value = reading.charValue()) {
            if (decision.charLine.isEmpty())
                decision.charLine = line.toByteArray();
            if (const Keyword* keyword = keywordOf(*value)) {
                decision.settled = true;
                decision.end = EncodingEnd::Keyword;
                decision.encoding = *keyword->encoding;
                decision.keyword = keyword->name;
                decision.keywordEncoding = *keyword->encoding;
                if (inHeader)
                    return marked(decision);
                withoutHeader = decision;
                decision = EncodingDecision();
            }
            continue;
        }
        if (reading.isLevelZero() && ++levelZeroLines == 2) {
            EncodingDecision fallback = decision;
            fallback.end = EncodingEnd::Fallback;
            if (inHeader) {
                fallback.encoding = contentEncoding(bytes, lines.stop());
                return marked(fallback);
            }
            withoutHeader = fallback;
            decision = EncodingDecision();
        }
    }
    if (withoutHeader) {
        if (withoutHeader->end == EncodingEnd::Fallback)
            withoutHeader->encoding = contentEncoding(bytes, lines.stop());
        return marked(*withoutHeader);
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
