#include "app/mainlist/ui/TreeListView.h"

#include "app/mainlist/RowColours.h"
#include "app/mainlist/ui/TreeListModel.h"
#include "core/ErrorReport.h"
#include "core/Settings.h"
#include "core/ui/Colour.h"
#include "core/ui/KeyText.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

int TreeRowDelegate::steps(const QModelIndex& index) {
    const qint64 indent = index.data(TreeListModel::IndentRole).toLongLong();
    return int(std::clamp<qint64>(indent, 0, 40));
}

QRect TreeRowDelegate::triangleBox(const QRect& cell, const QModelIndex& index) {
    return QRect(cell.left() + steps(index) * kStep, cell.top(), kStep, cell.height());
}

void TreeRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    kvr::guarded(QStringLiteral("Window1/ListBox1/CellBackgroundPaint"), [&] {
        const auto type = kvr::RowType(index.data(TreeListModel::TypeRole).toInt());
        const QString text = index.sibling(index.row(), 0).data().toString();
        auto& preferences = kvr::settings();
        const kvr::RowBackground background =
            kvr::rowBackground(text, type, preferences.NurEbeneNull, preferences);
        painter->fillRect(option.rect, kvr::ui::colourOf(background.colour));
        if (background.rule)
            painter->fillRect(QRect(option.rect.left(), option.rect.top(), option.rect.width(), 3),
                              Qt::black);
    });

    const QRect box = triangleBox(option.rect, index);
    if (index.data(TreeListModel::FolderRole).toBool()) {
        const bool expanded = index.data(TreeListModel::ExpandedRole).toBool();
        const QPointF c = QRectF(box).center();
        QPolygonF triangle;
        if (expanded)
            triangle << QPointF(c.x() - 4, c.y() - 2) << QPointF(c.x() + 4, c.y() - 2)
                     << QPointF(c.x(), c.y() + 3);
        else
            triangle << QPointF(c.x() - 2, c.y() - 4) << QPointF(c.x() + 3, c.y())
                     << QPointF(c.x() - 2, c.y() + 4);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(80, 80, 80));
        painter->drawPolygon(triangle);
        painter->restore();
    }

    QStyleOptionViewItem textOption(option);
    textOption.rect.setLeft(box.right() + 1);
    QStyledItemDelegate::paint(painter, textOption, index);
}

QWidget* TreeRowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    lastEditor_ = editor;
    lastEdited_ = index;
    return editor;
}

void TreeRowDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (editor == lastEditor_)
        lastEditor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

QWidget* TreeRowDelegate::editorOf(const QModelIndex& index) const {
    return lastEdited_ == index ? lastEditor_.data() : nullptr;
}

void TreeRowDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
    QStyleOptionViewItem textOption(option);
    textOption.rect.setLeft(triangleBox(option.rect, index).right() + 1);
    QStyledItemDelegate::updateEditorGeometry(editor, textOption, index);
}

TreeListView::TreeListView(QWidget* parent) : QTableView(parent) {
    setItemDelegate(new TreeRowDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setGridStyle(Qt::DotLine);
    setWordWrap(false);
    setFocusPolicy(Qt::StrongFocus);
    // Tab leaves the list for the next control.
    setTabKeyNavigation(false);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

QLineEdit* TreeListView::openEditor(int row) {
    const QModelIndex index = model()->index(row, 0);
    const auto* delegate = dynamic_cast<const TreeRowDelegate*>(itemDelegate());
    if (!delegate)
        return nullptr;
    if (!delegate->editorOf(index))
        edit(index);
    return qobject_cast<QLineEdit*>(delegate->editorOf(index));
}

int TreeListView::scrollPosition() const {
    return verticalScrollBar()->value();
}

void TreeListView::setScrollPosition(int row) {
    // The scroll range follows inserted rows only at the next layout.
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(row);
}

void TreeListView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::RightButton && contextHandler_ &&
        contextHandler_(index.row(), event->globalPosition().toPoint())) {
        event->accept();
        return;
    }
    if (index.isValid() && event->button() == Qt::LeftButton &&
        index.data(TreeListModel::FolderRole).toBool() &&
        TreeRowDelegate::triangleBox(visualRect(index), index)
            .contains(event->position().toPoint())) {
        if (toggleHandler_)
            toggleHandler_(index.row());
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
    if (index.isValid() && event->button() == Qt::LeftButton && cellClickHandler_)
        cellClickHandler_(index.row());
}

bool TreeListView::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        kvr::ui::isFindNextShortcut(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void TreeListView::keyPressEvent(QKeyEvent* event) {
    if (keyHandler_ && keyHandler_(kvr::ui::keyText(*event))) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
