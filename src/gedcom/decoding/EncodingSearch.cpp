#include "gedcom/decoding/EncodingSearch.h"

#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/LineForm.h"
#include "gedcom/LineSettling.h"
#include "gedcom/LoadSignals.h"

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <limits>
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

/// A line of the undecoded bytes read on its own as the loaded lines are (readLineForm), without
/// its leading blanks, as opening keeps it. 16-bit text holds a zero byte beside each character:
/// the form is read on the line with its zero bytes passed over, and the value keeps them.
class ByteLine {
public:
    /// Reads line; false where it holds nothing but blanks, a line that opening drops.
    bool read(QByteArrayView line, bool firstLine) {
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
        const QByteArrayView units = read();
        if (std::all_of(units.begin(), units.end(), isLeadingSpace))
            return false;
        form_ = kvr::readLineForm(units, firstLine);
        return true;
    }

    kvr::LineKind kind() const { return form_.kind; }
    /// The level a GEDCOM line has, or that a mistyped line shows.
    qint64 shownLevel() const { return form_.level; }
    /// The line's first character stands after a zero byte, as that of each line but the first
    /// of 16-bit text does.
    bool startsWithZero() const { return startsWithZero_; }
    QByteArray text() const { return line_.toByteArray(); }

    /// The line read at level.
    kvr::LevelledLine<QByteArrayView> fields(qint64 level) const {
        return {level, form_.hasTag() ? tag() : QByteArrayView(), rest()};
    }
    /// The line read as the mistyped line it is.
    kvr::MistypedLine<QByteArrayView> mistyped() const {
        return {form_.level, tag(), rest(), form_.tagIsGlued(read())};
    }

    /// Whether the tag is word (upper-case ASCII), case ignored.
    bool tagIs(QByteArrayView word) const {
        const QByteArrayView field = tag();
        if (field.size() != word.size())
            return false;
        for (qsizetype i = 0; i < field.size(); ++i)
            if (foldAscii(field[i]) != word[i])
                return false;
        return true;
    }
    /// The bytes after the tag and one blank, zero bytes kept; empty when none follow.
    QByteArrayView value() const {
        if (!form_.hasRest)
            return {};
        return line_.sliced(lineOffset(form_.tagStart + form_.tagLength + 1));
    }

private:
    QByteArrayView read() const { return hasZeros_ ? QByteArrayView(compact_) : line_; }
    QByteArrayView tag() const { return read().sliced(form_.tagStart, form_.tagLength); }
    QByteArrayView rest() const {
        return form_.hasRest ? read().sliced(form_.tagStart + form_.tagLength + 1)
                             : QByteArrayView();
    }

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

/// The lines of the undecoded bytes that have a level, in file order, each mistyped line's level
/// settled by the lines around it as the outline settles it (LineSettling.h); the texts are
/// passed over, and so are the blank lines, which opening drops.
class SettledByteLines {
public:
    explicit SettledByteLines(kvr::ByteLines lines) : lines_(lines) {}

    /// Goes on to the next line with a level; false when none is left.
    bool next() {
        QByteArrayView text;
        while (lines_.next(text)) {
            // Texts before every line leave the header's forms of a file's first line to the
            // first line that reads as one, as the outline reads them.
            if (!line_.read(text, !lineSeen_))
                continue;
            ++index_;
            if (line_.kind() == kvr::LineKind::Text)
                continue;
            lineSeen_ = true;
            level_ = line_.kind() == kvr::LineKind::Gedcom ? line_.shownLevel() : settled();
            if (level_ < 0)
                continue;
            walk_.reached(index_, level_, [&] { return line_.tagIs("HEAD"); });
            above_ = line_;
            aboveLevel_ = level_;
            return true;
        }
        return false;
    }

    const ByteLine& line() const { return line_; }
    qint64 level() const { return level_; }
    /// Where the line stands among the lines that are not blank, as the loaded lines count them.
    qsizetype index() const { return index_; }

private:
    /// The level of the mistyped line at index_; -1 where it is a text.
    qint64 settled() {
        const kvr::LevelledLine<QByteArrayView> above = above_.fields(aboveLevel_);
        const bool hasBelow = readToGedcomBelow();
        const kvr::LevelledLine<QByteArrayView> below =
            hasBelow ? below_.fields(below_.shownLevel()) : kvr::LevelledLine<QByteArrayView>();
        return kvr::settledLevel(line_.mistyped(), walk_.above >= 0 ? &above : nullptr,
                                 walk_.inHeader(), hasBelow ? &below : nullptr);
    }

    /// Reads on to the nearest GEDCOM line below the line at index_ (mistyped lines and texts
    /// passed over) where the last look found none below it; false when there is none. So each
    /// line is read at most twice.
    bool readToGedcomBelow() {
        constexpr qsizetype kNone = std::numeric_limits<qsizetype>::max();
        if (belowIndex_ <= index_) {
            belowIndex_ = kNone;
            kvr::ByteLines ahead = lines_;
            QByteArrayView text;
            for (qsizetype at = index_ + 1; ahead.next(text);) {
                if (!below_.read(text, false))
                    continue;
                if (below_.kind() == kvr::LineKind::Gedcom) {
                    belowIndex_ = at;
                    break;
                }
                ++at;
            }
        }
        return belowIndex_ != kNone;
    }

    kvr::ByteLines lines_;
    ByteLine line_;
    /// Whether a line with a level was read.
    bool lineSeen_ = false;
    qsizetype index_ = -1;
    qint64 level_ = -1;
    kvr::SettleWalk walk_;
    ByteLine above_;
    qint64 aboveLevel_ = -1;
    ByteLine below_;
    /// The index of below_; -1 before the first look ahead, past every line when none is left.
    qsizetype belowIndex_ = -1;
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
    QByteArrayView first;
    if (!kvr::ByteLines(lines).next(first))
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
    SettledByteLines settled(lines);
    while (settled.next()) {
        const ByteLine& line = settled.line();
        // A line whose first character stands after a zero byte, as each line of 16-bit text
        // but the first does, is no line of level 0: a stray piece of such text would end the
        // search before the header's CHAR line.
        const bool levelZero = settled.level() == 0 && !line.startsWithZero();
        if (!inHeader && levelZero && line.tagIs("HEAD")) {
            inHeader = true;
            levelZeroLines = 1;
            decision.charLine.clear();
            decision.charLineAt = -1;
            decision.headerAt = settled.index();
            continue;
        }
        if (!inHeader && withoutHeader)
            continue;
        if (settled.level() == 1 && line.tagIs("CHAR")) {
            if (decision.charLine.isEmpty()) {
                decision.charLine = line.text();
                decision.charLineAt = settled.index();
            }
            if (const Keyword* keyword = keywordOf(line.value())) {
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
        if (levelZero && ++levelZeroLines == 2) {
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
    EncodingDecision ended;
    if (kvr::loadSignals().EinlesenAbbrechen)
        ended.end = EncodingEnd::AbortPath;
    else
        ended = askUser(question);
    ended.charLine = decision.charLine;
    ended.headerAt = decision.headerAt;
    ended.charLineAt = decision.charLineAt;
    return ended;
}

} // namespace VariablenUndMethoden
