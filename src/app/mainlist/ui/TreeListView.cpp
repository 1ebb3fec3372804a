/*
 * Paints and edits the rows of an indented, foldable list, and passes clicks and keys to handlers
 * that its owner sets. The delegate remembers the editor last made and its index, and keeps in the
 * field's dynamic properties which slice of the line it holds. Qt's commit and takeInOpenEditor
 * both end in writeEditor, which puts the edited slice back between the untouched ends of the
 * line. A position for a new editor must be set before edit(), because Qt fills the editor within
 * that call.
 */
#include "app/mainlist/ui/TreeListView.h"

#include "app/mainlist/RowColours.h"
#include "app/mainlist/ui/TreeListModel.h"
#include "app/mainlist/ui/TypingGate.h"
#include "core/ErrorReport.h"
#include "core/ShownLine.h"
#include "core/TextHelpers.h"
#include "core/ui/Colour.h"
#include "core/ui/KeyText.h"
#include "preferences/Settings.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>

// The value is clamped as 64 bits before it is narrowed to int, so a huge one cannot wrap: 50
// gives 40 steps, -3 gives 0.
int TreeRowDelegate::steps(const QModelIndex& index) {
    const qint64 indent = index.data(TreeListModel::IndentRole).toLongLong();
    return int(std::clamp<qint64>(indent, 0, 40));
}

// The triangle, the text's left edge, the editor's place and the hit test of a click all rest on
// this box, so they move together. In a cell that starts at x 0, an indentation of 2 puts the box
// at 32 to 47 and the text at 48.
QRect TreeRowDelegate::triangleBox(const QRect& cell, const QModelIndex& index) {
    return QRect(cell.left() + steps(index) * kStep, cell.top(), kStep, cell.height());
}

void TreeRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    kvr::guarded(QStringLiteral("Window1/ListBox1/CellBackgroundPaint"), [&] {
        const auto type = kvr::RowType(index.data(TreeListModel::TypeRole).toInt());
        const qint64 level = index.data(TreeListModel::LevelRole).toLongLong();
        const auto& preferences = kvr::settings();
        const kvr::RowBackground background =
            kvr::rowBackground(level, type, preferences.NurEbeneNull, preferences);
        // The fill spans the whole cell, indentation included, and comes first because the
        // triangle and the text are drawn over it.
        painter->fillRect(option.rect, kvr::ui::colourOf(background.colour));
        // The rule takes the top 3 pixels of the row's own rectangle, so it never paints into the
        // row above.
        if (background.rule)
            painter->fillRect(QRect(option.rect.left(), option.rect.top(), option.rect.width(), 3),
                              Qt::black);
    });

    const QRect box = triangleBox(option.rect, index);
    // Other rows leave the box empty, yet their text starts after it too, so texts of equal
    // indentation line up.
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
        // Without the save and restore, the missing pen, the grey brush and the antialiasing would
        // carry over into the text painting below.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(80, 80, 80));
        painter->drawPolygon(triangle);
        painter->restore();
    }

    QStyleOptionViewItem textOption(option);
    // QRect::right() is the last pixel inside the box, hence the 1 added.
    textOption.rect.setLeft(box.right() + 1);
    QStyledItemDelegate::paint(painter, textOption, index);
}

QWidget* TreeRowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The QPointer turns null when the editor is deleted, and the persistent index follows its row
    // when others are inserted or removed above it.
    lastEditor_ = editor;
    lastEdited_ = index;
    return editor;
}

namespace {

// Where the editor's window lies in its line, and the position it was chosen around.
constexpr char kWindowStart[] = "kvrWindowStart";
/// The editor's text that emptied its line and was refused: its notice has told why once.
constexpr char kRefusedText[] = "kvrRefusedText";
// Typing changes the field's text but not this length, which is how writeEditor knows how many
// characters of the line to replace.
constexpr char kWindowLength[] = "kvrWindowLength";
constexpr char kWindowAround[] = "kvrWindowAround";

} // namespace

// Fills the field with a slice of the line and records where the slice lies, for writeEditor to
// use. It serves the first fill, a later refresh, and openEditor when it moves the slice.
void TreeRowDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* field = qobject_cast<QLineEdit*>(editor);
    if (!field) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    // A new editor takes the position asked for; a refresh of an open one keeps its own.
    const QVariant kept = field->property(kWindowAround);
    const qsizetype around = kept.isValid() ? kept.toLongLong() : nextAround_;
    // Cleared at every fill, so a requested position serves one editor at most.
    nextAround_ = 0;
    const QString line = index.data(Qt::EditRole).toString();
    // The part after what the row shows (an end-of-file mark) stays out of the editor and in
    // the line.
    const qsizetype shown = index.data(TreeListModel::ShownLengthRole).toLongLong();
    const kvr::LineWindow window = kvr::editedWindow(QStringView(line).left(shown), around);
    field->setProperty(kWindowAround, qint64(around));
    field->setProperty(kWindowStart, qint64(window.start));
    field->setProperty(kWindowLength, qint64(window.length));
    field->setText(QStringView(line).mid(window.start, window.length).toString());
}

// Qt's signature has no room for a result; a caller that must know whether the line was taken
// calls writeEditor.
void TreeRowDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
    writeEditor(editor, model, index);
}

bool TreeRowDelegate::writeEditor(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    auto* field = qobject_cast<QLineEdit*>(editor);
    // Without a recorded slice there is nothing to splice, so the base class writes the value; it
    // reports no outcome, and true is returned.
    if (!field || !field->property(kWindowStart).isValid()) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return true;
    }
    // An emptied line is refused whenever it is written: the same text again (the editor's own
    // commit after a command's, or at its focus leaving) is refused without a second notice.
    const QVariant refused = field->property(kRefusedText);
    if (refused.isValid() && refused.toString() == field->text())
        return false;
    const qsizetype start = field->property(kWindowStart).toLongLong();
    const qsizetype length = field->property(kWindowLength).toLongLong();
    const QString line = index.data(Qt::EditRole).toString();
    QString edited;
    // The field's text is the whole line only if the slice covered all of it. With 9 characters
    // shown of 10, the slice is shorter than the line and the other branch keeps the tenth.
    if (start == 0 && length >= line.size()) {
        edited = field->text();
    } else {
        edited = line.left(start);
        edited.append(field->text());
        edited.append(QStringView(line).mid(start + length));
    }
    // A refusal may show a notice, and the editor can be deleted while that notice's event loop
    // runs.
    const QPointer<QLineEdit> guard(field);
    const bool written = model->setData(index, edited, Qt::EditRole);
    // Just a refused blank line is remembered. In the other cases the invalid QVariant removes the
    // property, so the next write asks the model again.
    if (guard)
        guard->setProperty(kRefusedText, written || !kvr::isBlankLine(edited)
                                             ? QVariant()
                                             : QVariant(guard->text()));
    return written;
}

qsizetype TreeRowDelegate::windowStart(const QWidget* editor) {
    return editor ? editor->property(kWindowStart).toLongLong() : 0;
}

void TreeRowDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // The base class deletes the editor later, from the event loop, so the QPointer alone would
    // still report it as open until then. An editor other than the last one leaves the record
    // alone.
    if (editor == lastEditor_)
        lastEditor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

QWidget* TreeRowDelegate::editorOf(const QModelIndex& index) const {
    // The index stays set after the editor has gone; the pointer, null by then, is what says that
    // nothing is open.
    return lastEdited_ == index ? lastEditor_.data() : nullptr;
}

void TreeRowDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
    QStyleOptionViewItem textOption(option);
    // The same left edge as in paint, so the editor lies over the text and leaves the triangle
    // free to click.
    textOption.rect.setLeft(triangleBox(option.rect, index).right() + 1);
    QStyledItemDelegate::updateEditorGeometry(editor, textOption, index);
}

// The base filter commits and closes an editor that loses the focus, so this one event must not
// reach it. Returning false still lets the editor handle the event itself.
bool TreeRowDelegate::eventFilter(QObject* watched, QEvent* event) {
    // The window lost its activation (to a notice, or to another window): the focus comes back
    // to the editor when the window is active again.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
        return false;
    return QStyledItemDelegate::eventFilter(watched, event);
}

TreeListView::TreeListView(QWidget* parent) : QTableView(parent) {
    setItemDelegate(new TreeRowDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // No click or key opens an editor through Qt's own triggers; openEditor does it with edit(),
    // which they do not bind.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The scroll bar then counts rows, not pixels, and scrollPosition and setScrollPosition depend
    // on that.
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
    // The rows are painted in the colours of the settings in force.
    connect(&kvr::settingsAnnouncer(), &kvr::SettingsAnnouncer::changed, viewport(),
            qOverload<>(&QWidget::update));
    // Made last: its filter is active at once for the whole application and asks this view for its
    // delegate.
    typingGate_ = std::make_unique<TypingGate>(*this);
}

// The gate, a member, ends before the view's bases do: it reads the view at every event of the
// application, those that their destruction sends too.
TreeListView::~TreeListView() = default;

QLineEdit* TreeListView::openEditor(int row, qsizetype start, qsizetype length) {
    const QModelIndex index = model()->index(row, 0);
    const auto* delegate = dynamic_cast<const TreeRowDelegate*>(itemDelegate());
    if (!delegate)
        return nullptr;
    if (auto* open = qobject_cast<QLineEdit*>(delegate->editorOf(index))) {
        const qsizetype shownFrom = TreeRowDelegate::windowStart(open);
        // With 50 characters shown from position 100, a selection from 120 to 130 fits, while one
        // from 145 to 155 moves the slice.
        if (start < shownFrom || start + length > shownFrom + open->text().size()) {
            // An editor's own position takes precedence over the one set for the next editor, so
            // it is changed here before the refill.
            open->setProperty(kWindowAround, qint64(start));
            delegate->setEditorData(open, index);
        }
    } else {
        delegate->setNextEditorAround(start);
        edit(index);
        // Needed when edit() opened nothing: the unused position would otherwise go to a later
        // editor.
        delegate->setNextEditorAround(0);
    }
    // Asked again, since edit() may have made an editor or none.
    auto* editor = qobject_cast<QLineEdit*>(delegate->editorOf(index));
    if (editor)
        editor->setSelection(int(start - TreeRowDelegate::windowStart(editor)), int(length));
    return editor;
}

QWidget* TreeListView::openEditorWidget() const {
    const auto* delegate = dynamic_cast<const TreeRowDelegate*>(itemDelegate());
    // An editor whose row was removed counts as none, because its persistent index is then
    // invalid.
    return delegate && delegate->openIndex().isValid() ? delegate->openEditor() : nullptr;
}

bool TreeListView::takeInOpenEditor() {
    const auto* delegate = dynamic_cast<const TreeRowDelegate*>(itemDelegate());
    if (!delegate)
        return true;
    const QPointer<QWidget> editor = delegate->openEditor();
    const QModelIndex index = delegate->openIndex();
    if (!editor || !index.isValid())
        return true;
    // A failed write has told its notice, in whose loop the editor may have closed.
    if (!delegate->writeEditor(editor, model(), index) || !editor)
        return false;
    // The text is already in the line. Closing leads to destroyEditor, which forgets the editor,
    // so a second call finds none and returns true.
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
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
    // A right click that the handler leaves goes on to Qt's own handling below.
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
        // Accepted even without a handler, so a click on a triangle neither selects the row nor
        // reaches the cell handler.
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
    if (index.isValid() && event->button() == Qt::LeftButton && cellClickHandler_)
        cellClickHandler_(index.row());
}

bool TreeListView::event(QEvent* event) {
    // Qt sends this event before it tries the shortcuts. Accepting it makes the key arrive as an
    // ordinary key press, in keyPressEvent.
    if (event->type() == QEvent::ShortcutOverride &&
        kvr::ui::isFindNextShortcut(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void TreeListView::keyPressEvent(QKeyEvent* event) {
    // Keys that the handler leaves keep their usual meaning in a table, such as the arrows moving
    // the current row.
    if (keyHandler_ && keyHandler_(kvr::ui::keyText(*event))) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
