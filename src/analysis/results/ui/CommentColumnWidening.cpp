/*
 * Grows the comment column after a comment wider than it was painted. painting measures the text
 * through a cache and notes the wanted width; widen, run later from the event loop, takes that
 * width and resizes the header, so no section changes size in the middle of a paint.
 */
#include "analysis/results/ui/CommentColumnWidening.h"

#include "analysis/results/ResultListLook.h"
#include "analysis/results/ResultRow.h"
#include "analysis/results/ui/ResultListPaintFailures.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>

#include <cmath>
#include <utility>

CommentColumnWidening::CommentColumnWidening(QTableView* list,
                                             std::shared_ptr<ResultListPaintFailures> failures,
                                             ResultColumnFit* fit)
    : QObject(list), list(list), failures(std::move(failures)), fit(fit) {}

int CommentColumnWidening::widthOf(const QString& text, const QFont& font) {
    // The cache is keyed by text alone, so its widths hold for one font only.
    if (font != measuredFont) {
        widths.clear();
        measuredFont = font;
    }
    const auto known = widths.find(text);
    if (known != widths.end())
        return known->second;
    // Rounded down: a text of 200.6 pixels counts as 200.
    const int width = int(std::floor(QFontMetricsF(font).horizontalAdvance(text)));
    widths.emplace(text, width);
    return width;
}

void CommentColumnWidening::painting(const QString& text, const QFont& font) {
    // A width still waiting stands in for the column's, so a later comment is compared with what
    // the column is about to get.
    const int columnWidth =
        pendingWidth.value_or(list->horizontalHeader()->sectionSize(kvr::ColumnComment));
    const std::optional<int> widened = kvr::WidenedCommentWidth(widthOf(text, font), columnWidth);
    if (!widened)
        return;
    // One queued call serves all comments painted until it runs.
    if (!pendingWidth)
        QTimer::singleShot(0, this, &CommentColumnWidening::widen);
    pendingWidth = widened;
}

void CommentColumnWidening::widen() {
    // Emptied before the resize, so that a failure there does not keep later comments from
    // queueing a new call.
    const std::optional<int> width = std::exchange(pendingWidth, std::nullopt);
    if (!width)
        return;
    failures->guarded(
        QStringLiteral("Analyse/") + list->objectName() + QStringLiteral("/CellTextPaint"), [&] {
            if (fit)
                fit->apply();
            list->horizontalHeader()->resizeSection(kvr::ColumnComment, *width);
        });
}
