#pragma once

#include <QStyledItemDelegate>

#include <functional>
#include <memory>

class ResultListPaintFailures;

/// Paints the cells of a result list through two handlers of its window: one fills the cell's
/// background, the other sets the text's font and may draw the text itself. What they leave
/// to the list (the selection highlight, the text) the list's style draws. A failing handler
/// is reported under "<list label>/CellBackgroundPaint" or "<list label>/CellTextPaint" once
/// until the failures are rearmed; the cell is then drawn by the style. A check cell whose text
/// the style cuts shows the whole text as its tip.
class ResultListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    /// Fills the cell's rectangle; the result is not used (the list always draws on top).
    using BackgroundPaint =
        std::function<bool(QPainter& g, const QRect& cell, int row, int column)>;
    /// May change the cell's font; true when it has drawn the cell's item and text itself.
    using TextPaint =
        std::function<bool(QPainter& g, QStyleOptionViewItem& cell, int row, int column)>;

    ResultListDelegate(QObject* parent, const QString& listLabel,
                       std::shared_ptr<ResultListPaintFailures> failures,
                       BackgroundPaint background, TextPaint text);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    /// Draws a cell as the list's style does (background, selection, focus) but without its
    /// text, for a handler that draws the text itself.
    static void drawItemWithoutText(QPainter& g, const QStyleOptionViewItem& cell);

private:
    /// Runs a handler between a save and a restore of the painter, also when it fails.
    void runSaved(QPainter& painter, const QString& label,
                  const std::function<void()>& paint) const;

    QString backgroundLabel;
    QString textLabel;
    std::shared_ptr<ResultListPaintFailures> failures;
    BackgroundPaint background;
    TextPaint text;
};
