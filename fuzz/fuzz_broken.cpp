// A file broken as people break them reads as the file mended: the first two bytes choose where
// and how its lines are broken, the third the grammar and the GEDCOM-L release; the broken file's
// findings are the mended file's plus one on each broken line, and its record index and person
// summaries are the mended file's. The failure names the broken lines and what is missing and
// extra, control characters written out, so that a NUL does not cut the message short.

#include "BrokenFileOracle.h"
#include "FuzzTarget.h"

#include "analysis/HeadlessAnalysis.h"

using namespace kvr;
using namespace kvr::fuzz;

KVR_FUZZ_TARGET(fuzz_broken) {
    if (size < 3)
        return;
    const quint64 seed = quint64(data[0]) | quint64(data[1]) << 8;
    const quint8 choice = data[2];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
    const BrokenFile file =
        breakAtRandom(decodeGedcomBytes(bytes).lines.toStringList(), seed, 1 + seed % 6);
    if (file.brokenLines.isEmpty())
        return;
    const QString findings = findingsDiffer(file, (choice & 1) != 0, (choice >> 1) % 3);
    require(findings.isEmpty(), qPrintable(u"the broken file's findings (broken: "_qs +
                                           describe(file) + u"): "_qs + findings));
    const QString index = indexDiffers(file);
    require(index.isEmpty(), qPrintable(u"the broken file's index (broken: "_qs + describe(file) +
                                        u"): "_qs + index));
}
