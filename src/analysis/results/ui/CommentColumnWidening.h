#pragma once

#include "analysis/results/ui/ResultColumnWidths.h"

#include <QFont>
#include <QHashFunctions>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <unordered_map>

class QTableView;
class ResultListPaintFailures;

/// Widens the comment column of a list to a painted comment's width plus 20 whenever the
/// comment is wider than the column, and sets the other columns back to the widths of fit.
/// Each text is measured once; the widening waits until the paint is over, and a failing
/// widening is reported with the list's other paint failures.
class CommentColumnWidening : public QObject {
    Q_OBJECT
public:
    CommentColumnWidening(QTableView* list, std::shared_ptr<ResultListPaintFailures> failures,
                          ResultColumnFit* fit);

    /// A comment of this text is being painted in this font.
    void painting(const QString& text, const QFont& font);

private:
    int widthOf(const QString& text, const QFont& font);
    void widen();

    QTableView* list;
    std::shared_ptr<ResultListPaintFailures> failures;
    QPointer<ResultColumnFit> fit;
    QFont measuredFont;
    std::unordered_map<QString, int> widths;
    /// The comment column's width once the queued widening has run.
    std::optional<int> pendingWidth;
};
