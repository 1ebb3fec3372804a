#include "app/ui/Window1.h"

#include "app/mainlist/ui/TreeListModel.h"
#include "app/mainlist/ui/TreeListView.h"
#include "core/ErrorReport.h"
#include "core/Exceptions.h"
#include "core/Notice.h"
#include "core/ResourceShortage.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/ui/RowHeaderRoom.h"
#include "core/WindowFlags.h"
#include "i18n/CurrentText.h"
#include "i18n/LanguageTable.h"
#include "views/ui/InfoPerson.h"
#include "views/ui/Personenliste.h"

#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <limits>

namespace {

int clampedInt(qint64 value) {
    return int(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

void closeIfOpen(bool open, QWidget* (*accessor)()) {
    if (!open)
        return;
    if (QWidget* window = accessor())
        window->close();
}

} // namespace

void Window1::TabelleBelegen() {
    kvr::guarded(QStringLiteral("Window1/TabelleBelegen"), [&] {
        closePersonWindows();
        document_->reindex();
        applyIndex();
    });
}

std::function<void()> Window1::prepareIndexed(const kvr::RecordIndex& index) {
    // Shared, so that the step can be copied as a std::function.
    auto view = std::make_shared<IndexView>(viewOf(index));
    return [window = QPointer<Window1>(this), view] {
        if (!window)
            return;
        closePersonWindows();
        window->showIndex(std::move(*view));
    };
}

void Window1::closePersonWindows() {
    closeIfOpen(kvr::windowFlags().PersonenlisteOffen, PersonenlisteInstance);
    closeIfOpen(kvr::windowFlags().InfoPersonOffen, InfoPersonInstance);
}

void Window1::applyIndex() {
    showIndex(viewOf(document_->Tabellen()));
}

Window1::IndexView Window1::viewOf(const kvr::RecordIndex& index, const kvr::StopFlags& stop) {
    IndexView view;
    if (index.outline)
        view.rows.reset(*index.outline, index.rows, stop);
    view.jumps = jumpsOf(index);
    view.room = kvr::ui::rowHeaderRoom(view.rows.count());
    return view;
}

void Window1::showIndex(IndexView view) {
    LetzteFundstelle = 0;
    const kvr::RecordIndex& index = document_->Tabellen();
    const qint64 lastVisited = index.trailer >= 0 ? index.trailer : document_->lineCount() - 1;
    ProgressBar1->setRange(0, clampedInt(index.progress.maximum));
    ProgressBar1->setValue(clampedInt(lastVisited / index.progress.divisor));
    Listbox1Rows->install(std::move(view.rows), std::move(view.room));
    shownTopRows_ = index.rows;
    jumps_ = std::move(view.jumps);
    showRecordButtons(index);
}

Window1::RecordJumps Window1::jumpsOf(const kvr::RecordIndex& index) {
    RecordJumps jumps;
    for (std::size_t k = 0; k < jumps.size(); ++k) {
        jumps[k] = kvr::RecordJump(index.lineIndexes[k]);
        jumps[k].prepare();
    }
    return jumps;
}

void Window1::showRecordButtons(const kvr::RecordIndex& index) {
    for (int k = 0; k < kvr::kRecordTypeCount; ++k) {
        RecordButton(k)->setText(index.captions[std::size_t(k)]);
        RecordButton(k)->setEnabled(index.enabled[std::size_t(k)]);
    }
}

void Window1::followIndex() {
    // A load puts lines and an index of its own in place.
    if (load_ || Listbox1Rows->showsPlaceholders())
        return;
    kvr::guarded(QStringLiteral("Window1/followIndex"), [&] {
        const kvr::RecordIndex& index = document_->Tabellen();
        if (index.rows == shownTopRows_) {
            // An edit changes the dictionaries of a few types at most: the jumps over the others
            // stay, and a new one is made by its first jump.
            for (std::size_t k = 0; k < jumps_.size(); ++k)
                if (!jumps_[k].isOver(index.lineIndexes[k]))
                    jumps_[k] = kvr::RecordJump(index.lineIndexes[k]);
            showRecordButtons(index);
        } else {
            // Lines became record lines or stopped being ones: the rows are those a file of
            // these lines gives, at the place the list showed.
            const qint64 firstLine = Listbox1Rows->lineOf(Listbox1->rowAt(0));
            const qint64 selectedLine = Listbox1Rows->lineOf(selectedRow());
            showIndex(viewOf(index));
            showPlace(firstLine, selectedLine);
        }
        if (kvr::windowFlags().PersonenlisteOffen)
            if (auto* personList = qobject_cast<Personenliste*>(PersonenlisteInstance()))
                personList->followIndex();
        if (kvr::windowFlags().InfoPersonOffen)
            if (auto* details = qobject_cast<InfoPerson*>(InfoPersonInstance()))
                details->followIndex();
    });
}

qint64 Window1::ExpandRow(qint64 row) {
    QList<kvr::TreeRow> block;
    qint64 result = 0;
    try {
        if (row < 0 || row >= Listbox1Rows->rowCount())
            throw kvr::OutOfBoundsException(QStringLiteral("row ") + kvr::Str(row) +
                                            QStringLiteral(" is not in the list"));
        Listbox1Rows->setExpanded(int(row), true);
        const auto held = [this] {
            return (heldModifiers() & (Qt::AltModifier | Qt::ShiftModifier | Qt::ControlModifier |
                                       Qt::MetaModifier)) != 0;
        };
        result = Listbox1Rows->rows().walkBelow(*document_->outline(), row, held, block);
    } catch (...) {
        kvr::reportCurrentException(QStringLiteral("Window1/ExpandRow"));
        result = 0;
    }
    // The rows made before a failure stay, as the rows of a complete walk do.
    if (!kvr::guarded(QStringLiteral("Window1/ExpandRow"),
                      [&] { Listbox1Rows->insertBlock(int(row), block); })) {
        // Rows that could not be inserted leave the row closed, as it was.
        Listbox1Rows->setExpanded(int(row), false);
        result = 0;
    }
    return result;
}

void Window1::setRowExpanded(int row, bool expanded) {
    if (row < 0 || row >= Listbox1Rows->rowCount())
        return;
    if (!expanded || ExpandRowRuning) {
        Listbox1Rows->setExpanded(row, expanded);
        return;
    }
    if (!Listbox1Rows->rows().at(row).expanded)
        Listbox1_ExpandRow(row);
}

void Window1::Listbox1_ExpandRow(int row) {
    if (ExpandRowRuning)
        return;
    const int position = Listbox1->scrollPosition();
    ExpandRowRuning = true;
    ExpandRow(row);
    ExpandRowRuning = false;
    Listbox1->setScrollPosition(position);
}

int Window1::selectedRow() const {
    const QModelIndexList selected = Listbox1->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void Window1::selectAndShow(int row, bool atTop) {
    const QModelIndex index = Listbox1Rows->index(row, 0);
    Listbox1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    Listbox1->scrollTo(index,
                       atTop ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
}

void Window1::RecordButton_Action(int index) {
    kvr::guarded(QStringLiteral("Window1/RecordButton(") + kvr::Str(index) +
                     QStringLiteral(")/Action"),
                 [&] {
                     const int selected = selectedRow();
                     const qint64 start = selected >= 0 ? Listbox1Rows->lineOf(selected) : -1;
                     const qint64 target = jumps_.at(std::size_t(index)).nextAfter(start);
                     if (target < 0)
                         return;
                     const qsizetype row = Listbox1Rows->rows().rowOfLine(target);
                     if (row < 0)
                         return;
                     setRowExpanded(int(row), true);
                     selectAndShow(int(row), true);
                 });
}

bool Window1::Listbox1_CellClick_Context(int row, const QPoint& globalPos) {
    bool used = false;
    const bool completed = kvr::guarded(QStringLiteral("ListBox1/CellClick"), [&] {
        // A line below a record that names another record: the jump to that record's line.
        const std::shared_ptr<const kvr::LineOutline> outline = document_->outline();
        const qint64 line = Listbox1Rows->lineOf(row);
        if (line < 0 || line >= outline->size() || !(outline->level(line) > 0))
            return;
        const QString cleaned = outline->line(line).toString().remove(QStringLiteral("@@"));
        used = true;
        const QString reference = kvr::NthField(cleaned, u"@", 2);
        QString caption = kvr::languageTable().LanguageString(kvr::entry::kJumpToRecord) +
                          QStringLiteral(" @") + reference + u'@';
        caption.replace(u'&', QStringLiteral("&&"));
        QMenu menu(this);
        QAction* jump = menu.addAction(caption);
        if (menu.exec(globalPos) != jump)
            return;
        const QString key = u'@' + reference + u'@';
        const std::shared_ptr<const kvr::LineOutline> now = document_->outline();
        const kvr::TreeRows& rows = Listbox1Rows->rows();
        for (qsizetype r = 0; r < rows.count(); ++r) {
            const qint64 at = rows.at(r).line;
            if (at < now->size() && now->isRecordLine(at) &&
                kvr::StartsWithNoCase(now->tag(at), key)) {
                setRowExpanded(int(r), true);
                selectAndShow(int(r), false);
                break;
            }
        }
    });
    return completed && used;
}

void Window1::Listbox1_CellClick(int row) {
    kvr::guarded(QStringLiteral("ListBox1/CellClick"), [&] {
        // The welcome text is no file: its lines are not edited.
        if (document_->ZeilenSindDatei())
            Listbox1->edit(Listbox1Rows->index(row, 0));
    });
}

bool Window1::Listbox1_CellTextChange(int row, const QString& text) {
    bool written = false;
    kvr::guarded(QStringLiteral("ListBox1/CellTextChange"), [&] {
        // No editor opens on the welcome text; nothing that reaches here writes into it, and
        // nothing of a file is left to take in.
        if (!document_->ZeilenSindDatei()) {
            written = true;
            return;
        }
        const qint64 line = Listbox1Rows->lineOf(row);
        if (line < 0 || line >= document_->lineCount())
            throw kvr::OutOfBoundsException(QStringLiteral("line ") + kvr::Str(line) +
                                            QStringLiteral(" is not in the lines"));
        bool refused = false;
        try {
            // A line break pasted into the editor would split the line when it is saved.
            QString edited = text;
            edited.remove(u'\r');
            edited.remove(u'\n');
            // The next opening of the saved file would drop an emptied line, and every line
            // after it would then stand one further up than the findings and hits that name it.
            const bool changed = document_->line(line) != edited;
            refused = changed && kvr::isBlankLine(edited);
            if (changed && !refused)
                document_->replaceLine(line, edited);
        } catch (...) {
            // The edit of the line is the last step: nothing has changed.
            kvr::rethrowAsEditShortage();
        }
        if (refused) {
            VariablenUndMethoden::Hinweis(kvr::currentText(kvr::entry::kEmptiedLineRefused));
            return;
        }
        written = true;
    });
    return written;
}

bool Window1::Listbox1_KeyDown(const QString& key) {
    return TasteWeiter(key);
}
