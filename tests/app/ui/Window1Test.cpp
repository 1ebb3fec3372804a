/*
 * Drives the main window in-process and checks its layout, record list, row editor, jumps, menus,
 * timer ticks, loading page and closing. Tests get their window from freshWindow, directly or
 * through editorOnLine, which closes the window left by the test before, so state passes between
 * tests only through the document, the language table, the preferences and other program-wide
 * objects. Test texts go into the document through loadText, after which the tests act by real
 * clicks and keys or by calling the handlers directly. Notices are collected in a shared list
 * instead of being shown, so a test can compare exactly what was told and in which order. Expected
 * numbers are mostly line numbers of the small families text, not row numbers. Anything a test
 * swaps in a program-wide object, such as a probe, handler or text, has to be put back before the
 * next test.
 */
#include "KvrTest.h"
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "TextLinesOf.h"

#include "app/mainlist/ui/TreeListModel.h"
#include "app/mainlist/ui/TreeListView.h"
#include "app/MenuMnemonics.h"
#include "app/ui/App.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/Window1.h"
#include "core/ErrorReport.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "core/ReportBuffers.h"
#include "core/RoomHold.h"
#include "core/ShownLine.h"
#include "core/TextEntries.h"
#include "core/TextSource.h"
#include "core/TextTable.h"
#include "core/TimerTick.h"
#include "core/ui/BusyWheel.h"
#include "core/ui/ReportServices.h"
#include "core/WindowFlags.h"
#include "gedcom/LoadSignals.h"
#include "gedcom/OpenSteps.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageTable.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/WindowPlacement.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <atomic>
#include <initializer_list>
#include <new>
#include <utility>

namespace {

/// The main window's document, open or not.
kvr::Document& mainDocument() {
    return *programDocument();
}

// Texts handed to the notice handler that initTestCase installs, oldest first. freshWindow empties
// the list, so a test sees only what came after its window opened.
QStringList notices;

// The window of the running test, kept open until the next test asks for a new one. As a QPointer
// it turns null when the window is destroyed, so closing inside a test leaves no dangling pointer
// for the next.
QPointer<Window1> current;

/// Closes the window of the previous test without a question.
void closeCurrent() {
    kvr::test::closeWithoutQuestion(current);
}

/// Opens a new window in place of the previous test's.
Window1* freshWindow() {
    // The old window must go first: while one is open, Window1Instance hands back that same
    // window, and the test would inherit its rows, selection and size.
    closeCurrent();
    current = Window1Instance();
    // Ticks are run by hand, so queued texts are shown only where a test asks for it.
    current->Timer1->stop();
    // Emptied after the opening, so notices raised by closing the old window or opening the new
    // one do not count against the test.
    notices.clear();
    return current;
}

/// Where the toolbar's buttons, captions and record buttons stand.
QList<QRect> toolbarPlaces(const Window1* window) {
    // The order of the list is fixed, buttons and captions first and then the record buttons, so
    // two results can be compared as a whole to see whether anything in the toolbar moved.
    QList<QRect> places;
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             window->BevelButton1, window->BevelButton2, window->BevelButton3, window->BevelButton4,
             window->BevelButton5, window->BevelButton6, window->StaticText1, window->StaticText2,
             window->StaticText3, window->StaticText4, window->StaticText5})
        places.append(control->geometry());
    for (int index = 0; index < kvr::kRecordTypeCount; ++index)
        places.append(window->RecordButton(index)->geometry());
    return places;
}

/// Shows text as the lines of a file read.
void loadText(Window1* window, const QString& text) {
    // The rows, the record index and the button counts do not follow the document by themselves:
    // TabelleBelegen has to run after the lines are set, or the list would go on showing the rows
    // of the text before.
    mainDocument().setFile(text.split(u'\n'), QStringLiteral("UTF-8"), QStringLiteral("t.ged"));
    window->TabelleBelegen();
}

// Reads a corpus file as UTF-8 without its blank lines, so the line numbers expected by the tests
// count only the lines that are left. A file that cannot be opened gives an empty list, which the
// callers have to check for themselves.
QStringList corpusLines(const QString& relative) {
    QFile file(kvr::test::corpusPath(relative));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    QStringList lines = kvr::test::textLinesOf(text);
    kvr::RemoveBlankLines(lines);
    return lines;
}

/// The lines of the shown rows, with "+" after an expanded one.
QString shownLines(Window1* window) {
    QStringList out;
    const kvr::TreeRows& rows = window->Listbox1Rows->rows();
    for (qsizetype r = 0; r < rows.count(); ++r)
        out.append(QString::number(rows.at(r).line) +
                   QLatin1String(rows.at(r).expanded ? "+" : ""));
    return out.join(u' ');
}

int rowOfLine(Window1* window, qint64 line) {
    return int(window->Listbox1Rows->rows().rowOfLine(line));
}

// Gives -1 when nothing is selected. selectedRows counts a row only when all its columns are
// selected, which is why selectLine selects with the Rows flag.
qint64 selectedLine(Window1* window) {
    const QModelIndexList rows = window->Listbox1->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : window->Listbox1Rows->lineOf(rows.first().row());
}

// Makes the row both current and the only selected one, as a plain click would, but without
// opening the editor that a click brings. The line has to be on a shown row.
void selectLine(Window1* window, qint64 line) {
    window->Listbox1->selectionModel()->setCurrentIndex(
        window->Listbox1Rows->index(rowOfLine(window, line), 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The point is in the viewport's coordinates, so clicks made with it have to be sent to
// Listbox1->viewport() and not to the list itself.
QPoint cellCentre(Window1* window, int row) {
    return window->Listbox1->visualRect(window->Listbox1Rows->index(row, 0)).center();
}

// Other code may write to the log from its own thread, so it is read under reportMutex. The label
// may stand anywhere in the log, also in an entry left by an earlier test.
bool flowLogHas(const QString& label) {
    std::lock_guard lock(kvr::reportBuffers().reportMutex);
    return kvr::reportBuffers().Ablaufprotokoll.join(u'\n').contains(label);
}

const QString kFamilies = QStringLiteral("0 HEAD\n"       // 0
                                         "1 CHAR UTF-8\n" // 1
                                         "0 @F1@ FAM\n"   // 2
                                         "1 HUSB @I1@\n"  // 3
                                         "1 WIFE @I2@\n"  // 4
                                         "0 @I1@ INDI\n"  // 5
                                         "1 NAME A /B/\n" // 6
                                         "2 GIVN A\n"     // 7
                                         "0 @F2@ FAM\n"   // 8
                                         "1 CHIL @I2@\n"  // 9
                                         "0 @I2@ INDI\n"  // 10
                                         "1 NOTE a@@b\n"  // 11
                                         "1 FAMS @f3@\n"  // 12
                                         "0 @F3@ FAM\n"   // 13
                                         "0 TRLR");       // 14

/// A fresh main window with the families loaded and active, and the editor of line's row opened
/// by a click; null when none opened.
/// The notice that refuses an emptied line.
QString refusal() {
    return kvr::languageTable().LanguageString(kvr::entry::kEmptiedLineRefused);
}

QLineEdit* editorOnLine(qint64 line) {
    Window1* window = freshWindow();
    loadText(window, kFamilies);
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, kvr::test::kWorkWaitMs))
        return nullptr;
    QTest::mouseClick(window->Listbox1->viewport(), Qt::LeftButton, {},
                      cellCentre(window, rowOfLine(window, line)));
    return window->Listbox1->viewport()->findChild<QLineEdit*>();
}

} // namespace

// Lets a MenuItem travel through a QVariant, which QTest::addColumn and QFETCH need for the menu
// column further down. The macro has to stand at global scope, ahead of that use.
Q_DECLARE_METATYPE(kvr::MenuItem)

class Window1Test : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

    /// Opens a file whose encoding the load asks about, the question holding the load's worker
    /// until release is released (asked is set when it comes).
    void openHeldAtEncodingQuestion(Window1& window, QSemaphore& release,
                                    std::atomic<bool>& asked) {
        // The question has to be in place before Oeffnen starts the worker, or the load could run
        // past it. release and asked are the caller's locals and are used from the worker, so the
        // caller must release it and wait for the end of the load before they go out of scope.
        kvr::test::holdAtEncodingQuestion(window, release, asked);
        window.Oeffnen(kvr::test::writeBytes(folders.filePath(QStringLiteral("undecided.ged")),
                                             "0 HEAD\n1 SOUR X\n"));
    }

private Q_SLOTS:
    // The root folder is moved to the temporary directory before any window opens. The notice
    // handler only appends to the list, so a notice cannot stop a test by waiting for someone to
    // close a dialog.
    void initTestCase() {
        kvr::Folders::setRoot(folders.path());
        VariablenUndMethoden::LanguageStringsBelegen();
        VariablenUndMethoden::VorgabenSetzen();
        VariablenUndMethoden::setNoticeHandler([](const QString& text) { notices.append(text); });
    }
    // The window is closed first, while the notice handler and the temporary root still stand, so
    // whatever the closing reports or stores does not escape from the test's surroundings.
    void cleanupTestCase() {
        closeCurrent();
        VariablenUndMethoden::setNoticeHandler(nullptr);
        kvr::Folders::setRoot(QString());
    }

    // With no file open the window shows the built-in welcome text, entry 420 cut at its "<CR>"
    // marks into three lines. Since these lines hold no records, the nine record buttons all read
    // "(0)" and are disabled.
    void opensWithTheWelcomeText() {
        Window1* window = freshWindow();
        QVERIFY(kvr::windowFlags().Window1Offen);
        QCOMPARE(Window1Instance(), window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Kalvora"));
        QCOMPARE(window->minimumHeight(), 64);
        // At least the design width, and room for the toolbar with 20 pixels beside it.
        QVERIFY(window->minimumWidth() >= 656);
        // QRect::right() is the last pixel inside the rectangle, that is left + width - 1. One
        // more pixel reaches the edge and another 20 make the margin, hence 21.
        QCOMPARE(window->minimumWidth(), window->RecordButton(2)->geometry().right() + 21);
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(window->findNextOptions.pattern);
        const QStringList welcome =
            kvr::languageTable().LanguageString(420).split(QStringLiteral("<CR>"));
        QCOMPARE(mainDocument().lines(), welcome);
        QCOMPARE(window->Listbox1Rows->rowCount(), 3);
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(window->Listbox1Rows->index(r, 0).data().toString(), welcome.at(r));
            QCOMPARE(window->Listbox1Rows->index(r, 1).data().toString(), QString::number(r));
        }
        // Column 1 carries the line number of each row, as the loop above reads it; it is there
        // for the code and stays out of the user's sight.
        QVERIFY(window->Listbox1->isColumnHidden(1));
        const char* const types[] = {"FAM",  "INDI", "OBJE", "NOTE", "REPO",
                                     "SOUR", "SUBM", "SUBN", "_LOC"};
        for (int k = 0; k < 9; ++k) {
            QCOMPARE(window->RecordButton(k)->text(), QLatin1String(types[k]) + " (0)");
            QVERIFY(!window->RecordButton(k)->isEnabled());
            QVERIFY(!window->RecordButton(k)->toolTip().isEmpty());
        }
        QCOMPARE(window->StaticText1->text(), QStringLiteral("Header"));
        QCOMPARE(window->StaticText5->text(), QStringLiteral("Suchen"));
        QCOMPARE(window->StaticText6->text(), kvr::languageTable().LanguageString(419));
        QVERIFY(!window->StaticText6->isVisibleTo(window));
        QCOMPARE(window->BevelButton1->text(), QStringLiteral("?"));
        QCOMPARE(window->BevelButton1->palette().color(QPalette::Button), QColor(255, 254, 10));
        QCOMPARE(window->PagePanel1->currentIndex(), 0);
    }

    void rectangleOfSlotZero() {
        // Closing a window stores its rectangle in the same slot. The previous test's window
        // therefore has to be gone before the slot is filled, or freshWindow would close it
        // afterwards and overwrite the values under test.
        closeCurrent();
        // Wide enough for any toolbar captions.
        kvr::storeWindowSlot(kvr::WindowSlot::MainWindow, kvr::WindowRect{40, 30, 750, 500});
        Window1* window = freshWindow();
        // The braces above give top before left: {40, 30, 750, 500} becomes x 30, y 40, width 750
        // and height 500. The different numbers for the two corners make a swap show up.
        QCOMPARE(window->geometry(), QRect(30, 40, 750, 500));
        window->setGeometry(40, 70, 750, 540);
        QVERIFY(window->close());
        const kvr::WindowRect stored = kvr::windowSlot(kvr::WindowSlot::MainWindow);
        QCOMPARE(QRect(int(stored.left), int(stored.top), int(stored.width), int(stored.height)),
                 QRect(40, 70, 750, 540));
        VariablenUndMethoden::VorgabenSetzen();
    }

    void tooltipsShowMarkupAsText() {
        // Replaces the tooltip text of the first record button with one holding markup signs. The
        // tip has to show them as typed, so "<b>" must arrive as "&lt;b&gt;" and "&" as "&amp;",
        // or a rich text tooltip would swallow them as tags.
        QStringList table = *kvr::languageTable().LanguageStrings();
        const QStringList before = table;
        table[433] = QStringLiteral("<b>FAM</b> & <<CHILD>>");
        kvr::languageTable().setLanguageStrings(table);
        Window1* window = freshWindow();
        // The tooltip is built while the window opens, so the table can go back right away. Doing
        // it before the checks matters, because a failed check returns from the function and would
        // leave the altered table to later tests.
        kvr::languageTable().setLanguageStrings(before);
        const QString tip = window->RecordButton(0)->toolTip();
        QVERIFY(tip.contains(QStringLiteral("&lt;b&gt;FAM&lt;/b&gt; &amp; &lt;&lt;CHILD&gt;&gt;")));
    }

    // listHeight is the window height less 90 above the list and 20 below it, with the menu bar
    // not yet taken off: 522 gives 412 and 622 gives 512. At a height of 64 nothing is left, so
    // the list shrinks to 0 instead of going negative.
    void resizing_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("listHeight");
        QTest::newRow("wider by 100") << QSize(756, 522) << 412;
        QTest::newRow("taller by 100") << QSize(656, 622) << 512;
        QTest::newRow("below the list's top") << QSize(656, 64) << 0;
        QTest::newRow("narrower than the minimum") << QSize(500, 522) << 412;
    }
    void resizing() {
        QFETCH(QSize, size);
        QFETCH(int, listHeight);
        Window1* window = freshWindow();
        const QList<QRect> toolbar = toolbarPlaces(window);
        window->resize(size);
        // The window keeps its minimum width, which the toolbar's captions may have widened.
        const int width = std::max(size.width(), window->minimumWidth());
        // The list keeps 20 pixels free at its left and right, 40 together. The width comes from
        // the clamped value, so the row that asks for 500 is checked against the minimum width the
        // window really took.
        QSize list(width - 40, listHeight);
        const int loadingWidth = width - 100;
        // The menu bar sits above the pages; the layout is drawn on the page.
        KVR_TRY_COMPARE(window->PagePanel1->height(), size.height() - window->menuBar()->height());
        list.setHeight(std::max(0, list.height() - window->menuBar()->height()));
        KVR_TRY_COMPARE(window->Listbox1->size(), list);
        QCOMPARE(window->Listbox1->pos(), QPoint(20, 90));
        // bottom() is the last pixel inside the list, so one more is subtracted to get the gap of
        // 20. A list of height 0 has its bottom above its top, and the gap would mean nothing
        // there.
        if (list.height() > 0)
            QCOMPARE(window->PagePanel1->height() - window->Listbox1->geometry().bottom() - 1, 20);
        QCOMPARE(window->ProgressBar1->width(), loadingWidth);
        QCOMPARE(window->StaticText6->width(), loadingWidth);
        // The wheel takes up what the loading width has beyond 536: at a window width of 656 the
        // loading width is 556 and the wheel is 20 wide. It therefore grows with the window just
        // as the bar does.
        QCOMPARE(window->ProgressWheel1->width(), loadingWidth - 536);
        QCOMPARE(window->BevelButton2->geometry().topLeft(), QPoint(20, 13));
        // Only the list and the loading page follow the size; the toolbar must stand exactly where
        // it stood before the resize.
        QCOMPARE(toolbarPlaces(window), toolbar);
    }

    // An empty list means that the texts in force are left alone. The other rows give one caption
    // for each of the five toolbar columns, from left to right.
    void toolbarCaptionsShowWhole_data() {
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("built-in texts") << QStringList();
        QTest::newRow("short") << QStringList{"A", "B", "C", "D", "E"};
        QTest::newRow("long") << QStringList{"Kopfdaten", "Untersuchung", "Umwandlung",
                                             "Personenliste", "Durchsuchen"};
    }
    void toolbarCaptionsShowWhole() {
        QFETCH(QStringList, captions);
        Window1* window = freshWindow();
        // The captions come as a change of language brings them.
        const kvr::TextTable builtIn = kvr::languageTable().LanguageStrings();
        if (!captions.isEmpty()) {
            QStringList texts = *builtIn;
            // The table entries in the order of the captions StaticText1 to StaticText5, so
            // captions.at(i) lands in the column of the same position.
            const QList<int> entries{56, 59, 79, 80, 19};
            for (qsizetype i = 0; i < entries.size(); ++i)
                texts[entries.at(i)] = captions.at(i);
            kvr::languageTable().setLanguageStrings(texts);
        }
        // Each of these calls makes its caption take its text from the language table again and so
        // brings the columns to their new widths. They have to run while the changed table is in
        // force, before the next step puts the built-in texts back.
        window->StaticText1_Open();
        window->StaticText2_Open();
        window->StaticText3_Open();
        window->StaticText4_Open();
        window->StaticText5_Open();
        kvr::languageTable().setLanguageStrings(*builtIn);
        const std::array<std::pair<QWidget*, QLabel*>, 5> columns = {
            {{window->BevelButton2, window->StaticText1},
             {window->BevelButton3, window->StaticText2},
             {window->BevelButton4, window->StaticText3},
             {window->BevelButton5, window->StaticText4},
             {window->BevelButton6, window->StaticText5}}};
        int right = 0;
        // The columns run from left to right, and right holds the last pixel of the one before. A
        // button that starts at or before that pixel would overlap its neighbour. Each caption has
        // to be wider than its text, and its button just as wide and at the same x, but never
        // narrower than 44.
        for (const auto& [button, caption] : columns) {
            const int textWidth = QFontMetrics(caption->font()).horizontalAdvance(caption->text());
            QVERIFY2(caption->width() > textWidth, qPrintable(caption->text()));
            QCOMPARE(button->width(), caption->width());
            QVERIFY(button->width() >= 44);
            QCOMPARE(caption->x(), button->x());
            QVERIFY(button->x() > right);
            right = button->geometry().right();
        }
        QVERIFY(window->BevelButton1->x() > right);
        QVERIFY(window->RecordButton(0)->x() > window->BevelButton1->geometry().right());
        QVERIFY(window->RecordButton(2)->geometry().right() < window->minimumWidth() - 19);
    }

    void onlyTheListAndTheHelpButtonTakeFocus() {
        Window1* window = freshWindow();
        QStringList focusable;
        // Widgets inside the list, such as its viewport and scroll bars, are skipped; the list
        // counts as a single stop. What remains must be exactly the list and the help button, and
        // Tab has to lead from one to the other and back round.
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget != window->Listbox1 && window->Listbox1->isAncestorOf(widget))
                continue;
            if (widget->focusPolicy() & Qt::TabFocus)
                focusable.append(widget->objectName());
        }
        focusable.sort();
        QCOMPARE(focusable, QStringList({"BevelButton1", "Listbox1"}));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window, kvr::test::kWorkWaitMs));
        window->Listbox1->setFocus();
        QTest::keyClick(window->Listbox1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window->BevelButton1);
        QTest::keyClick(window->BevelButton1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window->Listbox1);
        // A record-type button takes no focus when it is pressed.
        loadText(window, kFamilies);
        QTest::mouseClick(window->RecordButton(1), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), window->Listbox1);
    }

    void tablesOfASmallFile() {
        Window1* window = freshWindow();
        // Set to something other than 0 so that the later check proves that filling the tables
        // resets it, and not merely that a new window starts with 0.
        window->LetzteFundstelle = 5;
        loadText(window, QStringLiteral("0 HEAD\n1 CHAR UTF-8\n  0 @I1@ INDI\n1 NAME Given "
                                        "/Surname/\n0 @F1@ FAM\n1 HUSB @I1@\n0 TRLR\n  0 X"));
        QCOMPARE(shownLines(window), QStringLiteral("0 2 4 6"));
        QCOMPARE(window->Listbox1Rows->index(1, 0).data().toString(),
                 QStringLiteral("0 @I1@ INDI"));
        QVERIFY(!window->Listbox1Rows->rows().at(3).folder);
        QCOMPARE(window->LetzteFundstelle, 0);
        QCOMPARE(window->document().lineIndex(kvr::RecordType::INDI).value(u"@I1@ INDI", -1), 2);
        QCOMPARE(window->document().lineIndex(kvr::RecordType::FAM).value(u"@F1@ FAM", -1), 4);
        QCOMPARE(mainDocument().Personendaten().size(), 2);
        for (int k = 0; k < 9; ++k) {
            const bool present = k <= 1;
            QCOMPARE(window->RecordButton(k)->isEnabled(), present);
            QVERIFY(window->RecordButton(k)->text().endsWith(present ? " (1)" : " (0)"));
        }
        QCOMPARE(mainDocument().lines().last(), QStringLiteral("  0 X"));
    }

    void recordJump_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint64>("expand");
        QTest::addColumn<qint64>("select");
        QTest::addColumn<int>("button");
        QTest::addColumn<qint64>("selected");
        QTest::newRow("INDI from the header") << QString() << -1LL << 0LL << 1 << 5LL;
        QTest::newRow("FAM from a child row goes past its record")
            << QString() << 2LL << 3LL << 0 << 8LL;
        QTest::newRow("FAM from inside the second family") << QString() << 8LL << 9LL << 0 << 13LL;
        QTest::newRow("INDI from the last individual") << QString() << -1LL << 10LL << 1 << 10LL;
        QTest::newRow("INDI from a row after the last individual")
            << QString() << -1LL << 13LL << 1 << 13LL;
        QTest::newRow("no selection finds a record on line 0")
            << "malformed/missing-header.ged" << -1LL << -1LL << 1 << 0LL;
        QTest::newRow("repeated keys: the last record of the key")
            << "malformed/duplicate-xref.ged" << -1LL << -1LL << 1 << 10LL;
        QTest::newRow("repeated keys: pressed again from there")
            << "malformed/duplicate-xref.ged" << -1LL << 10LL << 1 << 10LL;
        QTest::newRow("repeated family key")
            << "malformed/duplicate-xref.ged" << -1LL << 0LL << 0 << 15LL;
    }
    void recordJump() {
        QFETCH(QString, file);
        QFETCH(qint64, expand);
        QFETCH(qint64, select);
        QFETCH(int, button);
        QFETCH(qint64, selected);
        Window1* window = freshWindow();
        if (file.isEmpty()) {
            loadText(window, kFamilies);
        } else {
            KVR_REQUIRE_CORPUS();
            mainDocument().setLines(corpusLines(file));
            // corpusLines gives an empty list when the file cannot be read; this check reports
            // that here instead of as a puzzling wrong selection later.
            QVERIFY(!mainDocument().lines().isEmpty());
            window->TabelleBelegen();
        }
        if (expand >= 0)
            window->setRowExpanded(rowOfLine(window, expand), true);
        if (select >= 0)
            selectLine(window, select);
        window->RecordButton_Action(button);
        QCOMPARE(selectedLine(window), selected);
        // A jump that arrives at a record also opens it. When the selection did not move, nothing
        // is said about whether the row is open.
        if (selected != select) {
            const int row = rowOfLine(window, selected);
            QVERIFY(window->Listbox1Rows->rows().at(row).expanded);
        }
    }

    void jumpShowsTheRecordAtTheTop() {
        Window1* window = freshWindow();
        QString text = QStringLiteral("0 HEAD\n");
        for (int i = 1; i <= 200; ++i)
            text += QStringLiteral("0 @I%1@ INDI\n1 NAME N%1\n").arg(i);
        text += QStringLiteral("0 TRLR");
        loadText(window, text);
        selectLine(window, 299);
        QCOMPARE(selectedLine(window), 299);
        window->RecordButton_Action(1);
        QCOMPARE(selectedLine(window), 301);
        const int row = rowOfLine(window, 301);
        KVR_TRY_COMPARE(window->Listbox1->rowAt(0), row);
        // Opening a record lower down keeps the first shown row.
        const int top = window->Listbox1->scrollPosition();
        // heldModifiers stands in for the state of the keyboard, so Shift counts as held without
        // any key event. Neither the scroll position nor the selection may change when a record
        // below the top row is opened.
        window->heldModifiers = [] { return Qt::KeyboardModifiers(Qt::ShiftModifier); };
        window->setRowExpanded(rowOfLine(window, 321), true);
        QCOMPARE(window->Listbox1->scrollPosition(), top);
        QCOMPARE(selectedLine(window), 301);
    }

    // A record whose rows find no room in the list's view stays closed, told once.
    void rowsWithoutRoomLeaveTheRecordClosed() {
        Window1* window = freshWindow();
        loadText(window, kFamilies);
        const int row = rowOfLine(window, 2);
        const int rows = window->Listbox1Rows->rowCount();
        // The probe throws where the list makes room for new rows, which plays a shortage of
        // memory at that very step. The guard after it removes the probe even when a check fails
        // and leaves the function early; otherwise every later opening of a record would fail too.
        kvr::setRoomHoldProbe([](std::size_t) { throw std::bad_alloc(); });
        const auto restore = qScopeGuard([] { kvr::setRoomHoldProbe(nullptr); });
        window->setRowExpanded(row, true);
        QCOMPARE(notices,
                 QStringList{kvr::textSource().LanguageString(kvr::entry::kJobOutOfMemory)});
        QCOMPARE(window->Listbox1Rows->rowCount(), rows);
        QVERIFY(!window->Listbox1Rows->rows().at(row).expanded);
        // The same row is opened again without the probe. That it works now shows that the failed
        // attempt left the rows in a usable state and not half opened.
        kvr::setRoomHoldProbe(nullptr);
        window->setRowExpanded(row, true);
        QVERIFY(window->Listbox1Rows->rowCount() > rows);
        QVERIFY(window->Listbox1Rows->rows().at(row).expanded);
    }

    void contextJump_data() {
        QTest::addColumn<qint64>("line");
        QTest::addColumn<bool>("choose");
        QTest::addColumn<QString>("item");
        QTest::addColumn<qint64>("selected");
        QTest::newRow("chosen") << 3LL << true << "@I1@" << 5LL;
        QTest::newRow("dismissed") << 3LL << false << "@I1@" << 2LL;
        QTest::newRow("doubled at sign") << 11LL << true << "@@" << 2LL;
        QTest::newRow("small letters in the key") << 12LL << true << "@f3@" << 13LL;
    }
    void contextJump() {
        QFETCH(qint64, line);
        QFETCH(bool, choose);
        QFETCH(QString, item);
        QFETCH(qint64, selected);
        Window1* window = freshWindow();
        loadText(window, kFamilies);
        window->setRowExpanded(rowOfLine(window, 10), true);
        window->setRowExpanded(rowOfLine(window, 2), true);
        selectLine(window, 2);
        QCOMPARE(selectedLine(window), 2);
        QString shown;
        // The menu runs its own event loop, and the click below does not return until the menu is
        // closed. The timer has to be set before the click, so that its function runs inside that
        // loop and can pick an item or dismiss the menu.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            shown = menu->actions().value(0)->text();
            if (choose) {
                QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        });
        const int row = rowOfLine(window, line);
        QVERIFY(row >= 0);
        QTest::mouseClick(window->Listbox1->viewport(), Qt::RightButton, {},
                          cellCentre(window, row));
        QCOMPARE(shown, kvr::languageTable().LanguageString(0) + u' ' + item);
        QCOMPARE(selectedLine(window), selected);
        if (choose && selected != 2)
            QVERIFY(window->Listbox1Rows->rows().at(rowOfLine(window, selected)).expanded);
    }

    void contextClickOnARecordRowShowsNoMenu() {
        Window1* window = freshWindow();
        loadText(window, kFamilies);
        bool menuShown = false;
        // If a menu did come up, it would hold the click until closed. The function notes it and
        // closes it, so a failure is reported instead of hanging the test.
        QTimer::singleShot(0, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                menuShown = true;
                popup->close();
            }
        });
        const int row = rowOfLine(window, 5);
        QVERIFY(!window->Listbox1_CellClick_Context(row, QPoint()));
        QTest::mouseClick(window->Listbox1->viewport(), Qt::RightButton, {},
                          cellCentre(window, row));
        // With no menu the timer has not had to run yet. Handling the events here makes it run
        // before menuShown is read, and while the local variable it refers to still exists.
        QCoreApplication::processEvents();
        QVERIFY(!menuShown);
        // The list handles the click as usual: the row is selected.
        QCOMPARE(selectedLine(window), 5);
    }

    void editGoesToItsOwnLine() {
        Window1* window = freshWindow();
        loadText(window, kFamilies);
        window->setRowExpanded(rowOfLine(window, 2), true);
        const QString before = mainDocument().lines().at(4).toString();
        QTest::mouseClick(window->Listbox1->viewport(), Qt::LeftButton, {},
                          cellCentre(window, rowOfLine(window, 3)));
        auto* editor = window->Listbox1->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("1 HUSB @I1@"));
        editor->setText(QStringLiteral("1 HUSB @I9@"));
        // A click on another row moves the selection before the editor is committed.
        QTest::mouseClick(window->Listbox1->viewport(), Qt::LeftButton, {},
                          cellCentre(window, rowOfLine(window, 4)));
        QCOMPARE(mainDocument().lines().at(3), QStringLiteral("1 HUSB @I9@"));
        QCOMPARE(mainDocument().lines().at(4), before);
        QVERIFY(window->document().ContentsChanged());
        // The index is not rebuilt.
        QCOMPARE(window->RecordButton(0)->text(), QStringLiteral("FAM (3)"));
    }

    // A line of 2 MB shows cut, and its editor holds a window of it: what is typed there
    // replaces that window only, and an editor left unchanged changes nothing.
    void longLineIsEditedInAWindow() {
        Window1* window = freshWindow();
        // 2 << 20 is 2,097,152 letters. The END behind them makes the tail recognisable, so a line
        // that lost its end could not pass for the whole.
        const QString rest = QString(2 << 20, u'x') + QStringLiteral("END");
        QString text = kFamilies;
        text.replace(QStringLiteral("1 NOTE a@@b"), QStringLiteral("1 NOTE ") + rest);
        loadText(window, text);
        window->setRowExpanded(rowOfLine(window, 10), true);
        const QString line = mainDocument().lines().at(11).toString();
        const int row = rowOfLine(window, 11);
        QVERIFY(window->Listbox1Rows->index(row, 0).data().toString().size() <=
                kvr::kShownLineLength + 1);

        QTest::mouseClick(window->Listbox1->viewport(), Qt::LeftButton, {},
                          cellCentre(window, row));
        auto* editor = window->Listbox1->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QCOMPARE(editor->text(), line.left(kvr::kShownLineLength));
        QTest::mouseClick(window->Listbox1->viewport(), Qt::LeftButton, {},
                          cellCentre(window, rowOfLine(window, 12)));
        // Leaving the editor untouched must not write its content back: it holds only the first
        // kShownLineLength characters, and the rest of the line would be lost.
        QCOMPARE(mainDocument().lines().at(11), line);
        QVERIFY(!window->document().ContentsChanged());

        QTest::mouseClick(window->Listbox1->viewport(), Qt::LeftButton, {},
                          cellCentre(window, row));
        // The editor of the row left goes first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        editor = window->Listbox1->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("1 NOTE short"));
        QTest::mouseClick(window->Listbox1->viewport(), Qt::LeftButton, {},
                          cellCentre(window, rowOfLine(window, 12)));
        // The typed text takes the place of the first kShownLineLength characters and the
        // remainder follows unchanged, so the new line is "1 NOTE short" and then x after x up to
        // END.
        QCOMPARE(mainDocument().lines().at(11),
                 QStringLiteral("1 NOTE short") + line.mid(kvr::kShownLineLength));
        QVERIFY(window->document().ContentsChanged());
    }

    // The end-of-file mark that ends the last line is never shown as a character: its row and
    // its editor show the line before it, and what is typed there goes before the mark, which
    // the line keeps. A mark inside the lines is a character of its line.
    void endOfFileMarkStaysOutOfSight() {
        Window1* window = freshWindow();
        QString text = kFamilies;
        text.replace(QStringLiteral("1 NOTE a@@b"), QStringLiteral("1 NOTE a\x1A"));
        loadText(window, text + QStringLiteral("\x1A"));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window, kvr::test::kWorkWaitMs));
        const int last = rowOfLine(window, 14);
        QCOMPARE(window->Listbox1Rows->index(last, 0).data().toString(), QStringLiteral("0 TRLR"));
        // Opens the editor of the last row, types unless typed is null, and commits by a click on
        // the first row. It returns what the editor showed before the typing, or a null string
        // when no editor opened, which then fails the comparison. Closed editors are deleted later
        // by the event loop, so the posted deletions are run first; otherwise the search could
        // find the old one.
        const auto edit = [&](const QString& typed) {
            QTest::mouseClick(window->Listbox1->viewport(), Qt::LeftButton, {},
                              cellCentre(window, last));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            auto* editor = window->Listbox1->viewport()->findChild<QLineEdit*>();
            if (!editor)
                return QString();
            const QString shown = editor->text();
            if (!typed.isNull())
                editor->setText(typed);
            QTest::mouseClick(window->Listbox1->viewport(), Qt::LeftButton, {},
                              cellCentre(window, rowOfLine(window, 0)));
            return shown;
        };
        QCOMPARE(edit(QString()), QStringLiteral("0 TRLR"));
        QCOMPARE(mainDocument().lines().at(14), QStringLiteral("0 TRLR\x1A"));
        QVERIFY(!window->document().ContentsChanged());
        // The blank at the end is what changes the line. The editor shows "0 TRLR" without the
        // mark, and the stored line becomes "0 TRLR ", blank included, with the mark still last.
        QCOMPARE(edit(QStringLiteral("0 TRLR ")), QStringLiteral("0 TRLR"));
        QCOMPARE(mainDocument().lines().at(14), QStringLiteral("0 TRLR \x1A"));
        QCOMPARE(window->Listbox1Rows->index(last, 0).data().toString(), QStringLiteral("0 TRLR "));

        window->setRowExpanded(rowOfLine(window, 10), true);
        QCOMPARE(window->Listbox1Rows->index(rowOfLine(window, 11), 0).data().toString(),
                 QStringLiteral("1 NOTE a\x1A"));
    }

    // Alt and a menu's mnemonic open that menu, also while the list's editor is open, whose text
    // gains nothing from the key, and while a file loads, when the menus are the only way to the
    // quit item by the keyboard; Esc closes the menu again.
    void menuMnemonicsOpenTheirMenus_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<kvr::MenuItem>("menu");
        QTest::addColumn<bool>("loading");
        // Three keys in two states give six rows. The state goes into the row's name, so a failure
        // tells whether the editor or the load was involved.
        for (const bool loading : {false, true}) {
            const char* state = loading ? "while a file loads" : "in the list's editor";
            QTest::addRow("Alt+D, %s", state)
                << int(Qt::Key_D) << kvr::MenuItem::FileMenu << loading;
            QTest::addRow("Alt+B, %s", state)
                << int(Qt::Key_B) << kvr::MenuItem::EditMenu << loading;
            QTest::addRow("Alt+H, %s", state)
                << int(Qt::Key_H) << kvr::MenuItem::HilfeMenu << loading;
        }
    }
    void menuMnemonicsOpenTheirMenus() {
        QFETCH(int, key);
        QFETCH(kvr::MenuItem, menu);
        QFETCH(bool, loading);
        const QString language = kvr::languageTable().AktuelleSprache;
        // The menu bar is shared by the whole program, so the captions set below would stay for
        // later tests. The guard puts back both the language and the captions from the item table,
        // also when a check ends the test early.
        const auto restore = qScopeGuard([language] {
            kvr::languageTable().AktuelleSprache = language;
            for (const kvr::MenuItemSpec& spec : kvr::menuItemSpecs())
                MenuBar1Instance()->item(spec.item)->setText(spec.caption.toString());
        });
        // The keys D, B and H belong to the German captions. The language has to be set before
        // menuCaptionsInForce is asked, since that returns the captions of the language then in
        // force.
        kvr::languageTable().AktuelleSprache = QStringLiteral("Deutsch");
        const kvr::MenuCaptions captions = kvr::menuCaptionsInForce();
        for (const kvr::MenuItemSpec& spec : kvr::menuItemSpecs())
            MenuBar1Instance()->item(spec.item)->setText(captions[std::size_t(spec.item)]);

        // The load is held in its decoding by the encoding question until the test lets it go.
        QSemaphore release;
        std::atomic<bool> asked = false;
        // Declared after release and asked, so it runs before they are destroyed. It frees the
        // worker and waits for the load to end, which keeps a failed check from leaving a worker
        // that still uses them. On the normal path the semaphore is released a second time, which
        // does no harm because nothing waits on it any more.
        const auto loadEnded = qScopeGuard([&release, loading] {
            if (!loading)
                return;
            release.release();
            (void)QTest::qWaitFor([] { return !current->Loading(); }, kvr::test::kWorkWaitMs);
            current->askEncoding = nullptr;
        });
        QPointer<QWidget> target;
        if (loading) {
            Window1* window = freshWindow();
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window, kvr::test::kWorkWaitMs));
            openHeldAtEncodingQuestion(*window, release, asked);
            KVR_TRY_VERIFY(asked.load());
            QVERIFY(window->Loading());
            // During a load the list is out of sight and perhaps nothing has the focus; the key
            // then goes to the window itself.
            target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        } else {
            target = editorOnLine(5);
            QVERIFY(target);
            KVR_TRY_COMPARE(QApplication::focusWidget(), target.data());
        }
        QTest::keyClick(target, Qt::Key(key), Qt::AltModifier);
        QMenu* shown = MenuBar1Instance()->menu(menu);
        KVR_TRY_VERIFY(shown->isVisible());
        if (loading) {
            QVERIFY(MenuBar1Instance()->item(kvr::MenuItem::FileQuit)->isEnabled());
        } else {
            QCOMPARE(mainDocument().lines().at(5), QStringLiteral("0 @I1@ INDI"));
            QVERIFY(!current->document().ContentsChanged());
        }
        QTest::keyClick(shown, Qt::Key_Escape);
        KVR_TRY_VERIFY(!shown->isVisible());
        if (loading) {
            release.release();
            KVR_TRY_VERIFY(!current->Loading());
        }
    }

    void escapeInTheEditorCancelsTheEdit() {
        QLineEdit* editor = editorOnLine(5);
        QVERIFY(editor);
        // Esc is taken by the editor alone here. With no editor open the same key closes the
        // window, as the key tests show, so the visible window proves that the key went no
        // further.
        Window1* window = current;
        editor->setText(QStringLiteral("0 @I1@ FAM"));
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(mainDocument().lines().at(5), QStringLiteral("0 @I1@ INDI"));
        QVERIFY(!window->document().ContentsChanged());
        QVERIFY(window->isVisible());
    }

    // A notice that comes during an edit (as a stopped scan's does) leaves the editor open with
    // its text: the next Esc discards it, Return commits it.
    void noticeDuringAnEditKeepsTheEditor_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("line");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << "0 @I1@ INDI";
        QTest::newRow("Return") << int(Qt::Key_Return) << "0 @I1@ INDIQQQ";
    }
    void noticeDuringAnEditKeepsTheEditor() {
        QFETCH(int, key);
        QFETCH(QString, line);
        // Committing or cancelling gets rid of the editor. A QPointer turns null then, so the
        // later conditions can test it first and never touch a deleted widget.
        const QPointer<QLineEdit> editor = editorOnLine(5);
        QVERIFY(editor);
        Window1* window = current;
        KVR_TRY_COMPARE(QApplication::focusWidget(), editor.data());
        editor->setText(QStringLiteral("0 @I1@ INDIQQQ"));

        // The dialog keeps control until it is closed, so a timer has to close it from within. It
        // repeats every 10 ms because the box may not be the active modal widget yet when the
        // first tick comes.
        QTimer closer;
        bool shown = false;
        connect(&closer, &QTimer::timeout, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = true;
                box->accept();
            }
        });
        closer.start(10);
        // Called directly and not through the notice handler, which in these tests only appends to
        // a list. Only a real dialog takes the activation and the focus away from the editor, and
        // that is the situation to be tested.
        kvr::ui::showNoticeDialog(QStringLiteral("A notice"));
        QVERIFY(shown);
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("0 @I1@ INDIQQQ"));
        QCOMPARE(mainDocument().lines().at(5), QStringLiteral("0 @I1@ INDI"));
        QVERIFY(!window->document().ContentsChanged());

        // The window manager gives the window back its activation, and the editor its focus.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window, kvr::test::kWorkWaitMs));
        KVR_TRY_COMPARE(QApplication::focusWidget(), editor.data());
        QTest::keyClick(editor, Qt::Key(key));
        // Return commits once the editor has handled the key.
        KVR_TRY_VERIFY(!editor || !editor->isVisible());
        QCOMPARE(mainDocument().lines().at(5), line);
        QCOMPARE(window->document().ContentsChanged(), key == Qt::Key_Return);
    }

    // The welcome text is no file: a click opens no editor, and a write-back changes nothing.
    void welcomeTextIsNotEdited() {
        Window1* window = freshWindow();
        const QStringList welcome = mainDocument().lines().toStringList();
        // This flag is what separates lines read from a file from the welcome text; with it unset
        // the click still selects the row but opens no editor.
        QVERIFY(!mainDocument().ZeilenSindDatei());
        QTest::mouseClick(window->Listbox1->viewport(), Qt::LeftButton, {}, cellCentre(window, 1));
        QCOMPARE(selectedLine(window), 1);
        QVERIFY(!window->Listbox1->viewport()->findChild<QLineEdit*>());
        // Nothing of a file is left to take in: the write-back counts as done.
        QVERIFY(window->Listbox1Rows->setData(window->Listbox1Rows->index(1, 0),
                                              QStringLiteral("0 HEAD")));
        QCOMPARE(mainDocument().lines(), welcome);
        QVERIFY(!window->document().ContentsChanged());
        QVERIFY(notices.isEmpty());
    }

    // taken is what setData returns, written tells whether the document changed and was marked as
    // changed, and stored counts only when written is true. For "1 NAME C\r\n/D/\n" the breaks go
    // and "1 NAME C/D/" is stored. "1 NAME A\r /B/" becomes the text the line already has, so it
    // is taken but nothing is marked.
    void writeBack_data() {
        QTest::addColumn<qint64>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("dropLastLine");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("changed text")
            << 6LL << "1 NAME C /D/" << false << true << true << "1 NAME C /D/" << false;
        // The line already holds the text: taken in without a mark.
        QTest::newRow("same text sets no mark")
            << 6LL << "1 NAME A /B/" << false << true << false << "" << false;
        QTest::newRow("hidden index outside the lines")
            << 14LL << "0 TRLR X" << true << false << false << "" << false;
        // A pasted line break would split the line when it is saved.
        QTest::newRow("line breaks dropped") << 6LL << "1 NAME C\r\n/D/\n"
                                             << false << true << true << "1 NAME C/D/" << false;
        QTest::newRow("only line breaks added")
            << 6LL << "1 NAME A\r /B/" << false << true << false << "" << false;
        // The next opening would drop an emptied line: the edit is refused with a notice.
        QTest::newRow("emptied line refused") << 6LL << "" << false << false << false << "" << true;
        QTest::newRow("blanks only refused")
            << 6LL << " \t " << false << false << false << "" << true;
        QTest::newRow("line breaks only refused") << 6LL << "\r\n"
                                                  << false << false << false << "" << true;
    }
    void writeBack() {
        QFETCH(qint64, line);
        QFETCH(QString, text);
        QFETCH(bool, dropLastLine);
        QFETCH(bool, taken);
        QFETCH(bool, written);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        Window1* window = freshWindow();
        loadText(window, kFamilies);
        window->setRowExpanded(rowOfLine(window, 5), true);
        // The list keeps a row of the line that goes; nothing marks the lines changed.
        kvr::Document& document = window->document();
        if (dropLastLine)
            document.setLines(document.lines().mid(0, document.lineCount() - 1));
        const QStringList before = mainDocument().lines().toStringList();
        const int row = rowOfLine(window, line);
        QCOMPARE(window->Listbox1Rows->setData(window->Listbox1Rows->index(row, 0), text), taken);
        QCOMPARE(window->document().ContentsChanged(), written);
        QStringList expected = before;
        if (written)
            expected[line] = stored;
        QCOMPARE(mainDocument().lines(), expected);
        QCOMPARE(notices, refused ? QStringList{refusal()} : QStringList());
        if (dropLastLine)
            QVERIFY(flowLogHas(QStringLiteral("ListBox1/CellTextChange")));
    }

    // An editor emptied and left with Return keeps the line and closes; one left open when a
    // command takes the typing in stops the command and stays open, for Esc or more typing.
    void emptiedEditorKeepsTheLine_data() {
        QTest::addColumn<bool>("command");
        QTest::newRow("Return") << false;
        QTest::newRow("command") << true;
    }
    void emptiedEditorKeepsTheLine() {
        QFETCH(bool, command);
        const QPointer<QLineEdit> editor = editorOnLine(5);
        QVERIFY(editor);
        Window1* window = current;
        KVR_TRY_COMPARE(QApplication::focusWidget(), editor.data());
        editor->setText(QString());
        if (command) {
            // The typing gate holds back the input of a command it cannot take the text in for.
            QWidget other;
            auto* button = new QPushButton(QStringLiteral("read"), &other);
            // Becomes true only if the click reaches the button. It has to stay false, because the
            // command must not run on lines that lack what was being typed.
            bool ran = false;
            connect(button, &QPushButton::clicked, &other, [&ran] { ran = true; });
            other.show();
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(!ran);
        } else {
            QTest::keyClick(editor, Qt::Key_Return);
            // Return commits once the editor has handled the key.
            KVR_TRY_VERIFY(!editor || !editor->isVisible());
        }
        QCOMPARE(notices, QStringList{refusal()});
        QCOMPARE(mainDocument().lines().at(5), QStringLiteral("0 @I1@ INDI"));
        QVERIFY(!window->document().ContentsChanged());
        QCOMPARE(window->Listbox1Rows->index(rowOfLine(window, 5), 0).data().toString(),
                 QStringLiteral("0 @I1@ INDI"));
        if (command) {
            QVERIFY(editor && editor->isVisible());
            QCOMPARE(editor->text(), QString());
        }
    }

    void editOfARecordLineRecolours() {
        Window1* window = freshWindow();
        loadText(window, kFamilies);
        window->setRowExpanded(rowOfLine(window, 5), true);
        window->setRowExpanded(rowOfLine(window, 6), true);
        // Looks the row up afresh for each line, so it stays right if an edit changes the rows.
        const auto typeOf = [&](qint64 line) {
            return kvr::RowType(window->Listbox1Rows->rows().at(rowOfLine(window, line)).type);
        };
        QCOMPARE(typeOf(7), kvr::RowType::INDI);
        window->Listbox1Rows->setData(window->Listbox1Rows->index(rowOfLine(window, 5), 0),
                                      QStringLiteral("0 @S1@ SOUR"));
        QCOMPARE(typeOf(5), kvr::RowType::SOUR);
        QCOMPARE(typeOf(6), kvr::RowType::SOUR);
        QCOMPARE(typeOf(7), kvr::RowType::SOUR);
        QCOMPARE(typeOf(8), kvr::RowType::FAM);
        // A child row edited to level 0 starts a record of its own.
        window->Listbox1Rows->setData(window->Listbox1Rows->index(rowOfLine(window, 6), 0),
                                      QStringLiteral("0 HEAD"));
        QCOMPARE(typeOf(6), kvr::RowType::HEAD);
        QCOMPARE(typeOf(7), kvr::RowType::HEAD);
    }

    void queuedTextsInOneTick() {
        Window1* window = freshWindow();
        {
            // The inner block gives up the mutex before the tick runs, since the tick has to take
            // the texts out of this same list. Held across the call, the lock would get in its
            // way.
            std::lock_guard lock(kvr::reportBuffers().reportMutex);
            kvr::reportBuffers().FehlerMeldungen = QStringList{"first", "second", "third"};
        }
        kvr::ReportFrontEnd frontEnd;
        // Records the call as an entry in notices, so that one comparison proves both that the
        // hidden windows come back and that this happens after the last queued text.
        frontEnd.showHiddenWindows = [] { notices.append(QStringLiteral("windows back")); };
        kvr::setReportFrontEnd(frontEnd);
        window->Timer1_Action();
        // An empty front end takes the place of the test's, so no later tick adds "windows back"
        // to another test's notices.
        kvr::setReportFrontEnd({});
        QCOMPARE(notices, QStringList({"first", "second", "third", "windows back"}));
        std::lock_guard lock(kvr::reportBuffers().reportMutex);
        QVERIFY(kvr::reportBuffers().FehlerMeldungen.isEmpty());
    }

    // A tick that fails (memory runs short) stops the timer before its one notice; the timer,
    // the window's heartbeat, goes on once the notice is closed and shows the queued texts.
    void failedTickStopsBeforeItsNotice() {
        Window1* window = freshWindow();
        window->Timer1->start();
        {
            std::lock_guard lock(kvr::reportBuffers().reportMutex);
            kvr::reportBuffers().FehlerMeldungen = QStringList{"queued"};
        }
        // Only the first tick fails: the count is 1 at the first test and 0 or less from then on.
        // The label is compared first, so ticks of other timers do not use up the one failure.
        int failures = 1;
        kvr::setTickProbe([&failures](const QString& label) {
            if (label == u"Window1/Timer1/Action" && failures-- > 0)
                throw std::bad_alloc();
        });
        // Notes for each notice whether the timer was running when it was shown. For the failure
        // it must be stopped, or more ticks could fail while the notice is still open.
        QList<bool> tickingAtNotice;
        VariablenUndMethoden::setNoticeHandler([&](const QString& text) {
            notices.append(text);
            tickingAtNotice.append(window->Timer1->isActive());
        });
        const auto restore = qScopeGuard([] {
            kvr::setTickProbe(nullptr);
            VariablenUndMethoden::setNoticeHandler(
                [](const QString& text) { notices.append(text); });
        });
        window->Timer1_Action();
        QCOMPARE(notices,
                 QStringList{kvr::textSource().LanguageString(kvr::entry::kJobOutOfMemory)});
        QCOMPARE(tickingAtNotice, QList<bool>{false});
        QVERIFY(window->Timer1->isActive());
        // Here the restarted timer ticks by itself while the test waits, and the text queued at
        // the start comes as the second notice. That the text is still there shows that the failed
        // tick did not lose it.
        KVR_TRY_COMPARE(notices.size(), 2);
        QCOMPARE(notices.last(), u"queued");
        window->Timer1->stop();
    }

    // A failure that lasts, every tick failing, shows its notice once, so that the windows stay
    // usable; the timer goes on. Once a tick has completed, a new failure shows its notice again.
    void lastingTickFailureShowsOneNotice() {
        Window1* window = freshWindow();
        window->Timer1->start();
        bool failing = true;
        kvr::setTickProbe([&failing](const QString& label) {
            if (label == u"Window1/Timer1/Action" && failing)
                throw std::bad_alloc();
        });
        const auto restore = qScopeGuard([window] {
            kvr::setTickProbe(nullptr);
            window->Timer1->stop();
        });
        const QString shortage = kvr::textSource().LanguageString(kvr::entry::kJobOutOfMemory);
        // The ticks are called directly and no events are handled in between, so exactly five
        // failures take place. The timer has to be active again after each of them, while only one
        // notice comes of them all.
        for (int tick = 0; tick < 5; ++tick) {
            window->Timer1_Action();
            QVERIFY(window->Timer1->isActive());
        }
        QCOMPARE(notices, QStringList{shortage});
        // One completed tick ends the first run of failures. The two failing ticks after it form a
        // new run, which shows one more notice and not two, making two in all.
        failing = false;
        window->Timer1_Action();
        failing = true;
        window->Timer1_Action();
        window->Timer1_Action();
        QCOMPARE(notices, (QStringList{shortage, shortage}));
    }

    // A real notice dialog handles events while it is open, so a timer can tick during it. The
    // handler plays this by queuing "late" and calling the tick itself. The inner tick must show
    // nothing, or notices would pile up; the outer one shows "late" once "first" is done.
    void tickDuringANotice() {
        Window1* window = freshWindow();
        {
            std::lock_guard lock(kvr::reportBuffers().reportMutex);
            kvr::reportBuffers().FehlerMeldungen = QStringList{"first"};
        }
        QStringList seenInNestedTick;
        VariablenUndMethoden::setNoticeHandler([&](const QString& text) {
            notices.append(text);
            // Only the first text starts the inner tick. Without this return, "late" would queue
            // itself again when shown, and the tick would never come to an end.
            if (text != QStringLiteral("first"))
                return;
            {
                std::lock_guard lock(kvr::reportBuffers().reportMutex);
                kvr::reportBuffers().FehlerMeldungen.append(QStringLiteral("late"));
            }
            const QStringList before = notices;
            window->Timer1_Action();
            seenInNestedTick = notices.mid(before.size());
        });
        window->Timer1_Action();
        // Put back before the checks, because the handler refers to local variables and must not
        // remain when a failed check leaves the function.
        VariablenUndMethoden::setNoticeHandler([](const QString& text) { notices.append(text); });
        QVERIFY(seenInNestedTick.isEmpty());
        QCOMPARE(notices, QStringList({"first", "late"}));
        std::lock_guard lock(kvr::reportBuffers().reportMutex);
        QVERIFY(kvr::reportBuffers().FehlerMeldungen.isEmpty());
    }

    // The bar shows value divided by faktor, so 250 and 10 give 25. It does not go back from 40 to
    // 25, a faktor of 0 leaves the value undivided at 250, and 5000 stops at the range's end of
    // 1000. On page 0, the list, the tick leaves the bar alone at 7.
    void loadingBar_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("current");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("faktor");
        QTest::addColumn<int>("shown");
        QTest::newRow("loading page") << 1 << 0 << 250LL << 10LL << 25;
        QTest::newRow("never down") << 1 << 40 << 250LL << 10LL << 40;
        QTest::newRow("faktor 0") << 1 << 0 << 250LL << 0LL << 250;
        QTest::newRow("within the maximum") << 1 << 0 << 5000LL << 1LL << 1000;
        QTest::newRow("list page leaves the bar") << 0 << 7 << 250LL << 10LL << 7;
    }
    void loadingBar() {
        QFETCH(int, page);
        QFETCH(int, current);
        QFETCH(qint64, value);
        QFETCH(qint64, faktor);
        QFETCH(int, shown);
        Window1* window = freshWindow();
        window->ProgressBar1->setRange(0, 1000);
        window->ProgressBar1->setValue(current);
        window->ProgressBar1Value = value;
        window->faktor = faktor;
        window->PagePanel1->setCurrentIndex(page);
        window->Timer1_Action();
        QCOMPARE(window->ProgressBar1->value(), shown);
    }

    void loadingPageShowsProgress() {
        Window1* window = freshWindow();
        // Both are used by the load's worker as well as by the test, so the test releases the
        // question and waits for the end of the load before it returns.
        QSemaphore release;
        std::atomic<bool> asked = false;
        // The encoding question holds the worker amid the decoding.
        openHeldAtEncodingQuestion(*window, release, asked);
        KVR_TRY_VERIFY(asked.load());
        QCOMPARE(window->PagePanel1->currentIndex(), 1);
        QVERIFY(window->ProgressWheel1->isSpinning());
        // freshWindow stopped the timer, and the bar moves only in its ticks. With the worker held
        // in the middle of the decoding the bar has to get above 0 but cannot reach its maximum.
        window->Timer1->start();
        KVR_TRY_VERIFY(window->ProgressBar1->value() > 0);
        QVERIFY(window->ProgressBar1->value() < window->ProgressBar1->maximum());
        release.release();
        KVR_TRY_VERIFY(!window->Loading());
        window->Timer1->stop();
        QVERIFY(!window->ProgressWheel1->isSpinning());
        window->askEncoding = nullptr;
    }

    // An empty press means that no question is expected. The button names are object names, not
    // captions. Esc and the close box count as keeping the window, so only an explicit discard
    // closes it with changes pending.
    void closeQuestion_data() {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("closed");
        QTest::newRow("no changes, no question") << false << QString() << true;
        QTest::newRow("Beenden") << true << "DiscardButton" << true;
        QTest::newRow("Abbrechen") << true << "KeepButton" << false;
        QTest::newRow("Escape") << true << "escape" << false;
        QTest::newRow("close box") << true << "close" << false;
    }
    void closeQuestion() {
        QFETCH(bool, changed);
        QFETCH(QString, press);
        QFETCH(bool, closed);
        Window1* window = freshWindow();
        loadText(window, kFamilies);
        window->document().setContentsChanged(changed);
        const QStringList lines = mainDocument().lines().toStringList();
        QString message;
        if (!press.isEmpty()) {
            // close() does not return while the question is open, so the answer has to be set up
            // beforehand; it then runs in the dialog's own event loop.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                message = box->text();
                if (press == QLatin1String("escape"))
                    QTest::keyClick(box, Qt::Key_Escape);
                else if (press == QLatin1String("close"))
                    box->close();
                else
                    box->findChild<QPushButton*>(press)->click();
            });
        }
        QCOMPARE(window->close(), closed);
        // From here on the checks use the program-wide flag and document and not the window
        // pointer, since a close that succeeded may have ended the window.
        QCOMPARE(kvr::windowFlags().Window1Offen, !closed);
        QCOMPARE(mainDocument().lines(), lines);
        if (changed)
            QCOMPARE(message, kvr::languageTable().LanguageString(28));
    }

    // Page 0 is the list and page 1 the loading page. Esc and Ctrl+W, with or without Shift, close
    // the window on page 0. A repeated Esc does not, so holding the key a little long cannot close
    // it. On page 1 Esc asks the load to stop and the window stays open.
    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("toList");
        QTest::addColumn<bool>("closed");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << false << 0 << false << true;
        QTest::newRow("Esc in the list") << int(Qt::Key_Escape) << 0 << false << 0 << true << true;
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier) << false << 0 << false
                                << true;
        QTest::newRow("Ctrl+Shift+W")
            << int(Qt::Key_W) << int(Qt::ControlModifier | Qt::ShiftModifier) << false << 0 << false
            << true;
        QTest::newRow("W alone") << int(Qt::Key_W) << 0 << false << 0 << false << false;
        QTest::newRow("Esc held down") << int(Qt::Key_Escape) << 0 << true << 0 << false << false;
        QTest::newRow("Esc while loading")
            << int(Qt::Key_Escape) << 0 << false << 1 << false << false;
    }
    void keys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, repeat);
        QFETCH(int, page);
        QFETCH(bool, toList);
        QFETCH(bool, closed);
        Window1* window = freshWindow();
        // The flag is shared by the whole program. It is cleared first so that only this key can
        // set it, and again at the end so that it does not cancel a load in a later test.
        kvr::loadSignals().EinlesenAbbrechen = false;
        window->PagePanel1->setCurrentIndex(page);
        const QString text = key == Qt::Key_Escape ? QStringLiteral("\x1b")
                             : modifiers           ? QStringLiteral("\x17")
                                                   : QStringLiteral("w");
        // The event is built by hand because the test has to set the repeat mark and the text
        // itself: "\x1b" for Esc and the control character "\x17" for Ctrl+W, as a keyboard would
        // send them.
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text, repeat);
        // Sent straight to the chosen widget, so the result does not depend on which one has the
        // focus. Sent to the list, the key has to find its way up to the window.
        QApplication::sendEvent(toList ? static_cast<QWidget*>(window->Listbox1)
                                       : static_cast<QWidget*>(window),
                                &press);
        QCOMPARE(!kvr::windowFlags().Window1Offen, closed);
        QCOMPARE(bool(kvr::loadSignals().EinlesenAbbrechen), page == 1);
        kvr::loadSignals().EinlesenAbbrechen = false;
    }

    // While only the welcome text is shown, the person list and the search have nothing to work on
    // and say so with text 1; header information, conversion and help open without a notice. A
    // file of four lines is already enough for the first two.
    void toolbarWithoutAFile_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("notice");
        QTest::newRow("person list") << 5 << false << true;
        QTest::newRow("search") << 6 << false << true;
        QTest::newRow("header information") << 2 << false << false;
        QTest::newRow("conversion") << 4 << false << false;
        QTest::newRow("help") << 1 << false << false;
        QTest::newRow("person list with four lines") << 5 << true << false;
        QTest::newRow("search with four lines") << 6 << true << false;
    }
    void toolbarWithoutAFile() {
        QFETCH(int, button);
        QFETCH(bool, loaded);
        QFETCH(bool, notice);
        Window1* window = freshWindow();
        if (loaded)
            loadText(window, QStringLiteral("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n0 TRLR"));
        // Indexed by the number in the button's name, so position 0 is empty. Position 3 is empty
        // as well, and no data row may use either of them, since the click would go through a null
        // pointer.
        QAbstractButton* const buttons[] = {nullptr,
                                            window->BevelButton1,
                                            window->BevelButton2,
                                            nullptr,
                                            window->BevelButton4,
                                            window->BevelButton5,
                                            window->BevelButton6};
        buttons[button]->click();
        QCOMPARE(notices,
                 notice ? QStringList{kvr::languageTable().LanguageString(1)} : QStringList{});
    }

    void expandAllOfACorpusFile() {
        KVR_REQUIRE_CORPUS();
        Window1* window = freshWindow();
        mainDocument().setLines(corpusLines(QStringLiteral("gedcom-5.5/pres2020.ged")));
        QVERIFY(mainDocument().lines().size() > 40000);
        window->TabelleBelegen();
        window->heldModifiers = [] { return Qt::KeyboardModifiers(Qt::ShiftModifier); };
        // A reference to the live rows, not a copy: count() grows as records open. The loop reads
        // it anew each time and so also reaches the folders that its own steps bring to light.
        const kvr::TreeRows& rows = window->Listbox1Rows->rows();
        for (qsizetype r = 0; r < rows.count(); ++r) {
            if (rows.at(r).folder && !rows.at(r).expanded)
                window->setRowExpanded(int(r), true);
        }
        QVERIFY(!window->ExpandRowRuning);
        const qint64 trailer = window->document().Tabellen().trailer;
        QVERIFY(trailer > 0);
        // With everything open each line from 0 up to the trailer has its row, so row and line
        // numbers agree, and lines after the trailer have none.
        QCOMPARE(rows.count(), trailer + 1);
        for (qsizetype r = 0; r < rows.count(); ++r) {
            QCOMPARE(rows.at(r).line, qint64(r));
            QCOMPARE(rows.at(r).indent,
                     kvr::rowLevel(*mainDocument().outline(), r) > 0 ? rows.at(r).indent : 0);
        }
        // Closing the header drops exactly its block.
        const qint64 firstRecord = rows.at(1).line;
        const qsizetype header = rows.childEnd(0);
        window->setRowExpanded(0, false);
        QCOMPARE(rows.count(), trailer + 1 - (header - 1));
        QCOMPARE(rows.at(1).line, header);
        Q_UNUSED(firstRecord);
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so the code generated
// for it by moc has to be included here, after the class.
KVR_TEST(Window1Test)
#include "Window1Test.moc"
