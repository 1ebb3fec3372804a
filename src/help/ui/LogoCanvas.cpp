/*
 * Draws the largest picture of the program's logo, fetched anew at each paint, so a logo installed
 * later appears with the next repaint.
 */
#include "help/ui/LogoCanvas.h"

#include "help/ui/ProgramLogo.h"

#include <QPainter>

#include <algorithm>

namespace kvr::help {

namespace {

/// The largest picture of logo, or a null one.
QPixmap largestPicture(const QIcon& logo) {
    const QList<QSize> sizes = logo.availableSizes();
    if (sizes.isEmpty())
        return {};
    // Compares areas; the 64-bit product of two int sides cannot overflow.
    const QSize largest = *std::max_element(sizes.begin(), sizes.end(), [](QSize a, QSize b) {
        return qint64(a.width()) * a.height() < qint64(b.width()) * b.height();
    });
    return logo.pixmap(largest);
}

} // namespace

LogoCanvas::LogoCanvas(Qt::AspectRatioMode fit, QWidget* parent) : QWidget(parent), fit_(fit) {}

void LogoCanvas::paintEvent(QPaintEvent*) {
    const QPixmap picture = largestPicture(programLogo());
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 256 x 256 picture on a 244 x 226 canvas becomes 226 x 226 with Qt::KeepAspectRatio and 244
    // x 226 with Qt::IgnoreAspectRatio.
    const QSize size = picture.size().scaled(this->size(), fit_);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(rect().center());
    painter.drawPixmap(target, picture);
}

} // namespace kvr::help
