/*
 * Turns system error numbers into text for the user. systemErrorText looks for an entry in the
 * interface language and falls back to the system's words; the other two functions add the path,
 * and a folder goes through the same lookup as EISDIR.
 */
#include "core/SystemErrorText.h"

#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/TextSource.h"

#include <QDir>

#include <cerrno>
#include <cstring>

namespace kvr {

namespace {

struct OwnText {
    int error;
    qsizetype entry;
};

// Several numbers may share an entry, as EACCES and EPERM do, but each number stands here once,
// since the search ends at its first match.
const OwnText kOwnTexts[] = {
    {EACCES, entry::kSystemNoPermission}, {EPERM, entry::kSystemNoPermission},
    {ENOSPC, entry::kSystemNoSpace},      {ENOENT, entry::kSystemNotFound},
    {EISDIR, entry::kSystemIsFolder},     {ENAMETOOLONG, entry::kSystemNameTooLong},
    {EROFS, entry::kSystemReadOnly},      {EFBIG, entry::kSystemFileTooLarge},
};

} // namespace

QString systemErrorText(int error) {
    for (const OwnText& own : kOwnTexts) {
        if (own.error != error)
            continue;
        // Before any language is in force the system's words stand in.
        const QString text = textSource().LanguageString(own.entry);
        if (!text.isEmpty())
            return text;
        // Leaves for strerror below, as a number not in the table does.
        break;
    }
    return QString::fromLocal8Bit(std::strerror(error));
}

QString systemErrorAt(int error, const QString& path) {
    return systemErrorText(error) + QStringLiteral(": ") + QDir::toNativeSeparators(path);
}

QString noRegularFileAt(const QString& path, bool folder) {
    if (folder)
        return systemErrorAt(EISDIR, path);
    QString text = textSource().LanguageString(entry::kNoRegularFile);
    // Before any language is in force the reason must still be said.
    if (text.isEmpty())
        text = QStringLiteral("No regular file: <VAR1>");
    return FillVars(text, QDir::toNativeSeparators(path));
}

} // namespace kvr
