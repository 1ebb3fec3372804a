#pragma once

#include "analysis/results/ui/CellTextWidths.h"
#include "core/TextTable.h"

#include <QObject>
#include <QPointer>

#include <array>

class QHeaderView;
class QTableView;

/// The widths of a result list's check, result and line columns.
using ResultColumnWidths = std::array<int, 3>;

/// The widths a list is made with.
inline constexpr ResultColumnWidths kDesignColumnWidths{220, 75, 70};

/// The design widths, the result column wider where its longest texts in the language of texts
/// need more room in the list's font.
ResultColumnWidths resultColumnWidths(const QTableView& list, const kvr::TextTable& texts);

/// Gives the header's check, result and line columns these widths.
void applyColumnWidths(QHeaderView& header, const ResultColumnWidths& widths);

/// Keeps a list's columns at the widths its texts need: the check column as wide as the widest
/// check text of the list's own rows, as they come, go and change, but at most as wide as
/// leaves the result and line columns and the comment's heading in view, at least its design
/// width; a longer title is cut there. The check column follows the list's width and its rows
/// as long as the user has not set it to another.
class ResultColumnFit : public QObject {
    Q_OBJECT
public:
    /// Gives the list's columns the widths for needed and its rows now.
    ResultColumnFit(QTableView* list, const ResultColumnWidths& needed);

    /// The widths for the list's width now.
    ResultColumnWidths widths() const;
    /// Gives the list's columns those widths.
    void apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The check column needs at least the width of the check texts of rows first to last.
    void takeRows(int first, int last);
    /// Gives the check column the width for the list now unless the user has set another.
    void followCheck();

    QPointer<QTableView> list;
    /// The widths without the rows.
    ResultColumnWidths base;
    ResultColumnWidths needed;
    CellTextWidths checkTexts;
    /// The check column's width as last given.
    int givenCheck = 0;
};
