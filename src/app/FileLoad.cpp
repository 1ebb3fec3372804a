/*
 * Reads a file whole, decodes it into lines and indexes them in one straight pass, reporting to
 * the waiting window only through the atomics of LoadProgress.
 */
#include "app/FileLoad.h"

#include "gedcom/GedcomLines.h"

#include <QFile>

namespace kvr {

namespace {

bool readWhole(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    // readAll returns whatever it got, so only the file's error state tells a broken read from a
    // complete one.
    return file.error() == QFileDevice::NoError;
}

} // namespace

LoadedFile LoadGedcomFile(const QString& path,
                          const VariablenUndMethoden::EncodingQuestion& question,
                          LoadProgress& progress) {
    LoadedFile loaded;
    QByteArray raw;
    if (!readWhole(path, raw))
        return loaded;

    progress.phase = int(LoadPhase::Decoding);
    VariablenUndMethoden::GedcomLines text =
        VariablenUndMethoden::DecodeGedcomLines(std::move(raw), question, true, &progress.decoding);
    // This return leaves phase at Decoding, so the outcome and not Done tells that the load ended.
    if (text.languageFile) {
        loaded.outcome = LoadOutcome::LanguageFile;
        return loaded;
    }
    loaded.decoding = std::move(text.decoding);
    loaded.lines = std::move(text.lines);
    loaded.blankLines = text.blankLines;

    // Stored before the phase, so whoever sees Indexing finds the bar's maximum already set.
    progress.indexMaximum = progressScaleFor(loaded.lines.size() - 1).maximum;
    progress.phase = int(LoadPhase::Indexing);
    loaded.index = BuildRecordIndex(loaded.lines, {&progress.indexing, &progress.stop});
    progress.phase = int(LoadPhase::Done);
    // A stopped load still carries its decoding and lines.
    loaded.outcome = loaded.index.aborted ? LoadOutcome::Stopped : LoadOutcome::Loaded;
    return loaded;
}

} // namespace kvr
