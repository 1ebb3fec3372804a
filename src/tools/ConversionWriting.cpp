#include "tools/ConversionWriting.h"

#include "core/ErrorReport.h"
#include "core/Exceptions.h"
#include "core/FileBytes.h"
#include "core/MemoryTuning.h"
#include "core/ParallelParts.h"
#include "core/SafeFileWrite.h"
#include "core/SystemErrorText.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "gedcom/decoding/Utf8Decoder.h"
#include "gedcom/LineOutline.h"
#include "gedcom/Utf8Encoding.h"
#include "gedcom/Utf8Save.h"
#include "i18n/CurrentText.h"
#include "tools/StopCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <system_error>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kvr {

namespace {

/// The pieces of file's path below source: folders, then the file name. Empty, "." and ".."
/// pieces are dropped, so a path that leads out of source still lands below the target.
QStringList relativePieces(const QString& source, const QString& file) {
    QStringList pieces = QDir(source).relativeFilePath(file).split(u'/', Qt::SkipEmptyParts);
    pieces.removeIf([](const QString& piece) {
        return piece == QLatin1String(".") || piece == QLatin1String("..");
    });
    return pieces;
}

/// Whether path, with its links resolved, lies in folder (a canonical path) or below it.
bool liesIn(const QString& path, const QString& folder) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    if (canonical == folder)
        return true;
    return canonical.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

/// The permission bits for a copy of the folder source: its own, else those of the source
/// folder root; private when neither can be read. The owner may always enter and write it.
unsigned folderBits(const QString& source, const QString& root) {
    std::optional<FileAttributes> attributes;
    if (QFileInfo(source).isDir())
        attributes = fileAttributes(source);
    if (!attributes)
        attributes = fileAttributes(root);
    return (attributes ? attributes->bits & 0777 : 0) | 0700;
}

/// Makes the folder at path with bits, never with wider ones meanwhile; 0 or the system error.
int makeFolder(const QString& path, unsigned bits) {
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0)
        return errno;
    // The bits go to the folder made, not to what a link put in its place would name; the
    // creation mask does not apply, so the copy is as open as its source.
    const int handle = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0)
        return errno;
    const int error = ::fchmod(handle, mode_t(bits)) == 0 ? 0 : errno;
    ::close(handle);
    return error;
#else
    Q_UNUSED(bits);
    std::error_code error;
    std::filesystem::create_directory(QFile::encodeName(path).toStdString(), error);
    return error.value();
#endif
}

/// The folder for the copy: target with the folders of pieces below it, created where
/// missing with the permission bits of their sources below source; none when a piece is not a
/// folder or leads out of target.
std::optional<QString> targetFolder(const QString& source, const QString& target,
                                    const QStringList& pieces) {
    const QString root = QFileInfo(target).canonicalFilePath();
    if (root.isEmpty())
        throw IOException(
            FillVars(currentText(entry::kTargetFolderMissing), QDir::toNativeSeparators(target)));
    QString current = target;
    QString mirrored = source;
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        current = QDir(current).filePath(pieces.at(i));
        mirrored = QDir(mirrored).filePath(pieces.at(i));
        const QFileInfo info(current);
        if (info.exists() || info.isSymLink()) {
            if (!info.isDir())
                return std::nullopt;
        } else if (const int error = makeFolder(current, folderBits(mirrored, source))) {
            throw IOException(FillVars(currentText(entry::kFolderNotCreated),
                                       QDir::toNativeSeparators(current), systemErrorText(error)));
        }
        if (!liesIn(current, root))
            return std::nullopt;
    }
    return current;
}

/// Where the continuation of the note at line note of outline ends, at end at the latest: at the
/// first line after it of level 1 or less. A text stands in the line above it.
qsizetype endOfNote(const LineOutline& outline, qsizetype note, qsizetype end) {
    for (qsizetype i = note + 1; i < end; ++i) {
        if (outline.hasLevel(i) && outline.level(i) <= 1)
            return i;
    }
    return end;
}

/// Where the conversion's note goes in the lines that outline reads.
struct NotePlace {
    /// The line it goes before; -1 where no line of level 0 follows the header's line.
    qsizetype before = -1;
    /// It continues the header's note.
    bool continues = false;
    /// The first line of level 0 after the header's line; -1 when none.
    qsizetype end = -1;
};

NotePlace notePlaceIn(const LineOutline& outline) {
    const qsizetype header = outline.headerLine();
    if (header < 0)
        return {};
    qsizetype note = -1;
    for (qsizetype i = header + 1; i < outline.size(); ++i) {
        if (!outline.hasLevel(i))
            continue;
        if (outline.level(i) == 0)
            return note < 0 ? NotePlace{i, false, i}
                            : NotePlace{endOfNote(outline, note, i), true, i};
        if (note < 0 && outline.level(i) == 1 && EqualsNoCase(outline.tag(i), u"NOTE"))
            note = i;
    }
    return {};
}

/// Where the note goes in the copy's lines, the CHAR line changed as charLine tells. The copy's
/// CHAR line is a GEDCOM line of level 1 in the place of a line of level 1 or before a line that
/// has a level, so the copy reads every line as outline does, unless a mistyped line, whose level
/// follows the GEDCOM lines around it, stands up to the first GEDCOM line at or after both the
/// CHAR line and the header's end: then the place is read from those lines as the copy has them,
/// which no line after them reads otherwise.
NotePlace notePlaceInCopy(const LineOutline& outline, const CopyLine& charLine) {
    NotePlace place = notePlaceIn(outline);
    qsizetype last = std::max(charLine.at, place.end);
    while (last + 1 < outline.size() && !(outline.hasLevel(last) && !outline.isMistyped(last)))
        ++last;
    bool mistyped = false;
    for (qsizetype i = 0; i <= last && !mistyped; ++i)
        mistyped = outline.isMistyped(i);
    const qsizetype inserted = charLine.replaces ? 0 : 1;
    if (!mistyped) {
        // In the copy, after a CHAR line put in at the same place.
        place.before += place.before >= 0 ? inserted : 0;
        return place;
    }
    LineStore copied = outline.lines().mid(0, last + 1);
    if (charLine.replaces)
        copied.replace(charLine.at, charLine.text);
    else
        copied.insert(charLine.at, {charLine.text});
    return notePlaceIn(*LineOutline::of(std::move(copied)));
}

/// Source lines per part of the copy's UTF-8 below which joining them in parallel does not pay.
constexpr qsizetype kLinesPerJoinPart = 65536;

/// The copy's lines as UTF-8, joined with lineEnd, in parallel parts of the source's lines; none
/// once a stop is requested.
std::optional<QByteArray> joinedUtf8(const LineStore& lines, const QList<CopyLine>& changes,
                                     const QString& lineEnd, const std::stop_token& stop) {
    const std::vector<Part> parts =
        splitIntoParts(lines.size(), partCountFor(lines.size(), kLinesPerJoinPart));
    const qsizetype lineEndSize = utf8LosslessSize(lineEnd);
    std::atomic<bool> stopped = false;
    // A line end goes before each line but the copy's first, which the first part holds.
    std::vector<qsizetype> sizes(parts.size(), 0);
    runParts(parts, [&](const Part& part) {
        qsizetype size = 0;
        qsizetype count = 0;
        const bool whole =
            forEachCopyLine(lines, changes, part.begin, part.end, [&](QStringView line) {
                if (stopDue(count, stop))
                    return false;
                size += (count++ > 0 || part.index > 0 ? lineEndSize : 0) + utf8LosslessSize(line);
                return true;
            });
        sizes[std::size_t(part.index)] = size;
        if (!whole)
            stopped = true;
    });
    if (stopped)
        return std::nullopt;
    std::vector<qsizetype> starts(parts.size(), 0);
    for (std::size_t k = 1; k < parts.size(); ++k)
        starts[k] = starts[k - 1] + sizes[k - 1];
    QByteArray bytes(starts.back() + sizes.back(), Qt::Uninitialized);
    adviseLargePages(bytes.data(), std::size_t(bytes.size()));
    runParts(parts, [&](const Part& part) {
        char* out = bytes.data() + starts[std::size_t(part.index)];
        qsizetype count = 0;
        const bool whole =
            forEachCopyLine(lines, changes, part.begin, part.end, [&](QStringView line) {
                if (stopDue(count, stop))
                    return false;
                if (count++ > 0 || part.index > 0)
                    out = writeUtf8Lossless(lineEnd, out);
                out = writeUtf8Lossless(line, out);
                return true;
            });
        if (!whole)
            stopped = true;
    });
    if (stopped)
        return std::nullopt;
    return bytes;
}

QByteArray bytesOf(const QString& path) {
    QByteArray bytes;
    if (!readRegularFile(path, bytes).ok())
        return {};
    return bytes;
}

/// Whether text is the copy's lines joined with lineEnd, nothing after the last; false once a
/// stop is requested.
bool holdsLines(QStringView text, const LineStore& lines, const QList<CopyLine>& changes,
                const QString& lineEnd, const std::stop_token& stop) {
    qsizetype pos = 0;
    qsizetype count = 0;
    const auto holds = [&](QStringView line) {
        if (stopDue(count, stop))
            return false;
        if (count++ > 0) {
            if (!text.sliced(pos).startsWith(lineEnd))
                return false;
            pos += lineEnd.size();
        }
        if (text.size() - pos < line.size() || text.sliced(pos, line.size()) != line)
            return false;
        pos += line.size();
        return true;
    };
    return forEachCopyLine(lines, changes, 0, lines.size(), holds) && pos == text.size();
}

class CopyWriter {
public:
    CopyWriter(const QString& file, const LineOutline& outline, const QString& lineEnd,
               bool alreadyUtf8, const ConversionFolders& folders, const ConversionOptions& options,
               const ConversionHooks& hooks, std::stop_token stop)
        : file_(file), outline_(outline), lineEnd_(lineEnd), alreadyUtf8_(alreadyUtf8),
          folders_(folders), options_(options), hooks_(hooks), stop_(std::move(stop)),
          stopFlag_(stop_) {}

    bool run() {
        if (folders_.target.isEmpty())
            return false;
        name_ = copyName(QFileInfo(file_).fileName(), options_.utf8Suffix);
        const QStringList pieces = relativePieces(folders_.source, file_);
        if (pieces.isEmpty())
            return false;
        const auto notCreated = [&] {
            const QString path = QDir(folders_.target).filePath(pieces.join(u'/'));
            add(FillVars(currentText(entry::kTargetPathNotCreated),
                         QDir::toNativeSeparators(path)));
            return false;
        };
        const std::optional<QString> folder =
            targetFolder(folders_.source, folders_.target, pieces);
        if (!folder)
            return notCreated();
        name_ = copyName(pieces.last(), options_.utf8Suffix);
        const QString path = QDir(*folder).filePath(name_);
        // A link in the copy's place would take the write elsewhere.
        const QFileInfo existing(path);
        if (existing.isSymLink() && !liesIn(path, QFileInfo(folders_.target).canonicalFilePath()))
            return notCreated();

        changes_ = copyChangesOf(outline_, options_.addNote && !alreadyUtf8_);
        const std::optional<QByteArray> joined =
            joinedUtf8(outline_.lines(), changes_, lineEnd_, stop_);
        if (!joined)
            return false;
        const QByteArray& bytes = *joined;
        const QString canonical = existing.canonicalFilePath();
        if (!canonical.isEmpty() && canonical == QFileInfo(file_).canonicalFilePath())
            return replaceSource(path, bytes);
        const FileWriteResult written = write(path, bytes);
        // A stop ends the write without a protocol line.
        if (!written.ok() && stop_.stop_requested())
            return false;
        if (!written.ok())
            failed(written.failure, path);
        add(FillVars(currentText(entry::kFileSaved), name_));
        return true;
    }

private:
    void add(const QString& line) const {
        if (hooks_.protocol)
            hooks_.protocol(line);
    }

    /// Writes the file at path with the source's permission bits from its creation on, and
    /// with its owner and group where the process may.
    FileWriteResult write(const QString& path, const QByteArray& bytes,
                          const WrittenBytesCheck& check = {}) const {
        return writeFileSafely(path, bytes, fileAttributes(file_), check, stopFlag_.flags());
    }

    /// The failure's protocol line; the failure ends the file.
    [[noreturn]] void failed(QString reason, const QString& path) const {
        const QString shownPath = QDir::toNativeSeparators(path);
        if (!reason.contains(shownPath) && !reason.contains(path))
            reason += QStringLiteral(": ") + shownPath;
        addFailureLine(name_, reason, hooks_);
        throw ProtocolledFailure(reason);
    }

    /// Replaces the source by its copy only once the copy, written beside it and read back,
    /// holds exactly the lines: a copy that equals the source leaves it as it is. A stop
    /// requested before the copy is found complete drops it and leaves the source.
    bool replaceSource(const QString& path, const QByteArray& bytes) {
        if (alreadyUtf8_ && bytesOf(path) == bytes) {
            add(FillVars(currentText(entry::kAlreadyUtf8Unchanged), name_));
            return false;
        }
        const QString differs = FillVars(currentText(entry::kCopyDiffers), name_);
        const FileWriteResult written = write(path, bytes, [&](QByteArrayView onDisk) {
            return holdsLines(decodeUtf8Lossless(onDisk), outline_.lines(), changes_, lineEnd_,
                              stop_)
                       ? QString()
                       : differs;
        });
        // A stop ends the write or refuses the copy in its check: the source stays, without a
        // protocol line.
        if (!written.ok() && stop_.stop_requested())
            return false;
        // The check's own refusal carries no system error.
        if (written.failedStep == FileWriteStep::Check && written.systemError == 0) {
            add(differs);
            return false;
        }
        if (!written.ok())
            failed(written.failure, path);
        add(FillVars(currentText(entry::kFileSaved), name_));
        return true;
    }

    const QString& file_;
    const LineOutline& outline_;
    const QString& lineEnd_;
    const bool alreadyUtf8_;
    const ConversionFolders& folders_;
    const ConversionOptions& options_;
    const ConversionHooks& hooks_;
    const std::stop_token stop_;
    const StopTokenFlag stopFlag_;
    QString name_;
    QList<CopyLine> changes_;
};

} // namespace

void addFailureLine(const QString& name, const QString& reason, const ConversionHooks& hooks) {
    if (hooks.protocol)
        hooks.protocol(FillVars(currentText(entry::kFileNotSaved), name, reason));
}

QString copyName(const QString& displayName, bool utf8Suffix) {
    if (!utf8Suffix)
        return displayName;
    const qsizetype dot = displayName.lastIndexOf(u'.');
    const QString extension =
        QLatin1Char('.') + (dot < 0 ? displayName : displayName.sliced(dot + 1));
    const QString stem = displayName.size() > extension.size()
                             ? displayName.first(displayName.size() - extension.size())
                             : QString();
    return stem + QStringLiteral("_UTF-8") + extension;
}

QList<CopyLine> copyChangesOf(const LineOutline& outline, bool withNote) {
    const CharLineSearch search = FindCharLine(outline);
    CopyLine charLine{search.charLine, true, kCharUtf8Line};
    if (search.charLine < 0 && search.end < 0)
        return {};
    if (search.charLine < 0)
        charLine = {search.insertion, false, kCharUtf8Line};
    if (!withNote)
        return {charLine};
    const NotePlace place = notePlaceInCopy(outline, charLine);
    if (place.before < 0)
        return {charLine};
    const QString& note = place.continues ? kConversionNoteContinuation : kConversionNoteLine;
    if (charLine.replaces) {
        const CopyLine noteLine{place.before, false, note};
        // Before the CHAR line where both go before the same line.
        if (noteLine.at <= charLine.at)
            return {noteLine, charLine};
        return {charLine, noteLine};
    }
    // The place in the copy as a place in the source's lines: past the CHAR line put in, one
    // line less.
    if (place.before <= charLine.at)
        return {{place.before, false, note}, charLine};
    return {charLine, {place.before - 1, false, note}};
}

bool GEDCOMdateiSichern(const QString& file, const LineOutline& outline, const QString& lineEnd,
                        bool alreadyUtf8, const ConversionFolders& folders,
                        const ConversionOptions& options, const ConversionHooks& hooks,
                        std::stop_token stop) {
    bool written = false;
    withFailureLine(QStringLiteral("ConvertDialog/GEDCOMdateiSichern"),
                    copyName(QFileInfo(file).fileName(), options.utf8Suffix), hooks, [&] {
                        written = CopyWriter(file, outline, lineEnd, alreadyUtf8, folders, options,
                                             hooks, std::move(stop))
                                      .run();
                    });
    return written;
}

} // namespace kvr
