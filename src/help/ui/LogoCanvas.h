#pragma once

#include <QWidget>

namespace kvr::help {

/// A canvas that draws the program's logo scaled into its whole area; it stays empty while
/// there is no logo.
class LogoCanvas : public QWidget {
public:
    /// fit chooses whether the logo keeps its proportions (centred) or fills the canvas.
    explicit LogoCanvas(Qt::AspectRatioMode fit, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::AspectRatioMode fit_;
};

} // namespace kvr::help
