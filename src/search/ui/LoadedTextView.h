#pragma once

#include "gedcom/LoadedText.h"

#include <QAbstractScrollArea>

/// A read-only view of a file's text as it was loaded that lays out only the lines in sight:
/// one row per line, each drawn cut to a bounded length, so showing and scrolling cost in
/// proportion to the lines shown. The vertical scroll position is the first line shown. A click
/// selects a line, Shift or a drag extends the selection, the arrow, page and Home/End keys move
/// it, and the standard keys select every line and copy the selected lines whole. The selection
/// is drawn while the view has the focus.
class LoadedTextView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit LoadedTextView(QWidget* parent = nullptr);

    /// Shows text from its first line, with nothing selected.
    void setText(kvr::LoadedText text);
    const kvr::LoadedText& text() const { return text_; }

    qint64 firstShownLine() const;
    /// Makes line the first shown, as far as the lines below it fill the view.
    void setFirstShownLine(qint64 line);
    /// The number of lines that fit wholly in the view.
    int rowsShown() const;

    /// Selects the lines from anchor to current (in either order); current is kept in sight.
    void selectLines(qint64 anchor, qint64 current);
    /// The first and last selected line, or -1 for both when nothing is selected.
    qint64 selectionFirst() const;
    qint64 selectionLast() const;
    /// The selected lines whole, joined by LF.
    QString selectedText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int rowHeight() const;
    /// The line under the viewport's y, within the lines.
    qint64 lineAt(int y) const;
    /// Fits the scroll ranges to the lines and to the widest line shown so far.
    void updateScrollRanges();
    /// Widens the horizontal range for the lines now in sight.
    void measureShownLines();

    kvr::LoadedText text_;
    qint64 anchor_ = -1;
    qint64 current_ = -1;
    int widest_ = 0;
};
