#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <memory>

class QLineEdit;
class TypingGate;

/// Draws a row of the main list: the background by record type and level with the rule above
/// level-0 rows, the indentation, the disclosure triangle of a folder, then the text. The
/// editor of a long line holds a window of it (kvr::editedWindow); what is typed there
/// replaces that window, and the rest of the line stays as it is.
class TreeRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    /// Width of one step of indentation, and of the triangle's box.
    static constexpr int kStep = 16;
    /// The indentation steps of a row as drawn (the row's indentation within 0 to 40).
    static int steps(const QModelIndex& index);
    /// The box of the triangle of a row drawn in cell.
    static QRect triangleBox(const QRect& cell, const QModelIndex& index);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    /// The next editor made shows the window of its line around position around.
    void setNextEditorAround(qsizetype around) const { nextAround_ = around; }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    /// Writes editor's text into index's line as setModelData does; true when the model took it.
    bool writeEditor(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const;
    /// The position in the line of the first character that editor shows.
    static qsizetype windowStart(const QWidget* editor);
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    /// The editor last made, while it is open on index.
    QWidget* editorOf(const QModelIndex& index) const;
    /// The editor last made while it is open, and the index it edits.
    QWidget* openEditor() const { return lastEditor_.data(); }
    QModelIndex openIndex() const { return lastEdited_; }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    /// A window that loses its activation (a notice takes the focus) leaves the editor open with
    /// its text, neither committed nor discarded; every other event is handled as usual.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    mutable QPointer<QWidget> lastEditor_;
    mutable QPersistentModelIndex lastEdited_;
    mutable qsizetype nextAround_ = 0;
};

/// The main list's view: one selected row, no headers, column 1 hidden, fixed row height. It
/// repaints when the settings announce a change. A click on a triangle opens or closes the folder;
/// any other click of the left button opens the cell's editor; the right button asks the context
/// handler first. Keys go to the key handler first.
class TreeListView : public QTableView {
    Q_OBJECT
public:
    /// True when the key (as text) was used.
    using KeyHandler = std::function<bool(const QString& key)>;
    /// True when the click was used; the list then does nothing more with it.
    using ContextHandler = std::function<bool(int row, const QPoint& globalPos)>;
    using RowHandler = std::function<void(int row)>;

    explicit TreeListView(QWidget* parent = nullptr);
    ~TreeListView() override;

    void setKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }
    void setContextHandler(ContextHandler handler) { contextHandler_ = std::move(handler); }
    /// Called for a click on the triangle of row.
    void setToggleHandler(RowHandler handler) { toggleHandler_ = std::move(handler); }
    /// Called for an ordinary click on a cell of row, after the row was selected.
    void setCellClickHandler(RowHandler handler) { cellClickHandler_ = std::move(handler); }

    /// Opens the editor of row's text, or keeps it open, with the characters from start (a
    /// position in the line) to start + length selected; returns it, null when none opened.
    QLineEdit* openEditor(int row, qsizetype start, qsizetype length);

    /// Takes the open editor's text into its line, as Return does, and closes the editor. True
    /// when no editor was open or its line took the text; an editor whose text could not be
    /// written stays open with it.
    bool takeInOpenEditor();
    /// The editor open on a row, or null.
    QWidget* openEditorWidget() const;

    /// The first row shown at the top.
    int scrollPosition() const;
    /// Makes row the first shown, as far as the rows below it fill the list; rows just
    /// inserted count.
    void setScrollPosition(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    /// Takes the find-next shortcut from the menu, so that it reaches the key handler.
    bool event(QEvent* event) override;

private:
    KeyHandler keyHandler_;
    ContextHandler contextHandler_;
    RowHandler toggleHandler_;
    RowHandler cellClickHandler_;
    /// Takes the editor's typing in before a command; ended first when the view goes.
    std::unique_ptr<TypingGate> typingGate_;
};
