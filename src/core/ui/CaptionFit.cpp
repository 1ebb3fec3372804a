#include "core/ui/CaptionFit.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

#include <algorithm>

namespace kvr::ui {

namespace {

/// The widest line of text in metrics; with mnemonics a single "&" is left out and "&&" counts
/// as one "&".
int widestLine(const QFontMetrics& metrics, const QString& text, bool mnemonics) {
    return metrics.size(mnemonics ? int(Qt::TextShowMnemonic) : 0, text).width();
}

/// What a push button's style adds to its caption's width, without the smallest width some
/// styles give every button with a caption.
int pushButtonPadding(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    constexpr int kWideCaption = 1000;
    const QSize wide(kWideCaption, button->fontMetrics().height());
    return button->style()->sizeFromContents(QStyle::CT_PushButton, &option, wide, button).width() -
           kWideCaption;
}

} // namespace

int captionWidth(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->text().isEmpty() || label->wordWrap())
            return label->width();
        const QMargins margins = label->contentsMargins();
        return widestLine(label->fontMetrics(), label->text(), false) + margins.left() +
               margins.right() + 2 * label->margin();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        if (button->text().isEmpty())
            return button->width();
        return widestLine(button->fontMetrics(), button->text(), true) + pushButtonPadding(button);
    }
    if (const auto* button = qobject_cast<const QToolButton*>(control)) {
        const bool iconOnly =
            button->toolButtonStyle() == Qt::ToolButtonIconOnly && !button->icon().isNull();
        if (button->text().isEmpty() || iconOnly)
            return button->width();
        // The caption is drawn inside the button's frame, centred and clipped; a blank's room
        // on either side keeps it off the frame.
        const int frame =
            button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        const QFontMetrics metrics = button->fontMetrics();
        return widestLine(metrics, button->text(), true) +
               2 * (frame + metrics.horizontalAdvance(u' '));
    }
    if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control))
        return static_cast<const QAbstractButton*>(control)->text().isEmpty()
                   ? control->width()
                   : control->sizeHint().width();
    return control->width();
}

int widenToCaption(QWidget* control) {
    const int grown = std::max(0, captionWidth(control) - control->width());
    if (grown > 0)
        control->resize(control->width() + grown, control->height());
    return grown;
}

} // namespace kvr::ui
