/*
 * Font metrics decide whether a label's text fits, and the tooltip holds the text only while it
 * does not. An event filter repeats that test on resize and show; a new text need not cause either
 * event, so its setter calls refresh(). showWholeLinesOnly works apart from this and turns
 * leftover height into a bottom margin.
 */
#include "core/ui/WholeTextTip.h"

#include "core/ui/PlainText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace kvr::ui {

bool showsWholeText(const QLabel& label) {
    const QString text = label.text();
    if (text.isEmpty())
        return true;
    if (label.wordWrap())
        return label.heightForWidth(label.width()) <= label.height();
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(),
                                                     -label.margin(), -label.margin());
    const QSize needed = QFontMetrics(label.font()).size(0, text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

void showWholeLinesOnly(QLabel& label) {
    // One line as the label measures its text, or the step to the next line if that is more.
    const QFontMetrics metrics(label.font());
    constexpr int kRoom = 10000;
    const int oneLine =
        metrics.boundingRect(QRect(0, 0, kRoom, kRoom), Qt::TextWordWrap, QStringLiteral("X"))
            .height();
    const int line = std::max(oneLine, metrics.lineSpacing());
    const QMargins margins = label.contentsMargins();
    // The present bottom margin is left out of the sum, so a repeated call gives the same result
    // instead of shrinking the text further.
    const int room = label.height() - margins.top() - 2 * label.margin();
    // A room of 50 with lines of 16 gives 3 lines and a bottom margin of 2. A room below one line
    // still counts as one, with margin 0.
    const int lines = std::max(1, room / line);
    label.setContentsMargins(margins.left(), margins.top(), margins.right(),
                             std::max(0, room - lines * line));
}

WholeTextTip::WholeTextTip(QLabel* label) : QObject(label), label_(label) {
    label->installEventFilter(this);
}

WholeTextTip* WholeTextTip::install(QLabel* label) {
    return new WholeTextTip(label);
}

void WholeTextTip::refresh() {
    label_->setToolTip(showsWholeText(*label_) ? QString() : plainToolTip(label_->text()));
}

bool WholeTextTip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == label_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        refresh();
    return QObject::eventFilter(watched, event);
}

} // namespace kvr::ui
