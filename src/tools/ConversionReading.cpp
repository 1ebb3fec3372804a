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
#include "gedcom/LineForm.h"
#include "gedcom/LineOutline.h"
#include "gedcom/LineStore.h"
#include "gedcom/OpenSteps.h"
#include "i18n/CurrentText.h"
#include "tools/ConversionWriting.h"
#include "tools/LineEndSurvey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <utility>

namespace kvr {

namespace {

/// The lines of text as opening finds them (StringLines), each without its leading white space
/// as opening keeps it; the walk ends by stop (PassStopped). The store lies on text's own
/// characters: the text is not copied, and a large file's lines take no block each (a line too
/// long for a span excepted).
LineStore splitLines(const QString& text, const StopFlags& stop) {
    QList<LineStore::Entry> entries;
    QList<QString> owned;
    StringLines reader(text, stop);
    QStringView line;
    while (reader.next(line)) {
        line = LTrimView(line);
        if (line.isEmpty()) {
            entries.append(LineStore::span(0, 0));
        } else if (line.size() <= LineStore::kMaxSpanLength) {
            entries.append(LineStore::span(line.data() - text.constData(), line.size()));
        } else {
            entries.append(LineStore::owned(owned.size()));
            owned.append(line.toString());
        }
    }
    return LineStore::adopt(text, std::move(entries), std::move(owned));
}

/// Whether text holds the header's line as every reader reads a line (readLineForm): a line of
/// level 0 whose tag is HEAD (case ignored), or the first line read as the header however its
/// level is written, each line read without its leading white space, as opening keeps it, and
/// what stands before the header on the first line passed over as there. A text before the
/// header does not keep a file out, as it does not keep it from opening.
template <typename View> bool holdsHeader(View text, const StopFlags& stop) {
    TextLines<View> lines(text, stop);
    View line;
    for (bool first = true; lines.next(line); first = false) {
        qsizetype start = 0;
        while (start < line.size() &&
               (detail::unitAt(line, start) == u' ' || detail::unitAt(line, start) == u'\t'))
            ++start;
        line = line.sliced(start);
        // The first line is the header however its level is written.
        const LineForm form = readLineForm(line, first);
        if (form.kind == LineKind::Text || (form.level != 0 && !first) || form.tagLength != 4)
            continue;
        bool head = true;
        for (qsizetype i = 0; i < 4; ++i)
            head = head && QChar(detail::unitAt(line, form.tagStart + i)).toUpper() == u"HEAD"[i];
        if (head)
            return true;
    }
    return false;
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
            VariablenUndMethoden::EncodingDerBytes(ByteLines(bytes, stopFlag_.flags()));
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

    /// Finds the line ends, tests the first line and gives the decision's protocol line; the
    /// decision when a copy is written.
    template <typename View>
    std::optional<Decision> decide(View text, const VariablenUndMethoden::EncodingDecision& found) {
        lineEnds_ = surveyLineEnds(text, stopFlag_.flags());
        outcome_.lineEnd = lineEndText(lineEnds_.end);
        if (lineEnds_.end == LineEnd::None || !holdsHeader(text, stopFlag_.flags())) {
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
        const std::optional<Decision> decision = decide(QStringView(text), found);
        if (decision)
            write(splitLines(text, stopFlag_.flags()), *decision);
    }

    void convertBytes(QByteArray bytes, const VariablenUndMethoden::EncodingDecision& found) {
        const std::optional<Decision> decision = decide(QByteArrayView(bytes), found);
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
        write(splitLines(*text, stopFlag_.flags()), *decision);
    }

    /// The text of ANSEL bytes with the protocol line of its end; none unless complete.
    std::optional<QString> convertAnsel(const QByteArray& bytes) {
        if (hooks_.anselConverting)
            hooks_.anselConverting(true);
        VariablenUndMethoden::AnselResult result =
            VariablenUndMethoden::ANSELToUTF8(bytes, hooks_.anselProgress.get());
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

    /// Writes the copy from lines, which lie on the decoded text, read by their one outline,
    /// made in parallel.
    void write(LineStore lines, const Decision& decision) {
        if (stopped())
            return;
        const std::shared_ptr<const LineOutline> outline =
            outlineOf(std::move(lines), [this] { return !stopped(); });
        // A stopped outline reads its last lines as texts: nothing is written of it.
        if (stopped())
            return;
        if (lineEnds_.mixed)
            add(FillVars(currentText(entry::kMixedLineEndsUnified), lineEndName(lineEnds_.end)));
        outcome_.saved = GEDCOMdateiSichern(file_, *outline, outcome_.lineEnd, decision.alreadyUtf8,
                                            folders_, options_, hooks_, stop_);
    }

    const QString& file_;
    const QString name_;
    const ConversionFolders& folders_;
    const ConversionOptions& options_;
    const ConversionHooks& hooks_;
    const std::stop_token stop_;
    const StopTokenFlag stopFlag_;
    LineEndSurvey lineEnds_;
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
