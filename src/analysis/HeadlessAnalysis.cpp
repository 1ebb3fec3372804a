#include "analysis/HeadlessAnalysis.h"

#include "gedcom/OpenSteps.h"
#include "gedcom/RecordIndex.h"

#include <QStringDecoder>

namespace kvr {

DecodedLines decodeGedcomBytes(const QByteArray& bytes) {
    DecodedLines decoded;
    QString text;
    const bool littleEndian = bytes.startsWith("\xFF\xFE");
    if (littleEndian || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::ConvertInitialBom);
        text = decoder(bytes);
    } else {
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        text = decoder(bytes);
        decoded.utf8 = !decoder.hasError();
        if (!decoded.utf8)
            text = QString::fromLatin1(bytes);
    }
    NormalizeLineEnds(text);
    decoded.lines = SplitAtCR(text);
    RemoveBlankLines(decoded.lines);
    return decoded;
}

RunInput indexedRunInput(DecodedLines decoded) {
    RunInput input;
    input.lines = std::move(decoded.lines);
    input.decodedAsUtf8 = decoded.utf8;
    const RecordIndex index = BuildRecordIndex(input.lines);
    input.DictionaryINDIZeile = index.DictionaryINDIZeile();
    input.DictionaryFAMZeile = index.DictionaryFAMZeile();
    return input;
}

std::shared_ptr<AnalysisRun> runAnalysisToEnd(RunInput input, RunChecks checks) {
    auto run = AnalysisRun::create(std::move(input), std::move(checks));
    run->start();
    run->join();
    return run;
}

} // namespace kvr
