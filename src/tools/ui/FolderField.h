#pragma once

#include <QLineEdit>

/// A folder field of the conversion window: it shows a path but takes no typing (every key is
/// swallowed; the window's close keys still act), a press places no caret, a left-button
/// release asks for a folder, and a drop of local files offers the first of them.
class FolderField : public QLineEdit {
    Q_OBJECT
public:
    explicit FolderField(QWidget* parent);

Q_SIGNALS:
    /// The left button was released over the field.
    void clicked();
    /// A local file or folder was dropped on the field.
    void dropped(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
