/*
 * Checks the text search of the main window: which line each find-next reaches, which characters
 * it selects in the row's editor, and how it works together with the search window, the keys and
 * the menu command. A test loads lines through windowWith, sets a term and options, and lets
 * findNext turn each step into short text such as "4:Berg" or "beep" for comparison. Notices,
 * beeps and bad-pattern dialogs are caught by handlers and counted in file-wide variables that
 * windowWith resets. The search state lives in the main window and partly moves to and from the
 * search window as that opens and closes, so the order of these steps matters.
 */
#include "KvrTest.h"
#include "TestMainWindow.h"

#include "app/mainlist/ui/TreeListModel.h"
#include "app/mainlist/ui/TreeListView.h"
#include "app/ui/App.h"
#include "app/ui/ProgramCommands.h"
#include "app/ui/Window1.h"
#include "core/Beep.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "core/ShownLine.h"
#include "core/TextEntries.h"
#include "core/WindowFlags.h"
#include "i18n/CurrentText.h"
#include "i18n/GermanTexts.h"
#include "preferences/PreferenceDefaults.h"
#include "search/ui/Suchfenster.h"
#include "search/ui/TermField.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

namespace {

// The numbers are the line indexes that the expected steps refer to; "7:Ulm" means a hit on the
// place line.
const QStringList kFile = {
    QStringLiteral("0 HEAD"),                // 0
    QStringLiteral("1 SOUR X"),              // 1
    QStringLiteral("1 CHAR UTF-8"),          // 2
    QStringLiteral("0 @I1@ INDI"),           // 3
    QStringLiteral("1 NAME Anna /Berg/"),    // 4
    QStringLiteral("1 BIRT"),                // 5
    QStringLiteral("2 DATE 1 JAN 1900"),     // 6
    QStringLiteral("2 PLAC Ulm an der Ulm"), // 7
    QStringLiteral("0 @I2@ INDI"),           // 8
    QStringLiteral("1 NAME Carl /Berg/"),    // 9
    QStringLiteral("0 TRLR"),                // 10
};

// These are shared by the handlers, the helpers and the tests. The handlers only add to them, so a
// test can rely on the values only after windowWith has set them back.
QPointer<Window1> current;
QStringList notices;
int beeps = 0;
int badPatterns = 0;

void closeSearchWindow() {
    // The flag is asked first because instance() makes a search window when there is none, and
    // closing would then begin by opening one.
    if (kvr::windowFlags().SuchfensterOffen)
        Suchfenster::instance()->close();
    // Deferred deletes otherwise wait for an event loop. Sending them now makes sure that a window
    // released that way is gone before the next instance() call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The search window goes first, while the main window that takes over its options on closing still
// exists.
void closeCurrent() {
    closeSearchWindow();
    kvr::test::closeMainWindow(current);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Window1* windowWith(const QStringList& lines) {
    closeCurrent();
    current = Window1Instance();
    current->Timer1->stop();
    // The window calls this hook for a bad pattern, so the count replaces a dialog that would wait
    // for a click.
    current->showBadPattern = [] { ++badPatterns; };
    // Reports no held keys, so that the state of the real keyboard cannot influence a test.
    current->heldModifiers = [] { return Qt::KeyboardModifiers(); };
    programDocument()->setLines(lines);
    current->TabelleBelegen();
    // The reset comes last, so that notices or beeps from closing the old window and filling the
    // new one are not charged to the test.
    notices.clear();
    beeps = 0;
    badPatterns = 0;
    return current;
}

/// The search window with its two options set.
Suchfenster* searchWindow(bool regex, bool ignoreCase = true) {
    Suchfenster* window = Suchfenster::instance();
    window->CheckBox1->setChecked(regex);
    window->CheckBox2->setChecked(ignoreCase);
    return window;
}

int selectedRow(Window1* window) {
    const QModelIndexList rows = window->Listbox1->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

qint64 selectedLine(Window1* window) {
    const int row = selectedRow(window);
    return row < 0 ? -1 : window->Listbox1Rows->lineOf(row);
}

/// The open editor of the selected row.
QLineEdit* editorOfSelection(Window1* window) {
    // The list knows only its delegate, and the delegate knows the editor. The result is null if
    // the delegate is of another type or the row has no line edit open, and findNext reports that
    // as a failed hit.
    const auto* delegate = dynamic_cast<const TreeRowDelegate*>(window->Listbox1->itemDelegate());
    const QModelIndex index = window->Listbox1Rows->index(selectedRow(window), 0);
    return delegate ? qobject_cast<QLineEdit*>(delegate->editorOf(index)) : nullptr;
}

/// The lines of the expanded rows, in display order.
QString expandedLines(Window1* window) {
    QStringList out;
    const kvr::TreeRows& rows = window->Listbox1Rows->rows();
    for (qsizetype r = 0; r < rows.count(); ++r)
        if (rows.at(r).expanded)
            out.append(QString::number(rows.at(r).line));
    return out.join(u' ');
}

/// The caption of the search window's button while it is open; empty while it is closed.
QString searchCaption() {
    // Asks the flag before instance(), since the call would otherwise make the very window whose
    // absence some tests check.
    return kvr::windowFlags().SuchfensterOffen ? Suchfenster::instance()->PushButton1->text()
                                               : QString();
}

/// One find-next that search runs, as the user sees it: "line:selected characters", or "beep".
QString findNext(Window1* window, const std::function<void()>& search) {
    const int beepsBefore = beeps;
    const qint64 lineBefore = selectedLine(window);
    search();
    const QString caption = searchCaption();
    if (beeps > beepsBefore) {
        // No further hit: the selection stays, and the next search starts at line 0.
        if (selectedLine(window) != lineBefore || window->LetzteFundstelle != 0 ||
            (!caption.isEmpty() && caption != kvr::currentText(kvr::entry::kSearch)))
            return QStringLiteral("beep with a changed state");
        return QStringLiteral("beep");
    }
    const QLineEdit* editor = editorOfSelection(window);
    if (!editor || (!caption.isEmpty() && caption != kvr::currentText(kvr::entry::kNext)) ||
        window->LetzteFundstelle != selectedLine(window) + 1)
        return QStringLiteral("hit without its editor, caption or position");
    return QString::number(selectedLine(window)) + u':' + editor->selectedText();
}

// The plain form calls the search directly, without a key, button or menu command in between.
QString findNext(Window1* window) {
    return findNext(window, [window] { window->Weitersuchen(); });
}

/// Find-next by the key (even steps) and by the menu command (odd steps), as many times as
/// steps names outcomes; the outcomes seen.
QString keyAndMenuSteps(Window1* window, const QString& steps) {
    QStringList seen;
    // The number of steps is the number of bars plus one: "4:Berg | 9:Berg | beep" has two bars
    // and runs three searches.
    for (qsizetype k = 0; k < steps.count(u'|') + 1; ++k)
        seen.append(findNext(window, [window, k] {
            // QVERIFY returns only from this lambda when it fails. The failure is recorded, but
            // findNext and the loop go on.
            if (k % 2 == 0)
                QVERIFY(window->TasteWeiter(QStringLiteral("\r")));
            else
                QVERIFY(ProgramCommands()._BearbeitenWeitersuchen_Action());
        }));
    return seen.join(QStringLiteral(" | "));
}

} // namespace

class Window1SearchTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;
    // Holds the file that a test writes and opens, apart from the directory used as the program's
    // folder root. Both are removed when the test object is destroyed.
    QTemporaryDir files;

private Q_SLOTS:
    // Runs once before all tests. The folder root moves to a temporary directory before the texts
    // and preference defaults are set, and the two handlers replace real notices and sounds with
    // entries in the shared variables.
    void initTestCase() {
        kvr::Folders::setRoot(folders.path());
        VariablenUndMethoden::LanguageStringsBelegen();
        VariablenUndMethoden::VorgabenSetzen();
        VariablenUndMethoden::setNoticeHandler([](const QString& text) { notices.append(text); });
        kvr::setBeepHandler([] { ++beeps; });
    }
    void cleanupTestCase() {
        // The windows are closed while the handlers are still in place, so anything reported
        // during closing is still caught.
        closeCurrent();
        VariablenUndMethoden::setNoticeHandler(nullptr);
        kvr::setBeepHandler(nullptr);
        kvr::Folders::setRoot(QString());
    }

    void findNextWalksTheHits_data() {
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("regex");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<QString>("steps");
        QTest::newRow("plain lower case finds INDI, A=a cleared")
            << "indi" << false << false << "3:INDI | 8:INDI | beep | 3:INDI";
        QTest::newRow("plain, twice on one line")
            << "ulm" << false << true << "7:Ulm | beep | 7:Ulm";
        QTest::newRow("plain hit on the last line")
            << "trlr" << false << true << "10:TRLR | beep | 10:TRLR";
        QTest::newRow("regex, A=a") << "indi" << true << true << "3:INDI | 8:INDI | beep";
        QTest::newRow("regex, case counts") << "indi" << true << false << "beep | beep";
        QTest::newRow("regex at the start of each line")
            << "^1 N" << true << true << "4:1 N | 9:1 N | beep";
        QTest::newRow("regex dot selects the letters matched")
            << "B.rg" << true << false << "4:Berg | 9:Berg | beep";
        QTest::newRow("regex matching empty at every start")
            << "x*" << true << true << "0: | 1: | 2: | 3:";
    }
    void findNextWalksTheHits() {
        QFETCH(QString, term);
        QFETCH(bool, regex);
        QFETCH(bool, ignoreCase);
        QFETCH(QString, steps);
        Window1* window = windowWith(kFile);
        searchWindow(regex, ignoreCase);
        // Set on the main window directly: Weitersuchen takes the term from here, and the search
        // window's field stays empty.
        window->LetzterSuchbegriff = term;
        QStringList seen;
        for (qsizetype k = 0; k < steps.count(u'|') + 1; ++k)
            seen.append(findNext(window));
        QCOMPARE(seen.join(QStringLiteral(" | ")), steps);
        QVERIFY(notices.isEmpty());
    }

    // The hit shows as the fifth row from the top, or higher among the first rows; the record
    // and the structure that hold it are opened.
    void hitInsideClosedFoldersShowsAsTheFifthRow_data() {
        QTest::addColumn<QString>("term");
        QTest::addColumn<qint64>("line");
        QTest::addColumn<QString>("expanded");
        QTest::newRow("deep in the file") << "ABT 1940" << 124LL << "122 123";
        QTest::newRow("among the first rows") << "CHAR" << 1LL << "0";
    }
    void hitInsideClosedFoldersShowsAsTheFifthRow() {
        QFETCH(QString, term);
        QFETCH(qint64, line);
        QFETCH(QString, expanded);
        QStringList lines = {QStringLiteral("0 HEAD"), QStringLiteral("1 CHAR UTF-8")};
        for (int k = 0; k < 60; ++k) {
            lines.append(QStringLiteral("0 @I%1@ INDI").arg(k));
            lines.append(QStringLiteral("1 BIRT"));
            lines.append(k == 40 ? QStringLiteral("2 DATE ABT 1940")
                                 : QStringLiteral("2 DATE 1900"));
        }
        lines.append(QStringLiteral("0 TRLR"));
        Window1* window = windowWith(lines);
        searchWindow(false);
        window->LetzterSuchbegriff = term;
        window->Weitersuchen();
        QCOMPARE(selectedLine(window), line);
        QCOMPARE(expandedLines(window), expanded);
        // With the first 40 records closed, record 40 is row 41 and its date row 43, so the list
        // must be scrolled to row 39. For the hit in row 1 the difference is negative and the list
        // stays at the top.
        QCOMPARE(window->Listbox1->scrollPosition(), std::max(0, selectedRow(window) - 4));
    }

    // A hit deep in a line of 2 MB: the editor shows a window of the line around the hit, with
    // the hit selected, and the line stays whole.
    void hitInALongLineIsShownInItsWindow_data() {
        QTest::addColumn<bool>("regex");
        QTest::newRow("plain") << false;
        QTest::newRow("pattern") << true;
    }
    void hitInALongLineIsShownInItsWindow() {
        QFETCH(bool, regex);
        QStringList lines = kFile;
        // The hit begins at character 1500008: 7 for the tag, the run of x and one space. The
        // space after the word also ends the match of the pattern, which would otherwise run on
        // into the y characters.
        const QString note = QStringLiteral("2 NOTE ") + QString(1500000, u'x') +
                             QStringLiteral(" Zugspitze ") + QString(500000, u'y');
        lines.insert(5, note);
        Window1* window = windowWith(lines);
        searchWindow(regex);
        window->LetzterSuchbegriff =
            regex ? QStringLiteral("Zug\\w+") : QStringLiteral("zugspitze");
        QCOMPARE(findNext(window), QStringLiteral("5:Zugspitze"));
        const QLineEdit* editor = editorOfSelection(window);
        // The editor must hold no more than the allowed length, and the next check makes sure that
        // its text is one unbroken piece of the line.
        QVERIFY(editor->text().size() <= kvr::kShownLineLength);
        QVERIFY(note.contains(editor->text()));
        // Showing only a part must not write that part back as the whole line.
        QCOMPARE(window->document().line(5), note);
        QCOMPARE(findNext(window), QStringLiteral("beep"));
    }

    void badOrEmptyPatternKeepsTheSearch_data() {
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("regex");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<QStringList>("shown");
        // The number of a text entry; the test looks up its text and expects it as a notice. An
        // empty term gives this notice and no dialog, while the unclosed bracket gives a dialog
        // and no notice.
        const QStringList noTerm = {QStringLiteral("21")};
        QTest::newRow("unclosed bracket") << "[" << true << 1 << QStringList();
        QTest::newRow("empty pattern") << "" << true << 0 << noTerm;
        QTest::newRow("empty plain term") << "" << false << 0 << noTerm;
    }
    void badOrEmptyPatternKeepsTheSearch() {
        QFETCH(QString, term);
        QFETCH(bool, regex);
        QFETCH(int, dialogs);
        QFETCH(QStringList, shown);
        Window1* window = windowWith(kFile);
        Suchfenster* search = searchWindow(regex);
        window->LetzterSuchbegriff = QStringLiteral("Berg");
        QCOMPARE(findNext(window), QStringLiteral("4:Berg"));
        window->LetzterSuchbegriff = term;
        window->Weitersuchen();
        QCOMPARE(badPatterns, dialogs);
        QStringList expected;
        for (const QString& entry : shown)
            expected.append(kvr::currentText(entry.toInt()));
        QCOMPARE(notices, expected);
        QCOMPARE(beeps, 0);
        QCOMPARE(window->LetzteFundstelle, qint64(5));
        QCOMPARE(selectedLine(window), qint64(4));
        QCOMPARE(search->PushButton1->text(), kvr::currentText(kvr::entry::kNext));
    }

    void badPatternDialog() {
        // The dialog is built without being shown, so its icon, texts and single button can be
        // read without anyone closing it.
        const std::unique_ptr<QMessageBox> box = Window1::makeBadPatternDialog(nullptr);
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->text(), kvr::currentText(kvr::entry::kInvalidSearchPattern));
        QCOMPARE(box->informativeText(), kvr::currentText(kvr::entry::kRegexSpecialCharacters));
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttons().first()->text(), kvr::currentText(kvr::entry::kOk));
    }

    // A line after the trailer has no row: the search shows nothing and goes on after it.
    void hitWithoutARowShowsNothing() {
        Window1* window = windowWith(
            {QStringLiteral("0 HEAD"), QStringLiteral("0 TRLR"), QStringLiteral("0 @N1@ NOTE zz")});
        searchWindow(false);
        window->LetzterSuchbegriff = QStringLiteral("zz");
        window->Weitersuchen();
        QCOMPARE(selectedLine(window), qint64(-1));
        QCOMPARE(window->LetzteFundstelle, qint64(3));
        QCOMPARE(Suchfenster::instance()->PushButton1->text(), kvr::currentText(kvr::entry::kNext));
        QCOMPARE(beeps, 0);
        QCOMPARE(findNext(window), QStringLiteral("beep"));
    }

    // The keys take a changed term of the search window: row 0 first, then the search from
    // line 0. Other keys are left to the list.
    void findNextKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("toList");
        QTest::addColumn<QString>("term");
        QTest::addColumn<qint64>("selected");
        QTest::addColumn<int>("beeped");
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << true << "carl" << 9LL << 0;
        QTest::newRow("keypad Enter")
            << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true << "carl" << 9LL << 0;
        QTest::newRow("Ctrl+g in the list") << int(Qt::Key_G) << ctrl << true << "carl" << 9LL << 0;
        QTest::newRow("Ctrl+G in the window")
            << int(Qt::Key_G) << ctrl << false << "carl" << 9LL << 0;
        // Row 0 is selected before the search starts and stays selected when nothing is found, so
        // 0 and one beep are expected.
        QTest::newRow("a term found nowhere")
            << int(Qt::Key_Return) << 0 << true << "zzz" << 0LL << 1;
        // Without Ctrl the key starts no search: there is no selection, no beep, and the old term
        // stays.
        QTest::newRow("G alone") << int(Qt::Key_G) << 0 << true << "carl" << -1LL << 0;
    }
    void findNextKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, toList);
        QFETCH(QString, term);
        QFETCH(qint64, selected);
        QFETCH(int, beeped);
        Window1* window = windowWith(kFile);
        const auto held = Qt::KeyboardModifiers(modifiers);
        // The lambda stays in the window after this function has returned, so it must hold the
        // modifiers by value.
        window->heldModifiers = [held] { return held; };
        window->LetzterSuchbegriff = QStringLiteral("Anna");
        searchWindow(false)->TextField1->setText(term);
        // Set after the term, because a change of the search window's text puts the start back to
        // 0.
        window->LetzteFundstelle = 5;
        // The shortcut of the menu goes to the widget with the focus first.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window, kvr::test::kWorkWaitMs));
        // To test the key outside the list, it is sent to the window itself and the focus goes to
        // a button, so the list does not get it first.
        QWidget* target = toList ? static_cast<QWidget*>(window->Listbox1) : window;
        (toList ? static_cast<QWidget*>(window->Listbox1) : window->BevelButton1)->setFocus();
        QTest::keyClick(target, Qt::Key(key), held);
        QCOMPARE(selectedLine(window), selected);
        QCOMPARE(beeps, beeped);
        // A selected value of -1 marks the case in which the key is not taken; the term then has
        // to stay the old one.
        QCOMPARE(window->LetzterSuchbegriff, selected < 0 ? QStringLiteral("Anna") : term);
    }

    void emptyTermKeyIsHandledWithoutASearch() {
        Window1* window = windowWith(kFile);
        QVERIFY(!kvr::windowFlags().SuchfensterOffen);
        // The key counts as handled although a fresh window has no term yet. Unlike the search
        // button with an empty field, it gives no notice.
        QVERIFY(window->TasteWeiter(QStringLiteral("\r")));
        // Find-next makes no search window.
        QVERIFY(!kvr::windowFlags().SuchfensterOffen);
        QCOMPARE(selectedLine(window), qint64(-1));
        QCOMPARE(beeps, 0);
        QVERIFY(notices.isEmpty());
    }

    void searchWindowOpensWithTheSearchState() {
        Window1* window = windowWith(kFile);
        window->LetzterSuchbegriff = QStringLiteral("Berg");
        window->findNextOptions.pattern = false;
        // A value other than 0, so that the check below can tell a reset from a start that was 0
        // all along. No search has run here, so there is no hit to go on from.
        window->LetzteFundstelle = 7;
        Suchfenster* search = Suchfenster::instance();
        QCOMPARE(search->TextField1->text(), QStringLiteral("Berg"));
        QCOMPARE(search->TextField1->selectedText(), QStringLiteral("Berg"));
        QVERIFY(!search->CheckBox1->isChecked());
        QVERIFY(search->CheckBox2->isChecked());
        QCOMPARE(search->PushButton1->text(), kvr::currentText(kvr::entry::kSearch));
        QCOMPARE(window->LetzteFundstelle, qint64(0));
        QVERIFY(search->isHidden());

        // The option travels both ways: it was read from findNextOptions on opening, and closing
        // the window writes the changed box back.
        search->CheckBox1->setChecked(true);
        search->close();
        QVERIFY(!kvr::windowFlags().SuchfensterOffen);
        QVERIFY(window->findNextOptions.pattern);
    }

    void searchButtonAndMenuContinueOneSearch() {
        Window1* window = windowWith(kFile);
        Suchfenster* search = searchWindow(false);
        search->TextField1->clear();
        // The empty field gives a notice and must not reach the main window as a term.
        search->PushButton1_Action();
        QCOMPARE(notices, QStringList{kvr::currentText(kvr::entry::kEnterSearchText)});
        QCOMPARE(window->LetzterSuchbegriff, QString());

        search->TextField1->setText(QStringLiteral("berg"));
        search->PushButton1_Action();
        QCOMPARE(window->LetzterSuchbegriff, QStringLiteral("berg"));
        QCOMPARE(selectedLine(window), qint64(4));
        ProgramCommands commands;
        QVERIFY(commands._BearbeitenWeitersuchen_Action());
        QCOMPARE(selectedLine(window), qint64(9));
        QCOMPARE(search->PushButton1->text(), kvr::currentText(kvr::entry::kNext));
        // A change of the term starts the search again at line 0.
        search->TextField1->setText(QStringLiteral("Anna"));
        QCOMPARE(window->LetzteFundstelle, qint64(0));
        QCOMPARE(search->PushButton1->text(), kvr::currentText(kvr::entry::kSearch));
    }

    // While the search window is open, find-next takes its term and options; once it is
    // closed, find-next goes on with the same term and pattern option, ignoring case as a new
    // search window does, from line 0 as after a new search window's opening.
    void findNextWithTheSearchWindowOpenAndClosed_data() {
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("regex");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("closed");
        QTest::newRow("plain") << "berg" << false << false << "4:Berg | 9:Berg"
                               << "4:Berg | 9:Berg | beep";
        // The same pattern finds nothing while case counts and finds both names once the window is
        // closed, because the case option is not kept.
        QTest::newRow("pattern, case counts while open") << "berg" << true << false << "beep | beep"
                                                         << "4:Berg | 9:Berg";
        QTest::newRow("pattern, A=a") << "^1 n" << true << true << "4:1 N"
                                      << "4:1 N | 9:1 N | beep | 4:1 N";
        QTest::newRow("a term found nowhere") << "zz" << false << true << "beep"
                                              << "beep | beep";
    }
    void findNextWithTheSearchWindowOpenAndClosed() {
        QFETCH(QString, term);
        QFETCH(bool, regex);
        QFETCH(bool, ignoreCase);
        QFETCH(QString, open);
        QFETCH(QString, closed);
        Window1* window = windowWith(kFile);
        Suchfenster* search = searchWindow(regex, ignoreCase);
        search->TextField1->setText(term);
        // The search button, then the key and the menu command in turn.
        QStringList seen{findNext(window, [search] { search->PushButton1_Action(); })};
        // The first step was the button's, so section drops it and passes on the rest. Without
        // this test a single "beep" would leave an empty text, for which keyAndMenuSteps would
        // still run one search.
        if (open.contains(u'|'))
            seen.append(keyAndMenuSteps(window, open.section(QStringLiteral(" | "), 1)));
        QCOMPARE(seen.join(QStringLiteral(" | ")), open);

        closeSearchWindow();
        // The key comes first again here, since the steps are counted anew in each call.
        QCOMPARE(keyAndMenuSteps(window, closed), closed);
        QCOMPARE(window->LetzterSuchbegriff, term);
        QVERIFY(notices.isEmpty());
        // Find-next made no search window to read the options from.
        QVERIFY(!kvr::windowFlags().SuchfensterOffen);
    }

    // A search window opened after a find-next made while it was closed goes on from that
    // hit, with its button saying so; after a find-next that found nothing it starts anew.
    void searchWindowOpenedAfterFindNextGoesOn_data() {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("closed");
        QTest::addColumn<QString>("reopened");
        QTest::newRow("after a hit") << "berg"
                                     << "4:Berg"
                                     << "9:Berg";
        QTest::newRow("after no further hit") << "berg"
                                              << "4:Berg | 9:Berg | beep"
                                              << "4:Berg";
    }
    void searchWindowOpenedAfterFindNextGoesOn() {
        QFETCH(QString, term);
        QFETCH(QString, closed);
        QFETCH(QString, reopened);
        Window1* window = windowWith(kFile);
        Suchfenster* search = searchWindow(false);
        search->TextField1->setText(term);
        QCOMPARE(findNext(window, [search] { search->PushButton1_Action(); }),
                 QStringLiteral("4:Berg"));
        closeSearchWindow();
        QCOMPARE(keyAndMenuSteps(window, closed), closed);

        // The old pointer is invalid once the window has been closed and deleted, so the new
        // window has to be fetched before it is used.
        search = Suchfenster::instance();
        const bool goesOn = reopened != QStringLiteral("4:Berg");
        QCOMPARE(search->PushButton1->text(),
                 kvr::currentText(goesOn ? kvr::entry::kNext : kvr::entry::kSearch));
        QCOMPARE(search->TextField1->text(), term);
        QCOMPARE(findNext(window, [search] { search->PushButton1_Action(); }), reopened);
    }

    void openingAFileClosesTheHiddenSearchWindow() {
        Window1* window = windowWith(kFile);
        // The search window exists but is not shown, so its flag and not its visibility tells
        // whether it is still there.
        searchWindow(false);
        QVERIFY(kvr::windowFlags().SuchfensterOffen);
        const QString path = files.filePath(QStringLiteral("family.ged"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kFile.join(u'\n').toUtf8());
        // Closing writes out buffered data, so the program reads the whole file.
        file.close();
        window->Oeffnen(path);
        // Loading can go on after Oeffnen has returned, so the checks wait for its end.
        KVR_TRY_VERIFY(!window->Loading());
        QVERIFY(!kvr::windowFlags().SuchfensterOffen);
        QVERIFY(!window->findNextOptions.pattern);
    }

    void findsTheDeepDateOfACorpusFile() {
        KVR_REQUIRE_CORPUS();
        Window1* window = windowWith(kFile);
        window->Oeffnen(kvr::test::corpusPath(QStringLiteral("malformed/level-jump-skip.ged")));
        KVR_TRY_VERIFY(!window->Loading());
        // Made only after loading, because opening a file closes a search window that is already
        // there.
        searchWindow(false);
        window->LetzterSuchbegriff = QStringLiteral("date");
        QCOMPARE(findNext(window), QStringLiteral("7:DATE"));
        QCOMPARE(expandedLines(window), QStringLiteral("4 6"));
    }
};

// The moc output must follow the class definition, as the class with Q_OBJECT stands in this
// source file and not in a header.
KVR_TEST(Window1SearchTest)
#include "Window1SearchTest.moc"
