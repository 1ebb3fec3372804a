#include "tools/ConversionWriting.h"

#include "core/ErrorReport.h"
#include "core/Exceptions.h"
#include "core/SafeFileWrite.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "gedcom/Utf8Encoding.h"
#include "gedcom/Utf8Save.h"
#include "i18n/CurrentText.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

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

/// The folder for the copy: target with the folders of pieces below it, created where
/// missing; none when a piece is not a folder or leads out of target.
std::optional<QString> targetFolder(const QString& target, const QStringList& pieces) {
    const QString root = QFileInfo(target).canonicalFilePath();
    if (root.isEmpty())
        throw IOException(QStringLiteral("The target folder does not exist: ") + target);
    QString current = target;
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        current = QDir(current).filePath(pieces.at(i));
        const QFileInfo info(current);
        if (info.exists() || info.isSymLink()) {
            if (!info.isDir())
                return std::nullopt;
        } else if (!QDir().mkdir(current)) {
            throw IOException(QStringLiteral("The folder cannot be created: ") + current);
        }
        if (!liesIn(current, root))
            return std::nullopt;
    }
    return current;
}

QByteArray joinedUtf8(const QStringList& lines, const QString& lineEnd) {
    qsizetype size = 0;
    for (const QString& line : lines)
        size += utf8LosslessSize(line);
    if (!lines.isEmpty())
        size += (lines.size() - 1) * utf8LosslessSize(lineEnd);
    QByteArray bytes(size, Qt::Uninitialized);
    char* out = bytes.data();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out = writeUtf8Lossless(lineEnd, out);
        out = writeUtf8Lossless(lines.at(i), out);
    }
    return bytes;
}

bool writeCopy(const QString& file, QStringList& zeilen, const QString& lineEnd, bool alreadyUtf8,
               const ConversionFolders& folders, const ConversionOptions& options,
               const ConversionHooks& hooks) {
    if (folders.target.isEmpty())
        return false;
    const QStringList pieces = relativePieces(folders.source, file);
    if (pieces.isEmpty())
        return false;
    const auto notCreated = [&] {
        const QString path = QDir(folders.target).filePath(pieces.join(u'/'));
        if (hooks.protocol)
            hooks.protocol(FillVars(currentText(entry::kTargetPathNotCreated),
                                    QDir::toNativeSeparators(path)));
        return false;
    };
    const std::optional<QString> folder = targetFolder(folders.target, pieces);
    if (!folder)
        return notCreated();
    const QString name = copyName(pieces.last(), options.utf8Suffix);
    const QString path = QDir(*folder).filePath(name);
    // A link in the copy's place would take the write elsewhere.
    const QFileInfo existing(path);
    if (existing.isSymLink() && !liesIn(path, QFileInfo(folders.target).canonicalFilePath()))
        return notCreated();

    markHeaderUtf8(zeilen);
    if (options.addNote && !alreadyUtf8)
        insertConversionNote(zeilen);
    const QByteArray bytes = joinedUtf8(zeilen, lineEnd);
    const QString failure =
        hooks.write ? hooks.write(path, bytes) : WriteFileAtomically(path, bytes);
    if (!failure.isEmpty())
        throw IOException(failure);
    if (hooks.protocol)
        hooks.protocol(FillVars(currentText(entry::kFileSaved), name));
    return true;
}

} // namespace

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

void markHeaderUtf8(QStringList& lines) {
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.startsWith(QLatin1String("0 "))) {
            lines.insert(1, kCharUtf8Line);
            return;
        }
        if (StartsWithNoCase(line, u"1 CHAR")) {
            lines[i] = kCharUtf8Line;
            return;
        }
    }
}

void insertConversionNote(QStringList& lines) {
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines.at(i).startsWith(QLatin1String("0 "))) {
            lines.insert(i, kConversionNoteLine);
            return;
        }
    }
}

bool GEDCOMdateiSichern(const QString& file, QStringList& zeilen, const QString& lineEnd,
                        bool alreadyUtf8, const ConversionFolders& folders,
                        const ConversionOptions& options, const ConversionHooks& hooks) {
    bool written = false;
    guarded(QStringLiteral("ConvertDialog/GEDCOMdateiSichern"), [&] {
        written = writeCopy(file, zeilen, lineEnd, alreadyUtf8, folders, options, hooks);
    });
    return written;
}

} // namespace kvr
