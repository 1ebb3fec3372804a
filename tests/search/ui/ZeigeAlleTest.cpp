/*
 * Tests the window that lists search hits above the text they come from: row colours, the hit
 * count, selection, layout, the movable border between list and text, and a search run on an
 * opened file. A test typically fills the shared document, shows the window through shownList()
 * and hands it hits with showHits(). It then reads back the list model, the widget geometry and
 * the scroll position of the text. The border test needs no hits, and the last test gets its hits
 * from a real search. The window is reached through ZeigeAlle::instance(), so cleanup() closes it
 * after each test function and data row.
 */
#include "KvrTest.h"

#include "app/ui/Window1.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "core/RoomHold.h"
#include "core/ShownLine.h"
#include "core/ui/WholeTextTip.h"
#include "core/WindowFlags.h"
#include "gedcom/Document.h"
#include "i18n/GermanTexts.h"
#include "preferences/PreferenceDefaults.h"
#include "search/AllHits.h"
#include "search/ui/HitGrip.h"
#include "search/ui/HitListModel.h"
#include "search/ui/LoadedTextView.h"
#include "search/ui/Suchfenster.h"
#include "search/ui/TermField.h"
#include "search/ui/ZeigeAlle.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {

// Leaves the other fields of PatternHits at their defaults; a test that needs stoppedAt or
// undecided sets them on the result.
kvr::PatternHits hitsOn(const QList<qint64>& lines) {
    kvr::PatternHits hits;
    hits.lines = lines;
    return hits;
}

// The index of a note line is also the number in its text, so a test can tell from the text which
// line it sees. numberedLines(5) gives the head at index 0, notes 1 to 3, and the trailer at index
// 4. The count must be at least 2, because head and trailer are added whatever it is.
QStringList numberedLines(int count) {
    QStringList lines{QStringLiteral("0 HEAD")};
    for (int i = 1; i < count - 1; ++i)
        lines.append(QStringLiteral("1 NOTE line %1").arg(i));
    lines.append(QStringLiteral("0 TRLR"));
    return lines;
}

// The fixed size gives the checks on rows and pixels the same starting point in each test; a test
// that needs another size resizes afterwards.
ZeigeAlle* shownList() {
    ZeigeAlle* list = ZeigeAlle::instance();
    list->resize(800, 560);
    list->show();
    return list;
}

// A deleteLater() request normally waits for the event loop. Sending the DeferredDelete events
// here carries out pending deletions at once, so a window that is deleted on closing is gone
// before the next test asks for instance().
void closeList() {
    ZeigeAlle::instance()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The y position counts from the target's own top edge and may lie outside the widget, because the
// event is sent directly to it. The held buttons are the state after the event: left for a press
// or a move, none for a release.
void sendMouse(QWidget* target, QEvent::Type type, int y, Qt::MouseButtons held) {
    const QPointF at(10, y);
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// isVisibleTo() asks whether a mark would be seen if the grip's parent were, so the answer does
// not depend on the window being on screen. One hidden mark is enough for false.
bool marksShown(const HitGrip* grip) {
    for (const QFrame* mark : grip->Sep())
        if (!mark->isVisibleTo(grip->parentWidget()))
            return false;
    return true;
}

// The scroll bar counts in lines, not pixels, so its value can be compared directly with the line
// number of a hit.
int firstShownLine(const ZeigeAlle* list) {
    return list->TextArea1->verticalScrollBar()->value();
}

/// The lines the text shows from its top, as many as fit.
QStringList linesInSight(const ZeigeAlle* list) {
    const LoadedTextView* view = list->TextArea1;
    QStringList lines;
    // The smaller bound stops the loop at the end of the text when fewer lines remain than the
    // view has rows.
    for (qint64 k = view->firstShownLine();
         k < std::min(view->text().lineCount(), view->firstShownLine() + view->rowsShown()); ++k)
        lines.append(view->text().line(k).toString());
    return lines;
}

} // namespace

class ZeigeAlleTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;
    // Holds the padded copy of the corpus file, apart from the folder that serves as the program's
    // root. Both directories are removed along with the test object.
    QTemporaryDir files;
    kvr::Document document;

private Q_SLOTS:
    // Runs once, before the first test. The empty handler swallows notices, so none of them can
    // interrupt a test.
    void initTestCase() {
        kvr::Folders::setRoot(folders.path());
        VariablenUndMethoden::LanguageStringsBelegen();
        VariablenUndMethoden::VorgabenSetzen();
        VariablenUndMethoden::setNoticeHandler([](const QString&) {});
    }
    void cleanupTestCase() {
        closeList();
        VariablenUndMethoden::setNoticeHandler(nullptr);
        kvr::Folders::setRoot(QString());
    }
    void cleanup() { closeList(); }

    void rowsAlternateTheirBackground() {
        document.setLines(numberedLines(5));
        ZeigeAlle* list = shownList();
        // The hits are on even lines throughout, so a colour picked by line number instead of row
        // number would give three equal rows and fail.
        list->showHits(document.lines(), document.loadedText(), hitsOn({0, 2, 4}));
        const QList<QColor> colours = {QColor(0xD2, 0xFF, 0xF3), QColor(0xD2, 0xED, 0xF5),
                                       QColor(0xD2, 0xFF, 0xF3)};
        for (int r = 0; r < 3; ++r)
            QCOMPARE(list->Fundstellen->index(r).data(Qt::BackgroundRole).value<QColor>(),
                     colours.at(r));
        QCOMPARE(list->Fundstellen->index(1).data().toString(), document.line(2));
    }

    // The hits are laid out at once, in the room held for their layout before anything
    // changed; where it cannot be had, the list and its count stay as they were.
    void hitsAreLaidOutInTheirRoom_data() {
        QTest::addColumn<bool>("roomToBeHad");
        QTest::newRow("room to be had") << true;
        QTest::newRow("no room") << false;
    }
    void hitsAreLaidOutInTheirRoom() {
        QFETCH(bool, roomToBeHad);
        document.setLines(numberedLines(10));
        ZeigeAlle* list = shownList();
        // These two hits go in before the probe is set, so the failing case has a filled list and
        // a count that must survive.
        list->showHits(document.lines(), document.loadedText(), hitsOn({0, 2}));
        const QString count = list->AnzahlFundstellen->text();
        if (!roomToBeHad)
            kvr::setRoomHoldProbe([](std::size_t) { throw std::bad_alloc(); });
        // A failed QCOMPARE returns from the function early. The guard clears the probe on that
        // path too; otherwise later tests would run out of room as well.
        const auto noProbe = qScopeGuard([] { kvr::setRoomHoldProbe(nullptr); });
        bool shortage = false;
        try {
            list->showHits(document.lines(), document.loadedText(), hitsOn({1, 3, 5, 7}));
        } catch (const std::bad_alloc&) {
            shortage = true;
        }
        QCOMPARE(shortage, !roomToBeHad);
        // With room the four new hits replace the two old ones; without it the two old rows
        // remain, and the count text must be unchanged.
        const int rows = roomToBeHad ? 4 : 2;
        QCOMPARE(list->Fundstellen->rowCount(), rows);
        QCOMPARE(list->AnzahlFundstellen->text() == count, !roomToBeHad);
        // Laid out: the last row has its place below the first.
        QListView* view = list->FundstellenListBox;
        QVERIFY(view->visualRect(list->Fundstellen->index(rows - 1)).top() >
                view->visualRect(list->Fundstellen->index(0)).top());
    }

    void selectingAHitScrollsTheText() {
        document.setLines(numberedLines(80));
        ZeigeAlle* list = shownList();
        list->showHits(document.lines(), document.loadedText(), hitsOn({3, 25, 40}));
        QCOMPARE(firstShownLine(list), 3);
        QListView* rows = list->FundstellenListBox;
        rows->setCurrentIndex(list->Fundstellen->index(1));
        QCOMPARE(firstShownLine(list), 25);
        rows->clearSelection();
        QCOMPARE(firstShownLine(list), 25);
        rows->selectionModel()->select(list->Fundstellen->index(0), QItemSelectionModel::Select);
        rows->selectionModel()->setCurrentIndex(list->Fundstellen->index(2),
                                                QItemSelectionModel::Select);
        QCOMPARE(firstShownLine(list), 40);

        list->showHits(document.lines(), document.loadedText(), {});
        // An empty result still leaves one row in the list, so rowCount() is not the number of
        // hits here. The text keeps its 80 lines.
        QCOMPARE(list->Fundstellen->rowCount(), 1);
        QCOMPARE(list->TextArea1->text().lineCount(), 80);
    }

    // The text of a large file: the hit's line comes to the top with the lines below it, the
    // last lines fill the view at the end, and a selection around the hit copies those lines.
    void textOfManyLinesShowsTheLinesAroundAHit() {
        document.setLines(numberedLines(200000));
        ZeigeAlle* list = shownList();
        list->showHits(document.lines(), document.loadedText(), hitsOn({150000, 199998}));
        LoadedTextView* text = list->TextArea1;
        QCOMPARE(text->text().lineCount(), 200000);
        QCOMPARE(firstShownLine(list), 150000);
        const QStringList shown = linesInSight(list);
        // Makes sure that the loop below compares several lines and does not pass on an empty
        // view.
        QVERIFY(shown.size() > 3);
        for (qsizetype k = 0; k < shown.size(); ++k)
            QCOMPARE(shown.at(k), QStringLiteral("1 NOTE line %1").arg(150000 + k));

        list->FundstellenListBox->setCurrentIndex(list->Fundstellen->index(1));
        QCOMPARE(firstShownLine(list), 200000 - text->rowsShown());
        QCOMPARE(linesInSight(list).last(), QStringLiteral("0 TRLR"));

        text->setFocus();
        text->selectLines(149999, 149999);
        QTest::keyClick(text, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(text, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(text->selectionFirst(), 149999);
        QCOMPARE(text->selectionLast(), 150001);
        QCOMPARE(text->selectedText(),
                 QStringLiteral("1 NOTE line 149999\n1 NOTE line 150000\n1 NOTE line 150001"));
        // The view was at the end of the text before. These two checks prove that it came back far
        // enough to hold the selection from its first line to its last.
        QVERIFY(firstShownLine(list) <= 149999);
        QVERIFY(firstShownLine(list) + text->rowsShown() > 150001);
    }

    // A line of 2 MB is drawn cut in the hit list; the row keeps one row's height.
    void longLineIsCutInTheList() {
        QStringList lines = numberedLines(4);
        lines[1] =
            QStringLiteral("1 NOTE ") + QString(2 * 1024 * 1024, u'x') + QStringLiteral("END");
        document.setLines(lines);
        ZeigeAlle* list = shownList();
        list->showHits(document.lines(), document.loadedText(), hitsOn({1, 2}));
        const QString shown = list->Fundstellen->index(0).data().toString();
        // A cut line may be one character longer than the limit. That last character is not
        // compared: chopped(1) removes it before the rest is checked as the start of the real
        // line.
        QVERIFY(shown.size() <= kvr::kShownLineLength + 1);
        QVERIFY(lines.at(1).startsWith(shown.chopped(1)));
        QCOMPARE(list->FundstellenListBox->visualRect(list->Fundstellen->index(0)).height(),
                 list->FundstellenListBox->visualRect(list->Fundstellen->index(1)).height());
        // The cut applies to the list alone; the text below still holds the line at its full
        // length.
        QCOMPARE(list->TextArea1->text().line(1).size(), lines.at(1).size());
    }

    // The count is never cut: it widens up to the window's right margin, then wraps, and the
    // list starts below it.
    void countShowsWhole_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("undecided");
        QTest::newRow("design width, partial") << 800 << false;
        QTest::newRow("design width, partial and undecided") << 800 << true;
        QTest::newRow("narrowest, partial and undecided") << 600 << true;
    }
    void countShowsWhole() {
        QFETCH(int, width);
        QFETCH(bool, undecided);
        document.setLines(numberedLines(5));
        ZeigeAlle* list = shownList();
        // The width is set before the hits arrive, so the count has to be laid out for the width
        // under test.
        list->resize(width, 560);
        kvr::PatternHits hits = hitsOn({1, 2, 3});
        hits.stoppedAt = 54148;
        // The loop condition includes the flag, so the set stays empty in the partial case and
        // gets 12345 entries in the others, which gives the count more to say.
        for (int k = 0; undecided && k < 12345; ++k)
            hits.undecided.add(k);
        list->showHits(document.lines(), document.loadedText(), hits);
        const QLabel* count = list->AnzahlFundstellen;
        QVERIFY(count->text().endsWith(QStringLiteral("54148")));
        QVERIFY(kvr::ui::showsWholeText(*count));
        QVERIFY(count->geometry().right() < list->width());
        // From top to bottom the order must be count, list, grip, without overlap, even when the
        // count has wrapped onto more lines.
        QVERIFY(count->geometry().bottom() < list->FundstellenListBox->geometry().top());
        QVERIFY(list->FundstellenListBox->geometry().bottom() < list->Canvas1->geometry().top());

        list->clearHits();
        // Without hits the list returns to its usual top edge, so the room taken by a wrapped
        // count is given back.
        QCOMPARE(list->FundstellenListBox->geometry().top(), 43);
    }

    // The refused and the taken distance differ by one pixel, which pins the limit exactly. In the
    // first row the list can lose 9 pixels but not 10; in the second the text can.
    void gripMovesTheBorderWithinLimits_data() {
        QTest::addColumn<int>("windowHeight");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("refused");
        QTest::addColumn<int>("taken");
        QTest::newRow("list of 160") << 520 << 0 << -10 << -9;
        QTest::newRow("text of 110") << 560 << 159 << 10 << 9;
    }
    void gripMovesTheBorderWithinLimits() {
        QFETCH(int, windowHeight);
        QFETCH(int, before);
        QFETCH(int, refused);
        QFETCH(int, taken);
        ZeigeAlle* list = shownList();
        list->resize(800, windowHeight);
        list->hoeheanpassen(before);
        HitGrip* grip = list->Canvas1;
        const int listHeight = list->FundstellenListBox->height();
        const int textHeight = list->TextArea1->height();
        const int gripTop = grip->y();

        sendMouse(grip, QEvent::MouseButtonPress, 6, Qt::LeftButton);
        QVERIFY(!marksShown(grip));
        // Distances count from the press at y = 6, so a refused step of -10 arrives as y = -4. A
        // step beyond the limit is dropped as a whole, not shortened to the largest one allowed,
        // so both heights stay.
        sendMouse(grip, QEvent::MouseMove, 6 + refused, Qt::LeftButton);
        QCOMPARE(list->FundstellenListBox->height(), listHeight);
        QCOMPARE(list->TextArea1->height(), textHeight);
        // The grip has not moved yet, so this step is again measured from y = 6. What the list
        // gains the text loses: with 9, the list grows by 9 and the text shrinks by 9.
        sendMouse(grip, QEvent::MouseMove, 6 + taken, Qt::LeftButton);
        QCOMPARE(list->FundstellenListBox->height(), listHeight + taken);
        QCOMPARE(list->TextArea1->height(), textHeight - taken);
        QCOMPARE(list->TextArea1->y(), gripTop + taken + 21);
        QCOMPARE(grip->y(), gripTop + taken);
        // The grip has followed the pointer, so the pointer is back at y = 6 in the grip's own
        // coordinates.
        sendMouse(grip, QEvent::MouseButtonRelease, 6, Qt::NoButton);
        QVERIFY(marksShown(grip));

        // A taller window gives the height to the list alone.
        list->resize(800, windowHeight + 40);
        QCOMPARE(list->FundstellenListBox->height(), listHeight + taken + 40);
        QCOMPARE(list->TextArea1->height(), textHeight - taken);
    }

    void hitsOfAFileWithBlankLinesScrollToTheirLine() {
        KVR_REQUIRE_CORPUS();
        // The file padded below, so that each hit's line can come to the top of the text.
        QFile source(kvr::test::corpusPath(QStringLiteral("malformed/blank-lines.ged")));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray bytes = source.readAll();
        QByteArray padding;
        // The padding does not contain the search term NAME, so it adds lines below the hits
        // without adding hits.
        for (int i = 0; i < 60; ++i)
            padding += "0 @N" + QByteArray::number(i) + "@ NOTE padding\n";
        bytes.replace("0 TRLR", padding + "0 TRLR");
        const QString path = files.filePath(QStringLiteral("blank-lines.ged"));
        QFile copy(path);
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(bytes);
        copy.close();

        // QPointer turns null when its object is deleted, so a window that goes away during the
        // test leaves no dangling pointer. The wait for the search below relies on this.
        QPointer<Window1> window = Window1Instance();
        window->Timer1->stop();
        window->Oeffnen(path);
        // Loading goes on after Oeffnen() returns, so the search must wait until the document is
        // complete.
        KVR_TRY_VERIFY(!window->Loading());
        const QPointer<Suchfenster> search = Suchfenster::instance();
        search->CheckBox1->setChecked(false);
        search->TextField1->setText(QStringLiteral("NAME"));
        search->PushButton2_Action();
        // A scan that outlasts its moment ends on the event loop.
        KVR_TRY_VERIFY(!search || !search->scanning());
        ZeigeAlle* list = ZeigeAlle::instance();
        QCOMPARE(list->Fundstellen->rowCount(), 3);
        for (int r = 0; r < 3; ++r) {
            list->FundstellenListBox->setCurrentIndex(list->Fundstellen->index(r));
            // value(0) gives an empty string when no line is in sight, so that case ends as a
            // failed comparison and not as an access out of range.
            QCOMPARE(linesInSight(list).value(0), list->Fundstellen->index(r).data().toString());
        }
        window->document().setContentsChanged(false);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

KVR_TEST(ZeigeAlleTest)
#include "ZeigeAlleTest.moc"
