#pragma once

#include <QFrame>

/// The hover date box of the person list: filled yellow with a two-coloured 2 px border,
/// light on the top and left edges, dark on the bottom and right edges.
class DateBox : public QFrame {
public:
    explicit DateBox(QWidget* parent);

    static QColor fillColour() { return QColor(245, 245, 0); }
    static QColor lightEdge() { return QColor(255, 255, 0); }
    static QColor darkEdge() { return QColor(200, 200, 0); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
