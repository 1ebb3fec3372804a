/*
 * Drives the main window's jumps to a line and checks which row ends up selected and which rows
 * were opened on the way. The jumps come from a row picked in the results window, from a line
 * number given as text, from the record buttons and from direct calls of the row lookups. Each
 * test gets its window from windowWith, which fills the shared document and builds the rows, and
 * reads the outcome through selectedLine and mostly expandedLines. Lines count from 0; rows are
 * positions in the list and shift as records open.
 */
#include "EventCount.h"
#include "KvrTest.h"
#include "OwnScreen.h"
#include "TestMainWindow.h"
#include "WindowPlaced.h"

#include "analysis/results/ui/ResultRowsModel.h"
#include "analysis/ui/Analyse.h"
#include "app/mainlist/ui/TreeListModel.h"
#include "app/mainlist/ui/TreeListView.h"
#include "app/ui/App.h"
#include "app/ui/Window1.h"
#include "core/RecordTypes.h"
#include "gedcom/Document.h"
#include "preferences/PreferenceDefaults.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTableView>

namespace {

// The numbers at the right are the line indexes used by the data tables below. The last piece ends
// without a line break, so splitting gives exactly 12 lines, 0 to 11, and no empty line after the
// trailer.
const QString kFile = QStringLiteral("0 HEAD\n"             //  0
                                     "1 SOUR X\n"           //  1
                                     "2 VERS 1\n"           //  2
                                     "1 CHAR UTF-8\n"       //  3
                                     "0 @I1@ INDI\n"        //  4
                                     "1 NAME Anna /Berg/\n" //  5
                                     "1 BIRT\n"             //  6
                                     "2 DATE 1 JAN 1900\n"  //  7
                                     "2 PLAC Ulm\n"         //  8
                                     "0 @I2@ INDI\n"        //  9
                                     "1 NAME Carl /Berg/\n" // 10
                                     "0 TRLR");             // 11

// A QPointer turns null by itself when its window is deleted, so nothing dangles here between two
// tests.
QPointer<Window1> current;

// Closes the window of the test before, so that no selection or opened row carries over. The
// document must have its lines before TabelleBelegen fills the list, and the stopped Timer1 cannot
// fire while a test runs the event loop.
Window1* windowWith(const QStringList& lines) {
    kvr::test::closeMainWindow(current);
    current = Window1Instance();
    current->Timer1->stop();
    programDocument()->setLines(lines);
    current->TabelleBelegen();
    return current;
}

/// The line of the selected row; -1 without a selection.
qint64 selectedLine(Window1* window) {
    const QModelIndexList rows = window->Listbox1->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : window->Listbox1Rows->lineOf(rows.first().row());
}

/// The lines of the expanded rows, in display order.
QString expandedLines(Window1* window) {
    // Gives text such as "4 6", or an empty string when all rows are closed, so one comparison
    // proves both that the right rows are open and that no others are.
    QStringList out;
    const kvr::TreeRows& rows = window->Listbox1Rows->rows();
    for (qsizetype r = 0; r < rows.count(); ++r)
        if (rows.at(r).expanded)
            out.append(QString::number(rows.at(r).line));
    return out.join(u' ');
}

/// Five records whose rows hold the line indexes 0, 10, 20, 30 and 40.
QStringList tenLineRecords() {
    QStringList lines;
    for (int record = 0; record < 5; ++record) {
        lines.append(QStringLiteral("0 @N%1@ NOTE").arg(record));
        for (int k = 1; k < 10; ++k)
            lines.append(QStringLiteral("1 CONT text"));
    }
    return lines;
}

} // namespace

class Window1JumpTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // windowWith closes only the window before its own, so the last one is left to be closed here.
    void cleanupTestCase() { kvr::test::closeMainWindow(current); }

    // A finding's jump selects its line where it is seen: the results window opens beside the
    // main window where the screen has room; where it has none, the results window lies over
    // the main window, and the jump raises the main window in front of it. Each size runs on a
    // screen of its own.
    void jumpLeavesTheLineInView_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("beside");
        QTest::newRow("wide screen") << QSize(1920, 1080) << true;
        QTest::newRow("1366 x 768") << QSize(1366, 768) << false;
        QTest::newRow("1024 x 600") << QSize(1024, 600) << false;
    }
    void jumpLeavesTheLineInView() {
        QFETCH(QSize, screen);
        QFETCH(bool, beside);
        // Outside a screen of its own, the test only passes its name, its data tag and the size to
        // passesOnScreen and reports the output on failure. The checks below run where onOwnScreen
        // holds.
        if (!kvr::test::onOwnScreen()) {
            QByteArray output;
            QVERIFY2(kvr::test::passesOnScreen(QStringLiteral("Window1JumpTest"),
                                               QStringLiteral("jumpLeavesTheLineInView"),
                                               QString::fromLatin1(QTest::currentDataTag()), screen,
                                               output),
                     output.constData());
            return;
        }
        // The expected placement depends on the screen's size, so a screen of another size would
        // make the later checks meaningless.
        QCOMPARE(QGuiApplication::primaryScreen()->size(), screen);
        // The windows' places as a first start has them.
        VariablenUndMethoden::VorgabenSetzen();
        // The trailer is taken off and put back after 397 further records of two lines each: 11 +
        // 794 + 1 gives 806 lines, far more rows than a screen shows.
        QStringList lines = kFile.split(u'\n');
        lines.removeLast();
        for (int n = 3; n < 400; ++n)
            lines << QStringLiteral("0 @I%1@ INDI").arg(n) << QStringLiteral("1 NAME Eva /Berg/");
        lines.append(QStringLiteral("0 TRLR"));
        Window1* main = windowWith(lines);
        QVERIFY(kvr::test::waitForPlacement(main));
        const QPointer<Analyse> results = AnalyseInstance();
        // A failed check returns from the function at once; the guard still closes the results
        // window then. The quitting flag is static, so it is put back for the tests that follow.
        const auto closeResults = qScopeGuard([&results] {
            Analyse::setApplicationQuitting(true);
            if (results)
                results->close();
            Analyse::setApplicationQuitting(false);
        });
        QVERIFY(kvr::test::waitForPlacement(results));
        QCOMPARE(results->frameGeometry().intersects(main->frameGeometry()), !beside);
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(
            results->frameGeometry()));

        // With 806 lines this is index 804, the name line of the last record. It lies inside a
        // closed record near the end of the list, so the jump has to open the record and scroll.
        const qint64 target = lines.size() - 2;
        kvr::ResultRow row;
        row.cells = {QStringLiteral("c"), QStringLiteral("Fehler"), QString::number(target + 1),
                     QStringLiteral("(Zeile %1) t").arg(target + 1)};
        // Findings count lines from 1, so index 804 is passed as 805 and the selection is expected
        // at 804 again.
        row.line = target + 1;
        results->AnalyseRows->appendRows({row});
        // Created after the windows have been placed, so that only raises caused by the jump are
        // counted.
        const kvr::test::EventCount raises(main, QEvent::ZOrderChange);
        results->AnalyseListbox->selectRow(0);
        QCOMPARE(selectedLine(main), target);
        const QModelIndex selected = main->Listbox1->selectionModel()->selectedRows().first();
        // A row can be selected and still be scrolled out of sight; its rectangle must touch the
        // visible part of the list.
        QVERIFY(
            main->Listbox1->viewport()->rect().intersects(main->Listbox1->visualRect(selected)));
        if (!beside)
            QVERIFY(raises.count > 0);
    }

    void jumpSelectsTheLineAndOpensTheRowsOnTheWay_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<qint64>("selected");
        QTest::addColumn<QString>("expanded");
        QTest::newRow("inside a closed record") << "7" << qint64(7) << "4 6";
        QTest::newRow("record row") << "9" << qint64(9) << "";
        QTest::newRow("inside the header") << "2" << qint64(2) << "0 1";
        QTest::newRow("last record") << "10" << qint64(10) << "9";
        QTest::newRow("no line number") << "-1" << qint64(0) << "";
        QTest::newRow("empty text is line 0") << "" << qint64(0) << "";
        QTest::newRow("not a number is line 0") << "abc" << qint64(0) << "";
        // Numbers outside the file are pulled to its ends: 99 becomes 11, the last index, and -1
        // above becomes 0.
        QTest::newRow("beyond the last line") << "99" << qint64(11) << "";
        // These 23 digits do not fit into 64 bits, yet the jump must end at the last line and not
        // at a wrapped or zero value.
        QTest::newRow("huge number") << "99999999999999999999999" << qint64(11) << "";
        QTest::newRow("fraction dropped") << "7.9" << qint64(7) << "4 6";
    }
    void jumpSelectsTheLineAndOpensTheRowsOnTheWay() {
        QFETCH(QString, line);
        QFETCH(qint64, selected);
        QFETCH(QString, expanded);
        Window1* window = windowWith(kFile.split(u'\n'));
        window->WeitersuchenZeile(line);
        QCOMPARE(selectedLine(window), selected);
        QCOMPARE(expandedLines(window), expanded);
    }

    // The findings of a record cut off at the end of the file name the line after the last.
    void jumpPastTheEndOfACutFileShowsTheLastLine_data() {
        QTest::addColumn<int>("kept");
        QTest::addColumn<QString>("line");
        QTest::addColumn<qint64>("selected");
        QTest::addColumn<QString>("expanded");
        // Nine kept lines have the indexes 0 to 8. The finding names 9, so the jump falls back to
        // 8, the place line below the event at 6.
        QTest::newRow("cut inside an event") << 9 << "9" << qint64(8) << "4 6";
        QTest::newRow("cut after the last record's name") << 11 << "11" << qint64(10) << "9";
        QTest::newRow("far past the end") << 11 << "99" << qint64(10) << "9";
    }
    void jumpPastTheEndOfACutFileShowsTheLastLine() {
        QFETCH(int, kept);
        QFETCH(QString, line);
        QFETCH(qint64, selected);
        QFETCH(QString, expanded);
        Window1* window = windowWith(kFile.split(u'\n').first(kept));
        window->WeitersuchenZeile(line);
        QCOMPARE(selectedLine(window), selected);
        QCOMPARE(expandedLines(window), expanded);
    }

    // A record line edited into another type, the rows as they were: the record buttons jump
    // over the records as they now stand.
    void recordButtonsJumpOverTheEditedRecords() {
        Window1* window = windowWith(kFile.split(u'\n'));
        programDocument()->replaceLine(9, QStringLiteral("0 @N1@ NOTE"));
        // The windows follow the edit before the next input.
        QCoreApplication::processEvents();
        window->RecordButton_Action(int(kvr::RecordType::NOTE));
        QCOMPARE(selectedLine(window), qint64(9));
        window->RecordButton_Action(int(kvr::RecordType::INDI));
        QCOMPARE(selectedLine(window), qint64(9));
        window->Listbox1->clearSelection();
        window->RecordButton_Action(int(kvr::RecordType::INDI));
        QCOMPARE(selectedLine(window), qint64(4));
        // The document is left marked as unchanged, because the next test starts by closing this
        // window.
        programDocument()->setContentsChanged(false);
    }

    void jumpToAShownRowOpensNothingMore() {
        Window1* window = windowWith(kFile.split(u'\n'));
        window->setRowExpanded(1, true);
        QCOMPARE(expandedLines(window), QStringLiteral("4"));
        window->WeitersuchenZeile(QStringLiteral("5"));
        QCOMPARE(selectedLine(window), qint64(5));
        QCOMPARE(expandedLines(window), QStringLiteral("4"));
    }

    void jumpWithoutLinesDoesNothing() {
        Window1* window = windowWith(kFile.split(u'\n'));
        // Only the document is emptied and TabelleBelegen is not called again, so the jump itself
        // meets a document with no line to fall back to.
        programDocument()->setLines({});
        window->WeitersuchenZeile(QStringLiteral("3"));
        QCOMPARE(selectedLine(window), qint64(-1));
        QCOMPARE(expandedLines(window), QString());
    }

    void lookupsBisectTheRows_data() {
        QTest::addColumn<qint64>("target");
        QTest::addColumn<qint64>("find1");
        QTest::addColumn<qint64>("findZeile");
        QTest::newRow("between 10 and 20") << qint64(15) << qint64(10) << qint64(20);
        QTest::newRow("between 0 and 10") << qint64(5) << qint64(0) << qint64(10);
        QTest::newRow("between 20 and 30") << qint64(25) << qint64(20) << qint64(20);
        QTest::newRow("between 30 and 40") << qint64(35) << qint64(30) << qint64(30);
        QTest::newRow("after the last") << qint64(45) << qint64(40) << qint64(40);
        QTest::newRow("before the first") << qint64(-1) << qint64(0) << qint64(0);
        QTest::newRow("exact") << qint64(30) << qint64(30) << qint64(30);
    }
    void lookupsBisectTheRows() {
        QFETCH(qint64, target);
        QFETCH(qint64, find1);
        QFETCH(qint64, findZeile);
        Window1* window = windowWith(tenLineRecords());
        QCOMPARE(window->Listbox1Rows->lineOf(int(window->Find1(target))), find1);
        // Find1 only computes a row; Find and FindZeile also select the one they reach.
        QCOMPARE(selectedLine(window), qint64(-1));
        window->Find(target);
        QCOMPARE(selectedLine(window), find1);
        window->FindZeile(target);
        QCOMPARE(selectedLine(window), findZeile);
    }

    void jumpInsideARecordAfterTheBisection() {
        Window1* window = windowWith(tenLineRecords());
        window->WeitersuchenZeile(QStringLiteral("27"));
        QCOMPARE(selectedLine(window), qint64(27));
        QCOMPARE(expandedLines(window), QStringLiteral("20"));
    }

    void singleRowListKeepsItsSelection() {
        // Both lines belong to one record, so the closed list has a single row. Find1 still
        // answers with row 0, but the selecting calls and the jump leave the list without a
        // selection.
        Window1* window = windowWith({QStringLiteral("0 HEAD"), QStringLiteral("1 CHAR UTF-8")});
        QCOMPARE(window->Find1(1), qint64(0));
        window->Find(1);
        QCOMPARE(selectedLine(window), qint64(-1));
        window->FindZeile(1);
        QCOMPARE(selectedLine(window), qint64(-1));
        window->WeitersuchenZeile(QStringLiteral("1"));
        QCOMPARE(selectedLine(window), qint64(-1));
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included after
// it.
KVR_TEST(Window1JumpTest)
#include "Window1JumpTest.moc"
