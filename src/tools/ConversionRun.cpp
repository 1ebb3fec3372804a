#include "tools/ConversionRun.h"

#include "core/ResourceShortage.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "gedcom/LoadSignals.h"
#include "i18n/CurrentText.h"
#include "tools/ConversionReading.h"

namespace kvr {

QString countSentence(qint64 count) {
    constexpr qint64 kLastWordedCount = 10;
    if (count >= 0 && count <= kLastWordedCount)
        return currentText(entry::kNoFileSaved + count);
    return Str(count) + u' ' + currentText(entry::kFilesSaved);
}

qint64 runConversion(const QStringList& files, const ConversionFolders& folders,
                     const ConversionOptions& options, const RunHooks& hooks,
                     std::stop_token stop) {
    qint64 anzahl = 0;
    const qsizetype n = files.size();
    const qint64 shortages = resourceShortageCount();
    for (qsizetype k = 1; k <= n; ++k) {
        if (stop.stop_requested())
            return anzahl;
        loadSignals().EinlesenAbbrechen = false;
        if (hooks.fileStarts)
            hooks.fileStarts(k, n);
        const FileOutcome outcome = GEDCOMdateiLaden(files.at(k - 1), folders, options, hooks.file);
        if (!outcome.lineEnd.isEmpty() && hooks.lineEndFound)
            hooks.lineEndFound(outcome.lineEnd);
        if (outcome.saved)
            ++anzahl;
        // Short of memory, the run ends here and is not reported as finished.
        if (resourceShortageCount() != shortages) {
            if (hooks.file.protocol)
                hooks.file.protocol(currentText(entry::kJobOutOfMemory));
            return anzahl;
        }
    }
    if (const auto& protocol = hooks.file.protocol) {
        protocol(QStringLiteral("------"));
        protocol(currentText(entry::kConversionFinished));
        protocol(countSentence(anzahl));
    }
    return anzahl;
}

} // namespace kvr
