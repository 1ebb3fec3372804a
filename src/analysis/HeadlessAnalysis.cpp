/*
 * Runs the whole analysis without a window: bytes are decoded to lines, the lines are indexed in a
 * document, its snapshot becomes the run's input, and the run is started and joined.
 */
#include "analysis/HeadlessAnalysis.h"

#include "analysis/CheckThreads.h"
#include "analysis/run/RunInputOf.h"
#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/Document.h"
#include "gedcom/GedcomLines.h"

namespace kvr {

DecodedLines decodeGedcomBytes(const QByteArray& bytes) {
    VariablenUndMethoden::GedcomLines text =
        VariablenUndMethoden::DecodeGedcomLines(bytes, {}, false);
    DecodedLines decoded;
    decoded.lines = std::move(text.lines);
    // Text left undecoded went through the lossless UTF-8 decoder.
    const QString& encoding = text.decoding.encoding;
    // An empty encoding name means that nothing was decided, which counts as UTF-8 here.
    decoded.utf8 = encoding.isEmpty() || encoding == kEncodingUtf8;
    return decoded;
}

RunInput indexedRunInput(DecodedLines decoded) {
    Document document;
    return indexedRunInput(std::move(decoded), document);
}

RunInput indexedRunInput(DecodedLines decoded, Document& document) {
    document.setLines(std::move(decoded.lines));
    // Must come between setting the lines and taking the snapshot, which would otherwise lack
    // their index.
    document.reindex();
    RunInput input = runInputOf(document);
    input.decodedAsUtf8 = decoded.utf8;
    return input;
}

std::shared_ptr<AnalysisRun> runAnalysisToEnd(RunInput input, RunChecks checks) {
    auto run = AnalysisRun::create(std::move(input), std::move(checks));
    run->start(makeCheckThreads);
    // Blocks until the run has ended, so the caller can read its results at once.
    run->join();
    return run;
}

} // namespace kvr
