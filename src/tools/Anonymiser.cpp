/*
 * Anonymises in two stages: the replacements are first made on a separate line store, then the
 * lines that differ are carried into the document in one edit. The list of changed indexes links
 * the stages, so it must be applied with the same store that produced it. A stopped walk yields no
 * list, and the document then stays untouched.
 */
#include "tools/Anonymiser.h"

#include "checks/WalkLines.h"
#include "core/ResourceShortage.h"
#include "gedcom/Document.h"
#include "gedcom/LineOutline.h"
#include "gedcom/LineStore.h"
#include "tools/AnonymisedFileLines.h"
#include "tools/AnonymiseWalk.h"

namespace kvr {

std::optional<QList<qsizetype>> anonymiseLines(LineStore& lines,
                                               const std::shared_ptr<const LineOutline>& outline,
                                               const AnonymiseOptions& options,
                                               std::stop_token stop) {
    try {
        // The walk reads the file as mended: a mistyped level written right, each text joined on
        // to the line it belongs to.
        const WalkLines walk = WalkLines::of(outline);
        // Without a table the file's own outline serves as the mended one, and walk indexes then
        // refer to its lines.
        const LineOutline& mended = walk.table() ? *walk.table() : *outline;
        const std::optional<WalkResult> result = anonymiseWalk(mended, options, std::move(stop));
        if (!result)
            return std::nullopt;
        return writeAnonymisedLines(lines, *outline, walk, *result, options);
    } catch (...) {
        // Only the snapshot was touched.
        rethrowAsEditShortage();
    }
}

void applyAnonymisedLines(Document& document, const LineStore& lines,
                          const QList<qsizetype>& changed) {
    // Returning here also skips keepOpenedFile, so a run that replaced nothing leaves the
    // document's tie to its opened file.
    if (changed.isEmpty())
        return;
    try {
        QStringList texts;
        reserveOrThrow(texts, changed.size());
        // Entry i of texts belongs to index changed[i]; replaceLinesAt needs both lists in the
        // same order.
        for (const qsizetype index : changed)
            texts.append(lines.text(index));
        document.replaceLinesAt(changed, texts);
    } catch (...) {
        rethrowAsEditShortage();
    }
    document.keepOpenedFile();
}

void anonymise(Document& document, const AnonymiseOptions& options) {
    const std::shared_ptr<const LineOutline> outline = document.outline();
    LineStore lines = outline->lines();
    if (const std::optional<QList<qsizetype>> changed = anonymiseLines(lines, outline, options))
        applyAnonymisedLines(document, lines, *changed);
}

} // namespace kvr
