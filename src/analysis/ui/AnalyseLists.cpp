/*
 * Connects each result list to its handlers and carries a selected row through to the main window.
 * The two _Open methods build a delegate whose callbacks lead back to the list's paint handlers,
 * pass it to openList with the ordering and selection callbacks, and hand the resulting column fit
 * to the comment widening. Painting and ordering work on the rows of the list's model, with the
 * language table fetched at each use. Both lists share the helpers below and one PaintFailures
 * object; they differ mainly in how the comment is drawn.
 */
#include "analysis/ui/Analyse.h"

#include "analysis/results/ResultListLook.h"
#include "analysis/results/ResultListMenus.h"
#include "analysis/results/ui/CommentColumnWidening.h"
#include "analysis/results/ui/ResultColumnWidths.h"
#include "analysis/results/ui/ResultListDelegate.h"
#include "analysis/results/ui/ResultListPaintFailures.h"
#include "analysis/results/ui/ResultRowsModel.h"
#include "app/MainWindowAccess.h"
#include "core/ErrorReport.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/TextTable.h"
#include "core/ui/Colour.h"
#include "core/WindowFlags.h"
#include "i18n/CurrentText.h"
#include "i18n/LanguageTable.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPointer>
#include <QTableView>

// The two result lists: colours, the results comment's text and column width, the order by a
// heading click and the jump from the selected row to its line in the main window.

namespace {

kvr::TextTable texts() {
    return kvr::languageTable().LanguageStrings();
}

/// The list's settings at opening, with the column widths its texts need, kept by the fit it
/// returns; the painting, ordering and jump go to the given handlers.
ResultColumnFit* openList(QTableView* list, ResultRowsModel* rows, ResultListDelegate* painter,
                          ResultRowsModel::Ordering ordering,
                          std::function<void(const QModelIndex& selected)> change) {
    // The list must already have its model here: setModel gives a view a new selection model, and
    // the connection made below would stay with the old one.
    list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    rows->setEditableColumn(kvr::ColumnComment);
    rows->setAlignment(kvr::ColumnLine, Qt::AlignRight);
    rows->setHeadings(
        {kvr::currentText(kvr::entry::kColumnCheck), kvr::currentText(kvr::entry::kColumnResult),
         kvr::currentText(kvr::entry::kLine), kvr::currentText(kvr::entry::kColumnComment)});
    // A wide comment widens its column far past the view: its heading stands at the column's
    // start, where it is seen.
    rows->setHeadingAlignment(kvr::ColumnComment, Qt::AlignLeft);
    list->setItemDelegate(painter);
    rows->setOrdering(std::move(ordering));
    // No sort column until the user clicks a heading.
    list->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Switching sorting on sorts at once by the column the heading's indicator names. With the
    // indicator set to -1 beforehand, the rows keep the order in which the run delivered them.
    list->setSortingEnabled(true);
    // The fit measures the comment's heading with the room of a sort mark, which the list shows
    // once it sorts.
    auto* fit = new ResultColumnFit(list, resultColumnWidths(*list, texts()));
    // Only a row that becomes selected leads to a jump; a cleared selection does nothing.
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, list,
                     [change = std::move(change)](const QItemSelection& selected) {
                         // The signal carries only the cells newly selected. A whole row brings
                         // one index per column, and the handlers read just the row number, so the
                         // first cell is enough and one selection gives one jump.
                         const QModelIndexList cells = selected.indexes();
                         if (!cells.isEmpty())
                             change(cells.first());
                     });
    return fit;
}

void paintBackground(QPainter& g, const QRect& cell, const ResultRowsModel* rows, int row,
                     int column) {
    // Guards the row access below: in a list of 5 rows, 0 to 4 are painted, while -1 and 5 leave
    // the cell untouched.
    if (row < 0 || row >= rows->rowCount())
        return;
    const QString& result = rows->row(row)[kvr::ColumnResult];
    g.fillRect(cell, kvr::ui::colourOf(kvr::ResultCellBackground(result, column, row, texts())));
}

QPalette::ColorGroup colourGroupOf(const QStyleOptionViewItem& cell) {
    // Disabled is tested first, so a disabled cell in an active window still counts as disabled.
    // The group matters because a palette can hold a different highlight colour for each.
    if (!cell.state.testFlag(QStyle::State_Enabled))
        return QPalette::Disabled;
    return cell.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
}

/// The size of a font in whole units (pixels when it is set in pixels).
int fontSize(const QFont& font) {
    // pixelSize() is -1 for a font set in points, which leads to the point size with its fraction
    // cut off: 9.75 becomes 9.
    return font.pixelSize() > 0 ? font.pixelSize() : int(font.pointSizeF());
}

} // namespace

void Analyse::jumpInMainWindow(const QString& lineIndex) {
    kvr::MainWindowAccess& main = kvr::mainWindowAccess();
    if (!main.isOpen())
        return;
    // The jump may show a notice, in which this window may go.
    const QPointer<Analyse> self(this);
    // The conditions after this call are asked afresh because the notice can outlast either
    // window. The pointer comes first in the test, since frameGeometry() reads this object and
    // must not run once it is gone.
    main.jumpToLine(lineIndex);
    // Over the main window, this window would hide the line the jump selected.
    if (self && main.isOpen() && frameGeometry().intersects(main.frameRect()))
        main.raiseAbove();
}

void Analyse::HinweiseListbox_Open() {
    kvr::guarded(QStringLiteral("Analyse/HinweiseListbox/Open"), [&] {
        // The delegate is made first because openList installs it, and the widening last because
        // it needs the fit openList returns.
        auto* painter = new ResultListDelegate(
            HinweiseListbox, QStringLiteral("Analyse/HinweiseListbox"), PaintFailures,
            [this](QPainter& g, const QRect& cell, int row, int column) {
                return HinweiseListbox_CellBackgroundPaint(g, cell, row, column);
            },
            [this](QPainter& g, QStyleOptionViewItem& cell, int row, int column) {
                return HinweiseListbox_CellTextPaint(g, cell, row, column);
            });
        ResultColumnFit* fit = openList(
            HinweiseListbox, HinweiseRows, painter,
            [this](const std::vector<kvr::ResultRow>& rows, int column, Qt::SortOrder order) {
                return HinweiseListbox_CompareRows(rows, column, order);
            },
            [this](const QModelIndex& selected) { HinweiseListbox_Change(selected); });
        // Set only when the steps above have succeeded; until then the pointer is null, which is
        // why the text painting tests it before use.
        HinweiseCommentWidening = new CommentColumnWidening(HinweiseListbox, PaintFailures, fit);
    });
}

void Analyse::AnalyseListbox_Open() {
    kvr::guarded(QStringLiteral("Analyse/AnalyseListbox/Open"), [&] {
        // Reports under its own name but into the same PaintFailures object as the notes list.
        auto* painter = new ResultListDelegate(
            AnalyseListbox, QStringLiteral("Analyse/AnalyseListbox"), PaintFailures,
            [this](QPainter& g, const QRect& cell, int row, int column) {
                return AnalyseListbox_CellBackgroundPaint(g, cell, row, column);
            },
            [this](QPainter& g, QStyleOptionViewItem& cell, int row, int column) {
                return AnalyseListbox_CellTextPaint(g, cell, row, column);
            });
        ResultColumnFit* fit = openList(
            AnalyseListbox, AnalyseRows, painter,
            [this](const std::vector<kvr::ResultRow>& rows, int column, Qt::SortOrder order) {
                return AnalyseListbox_CompareRows(rows, column, order);
            },
            [this](const QModelIndex& selected) { AnalyseListbox_Change(selected); });
        AnalyseCommentWidening = new CommentColumnWidening(AnalyseListbox, PaintFailures, fit);
    });
}

bool Analyse::HinweiseListbox_CellBackgroundPaint(QPainter& g, const QRect& cell, int row,
                                                  int column) {
    paintBackground(g, cell, HinweiseRows, row, column);
    return false;
}

bool Analyse::AnalyseListbox_CellBackgroundPaint(QPainter& g, const QRect& cell, int row,
                                                 int column) {
    paintBackground(g, cell, AnalyseRows, row, column);
    return false;
}

bool Analyse::HinweiseListbox_CellTextPaint(QPainter&, QStyleOptionViewItem& cell, int row,
                                            int column) {
    // The notes list borrows the results list's font, so both look alike. It is set before the
    // widening is told of the comment, so that the column is measured in the font the text is
    // drawn with.
    cell.font = AnalyseListbox->font();
    if (column == kvr::ColumnComment && row >= 0 && row < HinweiseRows->rowCount() &&
        HinweiseCommentWidening)
        HinweiseCommentWidening->painting(HinweiseRows->row(row)[kvr::ColumnComment], cell.font);
    // Nothing was drawn here: the delegate goes on to draw the text itself, in the font just set.
    return false;
}

bool Analyse::AnalyseListbox_CellTextPaint(QPainter& g, QStyleOptionViewItem& cell, int row,
                                           int column) {
    cell.font = AnalyseListbox->font();
    // Other columns take only the font from here and leave the drawing to the delegate; the
    // comment column is drawn completely below.
    if (column != kvr::ColumnComment || row < 0 || row >= AnalyseRows->rowCount())
        return false;
    const QString& comment = AnalyseRows->row(row)[kvr::ColumnComment];
    if (AnalyseCommentWidening)
        AnalyseCommentWidening->painting(comment, cell.font);

    // Text is black unless the cell is selected; then the highlight's red, green and blue decide,
    // so that the text stands out from the selection colour.
    bool black = true;
    if (cell.state.testFlag(QStyle::State_Selected)) {
        const QColor highlight = cell.palette.color(colourGroupOf(cell), QPalette::Highlight);
        black = kvr::BlackTextOnHighlight({highlight.red(), highlight.green(), highlight.blue()});
    }
    // Has to come before drawText, otherwise the item's selection would cover the text.
    ResultListDelegate::drawItemWithoutText(g, cell);
    // Drawing from a point neither wraps nor shortens the text, so the clip is what keeps a long
    // comment from running beyond its cell.
    g.setClipRect(cell.rect);
    g.setFont(cell.font);
    g.setPen(black ? Qt::black : Qt::white);
    // The point is the left end of the baseline, not a top corner. For a cell at left 0, top 36
    // and a font size of 12, the text starts at x 1 on baseline 48, which leaves 6 pixels for
    // descenders in a row 18 high.
    g.drawText(QPoint(cell.rect.left() + 1, cell.rect.top() + fontSize(cell.font)),
               kvr::ShownComment(comment, texts()));
    return true;
}

std::vector<int> Analyse::HinweiseListbox_CompareRows(const std::vector<kvr::ResultRow>& rows,
                                                      int column, Qt::SortOrder order) {
    std::vector<int> sorted;
    kvr::guarded(QStringLiteral("Analyse/HinweiseListbox/CompareRows"), [&] {
        // Assigned only once the whole order has been worked out, so a failure cannot hand a
        // half-sorted order to the model.
        sorted = kvr::SortedRowOrder(rows, column, order == Qt::DescendingOrder,
                                     kvr::ResultList::Notes, texts());
    });
    return sorted;
}

std::vector<int> Analyse::AnalyseListbox_CompareRows(const std::vector<kvr::ResultRow>& rows,
                                                     int column, Qt::SortOrder order) {
    std::vector<int> sorted;
    kvr::guarded(QStringLiteral("Analyse/AnalyseListbox/CompareRows"), [&] {
        // The list named here is the one difference from the notes list's ordering; the same
        // column may be compared differently for each list.
        sorted = kvr::SortedRowOrder(rows, column, order == Qt::DescendingOrder,
                                     kvr::ResultList::Results, texts());
    });
    return sorted;
}

void Analyse::HinweiseListbox_Change(const QModelIndex& selected) {
    kvr::guarded(QStringLiteral("Analyse/HinweiseListbox/Change"), [&] {
        // An invalid index has row -1, which the upper bound alone would let through. lineJump is
        // replaceable, and calling an empty function would throw.
        if (!selected.isValid() || selected.row() >= HinweiseRows->rowCount() || !lineJump)
            return;
        lineJump(kvr::Str(kvr::LineIndexOfRow(HinweiseRows->row(selected.row()))));
    });
}

void Analyse::AnalyseListbox_Change(const QModelIndex& selected) {
    kvr::guarded(QStringLiteral("Analyse/AnalyseListbox/Change"), [&] {
        if (!selected.isValid() || selected.row() >= AnalyseRows->rowCount() || !lineJump)
            return;
        // The row's place in the list changes with sorting, so it only finds the row; the line to
        // jump to is read from the row's own contents and passed on as decimal text.
        lineJump(kvr::Str(kvr::LineIndexOfRow(AnalyseRows->row(selected.row()))));
    });
}
