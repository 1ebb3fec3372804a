#pragma once

#include <QColor>
#include <QWidget>

class QListWidget;

/// The check catalogue: lists the texts of the messages that the check of one progress row can
/// produce. One window serves every row; each request replaces the list.
class AnalyseInfo : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 400;
    static constexpr int kMargin = 20;

    explicit AnalyseInfo(QWidget* parent = nullptr);

    /// Replaces the list with the catalogue of row in the texts now in force.
    void BuildListBox(qint64 row);

    /// Background of a list row by its position: 9EEEFF for even rows, C8C8C8 for odd ones.
    static QColor rowBackground(int row);

    QListWidget* Listbox1;
};

/// The open catalogue window, or a new one (shown at once, empty). GUI thread only.
AnalyseInfo* AnalyseInfoInstance();
