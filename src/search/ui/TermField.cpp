/*
 * Makes a one-line input out of a multi-line editor: Return becomes a signal, inserted text loses
 * its line breaks, and text() removes any that are left.
 */
#include "search/ui/TermField.h"

#include <QKeyEvent>
#include <QMimeData>

namespace {

/// text without its line breaks.
QString oneLine(QString text) {
    // Breaks are removed, not turned into blanks: "ab", a break and "cd" give "abcd". The raw text
    // of a document separates its paragraphs with ParagraphSeparator, not with LF.
    text.remove(u'\r');
    text.remove(u'\n');
    text.remove(QChar::LineSeparator);
    text.remove(QChar::ParagraphSeparator);
    return text;
}

} // namespace

QString TermField::text() const {
    // The plain text would turn a no-break space into a blank.
    return oneLine(document()->toRawText());
}

TermField::TermField(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setBackgroundVisible(false);
    document()->setDocumentMargin(1);
    setBackground(Qt::white);
}

void TermField::setBackground(const QColor& colour) {
    QPalette shades = palette();
    shades.setColor(QPalette::Base, colour);
    // The text colour is fixed too, so it stays readable on the light backgrounds under a dark
    // palette.
    shades.setColor(QPalette::Text, Qt::black);
    setPalette(shades);
}

QColor TermField::background() const {
    return palette().color(QPalette::Base);
}

void TermField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Not passed to the base class, which would insert a new paragraph.
        event->accept();
        Q_EMIT returnPressed();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TermField::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText())
        insertPlainText(oneLine(source->text()));
}
