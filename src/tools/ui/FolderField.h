#pragma once

#include <QLineEdit>

/// A folder field of the conversion window: it shows a path but takes no typing (every key is
/// swallowed; the window's close keys still act), a press places no caret, a left-button
/// release asks for a folder, and a drop of local files offers the first of them. It shows a
/// folder's path in black or a placeholder in grey; which of them it shows is kept apart from
/// the text, so no text of any language is taken for a path or for the placeholder.
class FolderField : public QLineEdit {
    Q_OBJECT
public:
    explicit FolderField(QWidget* parent);

    /// Shows a placeholder in grey.
    void showPlaceholder(const QString& text);
    /// Shows the native path of a folder in black.
    void showFolder(const QString& path);
    /// It shows a folder, not a placeholder.
    bool showsFolder() const { return showsFolder_; }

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

private:
    void display(const QString& text, bool folder);

    bool showsFolder_ = false;
};
