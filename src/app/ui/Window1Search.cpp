/*
 * Moves the main list from hit to hit, using a last term and a resume position that the window
 * keeps between calls. A key goes through TasteWeiter, which may take over a new term and reset
 * the position, and on to Weitersuchen, which picks the plain or the pattern search. Both searches
 * end in showFindResult, which stores the next start and brings the hit into view. In plain mode
 * suchen works apart from this: it scans the list's current rows from the top and leaves term and
 * position alone.
 */
#include "app/ui/Window1.h"

#include "app/mainlist/ui/TreeListModel.h"
#include "app/mainlist/ui/TreeListView.h"
#include "core/Beep.h"
#include "core/ErrorReport.h"
#include "core/Notice.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/ui/PlainText.h"
#include "i18n/CurrentText.h"
#include "search/HitWalk.h"
#include "search/LineScan.h"
#include "search/ui/Suchfenster.h"

#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

// Find-next in the main list: the search over the lines, plain or as a regular expression, the
// walk that opens the rows on the way to a hit, and the find-next keys.

namespace {

/// Rows above the hit row when it is shown.
constexpr int kRowsAboveHit = 4;

// Codes 3 and 13 are tested on the first character only and count whatever modifiers are held. "G"
// must be the whole text, in either case, with Control or Meta down. An empty key becomes code 0
// and matches nothing.
bool isFindNextKey(const QString& key, Qt::KeyboardModifiers held) {
    const char16_t code = key.isEmpty() ? 0 : key.at(0).unicode();
    if (code == 3 || code == 13)
        return true;
    return kvr::EqualsNoCase(key, u"G") && (held & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
}

} // namespace

void Window1::Weitersuchen() {
    if (!typingTakenIn())
        return;
    kvr::guarded(QStringLiteral("Window1/Weitersuchen"), [&] {
        if (document_->lineCount() == 0)
            return;
        // The pattern branch comes before the test for an empty term because SucheMitRegEx makes
        // that test itself and shows the same notice.
        if (findNextOptions.pattern) {
            SucheMitRegEx(LetzterSuchbegriff);
            return;
        }
        if (LetzterSuchbegriff.isEmpty()) {
            VariablenUndMethoden::Hinweis(kvr::currentText(kvr::entry::kNoSearchText));
            return;
        }
        showFindResult(kvr::findTerm(*document_, LetzteFundstelle, LetzterSuchbegriff));
    });
}

void Window1::SucheMitRegEx(const QString& pattern) {
    kvr::guarded(QStringLiteral("Window1/SucheMitRegEx"), [&] {
        const bool ignoreCase = findNextOptions.ignoreCase;
        if (pattern.isEmpty()) {
            VariablenUndMethoden::Hinweis(kvr::currentText(kvr::entry::kNoSearchText));
            return;
        }
        const QRegularExpression expression(pattern, ignoreCase
                                                         ? QRegularExpression::CaseInsensitiveOption
                                                         : QRegularExpression::NoPatternOption);
        // An invalid pattern leaves the resume position as it was. showBadPattern may be unset,
        // and then the search ends without a message.
        if (!expression.isValid()) {
            if (showBadPattern)
                showBadPattern();
            return;
        }
        // Compiles the pattern now rather than at some later match, which pays off when one
        // expression is run over many lines.
        expression.optimize();
        showFindResult(kvr::findPattern(*document_, LetzteFundstelle, expression));
    });
}

void Window1::showFindResult(const kvr::LineHit& hit) {
    Suchfenster* search = openSuchfenster();
    if (!hit.found()) {
        // After a miss the next search starts at the top again, so pressing the key once more
        // begins a new round.
        LetzteFundstelle = 0;
        if (search)
            search->showFound(false);
        kvr::Beep();
        return;
    }
    LetzteFundstelle = hit.line + 1;
    hitWithoutSearchWindow = !search;
    // The rows of lines (none while a load shows its placeholders).
    const kvr::WalkRows rows{[this] { return qint64(Listbox1Rows->rows().count()); },
                             [this](qint64 row) { return Listbox1Rows->lineOf(int(row)); },
                             [this](qint64 row) {
                                 // The reference points into the row list, which expanding a
                                 // folder can change, so it is read before setRowExpanded and not
                                 // used afterwards.
                                 const kvr::TreeRow& shown = Listbox1Rows->rows().at(row);
                                 if (shown.folder && !shown.expanded)
                                     setRowExpanded(int(row), true);
                             }};
    // A line that no row can show (one after the trailer) is passed over without a display.
    const qint64 row = kvr::walkToLine(rows, Find1(hit.line), hit.line);
    if (row >= 0) {
        // Row 10 scrolls the list to 6; row 2 would give -2 and is held at 0.
        Listbox1->setScrollPosition(int(std::max<qint64>(0, row - kRowsAboveHit)));
        selectAndShow(int(row), false);
        // The editor comes with all of its text selected; the hit's characters replace that.
        if (hit.decided)
            Listbox1->openEditor(int(row), hit.start, hit.length);
    }
    // A line the engine gave up on also counts as found here, because the miss has already
    // returned above. Its notice comes last, after the list and the search window are up to date,
    // and counts lines from 1.
    if (search)
        search->showFound(true);
    // The search stops at a line the engine gave up on; the next one goes on after it.
    if (!hit.decided)
        VariablenUndMethoden::Hinweis(
            kvr::FillVars(kvr::currentText(kvr::entry::kLineNotSearched), kvr::Str(hit.line + 1)));
}

void Window1::suchen(const QString& text) {
    kvr::guarded(QStringLiteral("Window1/Suchen"), [&] {
        if (findNextOptions.pattern) {
            SucheMitRegEx(text);
            return;
        }
        // An empty text ends quietly here, whereas the pattern branch above shows a notice for it.
        if (text.isEmpty())
            return;
        const kvr::TreeRows& rows = Listbox1Rows->rows();
        for (qsizetype r = 0; r < rows.count(); ++r) {
            // InStr counts from 1, so a match at the very start gives 1 and 0 means none. Only
            // lines that currently have a row are compared, and the first match from the top wins,
            // so the same text selects the same row again.
            if (kvr::InStr(kvr::lineText(document_->lines(), rows.at(r).line), text) > 0) {
                selectAndShow(int(r), false);
                return;
            }
        }
    });
}

// Tells the caller whether the key was used up. It is true for a find-next key even when there is
// no term to search for, and stays false if the work fails before its last step.
bool Window1::TasteWeiter(const QString& key) {
    bool used = false;
    kvr::guarded(QStringLiteral("Window1/TasteWeiter"), [&] {
        if (!isFindNextKey(key, heldModifiers()))
            return;
        const std::optional<QString>& term = findNextOptions.term;
        if (term && !kvr::EqualsNoCase(*term, LetzterSuchbegriff)) {
            if (Listbox1Rows->rowCount() > 0)
                selectAndShow(0, false);
            LetzteFundstelle = 0;
            LetzterSuchbegriff = *term;
        }
        if (!LetzterSuchbegriff.isEmpty())
            Weitersuchen();
        used = true;
    });
    return used;
}

// The caller owns the box through the returned pointer although a parent may also be set. The
// pointer must therefore be released before that parent is destroyed, or both would delete the
// box.
std::unique_ptr<QMessageBox> Window1::makeBadPatternDialog(QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setIcon(QMessageBox::Warning);
    kvr::ui::setPlainTexts(*box, kvr::currentText(kvr::entry::kInvalidSearchPattern),
                           kvr::currentText(kvr::entry::kRegexSpecialCharacters));
    QPushButton* ok = box->addButton(kvr::currentText(kvr::entry::kOk), QMessageBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkButton"));
    box->setDefaultButton(ok);
    // The one button is both default and escape button, so Enter and Esc each close the box.
    box->setEscapeButton(ok);
    return box;
}
