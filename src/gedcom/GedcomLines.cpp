#include "gedcom/GedcomLines.h"

#include "gedcom/AnselConversion.h"
#include "gedcom/OpenSteps.h"

#include <algorithm>
#include <array>

namespace VariablenUndMethoden {

namespace {

/// The share of the chain done after each step (line ends, byte lines, decoding, text lines,
/// blank lines), from the steps' times over a large file.
constexpr std::array<int, 5> kShareAfterStep = {120, 475, 665, 995, DecodeProgress::kScale};
constexpr int kDecodingStep = 2;

void stepDone(DecodeProgress* progress) {
    if (progress)
        progress->steps.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

int DecodeProgress::share() const {
    const int done =
        std::clamp(steps.load(std::memory_order_relaxed), 0, int(kShareAfterStep.size()));
    const int before = done == 0 ? 0 : kShareAfterStep[std::size_t(done - 1)];
    if (done != kDecodingStep)
        return before;
    const int converted = std::clamp(ansel.load(std::memory_order_relaxed), 0, kAnselProgressScale);
    const int width = kShareAfterStep[kDecodingStep] - before;
    return before + int(qint64(width) * converted / kAnselProgressScale);
}

GedcomLines DecodeGedcomLines(QByteArray raw, const EncodingQuestion& question,
                              bool testLanguageFile, DecodeProgress* progress) {
    GedcomLines result;
    {
        QByteArray normalised = raw;
        kvr::NormalizeLineEnds(normalised);
        stepDone(progress);
        const QList<QByteArray> byteLines = kvr::SplitAtCR(normalised);
        stepDone(progress);
        if (testLanguageFile && kvr::IsLanguageFile(byteLines)) {
            result.languageFile = true;
            return result;
        }
        result.decoding = DecodeFileText(raw, normalised, byteLines, question,
                                         progress ? &progress->ansel : nullptr);
        stepDone(progress);
    }
    raw = QByteArray();
    result.lines = kvr::SplitAtCR(result.decoding.text);
    stepDone(progress);
    result.blankLines = kvr::RemoveBlankLines(result.lines, &result.textLines);
    stepDone(progress);
    return result;
}

} // namespace VariablenUndMethoden
