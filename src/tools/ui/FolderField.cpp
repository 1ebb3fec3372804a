/*
 * A line edit that shows a folder but takes no typing: its text comes from showPlaceholder and
 * showFolder, which both go through display. Keyboard, input method and context menu events are
 * swallowed, while a left click and a dropped local path become signals for the window to act on.
 */
#include "tools/ui/FolderField.h"

#include "core/ui/PressFilter.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>

namespace {

const QColor kPlaceholderColour(128, 128, 128);
const QColor kPathColour(0, 0, 0);

/// The path of the first dropped item when it is a local file or folder; empty otherwise.
QString droppedPath(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return {};
    // Later items are not looked at: a web link followed by a folder gives an empty path. A file
    // passes as well, so a receiver of dropped must expect one.
    const QUrl first = data->urls().first();
    return first.isLocalFile() ? first.toLocalFile() : QString();
}

} // namespace

FolderField::FolderField(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(true);
    kvr::ui::PressFilter::install(this);
}

void FolderField::showPlaceholder(const QString& text) {
    display(text, false);
}

void FolderField::showFolder(const QString& path) {
    // On Windows C:/Data/Trees is shown as C:\Data\Trees.
    display(QDir::toNativeSeparators(path), true);
}

void FolderField::display(const QString& text, bool folder) {
    showsFolder_ = folder;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, folder ? kPathColour : kPlaceholderColour);
    setPalette(palette);
    // Last, as the window's text-change handler reads the state.
    setText(text);
}

void FolderField::keyPressEvent(QKeyEvent* event) {
    // Accepted without the base class, so typing, deleting and pasting by key change nothing, and
    // the key does not travel on to the parent.
    event->accept();
}

void FolderField::inputMethodEvent(QInputMethodEvent* event) {
    event->accept();
}

void FolderField::mouseReleaseEvent(QMouseEvent* event) {
    // Skipping the base class also keeps a middle click from pasting the selection on X11.
    event->accept();
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
}

void FolderField::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}

void FolderField::dragEnterEvent(QDragEnterEvent* event) {
    // The same test as in dragMoveEvent and dropEvent, so the cursor promises just what a drop
    // will take.
    if (droppedPath(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void FolderField::dragMoveEvent(QDragMoveEvent* event) {
    if (droppedPath(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void FolderField::dropEvent(QDropEvent* event) {
    const QString path = droppedPath(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    Q_EMIT dropped(path);
}
