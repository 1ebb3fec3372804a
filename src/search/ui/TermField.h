#pragma once

#include <QPlainTextEdit>

/// A one-line text field that can show its characters in colours: no wrap, no scroll bars,
/// Tab moves the focus, line breaks are dropped from pasted text, and Return or Enter raise
/// returnPressed instead of breaking the line. Its text keeps every character as typed.
class TermField : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TermField(QWidget* parent = nullptr);

    /// The text exactly as typed (a no-break space stays one), without line breaks.
    QString text() const;
    /// Replaces the text; raises textChanged like typing does.
    void setText(const QString& text) { setPlainText(text); }
    QString selectedText() const { return textCursor().selectedText(); }
    /// The light yellow or white behind the text.
    void setBackground(const QColor& colour);
    QColor background() const;

Q_SIGNALS:
    void returnPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};
