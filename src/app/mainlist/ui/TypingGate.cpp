#include "app/mainlist/ui/TypingGate.h"

#include "app/mainlist/ui/TreeListView.h"
#include "core/ProgramEnd.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWidget>

namespace {

/// Whether object is widget or one of its children, the popups it opened (its context menu)
/// included.
bool isWithin(const QObject* object, const QWidget* widget) {
    for (const QObject* up = object; up; up = up->parent()) {
        if (up == widget)
            return true;
    }
    return false;
}

/// Whether key, which the editor leaves to the list, belongs to the editor: one that only
/// changes what the next key types (a modifier, a lock or a dead key), or Return, with which the
/// editor commits its text by itself.
bool isEditorsOwnKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay;
    }
}

} // namespace

TypingGate::TypingGate(TreeListView& view) : view_(view) {
    qApp->installEventFilter(this);
}

TypingGate::~TypingGate() {
    qApp->removeEventFilter(this);
}

bool TypingGate::mayStartCommand(const QObject* watched, const QEvent* event) const {
    switch (event->type()) {
    // Input reaches a window's widgets through the window, which passes it on: the widget it
    // reaches is the one that may act.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Drop:
        return watched->isWidgetType();
    case QEvent::Shortcut:
    case QEvent::FileOpen:
        return true;
    case QEvent::Close:
        // The list's window closes by every way of ending; another window when the user closes
        // it.
        return watched == view_.window() || (event->spontaneous() && watched->isWindowType());
    default:
        return false;
    }
}

bool TypingGate::eventFilter(QObject* watched, QEvent* event) {
    // Once the program's end has begun nothing is asked of the typing: the end closes every
    // window, the list's too, whatever its editor holds, and a refusal would keep it open.
    if (takingIn_ || kvr::programEnding() || !mayStartCommand(watched, event))
        return false;
    const QWidget* editor = view_.openEditorWidget();
    if (!editor || isWithin(watched, editor) || QApplication::activeModalWidget() ||
        qobject_cast<const QScrollBar*>(watched))
        return false;
    // A key goes to the widget with the focus and, when that leaves it, on to its parents,
    // which may act on it (find next in the list); a modifier the editor leaves is typing, and
    // Return, which the editor leaves too, is the editor's own commit, which follows it.
    if (event->type() == QEvent::KeyPress && isWithin(QApplication::focusWidget(), editor) &&
        isEditorsOwnKey(static_cast<const QKeyEvent*>(event)->key()))
        return false;
    takingIn_ = true;
    const bool taken = view_.takeInOpenEditor();
    takingIn_ = false;
    if (taken)
        return false;
    // Accepted, the input goes to no parent of a receiver that the notice's loop may have
    // removed.
    event->accept();
    return true;
}
