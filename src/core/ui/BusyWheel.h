#pragma once

#include <QWidget>

class QTimer;

namespace kvr::ui {

/// A busy indicator: a ring of spokes whose bright spoke turns while the widget is shown.
class BusyWheel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSpokes = 12;
    static constexpr int kStepMilliseconds = 80;

    explicit BusyWheel(QWidget* parent = nullptr);

    /// The spoke drawn brightest (0 to kSpokes - 1).
    int step() const { return position; }
    /// Whether the wheel turns (it does while shown).
    bool isSpinning() const;
    /// Moves the bright spoke on by one.
    void advance();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* timer;
    int position = 0;
};

} // namespace kvr::ui
