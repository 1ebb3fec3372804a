#include "analysis/results/ui/ResultListDelegate.h"

#include "analysis/results/ui/ResultListPaintFailures.h"

#include <QApplication>
#include <QPainter>

namespace {

QStyle* styleOf(const QStyleOptionViewItem& cell) {
    return cell.widget ? cell.widget->style() : QApplication::style();
}

/// Restores the painter's state when it goes out of scope.
class SavedPainter {
public:
    explicit SavedPainter(QPainter& painter) : painter(painter) { painter.save(); }
    ~SavedPainter() { painter.restore(); }
    SavedPainter(const SavedPainter&) = delete;
    SavedPainter& operator=(const SavedPainter&) = delete;

private:
    QPainter& painter;
};

} // namespace

ResultListDelegate::ResultListDelegate(QObject* parent, const QString& listLabel,
                                       std::shared_ptr<ResultListPaintFailures> failures,
                                       BackgroundPaint background, TextPaint text)
    : QStyledItemDelegate(parent),
      backgroundLabel(listLabel + QStringLiteral("/CellBackgroundPaint")),
      textLabel(listLabel + QStringLiteral("/CellTextPaint")), failures(std::move(failures)),
      background(std::move(background)), text(std::move(text)) {}

void ResultListDelegate::runSaved(QPainter& painter, const QString& label,
                                  const std::function<void()>& paint) const {
    const SavedPainter saved(painter);
    failures->guarded(label, paint);
}

void ResultListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (background) {
        runSaved(*painter, backgroundLabel,
                 [&] { background(*painter, cell.rect, index.row(), index.column()); });
    }
    bool drawn = false;
    if (text) {
        runSaved(*painter, textLabel,
                 [&] { drawn = text(*painter, cell, index.row(), index.column()); });
    }
    if (!drawn)
        styleOf(cell)->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
}

void ResultListDelegate::drawItemWithoutText(QPainter& g, const QStyleOptionViewItem& cell) {
    QStyleOptionViewItem textless = cell;
    textless.text.clear();
    styleOf(cell)->drawControl(QStyle::CE_ItemViewItem, &textless, &g, cell.widget);
}
