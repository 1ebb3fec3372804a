#pragma once

#include "core/TextTable.h"

#include <QObject>
#include <QPointer>

#include <array>

namespace kvr {
class Document;
}

class QHeaderView;
class QTableView;

/// The widths of a result list's check, result and line columns.
using ResultColumnWidths = std::array<int, 3>;

/// The widths a list is made with.
inline constexpr ResultColumnWidths kDesignColumnWidths{220, 75, 70};

/// The design widths, the check and result columns wider where their longest texts in the
/// language of texts, the record titles with the widest cross-references of document's records
/// among them (none without a document), need more room in the list's font.
ResultColumnWidths resultColumnWidths(const QTableView& list, const kvr::TextTable& texts,
                                      const kvr::Document* document);

/// Gives the header's check, result and line columns these widths.
void applyColumnWidths(QHeaderView& header, const ResultColumnWidths& widths);

/// Keeps a list's columns at the widths its texts need, the check column at most as wide as
/// leaves the result and line columns and the comment's heading in view, at least its design
/// width; a longer title is cut there. The check column follows the list's width as long as the
/// user has not set it to another.
class ResultColumnFit : public QObject {
    Q_OBJECT
public:
    /// Gives the list's columns the widths for needed now.
    ResultColumnFit(QTableView* list, const ResultColumnWidths& needed);

    /// The widths for the list's width now.
    ResultColumnWidths widths() const;
    /// Gives the list's columns those widths.
    void apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QTableView> list;
    ResultColumnWidths needed;
    /// The check column's width as last given.
    int givenCheck = 0;
};
