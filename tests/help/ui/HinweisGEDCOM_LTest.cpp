/*
 * Tests the window with an information text above a table of programs. Addresses in the text are
 * marked and open on a double click, which the window times by the tick clock; links in the table
 * open on a single click. init() replaces that clock with the field now, so tests set the time
 * themselves, and UrlRecorder collects what is opened. Positions found in Info serve as positions
 * in the text area's document, which content() backs by comparing the two texts. cleanup() gives
 * the clock back and deletes the windows, so that each data row starts afresh.
 */
#include "KvrTest.h"

#include "UrlRecorder.h"

#include "app/ui/Window1.h"
#include "core/Folders.h"
#include "core/Ticks.h"
#include "help/DoubleClickTicks.h"
#include "help/ui/HinweisGEDCOM_L.h"
#include "i18n/CurrentText.h"
#include "i18n/GermanTexts.h"
#include "preferences/PreferenceDefaults.h"

#include <QClipboard>
#include <QHeaderView>
#include <QMimeData>
#include <QPushButton>
#include <QStyleHints>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

const QString kMailingList = QStringLiteral("https://example.org/gedcom-l/mailingliste");
const QString kWiki = QStringLiteral("https://example.org/gedcom-l/wiki");

// Takes the platform's own double-click interval, so the rows built from it fit whatever is set on
// the machine.
qint64 doubleClickTicks() {
    return kvr::help::DoubleClickTicks::ticksOfMilliseconds(
        QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

} // namespace

class HinweisGEDCOM_LTest : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    QPointer<HinweisGEDCOM_L> window;
    // Set only by the toolbar test. It is a field so that cleanup() closes the main window even if
    // a check fails halfway.
    QPointer<Window1> mainWindow;
    // The time in ticks that the replaced clock returns. It moves only when a test sets it.
    qint64 now = 0;

    void open() {
        window = qobject_cast<HinweisGEDCOM_L*>(HinweisGEDCOM_LInstance());
        QVERIFY(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, kvr::test::kWorkWaitMs));
    }

    /// Whether the character at position of the text is marked as an address.
    bool marked(qsizetype position) const {
        QTextCursor cursor(window->TextArea1->document());
        // QTextCursor::charFormat() describes the character before the cursor, so the cursor goes
        // one place further: for position 5 it stands at 6.
        cursor.setPosition(int(position + 1));
        const QTextCharFormat format = cursor.charFormat();
        // Both colour and underline are needed, so a character with only one of them counts as
        // unmarked.
        return format.foreground().color() == QColor(0, 0, 255) && format.fontUnderline();
    }

    /// The point in the text area's viewport over position of its text.
    QPoint pointAt(qsizetype position) const {
        QTextCursor cursor(window->TextArea1->document());
        cursor.setPosition(int(position));
        // cursorRect() is in viewport coordinates, so mouse events at this point must go to the
        // viewport and not to the text area.
        return window->TextArea1->cursorRect(cursor).center();
    }

    QPoint cellCentre(int row, int column) const {
        // Also in viewport coordinates. The cell must have an item, as its rectangle is looked up
        // through it.
        return window->Listbox1->visualItemRect(window->Listbox1->item(row, column)).center();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(root.isValid());
        kvr::Folders::setRoot(root.path());
        VariablenUndMethoden::LanguageStringsBelegen();
        VariablenUndMethoden::VorgabenSetzen();
    }

    void init() {
        now = 1000;
        // The function captures this, so it must not outlive the test object; cleanup() takes it
        // out after each row.
        kvr::setTickClock([this] { return now; });
    }

    void cleanup() {
        kvr::setTickClock({});
        if (window)
            window->close();
        if (mainWindow)
            mainWindow->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
    }

    void cleanupTestCase() { kvr::Folders::setRoot(QString()); }

    void content() {
        open();
        QCOMPARE(window->windowTitle(), u"Kalvora");
        QCOMPARE(window->size(), QSize(800, 600));
        QCOMPARE(window->minimumSize(), QSize(650, 350));
        // The table keeps line breaks as <CR>. Once each is a single "\n", the string has the same
        // length and positions as the document, so an index found in Info can be used for a text
        // cursor.
        const QString info =
            kvr::currentText(499).replace(QStringLiteral("<CR>"), QStringLiteral("\n"));
        QCOMPARE(window->Info, info);
        QCOMPARE(window->TextArea1->toPlainText(), info);
        for (const QString& address : {kMailingList, kWiki}) {
            const qsizetype at = info.indexOf(address);
            // Above 0 rather than merely found, because the check of the character before the
            // address needs one to exist.
            QVERIFY(at > 0);
            // First and last character are marked and their neighbours are not, which fixes both
            // ends of the marking.
            QVERIFY(marked(at) && marked(at + address.size() - 1));
            QVERIFY(!marked(at - 1) && !marked(at + address.size()));
        }

        const QTableWidget* list = window->Listbox1;
        // Row 0 is a heading, rows 1 to 22 are the acquisition programs, row 23 is the second
        // heading, and 24 to 28 remain for the programs below it.
        QCOMPARE(list->rowCount(), 29);
        QCOMPARE(list->horizontalHeaderItem(0)->text(), u"Program name");
        QCOMPARE(list->horizontalHeaderItem(1)->text(), u"Author / Contact");
        QCOMPARE(list->horizontalHeaderItem(2)->text(), u"Link");
        QCOMPARE(list->columnWidth(0), 210);
        QCOMPARE(list->columnWidth(1), 160);
        QCOMPARE(list->rowHeight(0), 20);
        QCOMPARE(list->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QCOMPARE(list->item(0, 0)->text(), u"Acquisition programs:");
        QCOMPARE(list->item(23, 0)->text(), u"Programs without own data acquisition:");
        QStringList acquisition;
        for (int row = 1; row <= 22; ++row)
            acquisition << list->item(row, 0)->text();
        // The programs must be listed in alphabetical order without regard to case, so a new one
        // has to go in at its place.
        QStringList sorted = acquisition;
        sorted.sort(Qt::CaseInsensitive);
        QCOMPARE(acquisition, sorted);
        for (int row : {0, 23})
            QVERIFY(list->item(row, 1)->text().isEmpty() && list->item(row, 2)->text().isEmpty());
        // Link cells show no scheme. It is added on the click, as the first row of linkCells()
        // expects.
        for (int row = 0; row < list->rowCount(); ++row)
            QVERIFY(!list->item(row, 2)->text().contains(u"://"));
    }

    void headingsShownWhole() {
        open();
        const QTableWidget* list = window->Listbox1;
        for (int row : {0, 23}) {
            // A heading runs over all three columns, since the first alone is only 210 wide.
            QCOMPARE(list->columnSpan(row, 0), 3);
            const QString heading = list->item(row, 0)->text();
            const int needed = list->fontMetrics().horizontalAdvance(heading);
            // For a merged cell this is the rectangle of the whole span. The 8 pixels leave room
            // for the margins around the text.
            QVERIFY2(list->visualRect(list->model()->index(row, 0)).width() > needed + 8,
                     qPrintable(heading));
        }
        // A program's row keeps its three cells.
        QCOMPARE(list->columnSpan(1, 0), 1);
        QCOMPARE(list->columnSpan(24, 0), 1);
    }

    void resizing() {
        open();
        window->resize(1000, 800);
        // Both areas keep 20 pixels to the sides: 1000 - 2 * 20 = 960. The list takes the added
        // height, 800 - 260 - 20 = 520, while the text ends at 20 + 228 = 248, 12 above it. The
        // new layout may come after resize() returns, hence the wait.
        KVR_TRY_COMPARE(window->Listbox1->geometry(), QRect(20, 260, 960, 520));
        QCOMPARE(window->TextArea1->geometry(), QRect(20, 20, 960, 228));
    }

    void getUrl_data() {
        QTest::addColumn<QString>("near");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("opened");
        QTest::newRow("mailing list, inside") << kMailingList << 12 << kMailingList;
        // An offset equal to the length puts the caret behind the last character, which still
        // counts as on the address.
        QTest::newRow("mailing list, at its end")
            << kMailingList << int(kMailingList.size()) << kMailingList;
        QTest::newRow("wiki, at its start") << kWiki << 0 << kWiki;
        QTest::newRow("wiki, inside") << kWiki << 25 << kWiki;
        QTest::newRow("ordinary word") << QStringLiteral("Zusammenschluss") << 4 << QString();
        QTest::newRow("start of the text") << QStringLiteral("GEDCOM-L ist") << 0 << QString();
    }
    void getUrl() {
        QFETCH(QString, near);
        QFETCH(int, offset);
        QFETCH(QString, opened);
        UrlRecorder recorder;
        open();
        QTextCursor caret(window->TextArea1->document());
        // offset counts from the first place where near occurs in the text.
        caret.setPosition(int(window->Info.indexOf(near) + offset));
        window->TextArea1->setTextCursor(caret);
        // The return value must agree with the recorder: true exactly when an address was opened.
        QCOMPARE(HinweisGEDCOM_L::GetURL(window->TextArea1), !opened.isEmpty());
        QCOMPARE(recorder.texts(), opened.isEmpty() ? QStringList() : QStringList{opened});
    }

    void doubleClicks_data() {
        QTest::addColumn<QList<qint64>>("pressTicks");
        QTest::addColumn<int>("opens");
        const qint64 interval = doubleClickTicks();
        QTest::newRow("one press") << QList<qint64>{0} << 0;
        QTest::newRow("within the interval") << QList<qint64>{0, interval - 1} << 1;
        // The limit itself still counts as a double click; one tick more does not.
        QTest::newRow("at the interval") << QList<qint64>{0, interval} << 1;
        QTest::newRow("after the interval") << QList<qint64>{0, interval + 1} << 0;
        // Opening does not end the run: presses 1 and interval are both within the interval of the
        // first press, so each opens the address.
        QTest::newRow("third press within the first's interval")
            << QList<qint64>{0, 1, interval} << 2;
        // Time counts from the press that began the run, not from the one before. The press at
        // interval + 1 is too late for the press at 0, though only interval after the one at 1, so
        // it opens nothing and begins a new run. The press at interval + 2 then opens the second
        // time.
        QTest::newRow("a press after the interval starts again")
            << QList<qint64>{0, 1, interval + 1, interval + 2} << 2;
    }
    void doubleClicks() {
        QFETCH(QList<qint64>, pressTicks);
        QFETCH(int, opens);
        UrlRecorder recorder;
        open();
        QWidget* viewport = window->TextArea1->viewport();
        const QPoint onAddress = pointAt(window->Info.indexOf(kWiki) + 10);
        for (qint64 ticks : pressTicks) {
            // Set before the press, because the press is what reads the clock. No row has to wait
            // in real time.
            now = 1000 + ticks;
            QTest::mousePress(viewport, Qt::LeftButton, {}, onAddress);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, onAddress);
        }
        // Makes a list of as many copies of the address as openings are expected; 0 gives an empty
        // list.
        QCOMPARE(recorder.texts(), QStringList(opens, kWiki));
        // The press went on to the text: the caret stands on the address.
        QVERIFY(window->TextArea1->textCursor().position() > window->Info.indexOf(kWiki));
    }

    void doubleClickOnAWord() {
        UrlRecorder recorder;
        open();
        QWidget* viewport = window->TextArea1->viewport();
        const QPoint onWord = pointAt(window->Info.indexOf(u"Zusammenschluss") + 3);
        // The clock stands still during this test, so the time limit is met and only the word
        // under the mouse keeps anything from opening.
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, onWord);
        QVERIFY(recorder.opened.isEmpty());
    }

    void textStaysAsItIs_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("typing") << "typing";
        QTest::newRow("paste") << "paste";
        QTest::newRow("cut") << "cut";
        QTest::newRow("drop") << "drop";
        QTest::newRow("an edit of the document") << "edit";
        QTest::newRow("another text set") << "set";
    }
    void textStaysAsItIs() {
        QFETCH(QString, change);
        open();
        QTextEdit* area = window->TextArea1;
        const qsizetype wiki = window->Info.indexOf(kWiki);
        if (change == u"typing") {
            QTest::keyClicks(area, QStringLiteral("abc"));
            for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Tab})
                QTest::keyClick(area, key);
        } else if (change == u"paste") {
            // The text comes from the shared clipboard, so whatever was there before is replaced.
            QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
            area->paste();
        } else if (change == u"cut") {
            area->selectAll();
            area->cut();
        } else if (change == u"drop") {
            // The events keep only a pointer to the data, so it has to live until both have been
            // sent.
            QMimeData data;
            data.setText(QStringLiteral("dropped"));
            const QPoint at = pointAt(wiki);
            // A drop is preceded by an enter event, which the test sends by hand to the viewport
            // as Qt would.
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(area->viewport(), &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(area->viewport(), &drop);
        } else if (change == u"edit") {
            // A cursor edits the document directly, past any read-only setting of the text area.
            // The "<" goes in right before the address, where it would shift the marked range by
            // one.
            QTextCursor cursor(area->document());
            cursor.setPosition(int(wiki));
            cursor.insertText(QStringLiteral("<"));
        } else {
            // The new text holds an address of its own, so both the old text and the old marks
            // have to come back.
            area->setPlainText(QStringLiteral("Other text https://example.org/other"));
        }
        // Info is the reference for every kind of change, and the marks must again sit on the same
        // characters.
        QCOMPARE(area->toPlainText(), window->Info);
        QVERIFY(marked(wiki) && marked(wiki + kWiki.size() - 1));
        QVERIFY(!marked(wiki - 1));
    }

    void closeKeysInTheText_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("held");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << true;
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << true;
        QTest::newRow("W alone") << int(Qt::Key_W) << Qt::KeyboardModifiers() << false;
    }
    void closeKeysInTheText() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, held);
        QFETCH(bool, closes);
        open();
        // Sent to the text area and not to the window, since that is where a reader's keys go
        // after a click in the text.
        QTest::keyClick(window->TextArea1, Qt::Key(key), held);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(!window, closes);
    }

    void linkCells_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("cellText");
        QTest::addColumn<QString>("opened");
        QTest::newRow("a program's host") << 1 << 2 << ""
                                          << "https://example.org/program-a01";
        QTest::newRow("a link with its scheme in capitals") << 2 << 2 << "HTTP://example.org/x"
                                                            << "http://example.org/x";
        QTest::newRow("a heading's empty link") << 0 << 2 << ""
                                                << "";
        QTest::newRow("another scheme") << 3 << 2 << "javascript:alert(1)"
                                        << "";
        // Only the link column opens anything; the other two columns of the same program must not.
        QTest::newRow("the program name") << 1 << 0 << ""
                                          << "";
        QTest::newRow("the author") << 1 << 1 << ""
                                    << "";
    }
    void linkCells() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, cellText);
        QFETCH(QString, opened);
        UrlRecorder recorder;
        open();
        // An empty cellText leaves the cell as the window filled it. A changed cell lasts only for
        // this row, because cleanup() deletes the window.
        if (!cellText.isEmpty())
            window->Listbox1->item(row, column)->setText(cellText);
        QTest::mouseClick(window->Listbox1->viewport(), Qt::LeftButton, {},
                          cellCentre(row, column));
        QCOMPARE(recorder.texts(), opened.isEmpty() ? QStringList() : QStringList{opened});
        // The click selects its row as well.
        QCOMPARE(window->Listbox1->currentRow(), row);
    }

    void oneWindowFromTheToolbar() {
        mainWindow = Window1Instance();
        mainWindow->show();
        mainWindow->BevelButton1->click();
        window = qobject_cast<HinweisGEDCOM_L*>(HinweisGEDCOM_LInstance());
        QVERIFY(window);
        // The test never shows the window itself, so this wait succeeds only if the button did.
        QVERIFY(QTest::qWaitForWindowExposed(window, kvr::test::kWorkWaitMs));
        // The second click must bring up the same window, not another one beside it.
        mainWindow->BevelButton1->click();
        QCOMPARE(HinweisGEDCOM_LInstance(), window.data());
        int shown = 0;
        // Each visible window of that name adds 1, so a duplicate would give 2.
        for (QWidget* widget : QApplication::topLevelWidgets())
            shown += widget->objectName() == u"HinweisGEDCOM_L" && widget->isVisible();
        QCOMPARE(shown, 1);
    }
};

KVR_TEST(HinweisGEDCOM_LTest)
#include "HinweisGEDCOM_LTest.moc"
