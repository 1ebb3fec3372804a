#include "app/ui/Window1.h"

#include "app/mainlist/ui/TreeListModel.h"
#include "core/ErrorReport.h"
#include "core/TextHelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The jump from a line index to its row in the main list: a bisection over the rows' line
// indexes, then two short walks that open the closed rows on the way to the line.


namespace {

/// A line index as the jump compares it: the text's number with the fraction dropped, kept
/// inside the range of a line index.
qint64 wholeTarget(double target) {
    if (std::isnan(target))
        return 0;
    constexpr double limit = double(std::numeric_limits<qint64>::max() / 2);
    return qint64(std::clamp(std::trunc(target), -limit, limit));
}

} // namespace

void Window1::FindZeile(qint64 target) {
    kvr::guarded(QStringLiteral("Window1/FindZeile"), [&] {
        const qint64 count = Listbox1Rows->rowCount();
        if (count < 2)
            return;
        const auto number = [this](qint64 row) { return Listbox1Rows->lineOf(int(row)); };
        const qint64 last = count - 1;
        qint64 mid = last / 2;
        qint64 step = mid;
        qint64 found = 0;
        for (;;) {
            step = std::max<qint64>(1, step / 2);
            const qint64 value = number(mid);
            if (value < target) {
                if (mid + 1 > last) {
                    found = last;
                    break;
                }
                if (number(mid + 1) > target) {
                    found = mid;
                    break;
                }
                mid = std::min(last, mid + step);
            } else if (value == target) {
                found = mid;
                break;
            } else {
                if (mid - 1 < 0) {
                    found = 0;
                    break;
                }
                if (target > number(mid - 1)) {
                    found = mid;
                    break;
                }
                mid = std::max<qint64>(0, mid - step);
            }
        }
        selectAndShow(int(found), true);
    });
}

void Window1::WeitersuchenZeile(const QString& line) {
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
        const qint64 target = std::min(wholeTarget(kvr::Val(line)), lastLine);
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
