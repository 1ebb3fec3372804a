/*
 * Recolours a text area in two passes: the whole document is set to plain, then each address found
 * in its text is marked as a link. The cursor and its text colour are read before the passes and
 * put back after them.
 */
#include "core/ui/HighlightUri.h"

#include "core/ErrorKinds.h"
#include "core/ErrorReport.h"
#include "core/UriScan.h"

#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>

namespace VariablenUndMethoden {

void HighlightURI(QTextEdit* area) {
    kvr::guarded(QStringLiteral("HighlightURI"), [area] {
        if (!area)
            throw kvr::NilObjectException(QStringLiteral("No text area"));
        // Format changes also make a text edit emit textChanged; the blocker keeps the area's
        // listeners from taking them for typing.
        const QSignalBlocker blocker(area);
        QTextCursor selection = area->textCursor();
        // Read before the first pass, which overwrites the colour at the cursor.
        const QColor selectionColour = selection.charFormat().foreground().color();

        QTextCursor cursor(area->document());
        // One edit block groups the format changes into a single undo step.
        cursor.beginEditBlock();
        cursor.select(QTextCursor::Document);
        QTextCharFormat plain;
        plain.setForeground(area->palette().color(QPalette::Text));
        plain.setFontUnderline(false);
        // Merging sets only colour and underline, so other formatting such as bold stays.
        cursor.mergeCharFormat(plain);

        QTextCharFormat link;
        link.setForeground(QColor(0, 0, 255));
        link.setFontUnderline(true);
        for (const kvr::UriRange& uri : kvr::findUris(area->toPlainText())) {
            cursor.setPosition(int(uri.start));
            cursor.setPosition(int(uri.start + uri.length), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(link);
        }

        QTextCharFormat restored;
        restored.setForeground(selectionColour);
        restored.setFontUnderline(false);
        const bool selected = selection.hasSelection();
        if (selected)
            selection.mergeCharFormat(restored);
        cursor.endEditBlock();
        area->setTextCursor(selection);
        // With nothing selected, the colour goes to the format that newly typed text takes.
        if (!selected)
            area->mergeCurrentCharFormat(restored);
    });
}

} // namespace VariablenUndMethoden
