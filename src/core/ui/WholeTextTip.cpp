#include "core/ui/WholeTextTip.h"

#include "core/ui/PlainText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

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
