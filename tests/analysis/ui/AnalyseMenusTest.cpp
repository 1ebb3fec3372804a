/*
 * Tests the context menus of the results and notes lists in the analysis window, and what their
 * items do to the document, the lists and the main window. Each test fills the two list models,
 * either directly with ready rows or through a run without checks whose messages are pumped in by
 * hand. It then selects a row, builds the menu, finds an item by its action and passes it to the
 * window's handler. The outcome is read from the shared program document, its changed flag, the
 * result rows and the main list, whose model resets are counted. Set-up puts the same small file
 * back before each test, and clean-up closes both windows, so no edit carries over.
 */
#include "EventCount.h"
#include "KvrTest.h"
#include "NextQuestion.h"
#include "OwnScreen.h"
#include "WindowPlaced.h"

#include "analysis/results/ResultListMenus.h"
#include "analysis/results/ResultRepairs.h"
#include "analysis/results/ui/ResultRowsModel.h"
#include "analysis/run/AnalysisRun.h"
#include "analysis/ui/Analyse.h"
#include "app/mainlist/ui/TreeListModel.h"
#include "app/mainlist/ui/TreeListView.h"
#include "app/ui/App.h"
#include "app/ui/Window1.h"
#include "app/WelcomeText.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "core/ReportBuffers.h"
#include "core/TextHelpers.h"
#include "gedcom/Document.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageTable.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/Settings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegion>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <initializer_list>
#include <tuple>

using namespace kvr;

namespace {

/// The main window's document, open or not.
kvr::Document& mainDocument() {
    return *programDocument();
}

// Expected texts are fetched by entry number, so the tests compare with the same table the window
// takes its captions from. A changed wording in the table then needs no change here, except where
// a test spells out the German text itself.
QString de(qsizetype entry) {
    return kvr::languageTable().LanguageString(entry);
}

// Rebuilds the prefix that a row's comment carries when its finding has a line number: atLine(2,
// "r2") gives "(Zeile 2) r2". The number is the one shown to the user, one above the index in the
// document.
QString atLine(qint64 n, const QString& text) {
    return u'(' + de(67) + u' ' + Str(n) + QStringLiteral(") ") + text;
}

/// The results row the pump makes of a finding about line number n (index n - 1).
ResultRow resultRow(qint64 n, const QString& text, Repair repair = Repair::None,
                    Severity severity = Severity::Error) {
    // The row is made by the same resultsRow function with the same language texts as in the
    // program, so the tests don't depend on a hand-written column layout. The text blocks are
    // local to the call, so no two rows made here share one.
    SharedTextBlocks blocks;
    return resultsRow({u"INDI"_qs, severity, n, text, MessageKind::Finding, repair},
                      kvr::languageTable().LanguageStrings(), blocks);
}

/// A results row that is no error: the checks put these in the notes list.
ResultRow noErrorRow(qint64 n, const QString& text, Repair repair = Repair::None) {
    return resultRow(n, text, repair, Severity::Note);
}

/// A results row that a repair has marked corrected.
ResultRow correctedRow(ResultRow row) {
    // The flag and the visible result text are set together, because the tests compare the text in
    // the result column while the menu has to recognise the row as done. The row is taken by
    // value, so the caller's row stays as it was.
    row.corrected = true;
    row[ColumnResult] = de(68);
    return row;
}

/// The notes row the pump makes of a note about line number n (none when 0 or below).
ResultRow noteRow(const QString& source, qint64 n, const QString& text) {
    // A number of 0 or below is passed on as -1, which stands for no line. Such a row has no
    // "(Zeile n)" prefix of its own and offers nothing to jump to.
    SharedTextBlocks blocks;
    return notesRow({source, Severity::Note, n > 0 ? n : -1, text},
                    kvr::languageTable().LanguageStrings(), blocks);
}

const QStringList kFile{
    u"0 HEAD"_qs,                 // 0
    u"1 GEDC"_qs,                 // 1
    u"2 VERS 5.5.1"_qs,           // 2
    u"0 @I1@ INDI"_qs,            // 3
    u"1 NAME Anna /Alt/"_qs,      // 4
    u"1 BIRT"_qs,                 // 5
    u"2 DATE 3.1850"_qs,          // 6
    u"2 AGE 45 Jahre"_qs,         // 7
    u"1 DEAT"_qs,                 // 8
    u"2 DATE zwischen 1900"_qs,   // 9
    u"2 AGE ca. 5"_qs,            // 10
    u"1 NOTE alte Kirche "_qs,    // 11
    u"2 CONC Berlin"_qs,          // 12
    u"1 OCCU Bauer  "_qs,         // 13
    u"1 RESI Dorf "_qs,           // 14
    u"2 AGE 1 Jahr 1234 Tage"_qs, // 15
    u"1 EDUC Schule "_qs,         // 16
    u"0 TRLR"_qs,                 // 17
};

// Copies the cells of one column from top to bottom, so a test can compare a whole list at once,
// including the order of its rows.
QStringList columnOf(const ResultRowsModel* rows, int column) {
    QStringList cells;
    for (int row = 0; row < rows->rowCount(); ++row)
        cells.append(rows->row(row)[std::size_t(column)]);
    return cells;
}

QStringList captionsOf(const QMenu* menu) {
    QStringList captions;
    for (const QAction* action : menu->actions())
        captions.append(action->text());
    return captions;
}

// Finds the item by the action number in its data, not by its caption, which depends on the
// language and on the selected row. Returns null when the menu doesn't offer the action, so
// callers have to check the result before use.
QAction* itemOf(const QMenu* menu, ResultMenuAction action) {
    for (QAction* item : menu->actions()) {
        if (item->data().toInt() == int(action))
            return item;
    }
    return nullptr;
}

// Clears the old selection first, so a negative row leaves the list with nothing selected. The
// tests use -1 to get the menu shown when no row is selected.
void select(QTableView* list, int row) {
    list->clearSelection();
    if (row >= 0)
        list->selectRow(row);
}

// Remembers how long the flow log is before an action, so that flowLogSince can look at the later
// entries alone. The lock is held just for this read.
qsizetype flowLogSize() {
    std::lock_guard lock(kvr::reportBuffers().reportMutex);
    return kvr::reportBuffers().Ablaufprotokoll.size();
}

// Searches the entries from index from onwards for a part of their text. The mutex is held for the
// whole loop, so the log can't grow or shrink between the size check and the access.
bool flowLogSince(qsizetype from, const QString& label) {
    std::lock_guard lock(kvr::reportBuffers().reportMutex);
    for (qsizetype i = from; i < kvr::reportBuffers().Ablaufprotokoll.size(); ++i) {
        if (kvr::reportBuffers().Ablaufprotokoll.at(i).contains(label))
            return true;
    }
    return false;
}

qint64 selectedMainLine(Window1* main) {
    const QModelIndexList rows = main->Listbox1->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : main->Listbox1Rows->lineOf(rows.first().row());
}

/// Of the windows it watches, the one raised last, which lies in front of the others.
class FrontWindow : public QObject {
public:
    // The caller names the window that is in front at the start, because the filter learns of
    // changes and not of the present order. Create it after the windows have been shown and
    // raised, or those raises count as well.
    FrontWindow(QWidget* front, std::initializer_list<QWidget*> watched) : window(front) {
        for (QWidget* each : watched)
            each->installEventFilter(this);
    }
    QWidget* window;

protected:
    // Qt sends ZOrderChange to a widget whose place in the stacking order changes, so the last
    // receiver is taken as the front one. The cast holds because the filter is installed on
    // widgets alone. Returning false lets the event go on to the widget.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ZOrderChange)
            window = static_cast<QWidget*>(watched);
        return false;
    }
};

/// How a confirmation is answered.
enum class Answer { Cancel, Repair, Escape, Return, CloseBox };

} // namespace

// Holds the fixture that the tests share. The helpers need open or startRun to have been called
// first, since they use the window without checking it for null.
class AnalyseMenusTest : public QObject {
    Q_OBJECT

    QTemporaryDir folders;
    // Both windows are held by QPointer, which turns null when the window is deleted. The clean-up
    // and the test that deletes the window during a question rely on this.
    QPointer<Analyse> window;
    QPointer<Window1> main;
    // Counts the resets of the main list's model. Repairs that refresh the whole list raise the
    // count, while a change told through dataChanged leaves it at 0.
    std::unique_ptr<QSignalSpy> rebuilds;
    /// The questions asked before a repair of all rows: message entry per question.
    QList<qsizetype> questions;
    bool answerRepair = true;

    // Puts rows straight into the two models, so no run is needed. The order of the vectors
    // becomes the order of the rows, which the tests then use as row numbers.
    Analyse* open(const std::vector<ResultRow>& results, const std::vector<ResultRow>& notes = {}) {
        window = AnalyseInstance();
        // Replaces the message box, which would wait for a user, by a function that notes the
        // message entry and answers at once. Tests of the real box put askRepairAll back after
        // calling open.
        window->confirmRepairAll = [this](QWidget*, qsizetype message, qsizetype) {
            questions.append(message);
            return answerRepair;
        };
        window->AnalyseRows->appendRows(results);
        window->HinweiseRows->appendRows(notes);
        return window;
    }

    // The row is selected before the menu is built, because the items and their captions depend on
    // the selection at that moment.
    std::unique_ptr<QMenu> resultsMenu(int row) {
        select(window->AnalyseListbox, row);
        return window->AnalyseListbox_ConstructContextualMenu();
    }

    std::unique_ptr<QMenu> notesMenu(int row) {
        select(window->HinweiseListbox, row);
        return window->HinweiseListbox_ConstructContextualMenu();
    }

    /// Builds the results menu for row and runs its item for action.
    void chooseResults(int row, ResultMenuAction action) {
        // The menu is kept in a local variable because it owns the item; it has to live until the
        // handler has returned.
        const auto menu = resultsMenu(row);
        // A missing item ends just this helper, as QVERIFY2 returns from the function it stands
        // in. The failure is recorded, and the calling test goes on with nothing done.
        QAction* item = itemOf(menu.get(), action);
        QVERIFY2(item, "the menu offers the item");
        window->AnalyseListbox_ContextualMenuAction(item);
    }

    void chooseNotes(int row, ResultMenuAction action) {
        const auto menu = notesMenu(row);
        QAction* item = itemOf(menu.get(), action);
        QVERIFY2(item, "the menu offers the item");
        window->HinweiseListbox_ContextualMenuAction(item);
    }

    /// Starts a run over the main window's lines that makes no checks: its findings are added
    /// as the checks add them, and the pump moves them into the lists.
    void startRun() {
        // The first hook makes a run over the present lines with an empty set of checks, and the
        // second does nothing in place of starting it. No finding can therefore arrive except
        // those the test adds. The hooks have to be set before StartNewAnalyse, which uses them.
        Analyse::setRunHooks(
            [](RunInput input) {
                // The lines are taken when the run is made, so an edit made before startRun is
                // part of what was analysed, while a later one counts as a change since the
                // analysis.
                input.lines = mainDocument().lines();
                return AnalysisRun::create(std::move(input), RunChecks{});
            },
            [](AnalysisRun&) {});
        open({});
        window->StartNewAnalyse();
    }

    void addFinding(const QString& source, Severity severity, qint64 n, const QString& text,
                    Repair repair = Repair::None) {
        window->currentRun()->Meldung().MeldungHinzu(source, severity, n, text,
                                                     MessageKind::Finding, repair);
        // Calls the timer's action directly, so the finding is in its list when this returns and
        // the test needn't wait for the timer.
        window->Timer1_Action();
    }

    /// Ends the run with its closing message and errors, as the run counts them.
    void endRun(qint64 errors) {
        // The error count is set before the closing message is pumped, because the pump handles
        // the end of the run in the call below and the count has to be there by then.
        window->currentRun()->AnalyseReady = errors;
        window->currentRun()->Meldung().MeldungHinzu(QString(), Severity::None, 0, u"done"_qs,
                                                     MessageKind::Closing);
        window->Timer1_Action();
    }

private slots:
    // Runs once before all tests. The folder root is moved to a temporary directory before the
    // defaults are set, so that the user's own folders stay out of it. The language texts are
    // filled before any test asks for one.
    void initTestCase() {
        QVERIFY(folders.isValid());
        Folders::setRoot(folders.path());
        VariablenUndMethoden::VorgabenSetzen();
        VariablenUndMethoden::LanguageStringsBelegen();
        // Notices are swallowed by default so that none stops the tests. A test that wants to read
        // them sets its own handler and puts this one back afterwards.
        VariablenUndMethoden::setNoticeHandler([](const QString&) {});
    }

    void cleanupTestCase() { VariablenUndMethoden::setNoticeHandler(nullptr); }

    // Runs before each test and builds the same starting point: GEDCOM 5.5.1 without the addendum,
    // the sample file in the main window, and no change marked. The order matters, since the later
    // steps wipe out traces of the earlier ones.
    void init() {
        questions.clear();
        answerRepair = true;
        kvr::editSettings([](kvr::Settings& state) {
            state.GEDCOM551 = true;
            state.GEDCOM_L_Release = 0;
        });
        main = Window1Instance();
        // With the timer stopped, the main window does no timed work of its own between a test's
        // steps.
        main->Timer1->stop();
        mainDocument().setFile(kFile, u"UTF-8"_qs, QString());
        main->TabelleBelegen();
        // Cleared after the file has been set and the list filled, so that a set flag at the end
        // of a test comes from the action under test.
        main->document().setContentsChanged(false);
        // The spy is made last, after the list has been filled, so the resets caused by the
        // filling aren't counted and each test starts at 0.
        rebuilds =
            std::make_unique<QSignalSpy>(main->Listbox1Rows, &QAbstractItemModel::modelReset);
    }

    // Runs after each test, also after a failed one, so it has to cope with windows that are
    // already gone. The hooks are removed first so that the next test doesn't inherit them.
    void cleanup() {
        Analyse::setRunHooks({}, {});
        rebuilds.reset();
        // The quitting flag is set just around the close and taken back at once, because it
        // belongs to the class and would otherwise still hold for the next test's window.
        Analyse::setApplicationQuitting(true);
        if (window)
            window->close();
        Analyse::setApplicationQuitting(false);
        // Waits until the pointer turns null, that is, until the window has really been deleted.
        // The next test then can't get the old window with its old rows.
        KVR_TRY_VERIFY(!window);
        if (main) {
            // The edits are declared unchanged before closing, so the main window closes as one
            // without unsaved work.
            main->document().setContentsChanged(false);
            main->close();
        }
        // Qt carries out deleteLater when control returns to an event loop. Sending these events
        // here makes sure that objects waiting for deletion are gone before the next test begins.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void openingBuildsTheDateTable() {
        open({});
        QVERIFY(!window->DateConverter.GEDCOMDateReplaces.isEmpty());
        // Emptying the table and calling Event_Open again shows that opening fills it, and that it
        // wasn't just left over from the first opening.
        window->DateConverter.GEDCOMDateReplaces.clear();
        window->Event_Open();
        QVERIFY(!window->DateConverter.GEDCOMDateReplaces.isEmpty());
    }

    // Each data row gives the list, the row to select (-1 for none) and the captions expected from
    // top to bottom. A changed order of the items therefore fails too.
    void menusFollowTheSelectedRow_data() {
        QTest::addColumn<bool>("notes");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("captions");

        QTest::newRow("date row") << false << 0
                                  << QStringList{u"Springe zu Zeile 7"_qs, de(74), de(75), de(69)};
        QTest::newRow("AGE row") << false << 1
                                 << QStringList{u"Springe zu Zeile 8"_qs, de(502), de(503), de(69)};
        // The text holds the message about blanks as well as one about a date, yet the date items
        // are expected. The repair kind stored in the row decides, not the wording.
        QTest::newRow("date and blank texts")
            << false << 2 << QStringList{u"Springe zu Zeile 10"_qs, de(74), de(75), de(69)};
        // A corrected row still has a line to jump to but offers no repair any more, so nothing
        // can be repaired twice from the menu.
        QTest::newRow("corrected row")
            << false << 3 << QStringList{u"Springe zu Zeile 12"_qs, de(69)};
        // This row has neither a line nor a repair, which leaves copying as the one item.
        QTest::newRow("OK row") << false << 4 << QStringList{de(69)};
        QTest::newRow("no selection, results") << false << -1 << QStringList{de(69)};
        // The tag in the caption is taken from the note's text: "1 _RUFNAME Anna" gives _RUFNAME.
        // Entry 500, for all the GEDCOM-L tags, doesn't depend on the selection and appears in the
        // next case as well.
        QTest::newRow("individual tag note")
            << true << 0
            << QStringList{u"Springe zu Zeile 5"_qs,
                           u"Alle Zeilen mit Kennzeichen '_RUFNAME' entfernen"_qs, de(500), de(69)};
        QTest::newRow("no selection, notes") << true << -1 << QStringList{de(500), de(69)};
    }

    void menusFollowTheSelectedRow() {
        QFETCH(bool, notes);
        QFETCH(int, row);
        QFETCH(QStringList, captions);
        open({resultRow(7, de(512), Repair::DateValue), resultRow(8, de(168), Repair::Age),
              resultRow(10, de(567) + de(516), Repair::DatePeriod),
              correctedRow(resultRow(12, de(512), Repair::DateValue)), plainRow(de(22), de(552))},
             {noteRow(de(288), 5, u"1 _RUFNAME Anna"_qs)});
        const auto menu = notes ? notesMenu(row) : resultsMenu(row);
        QVERIFY(menu);
        QCOMPARE(captionsOf(menu.get()), captions);
        // The handler acts on the data of the item, so an item without data would do nothing
        // sensible. Submenus and separators are ruled out because the captions are compared as one
        // flat list.
        for (const QAction* item : menu->actions())
            QVERIFY(!item->isSeparator() && !item->menu() && item->data().isValid());
    }

    void rightClickShowsTheMenuAndRunsTheChoice_data() {
        QTest::addColumn<bool>("notes");
        QTest::addColumn<QString>("copied");

        QTest::newRow("results") << false << de(63) + u"\tINDI\t"_qs + de(512);
        QTest::newRow("notes") << true << de(66) + u"\tN\ttext"_qs;
    }

    void rightClickShowsTheMenuAndRunsTheChoice() {
        // Without a selection the copy item is the last one of either menu.
        QFETCH(bool, notes);
        QFETCH(QString, copied);
        open({resultRow(7, de(512), Repair::DateValue)}, {noteRow(u"N"_qs, -1, u"text"_qs)});
        QTableView* list = notes ? window->HinweiseListbox : window->AnalyseListbox;
        select(list, -1);
        QGuiApplication::clipboard()->setText(u"before"_qs);
        QStringList shown;
        // The timer has to be set before the menu is asked for, since the menu runs its own event
        // loop until an item is chosen. The function runs inside that loop, picks the last item
        // and confirms it with Return, which lets the call below come back. If there is no popup,
        // shown stays empty and the test fails on that.
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            shown = captionsOf(menu);
            menu->setActiveAction(menu->actions().last());
            QTest::keyClick(menu, Qt::Key_Return);
        });
        Q_EMIT list->customContextMenuRequested(QPoint(5, 5));
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.last(), de(69));
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    }

    void itemsActByTheirKindNotTheirCaption() {
        open({resultRow(7, de(512), Repair::DateValue)});
        const auto menu = resultsMenu(0);
        QAction* copy = itemOf(menu.get(), ResultMenuAction::Copy);
        copy->setText(de(74));
        QGuiApplication::clipboard()->setText(u"before"_qs);
        window->AnalyseListbox_ContextualMenuAction(copy);
        QCOMPARE(mainDocument().lines(), kFile);
        QCOMPARE(QGuiApplication::clipboard()->text(), de(63) + u"\tINDI\t"_qs + de(512));
        QCOMPARE(rebuilds->count(), 0);
    }

    void hides_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("kept");

        // Row 0 is about _UID. The note "2 _uid 99" goes too, although it has another source,
        // another level and small letters, so the tag is compared regardless of case and over the
        // whole list. Seven of the nine notes are left.
        QTest::newRow("one tag, also another check's")
            << 0 << int(ResultMenuAction::HideTag)
            << QStringList{
                   u"1 _SCHEMA"_qs, u"1 _PRIM Y"_qs,  u"2 _ADDENDUM"_qs,          u"1 _POST 1"_qs,
                   u"1 _NAME x"_qs, u"1 _FPOST x"_qs, u"Text ohne Kennzeichen"_qs};
        // Takes out the _UID, _POST, _NAME and _FPOST notes, five rows in all, and keeps _SCHEMA,
        // _PRIM, _ADDENDUM and the text without a tag. The kept names show that other tags
        // starting with an underscore aren't caught along with them.
        QTest::newRow("GEDCOM-L tags")
            << 0 << int(ResultMenuAction::HideGedcomLTags)
            << QStringList{u"1 _SCHEMA"_qs, u"1 _PRIM Y"_qs, u"2 _ADDENDUM"_qs,
                           u"Text ohne Kennzeichen"_qs};
        // The same result is expected without a selection, because this action goes by its own set
        // of tags and not by the chosen row.
        QTest::newRow("GEDCOM-L tags without selection")
            << -1 << int(ResultMenuAction::HideGedcomLTags)
            << QStringList{u"1 _SCHEMA"_qs, u"1 _PRIM Y"_qs, u"2 _ADDENDUM"_qs,
                           u"Text ohne Kennzeichen"_qs};
    }

    void hides() {
        QFETCH(int, row);
        QFETCH(int, action);
        QFETCH(QStringList, kept);
        const QString tagCheck = de(288);
        open({resultRow(7, de(512), Repair::DateValue)},
             {noteRow(tagCheck, 5, u"1 _UID 1234"_qs), noteRow(tagCheck, 6, u"1 _SCHEMA"_qs),
              noteRow(u"Andere"_qs, 7, u"2 _uid 99"_qs), noteRow(tagCheck, 8, u"1 _PRIM Y"_qs),
              noteRow(tagCheck, 9, u"2 _ADDENDUM"_qs), noteRow(tagCheck, 10, u"1 _POST 1"_qs),
              noteRow(tagCheck, 11, u"1 _NAME x"_qs), noteRow(tagCheck, 12, u"1 _FPOST x"_qs),
              noteRow(u"Andere"_qs, -1, u"Text ohne Kennzeichen"_qs)});
        chooseNotes(row, ResultMenuAction(action));
        QCOMPARE(columnOf(window->HinweiseRows, ColumnComment), kept);
        // Hiding notes is a matter of the notes list alone: the results list, the document, the
        // changed flag and the main list all have to stay untouched.
        QCOMPARE(window->AnalyseRows->rowCount(), 1);
        QCOMPARE(mainDocument().lines(), kFile);
        QVERIFY(!main->document().ContentsChanged());
        QCOMPARE(rebuilds->count(), 0);
    }

    void copies_data() {
        QTest::addColumn<bool>("notes");
        QTest::addColumn<QStringList>("lines");

        // A copied line consists of result, source and text, parted by tabs, without the leading
        // "(Zeile n) ". The bracket in "Grund: a) b" and the words "(Zeile 3)" in the middle of a
        // text stay, so just a prefix at the very start is cut off.
        QTest::newRow("results") << false
                                 << QStringList{de(63) + u"\tINDI\t"_qs + de(512),
                                                de(63) + u"\tINDI\tGrund: a) b"_qs,
                                                de(66) + u"\tINDI\tx (Zeile 3) y"_qs};
        // The third note has no line number, but its own text begins with "(Zeile 4) ". That looks
        // like the prefix and is cut off as well, which leaves "z".
        QTest::newRow("notes") << true
                               << QStringList{de(66) + u"\tN1\t1 _UID 1"_qs,
                                              de(66) + u"\tN2\tx) y"_qs, de(66) + u"\tN3\tz"_qs};
    }

    void copies() {
        QFETCH(bool, notes);
        QFETCH(QStringList, lines);
        open({resultRow(7, de(512), Repair::DateValue), resultRow(8, u"Grund: a) b"_qs),
              noErrorRow(-1, u"x (Zeile 3) y"_qs)},
             {noteRow(u"N1"_qs, 2, u"1 _UID 1"_qs), noteRow(u"N2"_qs, -1, u"x) y"_qs),
              noteRow(u"N3"_qs, -1, u"(Zeile 4) z"_qs)});
        QGuiApplication::clipboard()->setText(u"before"_qs);
        // Row 1 is selected, yet all three rows are expected in the clipboard: copying takes the
        // whole list.
        if (notes)
            chooseNotes(1, ResultMenuAction::Copy);
        else
            chooseResults(1, ResultMenuAction::Copy);
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied, lines.join(EndOfLine()));
        // Three lines have two line ends between them, so there is none after the last line.
        QCOMPARE(copied.count(EndOfLine()), 2);
        QCOMPARE(window->AnalyseRows->rowCount(), 3);
        QCOMPARE(window->HinweiseRows->rowCount(), 3);
    }

    void jumps_data() {
        QTest::addColumn<bool>("notes");
        QTest::addColumn<qint64>("line");

        // The first line is the lower edge: line number 1 has to become index 0, which must not be
        // mistaken for no line.
        QTest::newRow("note about line 1") << true << qint64(0);
        QTest::newRow("result about line 12") << false << qint64(11);
    }

    void jumps() {
        QFETCH(bool, notes);
        QFETCH(qint64, line);
        open({resultRow(12, de(567), Repair::TrailingBlanks)}, {noteRow(u"N"_qs, 1, u"text"_qs)});
        if (notes)
            chooseNotes(0, ResultMenuAction::Jump);
        else
            chooseResults(0, ResultMenuAction::Jump);
        QCOMPARE(selectedMainLine(main), line);
        // The main window hasn't been shown by this test, so it is the jump that has to make it
        // visible.
        QVERIFY(main->isVisible());
        QCOMPARE(window->AnalyseRows->rowCount(), 1);
        QCOMPARE(window->HinweiseRows->rowCount(), 1);
        QCOMPARE(mainDocument().lines(), kFile);
    }

    // The line is the index in the document, one below the finding's number. An empty after text
    // means that the value can't be converted, and then the comment has to stay as it was, too.
    void repairOfOneRow_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("action");
        QTest::addColumn<qint64>("line");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("comment");

        // "3.1850" is read as month and year and becomes "MAR 1850". The row's comment is replaced
        // by the line prefix and the new line.
        QTest::newRow("date") << 0 << int(ResultMenuAction::RepairDate) << qint64(6)
                              << u"2 DATE MAR 1850"_qs << u"(Zeile 7)  => 2 DATE MAR 1850"_qs;
        QTest::newRow("date that stays")
            << 1 << int(ResultMenuAction::RepairDate) << qint64(9) << QString() << QString();
        // "45 Jahre" becomes "45y". Here the comment shows the old and the new line without the
        // prefix, unlike the one for a date, so the two forms are expected separately.
        QTest::newRow("AGE") << 2 << int(ResultMenuAction::RepairAge) << qint64(7)
                             << u"2 AGE 45y"_qs << u"2 AGE 45 Jahre   =>   2 AGE 45y"_qs;
        QTest::newRow("AGE that stays")
            << 3 << int(ResultMenuAction::RepairAge) << qint64(10) << QString() << QString();
    }

    void repairOfOneRow() {
        QFETCH(int, row);
        QFETCH(int, action);
        QFETCH(qint64, line);
        QFETCH(QString, after);
        QFETCH(QString, comment);
        const std::vector<ResultRow> rows{
            resultRow(7, de(512), Repair::DateValue), resultRow(10, de(512), Repair::DateValue),
            resultRow(8, de(168), Repair::Age), resultRow(11, de(168), Repair::Age)};
        open(rows);
        main->show();
        window->show();
        // Menu and item are fetched before the raise counter is made, so that the counter sees
        // just what the handler does.
        const auto menu = resultsMenu(row);
        QAction* item = itemOf(menu.get(), ResultMenuAction(action));
        QVERIFY(item);
        // The main window shows the line, in front of the results window where that lies over
        // it.
        const kvr::test::EventCount raises(main, QEvent::ZOrderChange);
        window->AnalyseListbox_ContextualMenuAction(item);
        // Coming to the front is demanded only where the two windows overlap; where they lie side
        // by side, the line can be seen without it.
        if (window->frameGeometry().intersects(main->frameGeometry()))
            QVERIFY(raises.count > 0);
        QCOMPARE(selectedMainLine(main), line);
        const QModelIndex shown = main->Listbox1->selectionModel()->selectedRows().first();
        // Being selected isn't enough: the row also has to be scrolled into the visible part of
        // the list.
        QVERIFY(main->Listbox1->viewport()->rect().intersects(main->Listbox1->visualRect(shown)));
        QStringList expected = kFile;
        const bool repaired = !after.isEmpty();
        if (repaired)
            expected[line] = after;
        QCOMPARE(mainDocument().lines(), expected);
        QCOMPARE(window->AnalyseRows->row(row)[ColumnResult], repaired ? de(68) : de(63));
        QCOMPARE(window->AnalyseRows->row(row)[ColumnComment],
                 repaired ? comment : rows[std::size_t(row)][ColumnComment]);
        QCOMPARE(main->document().ContentsChanged(), repaired);
        // One reset is expected whether or not the value could be repaired, so this count doesn't
        // tell the two apart. The changed flag above does.
        QCOMPARE(rebuilds->count(), 1);
        // The other three rows have to stay equal in all columns, so a repair of one row can't
        // mark a neighbour, even one with the same message.
        for (int other = 0; other < 4; ++other) {
            if (other != row)
                QCOMPARE(window->AnalyseRows->row(other), rows[std::size_t(other)]);
        }
    }

    // A repair of a finding whose line was edited since the analysis changes nothing: the line,
    // the row and the main list stay, and instead of an error report a plain notice says that
    // the line no longer holds that date or age. A repair of all dates or ages passes over such
    // a row and says how many it passed over.
    void repairOfALineEditedSince_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QStringList>("results");
        const QString place = u"2 PLAC Berlin"_qs;
        const QStringList passedOver{FillVars(de(669), u"1"_qs)};
        const QStringList date{FillVars(de(665), u"7"_qs)};
        QTest::newRow("date, now a place")
            << int(ResultMenuAction::RepairDate) << place << date << QStringList{de(63), de(63)};
        // "4.1851" is a date that could be converted by itself. It must still be left alone,
        // because it isn't the value that the finding was about.
        QTest::newRow("date, now another date")
            << int(ResultMenuAction::RepairDate) << u"2 DATE 4.1851"_qs << date
            << QStringList{de(63), de(63)};
        // The edited row is passed over and keeps its error text, while the second row is
        // repaired. The notice gives the number of rows passed over, here 1, and not a line
        // number.
        QTest::newRow("all dates") << int(ResultMenuAction::RepairAllDates) << place << passedOver
                                   << QStringList{de(63), de(68)};
        const QStringList age{FillVars(de(667), u"8"_qs)};
        QTest::newRow("age, now a place")
            << int(ResultMenuAction::RepairAge) << place << age << QStringList{de(63), de(63)};
        QTest::newRow("age, its value gone") << int(ResultMenuAction::RepairAge) << u"2 AGE"_qs
                                             << age << QStringList{de(63), de(63)};
        QTest::newRow("age, now another age")
            << int(ResultMenuAction::RepairAge) << u"2 AGE 46 Jahre"_qs << age
            << QStringList{de(63), de(63)};
        QTest::newRow("all ages") << int(ResultMenuAction::RepairAllAges) << u"2 AGE"_qs
                                  << passedOver << QStringList{de(63), de(68)};
    }
    void repairOfALineEditedSince() {
        QFETCH(int, action);
        QFETCH(QString, edited);
        QFETCH(QStringList, told);
        QFETCH(QStringList, results);
        const bool age = ResultMenuAction(action) == ResultMenuAction::RepairAge ||
                         ResultMenuAction(action) == ResultMenuAction::RepairAllAges;
        // The first finding's line is edited; the second is about a value that a repair of all
        // rows takes.
        const qsizetype first = age ? 7 : 6;
        const qsizetype second = age ? 10 : 9;
        // Replaces the second value, which can't be converted in the sample file, by one that can:
        // "4.1851" becomes "APR 1851" and "46 Jahre" becomes "46y". This happens before the run
        // starts, so for the analysis the line counts as unedited.
        mainDocument().replaceLine(second, age ? u"2 AGE 46 Jahre"_qs : u"2 DATE 4.1851"_qs);
        startRun();
        const QString message = de(age ? 168 : 512);
        const Repair repair = age ? Repair::Age : Repair::DateValue;
        addFinding(u"INDI"_qs, Severity::Error, first + 1, message, repair);
        addFinding(u"INDI"_qs, Severity::Error, second + 1, message, repair);
        endRun(2);
        mainDocument().replaceLine(first, edited);
        // Taken after the edit, so the edited line is part of what is expected and just the second
        // line may still change.
        QStringList expected = mainDocument().lines().toStringList();
        const bool secondRepaired = results.last() == de(68);
        if (secondRepaired)
            expected[second] = age ? u"2 AGE 46y"_qs : u"2 DATE APR 1851"_qs;
        // The edits above may have set the flag and reset the list. Both are cleared here so that
        // the checks at the end measure the repair alone.
        main->document().setContentsChanged(false);
        rebuilds->clear();
        const std::vector<ResultRow> before = window->AnalyseRows->allRows();
        QStringList notices;
        VariablenUndMethoden::setNoticeHandler(
            [&notices](const QString& text) { notices.append(text); });
        // The handler refers to the local list of notices, so it has to be gone before that list
        // is. The guard also works when a failed check leaves the function early, and as it is
        // declared after the list, it runs before the list is destroyed.
        const auto quiet =
            qScopeGuard([] { VariablenUndMethoden::setNoticeHandler([](const QString&) {}); });
        const qsizetype from = flowLogSize();
        chooseResults(0, ResultMenuAction(action));
        QCOMPARE(notices, told);
        // These two labels would appear in the flow log if the repair had gone down the path of an
        // error report. A line edited since is an expected case and gets the notice alone.
        QVERIFY(!flowLogSince(from, u"Analyse/RepareDate"_qs));
        QVERIFY(!flowLogSince(from, u"Analyse/RepareAGE"_qs));
        QCOMPARE(mainDocument().lines(), expected);
        QCOMPARE(columnOf(window->AnalyseRows, ColumnResult), results);
        QCOMPARE(window->AnalyseRows->row(0), before.front());
        QCOMPARE(main->document().ContentsChanged(), secondRepaired);
        QCOMPARE(rebuilds->count(), secondRepaired ? 1 : 0);
    }

    // The menu row serves to get the item; the repair itself goes through the whole list. Each
    // data row lists the result text of all five rows afterwards.
    void repairAll_data() {
        QTest::addColumn<int>("menuRow");
        QTest::addColumn<int>("action");
        QTest::addColumn<qsizetype>("question");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QStringList>("lines");

        QStringList dates = kFile;
        dates[6] = u"2 DATE MAR 1850"_qs;
        // Both date errors are tried: "3.1850" is converted, "zwischen 1900" isn't and keeps its
        // error text. The age rows stay, although one of them contains a date message in its text.
        QTest::newRow("dates") << 0 << int(ResultMenuAction::RepairAllDates) << qsizetype(76)
                               << QStringList{de(68), de(63), de(63), de(66), de(63)} << dates;
        QStringList ages = kFile;
        ages[7] = u"2 AGE 45y"_qs;
        QTest::newRow("AGE values") << 4 << int(ResultMenuAction::RepairAllAges) << qsizetype(504)
                                    << QStringList{de(63), de(63), de(68), de(66), de(63)} << ages;
    }

    void repairAll() {
        QFETCH(int, menuRow);
        QFETCH(int, action);
        QFETCH(qsizetype, question);
        QFETCH(QStringList, results);
        QFETCH(QStringList, lines);
        open({resultRow(7, de(512), Repair::DateValue), resultRow(10, de(513), Repair::DateValue),
              resultRow(8, de(168), Repair::Age), noErrorRow(8, de(168) + de(512), Repair::Age),
              resultRow(11, de(168), Repair::Age)});
        chooseResults(menuRow, ResultMenuAction(action));
        // One question is expected for the whole repair, not one for each row.
        QCOMPARE(questions, QList<qsizetype>{question});
        QCOMPARE(columnOf(window->AnalyseRows, ColumnResult), results);
        QCOMPARE(mainDocument().lines(), lines);
        QVERIFY(main->document().ContentsChanged());
        QCOMPARE(rebuilds->count(), 1);
    }

    // The welcome text that took the file's place is no file: no repair and no removal of
    // blanks changes it, and a notice says that no file is loaded.
    void editsLeaveTheWelcomeText_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("action");
        QTest::newRow("date") << 0 << int(ResultMenuAction::RepairDate);
        QTest::newRow("all dates") << 0 << int(ResultMenuAction::RepairAllDates);
        QTest::newRow("AGE") << 1 << int(ResultMenuAction::RepairAge);
        QTest::newRow("all AGE values") << 1 << int(ResultMenuAction::RepairAllAges);
        QTest::newRow("blanks") << 2 << int(ResultMenuAction::RemoveBlanks);
        QTest::newRow("blanks everywhere") << 2 << int(ResultMenuAction::RemoveBlanksEverywhere);
    }
    void editsLeaveTheWelcomeText() {
        QFETCH(int, row);
        QFETCH(int, action);
        open({resultRow(1, de(512), Repair::DateValue), resultRow(2, de(168), Repair::Age),
              resultRow(1, de(567), Repair::TrailingBlanks)});
        // Installed after the rows have been put in, so they refer to lines that now belong to the
        // welcome text. Their numbers 1 and 2 are small so that the refusal doesn't come from a
        // line number beyond the end.
        kvr::InstallWelcomeText(mainDocument());
        const QStringList welcome = mainDocument().lines().toStringList();
        QStringList notices;
        VariablenUndMethoden::setNoticeHandler(
            [&notices](const QString& text) { notices.append(text); });
        const auto quiet =
            qScopeGuard([] { VariablenUndMethoden::setNoticeHandler([](const QString&) {}); });
        chooseResults(row, ResultMenuAction(action));
        QCOMPARE(notices, QStringList{de(1)});
        // The missing file is noticed before the user is asked, so there is no question whose
        // answer would have no effect.
        QVERIFY(questions.isEmpty());
        QCOMPARE(mainDocument().lines(), welcome);
        QVERIFY(!main->document().ContentsChanged());
        QCOMPARE(window->AnalyseRows->rowCount(), 3);
        QCOMPARE(window->AnalyseRows->row(row)[ColumnResult], de(63));
    }

    // An age repair has to follow the release that the run behind the rows was made with, not the
    // present setting. The test makes the two differ, with 2 in the run and 0 in the settings.
    void repairAgeReadsTheRunsRelease() {
        // The run behind the rows checks with the addendum, where long day counts are valid.
        Analyse::setRunHooks(
            [](RunInput input) {
                input.lines = kFile;
                return AnalysisRun::create(std::move(input), RunChecks{});
            },
            [](AnalysisRun&) {});
        kvr::editSettings([](kvr::Settings& state) { state.GEDCOM_L_Release = 2; });
        open({});
        // Starts the run while the setting is still 2. After that the hooks are no longer needed,
        // and the setting can be put back without changing the run.
        window->selectGedcom551();
        Analyse::setRunHooks({}, {});
        QVERIFY(window->currentRun());
        QCOMPARE(window->currentRun()->GEDCOM_L_Release, 2);
        kvr::editSettings([](kvr::Settings& state) { state.GEDCOM_L_Release = 0; });
        window->AnalyseRows->appendRows({resultRow(16, de(168), Repair::Age)});
        kvr::Document withoutAddendum;
        withoutAddendum.setLines(kFile);
        // The counter-check: with release 0 the same row and the same lines give no repaired row.
        // The success below can therefore come only from the run's release of 2.
        QVERIFY(!kvr::RepareAGE(withoutAddendum, withoutAddendum.lines(),
                                resultRow(16, de(168), Repair::Age), {true, 0})
                     .row);
        window->RepareAGE(0);
        QCOMPARE(mainDocument().lines().at(15), u"2 AGE 1y 1234d"_qs);
        QCOMPARE(window->AnalyseRows->row(0)[ColumnResult], de(68));
    }

    void confirmation_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("repaired");

        QTest::newRow("Abbruch") << int(Answer::Cancel) << false;
        QTest::newRow("Esc") << int(Answer::Escape) << false;
        QTest::newRow("Return takes the default") << int(Answer::Return) << false;
        QTest::newRow("close box") << int(Answer::CloseBox) << false;
        QTest::newRow("Korrigieren") << int(Answer::Repair) << true;
    }

    void confirmation() {
        QFETCH(int, answer);
        QFETCH(bool, repaired);
        open({resultRow(7, de(512), Repair::DateValue)});
        // Puts the real question back in place of the one that open sets and that answers by
        // itself.
        window->confirmRepairAll = &Analyse::askRepairAll;
        QStringList seen;
        // Has to be registered before the action starts, because the question holds up the call
        // until it is answered. The function notes what the box shows and then answers it in the
        // way the data row asks for.
        kvr::test::onNextQuestion(this, [&](QMessageBox* box) {
            seen << box->text() << box->informativeText() << QString::number(int(box->icon()))
                 << box->defaultButton()->text() << box->escapeButton()->text();
            QStringList buttons;
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            // The order of buttons in a message box differs between platforms, so the captions are
            // sorted before they are compared.
            buttons.sort();
            seen << buttons;
            switch (Answer(answer)) {
            case Answer::Cancel:
                // The default button is the one that cancels, as the texts compared below show.
                // That is why Return, too, leaves the file as it is.
                box->defaultButton()->click();
                break;
            case Answer::Repair:
                for (QAbstractButton* button : box->buttons()) {
                    if (button->text() == de(78))
                        button->click();
                }
                break;
            case Answer::Escape:
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            case Answer::Return:
                QTest::keyClick(box, Qt::Key_Return);
                break;
            case Answer::CloseBox:
                box->close();
                break;
            }
        });
        chooseResults(0, ResultMenuAction::RepairAllDates);
        // The same caption is expected for the default and the escape button: a key pressed by
        // mistake can't start the repair.
        QCOMPARE(seen, (QStringList{de(76), de(77), QString::number(int(QMessageBox::Warning)),
                                    de(23), de(23), u"Abbruch"_qs, u"Korrigieren"_qs}));
        QCOMPARE(mainDocument().lines().at(6), repaired ? u"2 DATE MAR 1850"_qs : kFile.at(6));
        QCOMPARE(window->AnalyseRows->row(0)[ColumnResult], repaired ? de(68) : de(63));
        QCOMPARE(main->document().ContentsChanged(), repaired);
        QCOMPARE(rebuilds->count(), repaired ? 1 : 0);
    }

    // A window deleted while the repair question shows repairs nothing and is not touched
    // again.
    void windowDeletedWhileTheRepairQuestionShows() {
        // Deleting the window inside the question means that the handler comes back into an object
        // that no longer exists. It has to notice this before it reads a row or changes a line.
        open({resultRow(7, de(512), Repair::DateValue)});
        window->confirmRepairAll = &Analyse::askRepairAll;
        bool asked = false;
        kvr::test::onNextQuestion(this, [&](QMessageBox*) {
            asked = true;
            delete window.data();
        });
        chooseResults(0, ResultMenuAction::RepairAllDates);
        QVERIFY(asked);
        QVERIFY(!window);
        QCOMPARE(mainDocument().lines(), kFile);
        QVERIFY(!main->document().ContentsChanged());
        QCOMPARE(rebuilds->count(), 0);
    }

    void blanksEverywhere() {
        // Rows 3 and 7 qualify; row 5 has the text but is no error.
        std::vector<ResultRow> rows;
        // The rows around the ones that qualify have other texts, which shows that the order of
        // the list is kept and that no wrong index is marked.
        for (qint64 n : {1, 2, 3})
            rows.push_back(resultRow(n, u"r"_qs + Str(n)));
        rows.push_back(resultRow(12, de(567), Repair::TrailingBlanks));
        rows.push_back(resultRow(4, u"r4"_qs));
        rows.push_back(noErrorRow(15, de(567), Repair::TrailingBlanks));
        rows.push_back(resultRow(5, u"r5"_qs));
        rows.push_back(resultRow(14, de(567), Repair::TrailingBlanks));
        rows.push_back(resultRow(6, u"r6"_qs));
        open(rows);
        const QStringList comments = columnOf(window->AnalyseRows, ColumnComment);
        QStringList results = columnOf(window->AnalyseRows, ColumnResult);
        chooseResults(3, ResultMenuAction::RemoveBlanksEverywhere);
        // The rows handled stay where they are, marked corrected.
        results[3] = de(68);
        results[7] = de(68);
        QCOMPARE(columnOf(window->AnalyseRows, ColumnComment), comments);
        QCOMPARE(columnOf(window->AnalyseRows, ColumnResult), results);
        QStringList expected = kFile;
        expected[11] = u"1 NOTE alte Kirch"_qs;
        expected[12] = u"2 CONC e Berlin"_qs;
        expected[13] = u"1 OCCU Bauer"_qs;
        // Index 14 still ends in its blank, because its row is a note, and so does index 16, for
        // which there is no row at all.
        QCOMPARE(mainDocument().lines(), expected);
        QVERIFY(main->document().ContentsChanged());
        QCOMPARE(rebuilds->count(), 1);
        QCOMPARE(selectedMainLine(main), qint64(11));
    }

    void blanksEverywhereWithoutQualifyingRows() {
        open({correctedRow(resultRow(12, de(567), Repair::TrailingBlanks))});
        // The menu is put together by hand, since a corrected row isn't offered this item. That
        // way the handler can be called with nothing left to do.
        const auto menu = std::make_unique<QMenu>();
        QAction* item = menu->addAction(de(572));
        item->setData(int(ResultMenuAction::RemoveBlanksEverywhere));
        window->AnalyseListbox_ContextualMenuAction(item);
        QCOMPARE(mainDocument().lines(), kFile);
        QCOMPARE(window->AnalyseRows->rowCount(), 1);
        // The action counts as an edit even without a qualifying row: the document is marked
        // changed and the main list is rebuilt once, while lines and rows stay the same.
        QVERIFY(main->document().ContentsChanged());
        QCOMPARE(rebuilds->count(), 1);
    }

    void blanksOfOneRow_data() {
        QTest::addColumn<bool>("error");
        QTest::addColumn<qint64>("line");
        QTest::addColumn<QStringList>("changed");

        QTest::newRow("before a CONC line")
            << true << qint64(11) << QStringList{u"1 NOTE alte Kirch"_qs, u"2 CONC e Berlin"_qs};
        // For a single row the severity doesn't matter: blanks are removed for a note as well. The
        // removal everywhere, by contrast, passes over notes.
        QTest::newRow("no error row") << false << qint64(13) << QStringList{u"1 OCCU Bauer"_qs};
    }

    void blanksOfOneRow() {
        QFETCH(bool, error);
        QFETCH(qint64, line);
        QFETCH(QStringList, changed);
        open({resultRow(2, u"r2"_qs),
              resultRow(line + 1, de(567), Repair::TrailingBlanks,
                        error ? Severity::Error : Severity::Note),
              resultRow(17, de(567), Repair::TrailingBlanks)});
        // The record and the note are open, so both lines show in the main list.
        main->setRowExpanded(int(main->Listbox1Rows->rows().rowOfLine(3)), true);
        // The order is needed: the note gets a row of its own once the record above it is open.
        main->setRowExpanded(int(main->Listbox1Rows->rows().rowOfLine(11)), true);
        QVERIFY(main->Listbox1Rows->rows().rowOfLine(12) >= 0);
        QSignalSpy updates(main->Listbox1Rows, &QAbstractItemModel::dataChanged);
        chooseResults(1, ResultMenuAction::RemoveBlanks);
        QStringList expected = kFile;
        // With a CONC line two neighbouring lines change, so the expected lines are written from
        // the finding's line onwards; in the other case it is just one.
        for (qsizetype i = 0; i < changed.size(); ++i)
            expected[line + i] = changed.at(i);
        QCOMPARE(mainDocument().lines(), expected);
        // The row stays, selected and marked corrected.
        QCOMPARE(
            columnOf(window->AnalyseRows, ColumnComment),
            (QStringList{atLine(2, u"r2"_qs), atLine(line + 1, de(567)), atLine(17, de(567))}));
        QCOMPARE(columnOf(window->AnalyseRows, ColumnResult),
                 (QStringList{de(63), de(68), de(63)}));
        QVERIFY(window->AnalyseRows->row(1).corrected);
        QVERIFY(main->document().ContentsChanged());
        // Changing one row's blanks has to do without a reset, since the list is told of the
        // changed rows through dataChanged instead.
        QCOMPARE(rebuilds->count(), 0);
        QCOMPARE(selectedMainLine(main), line);
        const QModelIndexList selected = window->AnalyseListbox->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().row(), 1);
        // Every changed line's row lies in a range the list was told of.
        QList<qint64> updated;
        for (const QList<QVariant>& signal : updates) {
            // A signal names the first and the last row of a range. Each row in between is turned
            // into its line, because rows and lines are counted differently in a folded list.
            for (int r = signal.at(0).toModelIndex().row(); r <= signal.at(1).toModelIndex().row();
                 ++r)
                updated.append(main->Listbox1Rows->lineOf(r));
        }
        for (qsizetype i = 0; i < changed.size(); ++i)
            QVERIFY2(updated.contains(line + i), qPrintable(Str(line + i)));
        const QModelIndex shown =
            main->Listbox1Rows->index(int(main->Listbox1Rows->rows().rowOfLine(line)), 0);
        QCOMPARE(shown.data().toString(), changed.first());
    }

    // The tab captions and the footers count what the lists show once the run has ended: the
    // errors still shown as errors (a repaired row, also one whose blanks went, reads
    // "korrigiert") and the notes left. An edit before the end counts at the end.
    void countsFollowTheRows_data() {
        QTest::addColumn<bool>("notes");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("beforeEnd");
        QTest::addColumn<qint64>("errors");
        QTest::addColumn<int>("noteRows");

        // Of the six errors, one repaired date leaves five. "Date that stays" keeps six, as a
        // failed repair doesn't lower the count, and "all dates" also ends at five, since just one
        // of the two dates can be converted.
        QTest::newRow("date") << false << 0 << int(ResultMenuAction::RepairDate) << false
                              << qint64(5) << 4;
        QTest::newRow("date that stays")
            << false << 1 << int(ResultMenuAction::RepairDate) << false << qint64(6) << 4;
        QTest::newRow("AGE") << false << 2 << int(ResultMenuAction::RepairAge) << false << qint64(5)
                             << 4;
        QTest::newRow("all dates")
            << false << 0 << int(ResultMenuAction::RepairAllDates) << false << qint64(5) << 4;
        QTest::newRow("all AGE values")
            << false << 2 << int(ResultMenuAction::RepairAllAges) << false << qint64(5) << 4;
        QTest::newRow("blanks of a row")
            << false << 3 << int(ResultMenuAction::RemoveBlanks) << false << qint64(5) << 4;
        QTest::newRow("blanks everywhere")
            << false << 3 << int(ResultMenuAction::RemoveBlanksEverywhere) << false << qint64(4)
            << 4;
        QTest::newRow("copy") << false << 5 << int(ResultMenuAction::Copy) << false << qint64(6)
                              << 4;
        // Two of the four notes are about _MYTAG, on levels 1 and 2, and both go. The next case
        // removes just the _UID note and leaves three.
        QTest::newRow("hide _MYTAG")
            << true << 0 << int(ResultMenuAction::HideTag) << false << qint64(6) << 2;
        QTest::newRow("hide the GEDCOM-L tags")
            << true << 0 << int(ResultMenuAction::HideGedcomLTags) << false << qint64(6) << 3;
        QTest::newRow("blanks of a row before the end")
            << false << 3 << int(ResultMenuAction::RemoveBlanks) << true << qint64(5) << 4;
        QTest::newRow("date before the end")
            << false << 0 << int(ResultMenuAction::RepairDate) << true << qint64(5) << 4;
        QTest::newRow("hide _MYTAG before the end")
            << true << 0 << int(ResultMenuAction::HideTag) << true << qint64(6) << 2;
    }

    void countsFollowTheRows() {
        QFETCH(bool, notes);
        QFETCH(int, row);
        QFETCH(int, action);
        QFETCH(bool, beforeEnd);
        QFETCH(qint64, errors);
        QFETCH(int, noteRows);
        startRun();
        addFinding(u"INDI"_qs, Severity::Error, 7, de(512), Repair::DateValue);
        addFinding(u"INDI"_qs, Severity::Error, 10, de(512), Repair::DateValue);
        addFinding(u"INDI"_qs, Severity::Error, 8, de(168), Repair::Age);
        addFinding(u"INDI"_qs, Severity::Error, 12, de(567), Repair::TrailingBlanks);
        addFinding(u"INDI"_qs, Severity::Error, 14, de(567), Repair::TrailingBlanks);
        addFinding(u"INDI"_qs, Severity::Error, 2, u"other"_qs);
        addFinding(de(288), Severity::Note, 5, u"1 _MYTAG a"_qs);
        addFinding(de(288), Severity::Note, 6, u"2 _MYTAG b"_qs);
        addFinding(de(288), Severity::Note, 7, u"1 _UID 123"_qs);
        addFinding(u"NOTE"_qs, Severity::Note, 9, u"plain note"_qs);
        if (!beforeEnd)
            endRun(6);
        if (notes)
            chooseNotes(row, ResultMenuAction(action));
        else
            chooseResults(row, ResultMenuAction(action));
        // While the run goes on, the tabs show their plain captions. The run then closes with all
        // six errors it found, although one may have been repaired by now, so the caption has to
        // take the earlier edit into account: six found, one repaired, five shown.
        if (beforeEnd) {
            // The counts wait for the run's end.
            QCOMPARE(window->TabPanel1->tabText(0), de(63));
            QCOMPARE(window->TabPanel1->tabText(1), de(385));
            endRun(6);
        }
        QCOMPARE(window->TabPanel1->tabText(0), de(63) + u" ("_qs + Str(errors) + u')');
        QCOMPARE(window->TabPanel1->tabText(1), de(385) + u" ("_qs + Str(noteRows) + u')');
        QCOMPARE(window->Label6->text(), FillVars(de(454), Str(errors)));
        QCOMPARE(window->StaticText1->text(), FillVars(de(62), Str(noteRows)));
        // Compares the shown number with the rows themselves, so caption, footer and list can't
        // drift apart.
        QCOMPARE(columnOf(window->AnalyseRows, ColumnResult).count(de(63)), errors);
        // No row leaves the results list.
        QCOMPARE(window->AnalyseRows->rowCount(), 6);
        QCOMPARE(window->HinweiseRows->rowCount(), noteRows);
    }

    // After the repair of one row the main window shows the repaired line where it can be seen,
    // as a jump from a finding shows it: the results window lies beside it where the screen has
    // room; where it has none, the main window comes in front of the results window, of which a
    // part stays in reach. Each size runs on a screen of its own.
    void repairLeavesTheLineInView_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("action");
        QTest::newRow("date, 1920 x 1080")
            << QSize(1920, 1080) << int(ResultMenuAction::RepairDate);
        QTest::newRow("date, 1366 x 768") << QSize(1366, 768) << int(ResultMenuAction::RepairDate);
        QTest::newRow("date, 1024 x 600") << QSize(1024, 600) << int(ResultMenuAction::RepairDate);
        QTest::newRow("date, 800 x 600") << QSize(800, 600) << int(ResultMenuAction::RepairDate);
        QTest::newRow("AGE, 1366 x 768") << QSize(1366, 768) << int(ResultMenuAction::RepairAge);
        QTest::newRow("blanks, 1024 x 600")
            << QSize(1024, 600) << int(ResultMenuAction::RemoveBlanks);
    }

    void repairLeavesTheLineInView() {
        QFETCH(QSize, screen);
        QFETCH(int, action);
        // The screen size can't be chosen in the running test, so the same data row is handed on
        // to a run with a screen of that size. That run takes the other path and does the checks;
        // here its success is all that is asked, and its output serves as the failure message.
        if (!kvr::test::onOwnScreen()) {
            QByteArray output;
            QVERIFY2(kvr::test::passesOnScreen(QStringLiteral("AnalyseMenusTest"),
                                               QStringLiteral("repairLeavesTheLineInView"),
                                               QString::fromLatin1(QTest::currentDataTag()), screen,
                                               output),
                     output.constData());
            return;
        }
        QCOMPARE(QGuiApplication::primaryScreen()->size(), screen);
        // Many records before the person, so that the list must scroll to the line.
        QStringList lines = kFile.mid(0, 3);
        // Adds 398 records of two lines each. With the three header lines the person starts at
        // index 799.
        for (int n = 2; n < 400; ++n)
            lines << u"0 @I"_qs + Str(n) + u"@ INDI"_qs << u"1 NAME Eva /Berg/"_qs;
        const qint64 person = lines.size();
        lines << kFile.mid(3);
        mainDocument().setFile(lines, u"UTF-8"_qs, QString());
        main->TabelleBelegen();
        main->show();
        QVERIFY(kvr::test::waitForPlacement(main));
        const auto [n, text, repair] = action == int(ResultMenuAction::RepairDate)
                                           ? std::tuple(7, de(512), Repair::DateValue)
                                       : action == int(ResultMenuAction::RepairAge)
                                           ? std::tuple(8, de(168), Repair::Age)
                                           : std::tuple(14, de(567), Repair::TrailingBlanks);
        const qint64 line = person + n - 4;
        open({resultRow(line + 1, text, repair)});
        QVERIFY(kvr::test::waitForPlacement(window));
        // The results window in front, as when the user opens the row's menu.
        window->raise();
        window->activateWindow();
        const FrontWindow front(window, {main, window});
        chooseResults(0, ResultMenuAction(action));
        // Read right after the action, so it says which window the repair left in front.
        const QWidget* top = front.window;
        QVERIFY(mainDocument().lines().at(line) != lines.at(line));

        QCOMPARE(selectedMainLine(main), line);
        const QModelIndex shown = main->Listbox1->selectionModel()->selectedRows().first();
        const QRect rowRect = main->Listbox1->visualRect(shown);
        QVERIFY(main->Listbox1->viewport()->rect().intersects(rowRect));
        // The row's rectangle is given in the coordinates of the list, and the window's frame in
        // those of the screen. They have to be brought to the same system before they can be
        // compared.
        const QRect onScreen(main->Listbox1->viewport()->mapToGlobal(rowRect.topLeft()),
                             rowRect.size());
        const QRect results = window->frameGeometry();
        // Either the main window is in front, or the results window leaves the row uncovered. Both
        // are good, since which one happens depends on the room on the screen.
        QVERIFY2(top == main || !results.intersects(onScreen), "the results window covers the row");
        // What the main window leaves of the results window on the screen is room to click.
        QRegion free =
            QRegion(results).intersected(QGuiApplication::primaryScreen()->availableGeometry());
        // The main window hides a part of the results window only when it lies in front; otherwise
        // the whole visible part is free.
        if (top == main)
            free = free.subtracted(main->frameGeometry());
        // A strip a few pixels wide would be hard to hit, so one free rectangle of at least 40 by
        // 40 pixels is asked for.
        QVERIFY(std::ranges::any_of(
            free, [](const QRect& part) { return part.width() >= 40 && part.height() >= 40; }));
    }

    void blanksOutsideTheFile_data() {
        QTest::addColumn<int>("action");
        QTest::newRow("one row") << int(ResultMenuAction::RemoveBlanks);
        QTest::newRow("everywhere") << int(ResultMenuAction::RemoveBlanksEverywhere);
    }

    void blanksOutsideTheFile() {
        QFETCH(int, action);
        const std::vector<ResultRow> rows{resultRow(99, de(567), Repair::TrailingBlanks),
                                          resultRow(14, de(567), Repair::TrailingBlanks)};
        open(rows);
        const qsizetype from = flowLogSize();
        chooseResults(0, ResultMenuAction(action));
        // The action ends with an entry in the flow log that names the chosen item by its caption,
        // entry 571 for one row and 572 for everywhere. The search starts at the length noted
        // before, so earlier entries can't satisfy it.
        QVERIFY(flowLogSince(
            from, u"Analyse/AnalyseListbox/ContextualMenuAction; Hititem.Text='"_qs +
                      de(action == int(ResultMenuAction::RemoveBlanks) ? 571 : 572) + u'\''));
        QCOMPARE(mainDocument().lines(), kFile);
        QCOMPARE(window->AnalyseRows->rowCount(), 2);
        QVERIFY(!main->document().ContentsChanged());
        QCOMPARE(rebuilds->count(), 0);
    }
};

KVR_TEST(AnalyseMenusTest)
#include "AnalyseMenusTest.moc"
