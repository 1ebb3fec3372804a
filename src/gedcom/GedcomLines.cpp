/*
 * Carries the bytes through the language-file test and the decoding, and counts finished steps so
 * that another thread can read how far it has come. The step counter picks the stretch of the
 * scale, and the decoding counter fills the stretch of the decoding step. Both are relaxed
 * atomics, as they serve only for display and guard no other data.
 */
#include "gedcom/GedcomLines.h"

#include "gedcom/OpenSteps.h"

#include <algorithm>
#include <array>

namespace VariablenUndMethoden {

namespace {

/// The share of the chain done after each step (encoding settled, bytes decoded into lines).
constexpr std::array<int, 2> kShareAfterStep = {20, DecodeProgress::kScale};
constexpr int kDecodingStep = 1;

void stepDone(DecodeProgress* progress) {
    if (progress)
        progress->steps.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

int DecodeProgress::share() const {
    // The clamp keeps the index done - 1 inside the table whatever the counter holds.
    const int done =
        std::clamp(steps.load(std::memory_order_relaxed), 0, int(kShareAfterStep.size()));
    const int before = done == 0 ? 0 : kShareAfterStep[std::size_t(done - 1)];
    if (done != kDecodingStep)
        return before;
    const int decoded =
        std::clamp(decoding.load(std::memory_order_relaxed), 0, kDecodeProgressScale);
    const int width = kShareAfterStep[kDecodingStep] - before;
    // With one step done and the decoding halfway, 20 + 980 / 2 = 510; the product is formed in
    // qint64 so that it cannot overflow an int.
    return before + int(qint64(width) * decoded / kDecodeProgressScale);
}

GedcomLines DecodeGedcomLines(QByteArray raw, const EncodingQuestion& question,
                              bool testLanguageFile, DecodeProgress* progress,
                              const kvr::StopFlags& stop) {
    GedcomLines result;
    if (testLanguageFile && kvr::IsLanguageFile(kvr::ByteLines(raw))) {
        result.languageFile = true;
        return result;
    }
    // From this count on share() follows the decoding counter, so it has to come before the
    // decoding starts.
    stepDone(progress);
    result.decoding =
        DecodeFileText(raw, question, progress ? &progress->decoding : nullptr, {}, stop);
    raw = QByteArray();
    // The lines and gaps are moved out of decoding, so readers take them from result itself; the
    // end and encoding stay in decoding.
    result.lines = std::move(result.decoding.lines);
    result.blankLines = result.decoding.blankLines;
    result.blankGaps = std::move(result.decoding.blankGaps);
    stepDone(progress);
    return result;
}

} // namespace VariablenUndMethoden
