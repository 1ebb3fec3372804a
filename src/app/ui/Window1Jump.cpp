#include "app/ui/Window1.h"

#include "app/mainlist/ui/TreeListModel.h"
#include "core/ErrorReport.h"
#include "core/TextHelpers.h"
#include "search/RowBisection.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The row lookup of a line index in the main list (a bisection over the rows' line indexes)
// and the jump to a line, which adds two short walks that open the closed rows on the way.

namespace {

/// A line index as the jump compares it: the text's number with the fraction dropped, kept
/// inside the range of a line index.
qint64 wholeTarget(double target) {
    if (std::isnan(target))
        return 0;
    constexpr double limit = double(std::numeric_limits<qint64>::max() / 2);
    return qint64(std::clamp(std::trunc(target), -limit, limit));
}

std::optional<kvr::RowBisection> bisect(const TreeListModel& rows, qint64 target) {
    return kvr::bisectRows(
        rows.rowCount(), [&rows](qint64 row) { return rows.lineOf(int(row)); }, target);
}

} // namespace

qint64 Window1::Find1(qint64 target) {
    qint64 row = 0;
    kvr::guarded(QStringLiteral("Window1/Find1"), [&] {
        if (const auto found = bisect(*Listbox1Rows, target))
            row = found->atOrBefore;
    });
    return row;
}

void Window1::Find(qint64 target) {
    kvr::guarded(QStringLiteral("Window1/Find"), [&] {
        if (const auto found = bisect(*Listbox1Rows, target))
            selectAndShow(int(found->atOrBefore), true);
    });
}

void Window1::FindZeile(qint64 target) {
    kvr::guarded(QStringLiteral("Window1/FindZeile"), [&] {
        if (const auto found = bisect(*Listbox1Rows, target))
            selectAndShow(int(found->atGap), true);
    });
}

void Window1::WeitersuchenZeile(const QString& lineNumber) {
    qint64 checkpoint = 0;
    qint64 i = 0;
    qint64 j = 0;
    try {
        if (document_->lineCount() == 0 || Listbox1Rows->rowCount() == 0)
            return;
        checkpoint = 1;
        // A finding past the last line (a record cut off at the end of the file) shows the
        // last line.
        const qint64 lastLine = qint64(document_->lineCount()) - 1;
        const qint64 target = std::min(wholeTarget(kvr::Val(lineNumber)), lastLine);
        FindZeile(target);
        checkpoint = 2;
        j = selectedRow();
        checkpoint = 3;
        const auto inside = [this](qint64 row) {
            return row >= 0 && row < Listbox1Rows->rowCount();
        };
        for (;;) {
            checkpoint = 4;
            if (!inside(j))
                break;
            checkpoint = 5;
            if (Listbox1Rows->lineOf(int(j)) <= target) {
                checkpoint = 6;
                break;
            }
            checkpoint = 7;
            --j;
        }
        checkpoint = 8;
        while (inside(j)) {
            checkpoint = 9;
            i = Listbox1Rows->lineOf(int(j));
            checkpoint = 10;
            if (i == target) {
                checkpoint = 11;
                selectAndShow(int(j), false);
                return;
            }
            if (i > target) {
                checkpoint = 12;
                return;
            }
            checkpoint = 13;
            const kvr::TreeRow& row = Listbox1Rows->rows().at(j);
            if (row.folder && !row.expanded) {
                checkpoint = 14;
                setRowExpanded(int(j), true);
            }
            checkpoint = 15;
            ++j;
        }
    } catch (...) {
        const QString end = kvr::EndOfLine();
        kvr::reportCurrentException(
            QStringLiteral("Window1/WeitersuchenZeile; Fehrlerstelle: ") + kvr::Str(checkpoint) +
            end + QStringLiteral("i=") + kvr::Str(i) + end + QStringLiteral("j=") + kvr::Str(j) +
            end + QStringLiteral("UBound(GEDCOMzeilen)") +
            kvr::Str(qint64(document_->lineCount()) - 1) + end +
            QStringLiteral("Listbox1.RowCount=") + kvr::Str(qint64(Listbox1Rows->rowCount())));
    }
}
