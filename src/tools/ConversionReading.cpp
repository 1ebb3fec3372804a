#include "tools/ConversionReading.h"

#include "core/ErrorReport.h"
#include "core/Exceptions.h"
#include "core/FileBytes.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "gedcom/decoding/AnselConversion.h"
#include "gedcom/decoding/ByteLines.h"
#include "gedcom/decoding/EncodingSearch.h"
#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/decoding/Utf16Decoding.h"
#include "gedcom/OpenSteps.h"
#include "i18n/CurrentText.h"
#include "tools/ConversionWriting.h"
#include "tools/StopCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <utility>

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

/// The lines of text, each without its leading white space as opening keeps it; a stop request
/// ends the split with the lines so far. Each line is a string on text's own characters, which
/// must outlive it: a large file's lines then take no block each, to be made and freed one by
/// one, and a line that is changed gets characters of its own.
QStringList splitLines(const QString& text, LineEnd end, const std::stop_token& stop) {
    QStringList lines;
    if (end == LineEnd::None)
        return lines;
    LineReader<QString> reader(text, end);
    while (!reader.atEnd()) {
        if (stopDue(lines.size(), stop))
            break;
        const QStringView line = LTrimView(reader.next());
        lines.append(QString::fromRawData(line.data(), line.size()));
    }
    return lines;
}

/// What the encoding decision makes of a file: its protocol line and, when a copy is written,
/// the encoding the text is taken in.
struct Decision {
    Decision(qsizetype entry, QString encoding = {}, bool alreadyUtf8 = false, QString var1 = {},
             QString var2 = {})
        : entry(entry), encoding(std::move(encoding)), alreadyUtf8(alreadyUtf8),
          var1(std::move(var1)), var2(std::move(var2)) {}

    qsizetype entry;
    /// The encoding the text is taken in; empty when no copy is written.
    QString encoding;
    bool alreadyUtf8;
    QString var1;
    QString var2;
    bool writes() const { return !encoding.isEmpty(); }
};

/// The CHAR line as the protocol names it: a line of any length would make a protocol line
/// as long, so a long one is cut; the zero bytes of 16-bit text are left out.
QString shownCharLine(const QByteArray& line) {
    constexpr qsizetype kShownLength = 200;
    QString shown = QString::fromLatin1(line);
    shown.remove(QChar(u'\0'));
    return shown.size() > kShownLength ? shown.first(kShownLength) + QStringLiteral("...") : shown;
}

Decision markDecision(const VariablenUndMethoden::EncodingDecision& found) {
    const bool charLineAgrees = found.keywordEncoding == found.encoding;
    if (found.encoding == kEncodingUtf8)
        return {charLineAgrees ? entry::kUtf8Recognised : entry::kMarkUtf8Recognised, kEncodingUtf8,
                true};
    return {charLineAgrees ? entry::kUnicodeConverted : entry::kMarkUtf16Converted, found.encoding};
}

Decision keywordDecision(const VariablenUndMethoden::EncodingDecision& found,
                         const ConversionOptions& options) {
    const QString& keyword = found.keyword;
    if (keyword == u"ANSEL")
        return options.skipAnsel ? Decision{entry::kAnselSkipped}
                                 : Decision{entry::kAnselRecognised, kEncodingAnsel};
    if (keyword == u"UNICODE")
        return {entry::kUnicodeConverted, found.encoding};
    if (keyword == u"UTF-8")
        return {entry::kUtf8Recognised, found.encoding, true};
    if (keyword == u"ASCII")
        return {entry::kAsciiConverted, found.encoding};
    if (keyword == u"ANSI")
        return {entry::kAnsiConverted, found.encoding};
    if (keyword == u"WINDOWS" || keyword == u"IBM WINDOWS")
        return {entry::kWindowsAsAnsi, found.encoding};
    if (keyword == u"IBMPC")
        return {entry::kIbmPcAsAnsi, found.encoding};
    return {entry::kKeywordConverted, found.encoding, false, keyword};
}

/// The decision for a file that opening decodes as its fallback: valid UTF-8 stays UTF-8,
/// whatever the option says; otherwise the option chooses between ISO 8859-1 and no copy.
Decision fallbackDecision(const VariablenUndMethoden::EncodingDecision& found,
                          const ConversionOptions& options) {
    if (found.encoding == kEncodingUtf8)
        return {entry::kContentUtf8Recognised, kEncodingUtf8, true};
    if (!found.charLine.isEmpty())
        return options.ansiForUnknown ? Decision{entry::kUnknownAnsiAssumed, found.encoding, false,
                                                 shownCharLine(found.charLine)}
                                      : Decision{entry::kUnknownSkipped};
    return options.ansiForUnknown ? Decision{entry::kNoCharAnsiAssumed, found.encoding}
                                  : Decision{entry::kNoCharSkipped};
}

/// The decision for a file whose header decides nothing, about which opening asks.
Decision undecidedDecision(const VariablenUndMethoden::EncodingDecision& found, const QString& name,
                           const ConversionOptions& options) {
    if (found.encoding == kEncodingUtf8)
        return {entry::kUndecidedEncodingAssumed, kEncodingUtf8, true, name,
                QStringLiteral("UTF-8")};
    if (options.ansiForUnknown)
        return {entry::kUndecidedEncodingAssumed, found.encoding, false, name,
                QStringLiteral("ISO 8859-1")};
    return {entry::kUndecidedEncodingSkipped, {}, false, name};
}

Decision decisionOf(const VariablenUndMethoden::EncodingDecision& found, const QString& name,
                    const ConversionOptions& options) {
    using VariablenUndMethoden::EncodingEnd;
    switch (found.end) {
    case EncodingEnd::Mark:
        return markDecision(found);
    case EncodingEnd::Keyword:
        return keywordDecision(found, options);
    case EncodingEnd::Fallback:
        return fallbackDecision(found, options);
    default:
        break;
    }
    return undecidedDecision(found, name, options);
}

/// A name whose bytes are not valid in the system's encoding is listed with replacement
/// characters, under which no file can be reached.
bool nameNotShown(const QString& path, const QString& name) {
    return name.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(path);
}

/// The file's bytes; none when stop was raised during the read.
QByteArray readWhole(const QString& path, const StopFlags& stop) {
    // A pipe or a device named like a GEDCOM file would block the read or never end it.
    QFile file;
    if (const FileReadResult opened = openRegularFile(path, file); !opened.ok())
        throw IOException(opened.failure);
    if (file.size() > kMaximumConvertedFileSize)
        throw IOException(
            FillVars(currentText(entry::kFileTooLargeToConvert), QDir::toNativeSeparators(path)));
    QByteArray bytes;
    switch (readRemainingBytes(file, bytes, stop)) {
    case ReadEnd::Read:
        return bytes;
    case ReadEnd::Stopped:
        return {};
    case ReadEnd::Failed:
        break;
    }
    throw IOException(fileReadFailure(path, file).failure);
}

class FileConversion {
public:
    FileConversion(const QString& file, const ConversionFolders& folders,
                   const ConversionOptions& options, const ConversionHooks& hooks,
                   std::stop_token stop)
        : file_(file), name_(QFileInfo(file).fileName()), folders_(folders), options_(options),
          hooks_(hooks), stop_(std::move(stop)), stopFlag_(stop_) {}

    FileOutcome run() {
        try {
            convert();
        } catch (const PassStopped&) {
            // Stopped within a step: no copy is written.
        }
        return outcome_;
    }

private:
    void convert() {
        if (options_.gedOnly && !HasGedExtension(name_))
            return;
        if (nameNotShown(file_, name_)) {
            add(QStringLiteral("------"));
            add(FillVars(currentText(entry::kFileNameNotShown), name_));
            return;
        }
        QByteArray bytes = read();
        if (stopped())
            return;
        add(QStringLiteral("------"));
        add(FillVars(currentText(entry::kFileLoaded), name_));
        const VariablenUndMethoden::EncodingDecision found =
            VariablenUndMethoden::EncodingDerBytes(ByteLines(bytes));
        if (stopped())
            return;
        if (found.encoding == kEncodingUtf16)
            convertText(decodeUtf16(std::exchange(bytes, {})), found);
        else
            convertBytes(std::move(bytes), found);
    }

    void add(const QString& line) const {
        if (hooks_.protocol)
            hooks_.protocol(line);
    }

    /// A stop request ends the file between its steps, before its copy is written.
    bool stopped() const { return stop_.stop_requested(); }

    /// The file's bytes; a failure gets its protocol line before it is passed on.
    QByteArray read() {
        try {
            return readWhole(file_, stopFlag_.flags());
        } catch (const IOException& error) {
            add(QStringLiteral("------"));
            add(FillVars(currentText(entry::kFileNotRead), name_,
                         QString::fromStdString(error.what())));
            throw ProtocolledFailure(QString::fromStdString(error.what()));
        }
    }

    /// Tests the first line and gives the decision's protocol line; the decision when a copy
    /// is written.
    template <typename Text>
    std::optional<Decision> decide(const Text& text, LineEnd& end,
                                   const VariablenUndMethoden::EncodingDecision& found) {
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
        const Decision decision = decisionOf(found, name_, options_);
        add(FillVars(currentText(decision.entry), decision.var1, decision.var2));
        if (!decision.writes())
            return std::nullopt;
        return decision;
    }

    void convertText(const QString& text, const VariablenUndMethoden::EncodingDecision& found) {
        LineEnd end = LineEnd::None;
        const std::optional<Decision> decision = decide(text, end, found);
        if (decision)
            write(splitLines(text, end, stop_), *decision);
    }

    void convertBytes(QByteArray bytes, const VariablenUndMethoden::EncodingDecision& found) {
        LineEnd end = LineEnd::None;
        const std::optional<Decision> decision = decide(bytes, end, found);
        if (!decision || stopped())
            return;
        std::optional<QString> text;
        if (decision->encoding == kEncodingAnsel) {
            text = convertAnsel(bytes);
            if (!text)
                return;
        } else {
            text = decodeBytes(decision->encoding, bytes, stopFlag_.flags());
            if (!text)
                throw IOException(FillVars(currentText(entry::kNoDecoder), decision->encoding));
        }
        bytes = QByteArray();
        write(splitLines(*text, end, stop_), *decision);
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

    /// Writes the copy from lines, which lie on the decoded text.
    void write(QStringList lines, const Decision& decision) {
        if (!stopped())
            outcome_.saved =
                GEDCOMdateiSichern(file_, lines, outcome_.lineEnd, decision.alreadyUtf8, folders_,
                                   options_, hooks_, stop_);
    }

    const QString& file_;
    const QString name_;
    const ConversionFolders& folders_;
    const ConversionOptions& options_;
    const ConversionHooks& hooks_;
    const std::stop_token stop_;
    const StopTokenFlag stopFlag_;
    FileOutcome outcome_;
};

} // namespace

FileOutcome GEDCOMdateiLaden(const QString& file, const ConversionFolders& folders,
                             const ConversionOptions& options, const ConversionHooks& hooks,
                             std::stop_token stop) {
    FileConversion conversion(file, folders, options, hooks, std::move(stop));
    FileOutcome outcome;
    withFailureLine(QStringLiteral("ConvertDialog/GEDCOMdateiLaden"), QFileInfo(file).fileName(),
                    hooks, [&] { outcome = conversion.run(); });
    return outcome;
}

} // namespace kvr
