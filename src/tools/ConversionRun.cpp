/*
 * Drives a conversion run over the collected paths one after another and words its result. Each
 * path goes either to addSkippedFolder or to GEDCOMdateiLaden, whose FileOutcome feeds the
 * line-end hook and the count of copies. An early end returns the count so far, so the return
 * value alone does not tell a finished run from a stopped one.
 */
#include "tools/ConversionRun.h"

#include "core/ResourceShortage.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "gedcom/LoadSignals.h"
#include "i18n/CurrentText.h"
#include "tools/ConversionReading.h"

#include <QDir>

namespace kvr {

QString countSentence(qint64 count) {
    constexpr qint64 kLastWordedCount = 10;
    // The entries for 0 to 10 must stay consecutive and in this order: a count of 3 takes the
    // third entry after kNoFileSaved, 11 the general sentence.
    if (count >= 0 && count <= kLastWordedCount)
        return currentText(entry::kNoFileSaved + count);
    return Str(count) + u' ' + currentText(entry::kFilesSaved);
}

namespace {

/// A skipped folder's protocol lines: its path below the source folder and the reason.
void addSkippedFolder(const QString& folder, const QString& reason, const QString& source,
                      const ConversionHooks& hooks) {
    if (!hooks.protocol)
        return;
    const QString below = QDir(source).relativeFilePath(folder);
    // A folder outside the source, or the source itself, has no useful path below it and is shown
    // in full.
    const QString shown =
        below.startsWith(QLatin1String("..")) || below == QLatin1String(".") ? folder : below;
    hooks.protocol(QStringLiteral("------"));
    hooks.protocol(
        FillVars(currentText(entry::kFolderSkipped), QDir::toNativeSeparators(shown), reason));
}

} // namespace

qint64 runConversion(const CollectedFiles& collected, const ConversionFolders& folders,
                     const ConversionOptions& options, const RunHooks& hooks,
                     std::stop_token stop) {
    qint64 anzahl = 0;
    const QStringList& files = collected.files;
    const qsizetype n = files.size();
    // Set up before the first file, since a shortage inside a file is reported there and does not
    // arrive here as an exception.
    const ShortageWatch shortages;
    for (qsizetype k = 1; k <= n; ++k) {
        if (stop.stop_requested())
            return anzahl;
        // The flag is shared state: left set by an earlier abort, it would cut this file's ANSEL
        // conversion short.
        loadSignals().EinlesenAbbrechen = false;
        if (hooks.fileStarts)
            hooks.fileStarts(k, n);
        const QString& file = files.at(k - 1);
        if (const auto skipped = collected.skippedFolders.find(file);
            skipped != collected.skippedFolders.end()) {
            addSkippedFolder(file, skipped->second, folders.source, hooks.file);
            continue;
        }
        const FileOutcome outcome = GEDCOMdateiLaden(file, folders, options, hooks.file, stop);
        if (!outcome.lineEnd.isEmpty() && hooks.lineEndFound)
            hooks.lineEndFound(outcome.lineEnd);
        if (outcome.saved)
            ++anzahl;
        // Short of memory, the run ends here and is not reported as finished.
        if (shortages.toldSince()) {
            if (hooks.file.protocol)
                hooks.file.protocol(currentText(entry::kJobOutOfMemory));
            return anzahl;
        }
    }
    // A stop during the last file is not seen by the check at the loop's head.
    if (stop.stop_requested())
        return anzahl;
    if (const auto& protocol = hooks.file.protocol) {
        protocol(QStringLiteral("------"));
        protocol(currentText(entry::kConversionFinished));
        protocol(countSentence(anzahl));
    }
    return anzahl;
}

} // namespace kvr
