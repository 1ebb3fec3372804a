#include "gedcom/FileLoad.h"

#include "core/FileBytes.h"
#include "gedcom/GedcomLines.h"

#include <QFile>

#include <algorithm>

namespace kvr {

namespace {

/// The shares of a load's phases in LoadProgress::kScale, from their times over a large file.
constexpr int kReadingShare = 50;
constexpr int kDecodingShare = 720;
constexpr int kIndexingShare = LoadProgress::kScale - kReadingShare - kDecodingShare;

bool readWhole(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return readRemainingBytes(file, bytes);
}

} // namespace

int LoadProgress::shown() const {
    switch (LoadPhase(phase.load(std::memory_order_relaxed))) {
    case LoadPhase::Reading:
        return 0;
    case LoadPhase::Decoding:
        return kReadingShare +
               decoding.share() * kDecodingShare / VariablenUndMethoden::DecodeProgress::kScale;
    case LoadPhase::Indexing: {
        const qint64 last = indexMaximum.load(std::memory_order_relaxed);
        const qint64 done = std::clamp<qint64>(indexing.load(std::memory_order_relaxed), 0, last);
        return kReadingShare + kDecodingShare + int(last > 0 ? done * kIndexingShare / last : 0);
    }
    case LoadPhase::Done:
        break;
    }
    return kScale;
}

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
    if (text.languageFile) {
        loaded.outcome = LoadOutcome::LanguageFile;
        return loaded;
    }
    loaded.decoding = std::move(text.decoding);
    loaded.lines = std::move(text.lines);
    loaded.blankLines = text.blankLines;
    loaded.blankGaps = std::move(text.blankGaps);
    loaded.loadedLines = loaded.lines;

    progress.indexMaximum = progressScaleFor(loaded.lines.size() - 1).maximum;
    progress.phase = int(LoadPhase::Indexing);
    loaded.index = BuildRecordIndex(loaded.lines, {&progress.indexing, &progress.stop});
    progress.phase = int(LoadPhase::Done);
    loaded.outcome = loaded.index.aborted ? LoadOutcome::Stopped : LoadOutcome::Loaded;
    return loaded;
}

} // namespace kvr
