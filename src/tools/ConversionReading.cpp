#include "tools/ConversionReading.h"

#include "core/ErrorReport.h"
#include "core/Exceptions.h"
#include "core/FileBytes.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "gedcom/AnselConversion.h"
#include "gedcom/CharLine.h"
#include "gedcom/OpenSteps.h"
#include "gedcom/TextEncodings.h"
#include "gedcom/Utf16Decoding.h"
#include "gedcom/Utf8Decoder.h"
#include "i18n/CurrentText.h"
#include "tools/ConversionWriting.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace kvr {

namespace {

enum class LineEnd { CrLf, LfCr, Cr, Lf, None };

// The same steps run on the bytes of a file without a mark and on the decoded text of a marked
// one; these give each kind its views and characters.
template <typename Text> struct TextKind;

template <> struct TextKind<QByteArray> {
    using View = QByteArrayView;
    static constexpr char cr = '\r';
    static constexpr char lf = '\n';
    static qsizetype find(const QByteArray& text, const char* what) {
        return text.indexOf(QByteArrayView(what));
    }
    static QString line(View line) { return QString::fromLatin1(line); }
};

template <> struct TextKind<QString> {
    using View = QStringView;
    static constexpr char16_t cr = u'\r';
    static constexpr char16_t lf = u'\n';
    static qsizetype find(const QString& text, const char* what) {
        return text.indexOf(QLatin1StringView(what));
    }
    static QString line(View line) { return line.toString(); }
};

template <typename Text> LineEnd findLineEnd(const Text& text) {
    using Kind = TextKind<Text>;
    if (Kind::find(text, "\r\n") >= 0)
        return LineEnd::CrLf;
    if (Kind::find(text, "\n\r") >= 0)
        return LineEnd::LfCr;
    if (Kind::find(text, "\r") >= 0)
        return LineEnd::Cr;
    if (Kind::find(text, "\n") >= 0)
        return LineEnd::Lf;
    return LineEnd::None;
}

QString lineEndText(LineEnd end) {
    switch (end) {
    case LineEnd::CrLf:
        return QStringLiteral("\r\n");
    case LineEnd::LfCr:
        return QStringLiteral("\n\r");
    case LineEnd::Cr:
        return QStringLiteral("\r");
    case LineEnd::Lf:
        return QStringLiteral("\n");
    case LineEnd::None:
        break;
    }
    return {};
}

/// Reads the lines of a text one by one as split at its line end: CR+LF and LF+CR pairs count
/// as one line end, a lone CR ends a line as well, and LF alone only in a text whose line end is
/// LF. Every other character stays in its line; a text that ends with a line end ends with an
/// empty line.
template <typename Text> class LineReader {
public:
    using Kind = TextKind<Text>;
    using View = typename Kind::View;

    LineReader(const Text& text, LineEnd end) : text_(text), end_(end) {}

    bool atEnd() const { return pos_ < 0; }

    View next() {
        const View all(text_);
        const auto separator = end_ == LineEnd::Lf ? Kind::lf : Kind::cr;
        const qsizetype found = all.indexOf(separator, pos_);
        if (found < 0) {
            const View last = all.sliced(pos_);
            pos_ = -1;
            return last;
        }
        qsizetype lineEnd = found;
        qsizetype next = found + 1;
        if (end_ == LineEnd::CrLf && next < all.size() && all[next] == Kind::lf)
            ++next;
        if (end_ == LineEnd::LfCr && found > pos_ && all[found - 1] == Kind::lf)
            --lineEnd;
        const View line = all.sliced(pos_, lineEnd - pos_);
        pos_ = next;
        return line;
    }

private:
    const Text& text_;
    LineEnd end_;
    qsizetype pos_ = 0;
};

QStringList splitLines(const QString& text, LineEnd end) {
    QStringList lines;
    if (end == LineEnd::None)
        return lines;
    LineReader<QString> reader(text, end);
    while (!reader.atEnd())
        lines.append(reader.next().toString());
    return lines;
}

/// How the header decides a file.
struct Decision {
    Decision(qsizetype protocolEntry, QString takenAs = {}, bool utf8 = false, QString line = {})
        : entry(protocolEntry), encoding(std::move(takenAs)), alreadyUtf8(utf8),
          charLine(std::move(line)) {}

    qsizetype entry;
    /// The encoding the text is taken in; empty when no copy is written.
    QString encoding;
    bool alreadyUtf8;
    /// The CHAR line, for an unknown value.
    QString charLine;
    bool writes() const { return !encoding.isEmpty(); }
};

/// The CHAR line as the protocol names it: a line of any length would make a protocol line
/// as long, so a long one is cut.
QString shownCharLine(const QString& line) {
    constexpr qsizetype kShownLength = 200;
    return line.size() > kShownLength ? line.first(kShownLength) + QStringLiteral("...") : line;
}

Decision charDecision(const QString& line, const ConversionOptions& options) {
    const auto holds = [&](QStringView keyword) {
        return line.contains(keyword, Qt::CaseInsensitive);
    };
    if (holds(u"ANSEL"))
        return options.skipAnsel ? Decision{entry::kAnselSkipped}
                                 : Decision{entry::kAnselRecognised, kEncodingAnsel};
    if (holds(u"UNICODE"))
        return {entry::kUnicodeConverted, kEncodingUtf8};
    if (holds(u"UTF-8"))
        return {entry::kUtf8Recognised, kEncodingUtf8, true};
    if (holds(u"ASCII"))
        return {entry::kAsciiConverted, kEncodingAscii};
    if (holds(u"ANSI"))
        return {entry::kAnsiConverted, kEncodingWindowsAnsi};
    if (holds(u"WINDOWS"))
        return {entry::kWindowsAsAnsi, kEncodingWindowsAnsi};
    if (holds(u"IBMPC"))
        return {entry::kIbmPcAsAnsi, kEncodingCodePage437};
    if (options.ansiForUnknown)
        return {entry::kUnknownAnsiAssumed, kEncodingWindowsAnsi, false, line};
    return Decision{entry::kUnknownSkipped};
}

Decision noCharDecision(const ConversionOptions& options) {
    return options.ansiForUnknown ? Decision{entry::kNoCharAnsiAssumed, kEncodingWindowsAnsi}
                                  : Decision{entry::kNoCharSkipped};
}

/// The decision of the header after the first line; none when the text ends first.
template <typename Text>
std::optional<Decision> scanHeader(LineReader<Text>& reader, const ConversionOptions& options) {
    while (!reader.atEnd()) {
        const QString line = TextKind<Text>::line(reader.next());
        if (TrimView(line).startsWith(u"0 "))
            return noCharDecision(options);
        if (isCharLine(line))
            return charDecision(line, options);
    }
    return std::nullopt;
}

enum class Mark { None, Utf16, Utf8 };

Mark markOf(QByteArrayView bytes) {
    if (bytes.startsWith("\xFF\xFE"))
        return Mark::Utf16;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return Mark::Utf8;
    if (bytes.startsWith("\xFE\xFF") ||
        bytes.startsWith(QByteArrayView("\0"
                                        "0",
                                        2)) ||
        bytes.startsWith(QByteArrayView("0\0", 2)))
        return Mark::Utf16;
    return Mark::None;
}

QByteArray readWhole(const QString& path) {
    // A pipe or a device named like a GEDCOM file would block the read or never end it.
    if (!QFileInfo(path).isFile())
        throw IOException(QStringLiteral("No file to read: ") + path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IOException(file.errorString() + QStringLiteral(": ") + path);
    if (file.size() > kMaximumConvertedFileSize)
        throw IOException(QStringLiteral("The file is too large to convert: ") + path);
    QByteArray bytes;
    if (!readRemainingBytes(file, bytes))
        throw IOException(file.errorString() + QStringLiteral(": ") + path);
    return bytes;
}

class FileConversion {
public:
    FileConversion(const QString& file, const ConversionFolders& folders,
                   const ConversionOptions& options, const ConversionHooks& hooks)
        : file_(file), folders_(folders), options_(options), hooks_(hooks) {}

    FileOutcome run() {
        const QString name = QFileInfo(file_).fileName();
        if (options_.gedOnly && !HasGedExtension(name))
            return outcome_;
        QByteArray bytes = readWhole(file_);
        add(QStringLiteral("------"));
        add(FillVars(currentText(entry::kFileLoaded), name));
        switch (markOf(bytes)) {
        case Mark::Utf16:
            convertMarked(decodeUtf16(std::exchange(bytes, {})));
            break;
        case Mark::Utf8:
            convertMarked(decodeUtf8Lossless(std::exchange(bytes, {})));
            break;
        case Mark::None:
            convertUnmarked(std::move(bytes));
            break;
        }
        return outcome_;
    }

private:
    void add(const QString& line) const {
        if (hooks_.protocol)
            hooks_.protocol(line);
    }

    /// Reads the first line and the header; the decision when a copy may be written, after its
    /// protocol line.
    template <typename Text> std::optional<Decision> decide(const Text& text, LineEnd& end) {
        end = findLineEnd(text);
        if (end != LineEnd::None)
            outcome_.lineEnd = lineEndText(end);
        LineReader<Text> reader(text, end);
        const QString first =
            end == LineEnd::None ? QString() : TextKind<Text>::line(reader.next());
        if (!first.contains(u"0 HEAD", Qt::CaseInsensitive)) {
            add(currentText(entry::kNotAGedcomFile));
            return std::nullopt;
        }
        add(currentText(entry::kFileIsGedcom));
        std::optional<Decision> decision = scanHeader(reader, options_);
        if (!decision)
            return std::nullopt;
        if (decision->entry == entry::kUnknownAnsiAssumed)
            add(FillVars(currentText(decision->entry), shownCharLine(decision->charLine)));
        else
            add(currentText(decision->entry));
        if (!decision->writes())
            return std::nullopt;
        return decision;
    }

    void convertMarked(const QString& text) {
        LineEnd end = LineEnd::None;
        const std::optional<Decision> decision = decide(text, end);
        if (!decision)
            return;
        if (decision->encoding == kEncodingAnsel)
            add(currentText(entry::kAnselConverted));
        write(splitLines(text, end), *decision);
    }

    void convertUnmarked(QByteArray bytes) {
        LineEnd end = LineEnd::None;
        const std::optional<Decision> decision = decide(bytes, end);
        if (!decision)
            return;
        std::optional<QString> text;
        if (decision->encoding == kEncodingAnsel) {
            text = convertAnsel(bytes);
            if (!text)
                return;
        } else if (decision->encoding == kEncodingUtf8) {
            text = decodeUtf8Lossless(bytes);
        } else {
            text = decodeBytes(decision->encoding, bytes);
            if (!text)
                throw IOException(QStringLiteral("No decoder for ") + decision->encoding);
        }
        bytes = QByteArray();
        write(splitLines(*text, end), *decision);
    }

    /// The text of ANSEL bytes with the protocol line of its end; none unless complete.
    std::optional<QString> convertAnsel(const QByteArray& bytes) {
        if (hooks_.anselConverting)
            hooks_.anselConverting(true);
        VariablenUndMethoden::AnselResult result =
            VariablenUndMethoden::ANSELToUTF8(bytes, hooks_.anselProgress);
        if (hooks_.anselConverting)
            hooks_.anselConverting(false);
        switch (result.status) {
        case VariablenUndMethoden::AnselStatus::Complete:
            add(currentText(entry::kAnselConverted));
            return std::move(result.text);
        case VariablenUndMethoden::AnselStatus::Aborted:
            add(currentText(entry::kCancelledByUser));
            break;
        case VariablenUndMethoden::AnselStatus::Failed:
            add(currentText(entry::kEncodingNotRecognised));
            break;
        }
        return std::nullopt;
    }

    void write(QStringList lines, const Decision& decision) {
        outcome_.saved = GEDCOMdateiSichern(file_, lines, outcome_.lineEnd, decision.alreadyUtf8,
                                            folders_, options_, hooks_);
    }

    const QString& file_;
    const ConversionFolders& folders_;
    const ConversionOptions& options_;
    const ConversionHooks& hooks_;
    FileOutcome outcome_;
};

} // namespace

FileOutcome GEDCOMdateiLaden(const QString& file, const ConversionFolders& folders,
                             const ConversionOptions& options, const ConversionHooks& hooks) {
    FileConversion conversion(file, folders, options, hooks);
    FileOutcome outcome;
    guarded(QStringLiteral("ConvertDialog/GEDCOMdateiLaden"), [&] { outcome = conversion.run(); });
    return outcome;
}

} // namespace kvr
