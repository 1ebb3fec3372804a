#include "gedcom/GedcomLines.h"

#include "gedcom/OpenSteps.h"

namespace VariablenUndMethoden {

GedcomLines DecodeGedcomLines(QByteArray raw, const EncodingQuestion& question,
                              bool testLanguageFile, std::atomic<int>* progress) {
    GedcomLines result;
    {
        QByteArray normalised = raw;
        kvr::NormalizeLineEnds(normalised);
        const QList<QByteArray> byteLines = kvr::SplitAtCR(normalised);
        if (testLanguageFile && kvr::IsLanguageFile(byteLines)) {
            result.languageFile = true;
            return result;
        }
        result.decoding = DecodeFileText(raw, normalised, byteLines, question, progress);
    }
    raw = QByteArray();
    result.lines = kvr::SplitAtCR(result.decoding.text);
    result.blankLines = kvr::RemoveBlankLines(result.lines);
    return result;
}

} // namespace VariablenUndMethoden
