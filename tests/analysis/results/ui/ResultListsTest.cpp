/*
 * Appends rows to the two result lists of the Analyse window and reads back what a user would see:
 * painted pixels, column widths, order, selection, open editors, line jumps and entries of the
 * flow log. init() opens a window before each test and replaces its line jump by one that records
 * the line, and cleanup() closes it and waits until it is deleted. The language table, the main
 * window's document and the report buffers outlive the window, so a test that changes the texts or
 * the document closes the window first, reopens it, and puts them back through a scope guard. A
 * bool named notes selects the list throughout, with true for the notes list on tab 1 and false
 * for the results list on tab 0. Painting matters beyond the picture, because the comment column
 * is widened as a result of a paint and shortly after it.
 */
#include "KvrTest.h"

#include "RunFixture.h"

#include "analysis/results/ResultListLook.h"
#include "analysis/results/ui/ResultColumnWidths.h"
#include "analysis/results/ui/ResultListDelegate.h"
#include "analysis/results/ui/ResultRowsModel.h"
#include "analysis/run/RecordTitle.h"
#include "analysis/ui/Analyse.h"
#include "app/MainWindowAccess.h"
#include "core/Folders.h"
#include "core/ReportBuffers.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/ui/PlainText.h"
#include "gedcom/Document.h"
#include "gedcom/RecordIndex.h"
#include "i18n/CurrentText.h"
#include "i18n/EmbeddedLanguages.h"
#include "i18n/LanguageFile.h"
#include "i18n/LanguageTable.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace kvr;

namespace {

// The texts in force for tests that don't load a language. Entries 22 and 68 get the words that
// rows of these tests use as results. The scope guards put this same list back, so each test
// starts from equal texts.
QStringList listTexts() {
    QStringList texts = *test::runTexts();
    texts[22] = QStringLiteral("OK");
    texts[68] = QStringLiteral("korrigiert");
    return texts;
}

/// A row as shown, written "check|result|line|comment", about the line of its line column.
ResultRow rowOf(const QString& cells) {
    // Empty parts are kept by split, so "c|||x" gives the cells c, empty, empty, x. Missing parts
    // become empty cells and parts after the fourth are dropped, so a comment can't contain the
    // separator.
    const QStringList parts = cells.split(u'|');
    ResultRow row;
    row.cells = {parts.value(0), parts.value(1), parts.value(2), parts.value(3)};
    // An empty line column means no line and is held as -1. A text that isn't a number would
    // become 0.
    row.line = parts.value(2).isEmpty() ? -1 : parts.value(2).toLongLong();
    return row;
}

// Display order is the order of the strings until a list is sorted.
std::vector<ResultRow> tableOf(const QStringList& rows) {
    std::vector<ResultRow> table;
    for (const QString& row : rows)
        table.push_back(rowOf(row));
    return table;
}

/// The check column of every row, in display order.
QString checksOf(const ResultRowsModel* rows) {
    // Tests name their rows by single letters, so the joined string reads as the order of the
    // rows: "cdba" means that row c is shown first.
    QString checks;
    for (int row = 0; row < rows->rowCount(); ++row)
        checks += rows->row(row)[ColumnCheck];
    return checks;
}

// QColor ignores the alpha bits of a QRgb and makes the colour opaque, so a plain 0x00C000
// compares equal to an opaque pixel of a grabbed image.
QColor colourOf(unsigned hex) {
    return QColor(QRgb(hex));
}

/// The list as it is painted now.
QImage paintedList(QTableView* list) {
    // grab() paints at once, without waiting for the event loop. Some tests call this for that
    // effect alone and ignore the image.
    return list->viewport()->grab().toImage();
}

/// A pixel of a cell's background: near its right edge, away from text and grid.
QColor backgroundOf(const QImage& painted, const QTableView* list, int row, int column) {
    // visualRect() gives viewport coordinates, which are also the image's at a device pixel ratio
    // of 1. The cell has to be in view when the image is taken.
    const QRect cell = list->visualRect(list->model()->index(row, column));
    return painted.pixelColor(cell.right() - 4, cell.center().y());
}

/// Pixels of a cell close to pure black and to pure white.
struct TextPixels {
    int black = 0;
    int white = 0;
};

// A pixel is black when its brightest channel is below 40 and white when its darkest is above 215.
// The pale row shades tested in colours(), 0xD2FFF3 and 0xD2EDF5, have 210 as their darkest
// channel, so they don't count as white. The loops leave out the cell's border, where the grid
// runs.
TextPixels textPixelsOf(const QImage& painted, const QRect& cell) {
    TextPixels pixels;
    for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
        for (int x = cell.left() + 1; x < cell.right() - 1; ++x) {
            const QColor colour = painted.pixelColor(x, y);
            const int low = std::min({colour.red(), colour.green(), colour.blue()});
            const int high = std::max({colour.red(), colour.green(), colour.blue()});
            pixels.black += high < 40 ? 1 : 0;
            pixels.white += low > 215 ? 1 : 0;
        }
    return pixels;
}

// Rounded down to whole pixels, since header sections have whole sizes and some tests compare a
// section with this width plus 20 exactly.
int widthOf(const QTableView* list, const QString& text) {
    return int(std::floor(QFontMetricsF(list->font()).horizontalAdvance(text)));
}

/// The open editor of a list's cell, or null.
QLineEdit* editorOf(const QTableView* list) {
    // Qt hides a finished editor and deletes it later, so a closed one can still be among the
    // children; visibility tells them apart.
    for (QLineEdit* editor : list->viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

/// A double click as the window system delivers it: press, release, double click, release.
void doubleClick(QWidget* target, QPoint at) {
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    // sendEvent() delivers before it returns, so an editor opened by the double click can be
    // looked up right after this function.
    QMouseEvent second(QEvent::MouseButtonDblClick, at, target->mapToGlobal(at), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &second);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
}

/// The reports the flow log holds under label from entry from on.
qsizetype reportsUnder(const QString& label, qsizetype from) {
    // The log is copied and counted under its lock. An entry counts when it ends with a colon, a
    // blank and the whole label, so a longer label with the same ending isn't mistaken for it.
    std::lock_guard lock(kvr::reportBuffers().reportMutex);
    const QStringList entries = kvr::reportBuffers().Ablaufprotokoll.mid(from);
    return std::count_if(entries.begin(), entries.end(), [&](const QString& entry) {
        return entry.endsWith(QStringLiteral(": ") + label);
    });
}

// Taken before the step under test and passed to reportsUnder() as its start, so entries of
// earlier tests in the shared log don't count. The lock is released on return, before the caller
// does anything that reports.
qsizetype flowLogSize() {
    std::lock_guard lock(kvr::reportBuffers().reportMutex);
    return kvr::reportBuffers().Ablaufprotokoll.size();
}

// The click lands 5 pixels inside the section's left edge, so that part of the heading has to be
// scrolled into view.
void clickHeading(QTableView* list, int column) {
    QHeaderView* header = list->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}

/// Whether each heading of the list is painted whole where the list shows it: the dark pixels
/// of its part of the painted header reach as wide as its text, less a little for the glyphs'
/// own side bearings.
bool headingsInView(QTableView* list) {
    QHeaderView* header = list->horizontalHeader();
    const QImage painted = header->viewport()->grab().toImage();
    const QFontMetricsF metrics(header->font());
    bool whole = true;
    for (int column = 0; column < int(kResultColumns); ++column) {
        // The section is cut down to what the header shows, so a heading that runs out of view on
        // either side loses dark columns and fails the comparison below.
        const int left = std::max(0, header->sectionViewportPosition(column));
        const int right = std::min(painted.width(), header->sectionViewportPosition(column) +
                                                        header->sectionSize(column)) -
                          1;
        // Start values for an empty range. With right at 99 and no dark pixel, the extent is -1 -
        // 100 + 1 = -100, which the warning reports as 0.
        int first = right + 1;
        int last = -1;
        for (int x = left; x <= right; ++x)
            for (int y = 0; y < painted.height(); ++y) {
                const QColor colour = painted.pixelColor(x, y);
                if (std::max({colour.red(), colour.green(), colour.blue()}) < 100) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        const QString heading = list->model()->headerData(column, Qt::Horizontal).toString();
        // A heading 40 pixels wide needs at least 36 from its first to its last dark column. The
        // loop goes on after a failure, so the warnings name each heading that is cut.
        if (last - first + 1 < metrics.horizontalAdvance(heading) - 4) {
            qWarning("heading %d (%s) shows %d pixels of %.0f", column, qPrintable(heading),
                     std::max(0, last - first + 1), metrics.horizontalAdvance(heading));
            whole = false;
        }
    }
    return whole;
}

} // namespace

// Each test, and each data row of a test, runs between init() and cleanup(). The temporary folder
// lives as long as the object, so the root set in initTestCase() stays valid for all of them.
class ResultListsTest : public QObject {
    Q_OBJECT

    QTemporaryDir folders;
    // Becomes null when the window is deleted, which is how cleanup() knows that it is gone.
    QPointer<Analyse> window;
    QStringList jumps;

    // Tests call this again after closing the window themselves, so that the new one opens with
    // the texts and the document they have just put in force. The recorder has to be set anew on
    // each window.
    Analyse* open() {
        window = AnalyseInstance();
        window->lineJump = [this](const QString& line) { jumps.append(line); };
        return window;
    }

    // The list's tab has to be made current before a test measures or clicks in it, as a page that
    // isn't shown may not have its final layout.
    QTableView* listOf(bool notes) const {
        return notes ? window->HinweiseListbox : window->AnalyseListbox;
    }

    // Takes the same flag as listOf(), so that a test can treat a list and its rows as a pair.
    ResultRowsModel* modelOf(bool notes) const {
        return notes ? window->HinweiseRows : window->AnalyseRows;
    }

    /// With the window closed, the texts of the embedded language of that name in force and the
    /// main window's document holding lines (none where the language is missing), until the
    /// guard returned puts the test's texts and an empty document back.
    [[nodiscard]] auto recordsIn(const QString& language, const QStringList& lines) {
        // The window has to be gone before the texts change, so that none is left showing texts of
        // the former language.
        cleanup();
        const bool loaded = VariablenUndMethoden::LoadLanguageProperties(
            QString(), i18n::embeddedLanguageText(language));
        kvr::Document& document = *kvr::mainWindowAccess().document();
        document.setFile(loaded ? lines : QStringList{}, QStringLiteral("UTF-8"),
                         QStringLiteral("ids.ged"));
        // Indexes the records of the new lines, so that the id a test puts into its title belongs
        // to a record of the document.
        document.reindex();
        // The caller has to keep the guard in a variable to the end of the test; dropped, it would
        // undo the set-up at once. It runs when the test function returns, before cleanup() closes
        // the window.
        return qScopeGuard([&document] {
            kvr::languageTable().setLanguageStrings(listTexts());
            document.setLines(QStringList{});
        });
    }

    /// The title of a record of the type of tag in the language in force, without its id.
    static QString titleOf(const QString& tag) {
        // The title ends where the id begins, so callers append the id directly. A tag without a
        // record type gives an empty title.
        for (int type = 0; type < kRecordTypeCount; ++type)
            if (recordTypeName(RecordType(type)) == tag)
                return currentText(recordTitleEntry(RecordType(type)));
        return QString();
    }

private slots:
    // Runs once before the first init(), so no window opens before the folders and the texts are
    // set.
    void initTestCase() {
        QVERIFY(folders.isValid());
        Folders::setRoot(folders.path());
        kvr::languageTable().setLanguageStrings(listTexts());
    }

    void init() {
        jumps.clear();
        open();
    }

    // Called by Qt after each data row and by tests that reopen the window; with no window open
    // there is nothing to close. The quitting flag is set around the close alone, so the next
    // window opens without it.
    void cleanup() {
        Analyse::setApplicationQuitting(true);
        if (window)
            window->close();
        Analyse::setApplicationQuitting(false);
        // The deletion may need the event loop, so it is waited for. Opening the next window
        // earlier could meet the old one.
        KVR_TRY_VERIFY(!window);
    }

    void openingSetsBothLists() {
        for (const bool notes : {true, false}) {
            QTableView* list = listOf(notes);
            ResultRowsModel* rows = modelOf(notes);
            // Flags and alignment are asked of index(0, column), which needs a row to be valid.
            rows->appendRows(tableOf({"c|Fehler|12|(Zeile 12) t"}));
            QStringList headings;
            for (int column = 0; column < 4; ++column)
                headings.append(rows->headerData(column, Qt::Horizontal).toString());
            QCOMPARE(headings, (QStringList{"E70", "E71", "Zeile", "E72"}));
            // A click on a selected cell isn't among the triggers, so single clicks select and
            // jump without opening an editor.
            QCOMPARE(list->editTriggers(),
                     QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
            for (int column = 0; column < 4; ++column)
                QCOMPARE(rows->flags(rows->index(0, column)).testFlag(Qt::ItemIsEditable),
                         column == ColumnComment);
            const auto alignment = [&](int column) {
                return Qt::Alignment(
                    rows->data(rows->index(0, column), Qt::TextAlignmentRole).toInt());
            };
            QVERIFY(alignment(ColumnLine).testFlag(Qt::AlignRight));
            QVERIFY(!alignment(ColumnComment).testFlag(Qt::AlignRight));
            QVERIFY(list->isSortingEnabled());
            // With no sort section, Qt leaves the rows in the order they were appended although
            // sorting is enabled.
            QCOMPARE(list->horizontalHeader()->sortIndicatorSection(), -1);
            // The short check text "c" doesn't widen the column beyond its design width of 220.
            QCOMPARE(list->horizontalHeader()->sectionSize(ColumnCheck), 220);
        }
    }

    // The check column holds the titles of the list's rows in every language: ids of twelve
    // of the widest letters whole, and a German NOTE id of 22.
    void checkColumnHoldsTheLongestTitle_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("tag");
        // The rows come from the embedded languages themselves, so a language added later is
        // tested without a change here.
        for (const QString& language : i18n::embeddedLanguageNames()) {
            QTest::addRow("%s, eight wide letters", qPrintable(language))
                << language << "@WWWWWWWW@"
                << "INDI";
            QTest::addRow("%s, twelve wide letters", qPrintable(language))
                << language << "@WWWWWWWWWWWW@"
                << "OBJE";
            QTest::addRow("%s, twelve M", qPrintable(language)) << language << "@MMMMMMMMMMMM@"
                                                                << "SOUR";
        }
        QTest::newRow("Deutsch, 22 characters") << "Deutsch"
                                                << "@NWWWWWWWWWWWWWWWWWWW@"
                                                << "NOTE";
    }
    void checkColumnHoldsTheLongestTitle() {
        QFETCH(QString, language);
        QFETCH(QString, id);
        QFETCH(QString, tag);
        QVERIFY(i18n::hasEmbeddedLanguage(language));
        const auto restore =
            recordsIn(language, {"0 HEAD", "0 @I1@ INDI", "0 " + id + " " + tag, "0 TRLR"});
        // The check text is put together from the title in force and the id, and thus has to be
        // read while the guard keeps that language loaded.
        const QString title = titleOf(tag) + id;
        open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, kvr::test::kWorkWaitMs));
        // No wider than it opens on the screen of its design.
        QVERIFY(window->AnalyseListbox->width() <= Analyse::kWidth - 80);
        for (const bool notes : {true, false}) {
            // Both lists are measured as they are shown, since painting the header and placing the
            // cells depend on the list's real width.
            window->TabPanel1->setCurrentIndex(notes ? 1 : 0);
            QTableView* list = listOf(notes);
            modelOf(notes)->appendRows(tableOf({title + "|Fehler|2|(Zeile 2) t"}));
            const QRect cell = list->visualRect(modelOf(notes)->index(0, ColumnCheck));
            QVERIFY2(widthOf(list, title) < cell.width(), qPrintable(title));
            QVERIFY(headingsInView(list));
        }
    }

    // Each list fits its check column to its own rows: beside an errors list of long titles the
    // notes list keeps room for its comment, which widens to be read whole. Emptied, a list's
    // check column goes back to its design width.
    void eachListFitsItsOwnRows_data() {
        QTest::addColumn<QString>("language");
        // The name has to match the embedded language's letter for letter; the test stops at
        // hasEmbeddedLanguage() otherwise.
        QTest::newRow("Russian") << u"P\u0443\u0441\u0441\u043A\u0438\u0439"_qs;
        QTest::newRow("German") << "Deutsch";
    }
    void eachListFitsItsOwnRows() {
        QFETCH(QString, language);
        QVERIFY(i18n::hasEmbeddedLanguage(language));
        const QString id = QStringLiteral("@NAWWWWWWWWWWWWWWWWWW@");
        const auto restore = recordsIn(language, {"0 HEAD", "0 " + id + " NOTE", "0 TRLR"});
        // The widths below depend on the length of this hand-typed id, so a lost or added letter
        // fails here and not in a width check.
        QCOMPARE(id.size(), 22);
        open();
        // The design size fixes the room that the columns share, which decides how far a check
        // column can grow.
        window->resize(Analyse::kWidth, Analyse::kHeight);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, kvr::test::kWorkWaitMs));
        const QString title = titleOf(QStringLiteral("NOTE")) + id;
        window->AnalyseRows->appendRows(tableOf({title + "|Fehler|2|(Zeile 2) t"}));
        QTableView* errors = window->AnalyseListbox;
        // Far above the design width of 220, so the notes list staying at 220 below shows that the
        // lists don't share a width.
        QVERIFY(errors->horizontalHeader()->sectionSize(ColumnCheck) > 400);

        window->TabPanel1->setCurrentIndex(1);
        QTableView* notes = window->HinweiseListbox;
        QHeaderView* header = notes->horizontalHeader();
        const QString check = currentText(entry::kInvalidReference);
        const QString comment = FillVars(currentText(entry::kRecordNotUsed), id);
        window->HinweiseRows->appendRows(tableOf({check + "|Hinweis|3|" + comment}));
        QCOMPARE(header->sectionSize(ColumnCheck), 220);
        // The comment column is widened after a paint and not when rows are added. The paint is
        // forced here and the new width then waited for.
        paintedList(notes);
        KVR_TRY_VERIFY(header->sectionSize(ColumnComment) > widthOf(notes, comment));
        QVERIFY(headingsInView(notes));

        // A wider check text of its own widens the notes list's check column.
        const QString wider = check + u' ' + id;
        window->HinweiseRows->appendRows(tableOf({wider + "|Hinweis|4|t"}));
        // The check column is fitted while rows are added or cleared, so unlike the comment column
        // it needs neither a paint nor a wait.
        QVERIFY(header->sectionSize(ColumnCheck) > widthOf(notes, wider));
        window->HinweiseRows->clear();
        QCOMPARE(header->sectionSize(ColumnCheck), 220);
        window->AnalyseRows->clear();
        QCOMPARE(errors->horizontalHeader()->sectionSize(ColumnCheck), 220);
    }

    // A title longer than the room the other columns leave is cut, and its tip shows it.
    void longTitleIsCutAndTipped_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("cut");
        QTest::newRow("twelve wide letters") << "@WWWWWWWWWWWW@" << false;
        QTest::newRow("38 characters") << "@I0f8fad5b-d9cb-469f-a165-70867728950e@" << true;
        // Two at signs around 298 letters make the 300 characters.
        QTest::newRow("300 characters") << "@" + QString(298, u'X') + "@" << true;
    }
    void longTitleIsCutAndTipped() {
        QFETCH(QString, id);
        QFETCH(bool, cut);
        // As in recordsIn(), the window is closed before the texts change. This test sets a title
        // text of its own and loads no language.
        cleanup();
        QStringList strings = listTexts();
        const QString title = QStringLiteral("Erreur dans l'enregistrement INDI ") + id;
        // Cutting the id off the full title leaves the text with its trailing blank, so that text
        // followed by the id gives the title again.
        strings[entry::kErrorInIndiRecord] = title.chopped(id.size());
        kvr::languageTable().setLanguageStrings(strings);
        kvr::Document& document = *kvr::mainWindowAccess().document();
        // The tip belongs to the application and not to the window, so it is hidden here as well.
        // The document is captured by reference and outlives the test.
        const auto restore = qScopeGuard([&] {
            QToolTip::hideText();
            kvr::languageTable().setLanguageStrings(listTexts());
            document.setLines(QStringList{});
        });
        document.setFile(QStringList{"0 HEAD", "0 " + id + " INDI", "0 TRLR"},
                         QStringLiteral("UTF-8"), QStringLiteral("ids.ged"));
        document.reindex();
        open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, kvr::test::kWorkWaitMs));
        for (const bool notes : {true, false}) {
            window->TabPanel1->setCurrentIndex(notes ? 1 : 0);
            QTableView* list = listOf(notes);
            modelOf(notes)->appendRows(tableOf({title + "|Fehler|2|(Zeile 2) t"}));
            QHeaderView* header = list->horizontalHeader();
            QVERIFY(headingsInView(list));
            // At least 50 pixels of the comment column stay in view, however long the title is.
            QVERIFY(header->sectionViewportPosition(ColumnComment) + 50 <
                    list->viewport()->width());

            const QRect cell = list->visualRect(modelOf(notes)->index(0, ColumnCheck));
            // A tip left from the list before would pass for this one. With none shown,
            // QToolTip::text() is empty, which is what the title that fits expects.
            QToolTip::hideText();
            // Sending the event directly replaces resting the mouse on the cell and the delay that
            // goes with it.
            QHelpEvent hover(QEvent::ToolTip, cell.center(),
                             list->viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(list->viewport(), &hover);
            // Long runs get invisible break chances, so that the tip wraps within the screen.
            QCOMPARE(QToolTip::text().remove(QChar(0x200B)),
                     cut ? kvr::ui::plainToolTip(title) : QString());
            // Ties the tip to the real widths: a title has a tip exactly when its text doesn't fit
            // into the cell.
            QCOMPARE(widthOf(list, title) >= cell.width(), cut);
        }
    }

    // The check column follows the window's width up to the title's, unless the user has set
    // its width; the headings stay in view, after a wide comment too.
    void checkColumnFollowsTheWindow_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("French") << "Français";
        QTest::newRow("German") << "Deutsch";
    }
    void checkColumnFollowsTheWindow() {
        QFETCH(QString, language);
        const QString id = QStringLiteral("@I0F8FAD5B-D9CB-469F-A165-70867728950E@");
        QVERIFY(i18n::hasEmbeddedLanguage(language));
        const auto restore = recordsIn(language, {"0 HEAD", "0 " + id + " INDI", "0 TRLR"});
        const QString title = titleOf(QStringLiteral("INDI")) + id;
        open();
        window->resize(Analyse::kWidth, Analyse::kHeight);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, kvr::test::kWorkWaitMs));
        QTableView* list = window->AnalyseListbox;
        QHeaderView* header = list->horizontalHeader();
        window->AnalyseRows->appendRows(tableOf({title + "|Fehler|2|(Zeile 2) t"}));
        // Measured anew at each call, so it can be polled while the header adapts to a resize.
        // Section 0 is the check column.
        const auto titleWhole = [&] { return widthOf(list, title) < header->sectionSize(0); };
        // The title has to be too long at the design width, or the growth below would prove
        // nothing.
        QVERIFY(!titleWhole());
        QVERIFY(headingsInView(list));

        window->resize(Analyse::kWidth + 600, Analyse::kHeight);
        KVR_TRY_VERIFY(titleWhole());
        QVERIFY(headingsInView(list));
        window->resize(Analyse::kWidth, Analyse::kHeight);
        KVR_TRY_VERIFY(!titleWhole());
        QVERIFY(headingsInView(list));

        // A wide comment widens its column far past the view; its heading stays in sight.
        const QString comment = QStringLiteral("(Zeile 3) ") + QString(200, u'x');
        window->AnalyseRows->appendRows(tableOf({"a|Fehler|3|" + comment}));
        paintedList(list);
        // The column gets the width of the comment's text plus 20 pixels.
        KVR_TRY_COMPARE(header->sectionSize(ColumnComment), widthOf(list, comment) + 20);
        QVERIFY(headingsInView(list));

        // A width the user gave stays.
        header->resizeSection(ColumnCheck, 300);
        window->resize(Analyse::kWidth + 600, Analyse::kHeight);
        // The list is 80 pixels narrower than the window. Waiting for its new width shows that the
        // resize has arrived; without that, the check for 300 would pass before anything could
        // change the column.
        KVR_TRY_COMPARE(list->width(), Analyse::kWidth + 600 - 80);
        QCOMPARE(header->sectionSize(ColumnCheck), 300);
    }

    void editingTheComment_data() {
        QTest::addColumn<bool>("notes");
        QTest::newRow("notes list") << true;
        QTest::newRow("results list") << false;
    }

    void editingTheComment() {
        QFETCH(bool, notes);
        window->TabPanel1->setCurrentIndex(notes ? 1 : 0);
        QVERIFY(QTest::qWaitForWindowExposed(window, kvr::test::kWorkWaitMs));
        QTableView* list = listOf(notes);
        ResultRowsModel* rows = modelOf(notes);
        rows->appendRows(tableOf({"a|Fehler|3|(Zeile 3) first", "b|Fehler|4|(Zeile 4) second"}));
        // Taken once and used for both clicks, as neither the selection nor the double click on
        // the other row moves the cell.
        const QPoint comment = list->visualRect(rows->index(1, ColumnComment)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, comment);
        QVERIFY(!editorOf(list));
        QCOMPARE(list->currentIndex().row(), 1);
        QCOMPARE(jumps, QStringList{"3"});

        const QPoint result = list->visualRect(rows->index(0, ColumnResult)).center();
        // The result column isn't editable, so a double click there selects the row and opens
        // nothing.
        doubleClick(list->viewport(), result);
        QVERIFY(!editorOf(list));

        doubleClick(list->viewport(), comment);
        QLineEdit* editor = editorOf(list);
        QVERIFY(editor);
        editor->setText(QStringLiteral("(Zeile 4) edited"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt's delegate commits on Return through a queued call, so the model changes only after
        // the event loop has run.
        KVR_TRY_COMPARE(rows->row(1)[ColumnComment], u"(Zeile 4) edited");
        QCOMPARE(rows->row(0)[ColumnComment], u"(Zeile 3) first");
    }

    void colours_data() {
        QTest::addColumn<bool>("notes");
        QTest::newRow("notes list") << true;
        QTest::newRow("results list") << false;
    }

    void colours() {
        QFETCH(bool, notes);
        QTableView* list = listOf(notes);
        ResultRowsModel* rows = modelOf(notes);
        rows->appendRows(tableOf({"a|ok||x", "b|--||x", "c|||x", "d|Hinweis||x"}));
        QImage painted = paintedList(list);
        // The colour depends on the result and on whether the row is even or odd. Green, for "ok"
        // and an empty result, is 0x00C000 on even rows and 0x00B000 on odd ones; red, for "--",
        // is 0xFF8080 and 0xFF6060; orange, for "Hinweis", is 0xFFB030 and 0xFFA020. Row b is odd
        // here, hence 0xFF6060.
        QCOMPARE(backgroundOf(painted, list, 0, ColumnResult), colourOf(0x00C000));
        QCOMPARE(backgroundOf(painted, list, 1, ColumnResult), colourOf(0xFF6060));
        QCOMPARE(backgroundOf(painted, list, 2, ColumnResult), colourOf(0x00C000));
        QCOMPARE(backgroundOf(painted, list, 3, ColumnResult), colourOf(0xFFA020));
        QCOMPARE(backgroundOf(painted, list, 0, ColumnCheck), colourOf(0xD2FFF3));
        QCOMPARE(backgroundOf(painted, list, 1, ColumnLine), colourOf(0xD2EDF5));
        // Ten pixels below the last row lies the empty part of the list, which keeps the palette's
        // base colour.
        const QRect last = list->visualRect(rows->index(3, ColumnResult));
        QCOMPARE(painted.pixelColor(last.center().x(), last.bottom() + 10),
                 list->palette().color(QPalette::Base));

        // The shades follow the display order.
        list->sortByColumn(ColumnCheck, Qt::DescendingOrder);
        // Turning four rows around changes each row from even to odd or back, so each result now
        // shows the other shade of its colour. Row d moves from 3 to 0 and changes from 0xFFA020
        // to 0xFFB030.
        QCOMPARE(checksOf(rows), u"dcba");
        painted = paintedList(list);
        QCOMPARE(backgroundOf(painted, list, 0, ColumnResult), colourOf(0xFFB030));
        QCOMPARE(backgroundOf(painted, list, 1, ColumnResult), colourOf(0x00B000));
        QCOMPARE(backgroundOf(painted, list, 2, ColumnResult), colourOf(0xFF8080));
        QCOMPARE(backgroundOf(painted, list, 3, ColumnResult), colourOf(0x00B000));
        QCOMPARE(backgroundOf(painted, list, 3, ColumnCheck), colourOf(0xD2EDF5));

        // The selected row shows the list's highlight.
        list->selectRow(1);
        painted = paintedList(list);
        const QColor highlight = list->palette().color(QPalette::Inactive, QPalette::Highlight);
        const QColor selected = backgroundOf(painted, list, 1, ColumnResult);
        // Either highlight is accepted, since whether the window is active depends on the desktop
        // the tests run on.
        QVERIFY(selected == highlight ||
                selected == list->palette().color(QPalette::Active, QPalette::Highlight));
    }

    void commentTextColour_data() {
        QTest::addColumn<QColor>("highlight");
        QTest::addColumn<bool>("black");
        // One step of red separates the two cases: 126 + 125 + 125 = 376 still gives white text,
        // and 377 gives black. Both greys lie between the limits of textPixelsOf(), so the
        // background counts neither as black nor as white.
        QTest::newRow("sum 376: white") << QColor(126, 125, 125) << false;
        QTest::newRow("sum 377: black") << QColor(127, 125, 125) << true;
    }

    void commentTextColour() {
        QFETCH(QColor, highlight);
        QFETCH(bool, black);
        QTableView* list = window->AnalyseListbox;
        QPalette palette = list->palette();
        // Without a colour group, setColor() sets the highlight for all of them, so it doesn't
        // matter whether the window is active.
        palette.setColor(QPalette::Highlight, highlight);
        list->setPalette(palette);
        window->AnalyseRows->appendRows(
            tableOf({"a|Fehler|1|(Zeile 1) WWWW MMMM", "b|Fehler|2|(Zeile 2) WWWW MMMM"}));
        list->selectRow(1);
        const QImage painted = paintedList(list);
        const TextPixels selected =
            textPixelsOf(painted, list->visualRect(window->AnalyseRows->index(1, ColumnComment)));
        QCOMPARE(selected.black > 0, black);
        QCOMPARE(selected.white > 0, !black);
        const TextPixels unselected =
            textPixelsOf(painted, list->visualRect(window->AnalyseRows->index(0, ColumnComment)));
        QVERIFY(unselected.black > 0);
        QCOMPARE(unselected.white, 0);
    }

    void commentDrawnWithoutLinePart() {
        QTableView* list = window->AnalyseListbox;
        // The rows compared, 0, 2 and 4, are all even and share their shades; the rows with x in
        // between keep them so. An image can then differ only by its text.
        window->AnalyseRows->appendRows(
            tableOf({"a|Fehler|12|(Zeile 12) Wert", "b|Fehler||x", "c|Fehler||Wert", "d|Fehler||x",
                     "e|Fehler||a) Wert"}));
        const QImage painted = paintedList(list);
        const auto comment = [&](int row) {
            return painted.copy(list->visualRect(window->AnalyseRows->index(row, ColumnComment)));
        };
        // "(Zeile 12) Wert" is drawn exactly like a plain "Wert".
        QCOMPARE(comment(0), comment(2));
        // A closing bracket alone doesn't make a line part: "a) Wert" is drawn with its beginning.
        QVERIFY(comment(4) != comment(2));
    }

    void wideningTheCommentColumn() {
        QTableView* list = window->AnalyseListbox;
        QHeaderView* header = list->horizontalHeader();
        // Both widths differ from the design on purpose, so that the test can see the widening put
        // them back to 220 and 75.
        header->resizeSection(ColumnCheck, 300);
        header->resizeSection(ColumnResult, 40);
        const QString first = QStringLiteral("(Zeile 1) ") + QString(120, u'x');
        // The width counts the whole cell text, including the line part that isn't drawn.
        const int firstWidth = widthOf(list, first);
        QVERIFY(firstWidth > header->sectionSize(ColumnComment));
        window->AnalyseRows->appendRows(tableOf({"a|Fehler|1|" + first}));
        const int before = header->sectionSize(ColumnComment);
        paintedList(list);
        // Widened once the paint is over.
        QCOMPARE(header->sectionSize(ColumnComment), before);
        KVR_TRY_COMPARE(header->sectionSize(ColumnComment), firstWidth + 20);
        QCOMPARE(header->sectionSize(ColumnCheck), 220);
        QCOMPARE(header->sectionSize(ColumnResult), 75);
        QCOMPARE(header->sectionSize(ColumnLine), 70);

        // A comment that fits keeps the column; the next wider one widens it again.
        header->resizeSection(ColumnCheck, 250);
        const QString fits = first + QStringLiteral("x");
        // One more letter has to stay within the spare 20 pixels, or the comment would rightly
        // widen the column.
        QVERIFY(widthOf(list, fits) <= firstWidth + 20);
        window->AnalyseRows->appendRows(tableOf({"b|Fehler|2|" + fits}));
        paintedList(list);
        // Lets a widening that the paint may have queued run first, so that the unchanged width
        // means something.
        QTest::qWait(0);
        QCOMPARE(header->sectionSize(ColumnComment), firstWidth + 20);
        QCOMPARE(header->sectionSize(ColumnCheck), 250);
        const QString wider = first + QString(10, u'x');
        // Ten more letters have to go beyond the spare 20 pixels for the next widening to happen.
        QVERIFY(widthOf(list, wider) > firstWidth + 20);
        window->AnalyseRows->appendRows(tableOf({"c|Fehler|3|" + wider}));
        paintedList(list);
        KVR_TRY_COMPARE(header->sectionSize(ColumnComment), widthOf(list, wider) + 20);
        QCOMPARE(header->sectionSize(ColumnCheck), 220);

        // The widths stay when the window is made smaller.
        const int widened = header->sectionSize(ColumnComment);
        window->resize(Analyse::kWidth, Analyse::kMinimumHeight);
        QTest::qWait(0);
        QCOMPARE(header->sectionSize(ColumnComment), widened);
        // Much wider than the columns need, then back to the design width: room gained in between
        // must not change the width the comment asked for.
        window->resize(Analyse::kWidth + 1500, Analyse::kHeight);
        QTest::qWait(0);
        window->resize(Analyse::kWidth, Analyse::kHeight);
        QTest::qWait(0);
        QCOMPARE(header->sectionSize(ColumnComment), widened);
    }

    void sortingByHeadingClick() {
        QVERIFY(QTest::qWaitForWindowExposed(window, kvr::test::kWorkWaitMs));
        QTableView* list = window->AnalyseListbox;
        ResultRowsModel* rows = window->AnalyseRows;
        rows->appendRows(tableOf({"a|Fehler|10|(Zeile 10) b", "b|Fehler|9|(Zeile 9) a",
                                  "c|OK||E552", "d|korrigiert|1|(Zeile 1) a"}));
        QCOMPARE(checksOf(rows), u"abcd");
        list->selectRow(1);
        clickHeading(list, ColumnLine);
        // The lines -1, 1, 9 and 10 are sorted as numbers, with the row without a line first. As
        // text, 10 would come before 9.
        QCOMPARE(checksOf(rows), u"cdba");
        // The selection moves with its row.
        QCOMPARE(list->currentIndex().row(), 2);
        QVERIFY(list->selectionModel()->isRowSelected(2));
        clickHeading(list, ColumnLine);
        // The second click on the same heading turns the order around.
        QCOMPARE(checksOf(rows), u"abdc");
        clickHeading(list, ColumnComment);
        QCOMPARE(checksOf(rows), u"cbad");

        // Rows the pump adds later come after the sorted ones.
        rows->appendRows(tableOf({"e|Fehler|2|(Zeile 2) a"}));
        QCOMPARE(checksOf(rows), u"cbade");
    }

    void notesSortByCommentText() {
        ResultRowsModel* rows = window->HinweiseRows;
        rows->appendRows(tableOf({"a|OK||b", "b|Hinweis||a"}));
        window->HinweiseListbox->sortByColumn(ColumnComment, Qt::AscendingOrder);
        // Sorted by the check column the rows would stay "ab", so "ba" shows that the comments
        // decide.
        QCOMPARE(checksOf(rows), u"ba");
    }

    void changeJumps_data() {
        QTest::addColumn<bool>("notes");
        QTest::addColumn<qint64>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("jump");
        QTest::newRow("note of line 12") << true << qint64(12) << "text"
                                         << "11";
        QTest::newRow("note without line") << true << qint64(-1) << "text"
                                           << "-1";
        QTest::newRow("note with a line part in its text") << true << qint64(4) << "(Zeile 9) t"
                                                           << "3";
        QTest::newRow("result of line 5") << false << qint64(5) << "text"
                                          << "4";
        QTest::newRow("result without line") << false << qint64(-1) << "text"
                                             << "-1";
        QTest::newRow("result with a line part in its text")
            << false << qint64(-1) << "see (Zeile 9) there"
            << "-1";
        QTest::newRow("result whose text begins with a line part")
            << false << qint64(-1) << "(Zeile 2) see"
            << "-1";
    }

    void changeJumps() {
        QFETCH(bool, notes);
        QFETCH(qint64, line);
        QFETCH(QString, text);
        QFETCH(QString, jump);
        QTableView* list = listOf(notes);
        const TextTable texts = kvr::languageTable().LanguageStrings();
        const Message message{u"c"_qs, notes ? Severity::Note : Severity::Error, line, text};
        SharedTextBlocks blocks;
        // The first row keeps the tested one off row 0. Appending must not jump by itself, since
        // exactly one jump is expected below.
        modelOf(notes)->appendRows(
            {rowOf("x|Fehler|2|(Zeile 2) x"),
             notes ? notesRow(message, texts, blocks) : resultsRow(message, texts, blocks)});
        list->selectRow(1);
        QCOMPARE(jumps, QStringList{jump});
        // Selecting the same row again, clearing the selection and emptying the list add no
        // further jump.
        list->selectRow(1);
        list->clearSelection();
        modelOf(notes)->clear();
        QCOMPARE(jumps, QStringList{jump});
    }

    void selectingKeepsTheFirstColumnsInSight() {
        QVERIFY(QTest::qWaitForWindowExposed(window, kvr::test::kWorkWaitMs));
        QTableView* list = window->AnalyseListbox;
        QStringList rows;
        for (int line = 1; line <= 200; ++line)
            rows.append(QStringLiteral("c|Fehler|%1|(Zeile %1) comment").arg(line));
        window->AnalyseRows->appendRows(tableOf(rows));
        // A stretched last section would take its size from the view, so stretching is switched
        // off to let the 5000 pixels hold and the list scroll sideways.
        list->horizontalHeader()->setStretchLastSection(false);
        list->horizontalHeader()->resizeSection(ColumnComment, 5000);
        QScrollBar* sideways = list->horizontalScrollBar();
        // The range of the scroll bar is updated with the layout, so it is waited for before the
        // position is set.
        KVR_TRY_VERIFY(sideways->maximum() > 0);
        sideways->setValue(0);

        // The middle of so wide a cell lies outside the view, so the click goes near its left
        // edge.
        const QPoint comment =
            list->visualRect(window->AnalyseRows->index(1, ColumnComment)).topLeft() +
            QPoint(40, 5);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, comment);
        QCOMPARE(list->currentIndex().row(), 1);
        QCOMPARE(sideways->value(), 0);

        // By default, making a cell current scrolls it into view both ways. Here the list may
        // scroll down to row 199 but must not move sideways.
        list->setCurrentIndex(window->AnalyseRows->index(199, ColumnComment));
        QVERIFY(list->verticalScrollBar()->value() > 0);
        QCOMPARE(sideways->value(), 0);
    }

    void failingPaintReportsOncePerRun_data() {
        QTest::addColumn<bool>("notes");
        QTest::addColumn<bool>("background");
        QTest::newRow("notes background") << true << true;
        QTest::newRow("notes text") << true << false;
        QTest::newRow("results background") << false << true;
        QTest::newRow("results text") << false << false;
    }

    void failingPaintReportsOncePerRun() {
        QFETCH(bool, notes);
        QFETCH(bool, background);
        QTableView* list = listOf(notes);
        const QString listLabel = QStringLiteral("Analyse/") + list->objectName();
        const QString label = listLabel + (background ? QStringLiteral("/CellBackgroundPaint")
                                                      : QStringLiteral("/CellTextPaint"));
        // Takes any arguments, so the same lambda can stand in for the background paint and for
        // the text paint.
        const auto fails = [](auto&&...) -> bool { throw std::runtime_error("paint"); };
        // One of the two paints fails and the other is passed as null, so a report can only carry
        // the label of the one under test. The failure record is the window's own, which a new run
        // has to reach for the later report to appear.
        list->setItemDelegate(new ResultListDelegate(
            list, listLabel, window->PaintFailures,
            background ? ResultListDelegate::BackgroundPaint(fails) : nullptr,
            background ? nullptr : ResultListDelegate::TextPaint(fails)));
        const auto fill = [&] {
            modelOf(notes)->appendRows(tableOf(
                {"a|Fehler|1|(Zeile 1) x", "b|Fehler|2|(Zeile 2) y", "c|Warnung|3|(Zeile 3) z"}));
        };
        const qsizetype from = flowLogSize();
        fill();
        // The cells still show their texts, drawn by the list's style.
        QVERIFY(
            textPixelsOf(paintedList(list), list->visualRect(modelOf(notes)->index(0, 0))).black >
            0);
        paintedList(list);
        // Three rows of several cells were painted twice, and all those failures together give a
        // single report.
        QCOMPARE(reportsUnder(label, from), 1);

        // The first hook builds a run on a small well-formed file without checks and the second
        // does nothing with it, so a new run begins without a real analysis. Both hooks are taken
        // back right after the start.
        Analyse::setRunHooks(
            [](RunInput input) {
                input.lines = test::wellFormedFile();
                return AnalysisRun::create(std::move(input), RunChecks{});
            },
            [](AnalysisRun&) {});
        window->StartNewAnalyse();
        Analyse::setRunHooks({}, {});
        // Gives the list cells to paint again, whatever the start of the run did with the earlier
        // rows.
        fill();
        paintedList(list);
        paintedList(list);
        // Counted from the same start as before: one report of the first run and one of the
        // second, despite two more paints.
        QCOMPARE(reportsUnder(label, from), 2);
    }

    void failedJumpIsReported() {
        // Replaces the recorder that open() has set. The exception is thrown while the selection
        // change is being signalled, and Qt doesn't support exceptions passing through its
        // signals, so it has to be caught and reported before that.
        window->lineJump = [](const QString&) { throw std::runtime_error("no main window"); };
        // The lambda limits the lock to reading the size. Held any longer, it would stand in the
        // way of the report that the selection below writes.
        const qsizetype from = [] {
            std::lock_guard lock(kvr::reportBuffers().reportMutex);
            return kvr::reportBuffers().Ablaufprotokoll.size();
        }();
        window->AnalyseRows->appendRows(tableOf({"c|Fehler|5|(Zeile 5) t"}));
        window->AnalyseListbox->selectRow(0);
        std::lock_guard lock(kvr::reportBuffers().reportMutex);
        QVERIFY(kvr::reportBuffers().Ablaufprotokoll.mid(from).join(u'\n').contains(
            u"Analyse/AnalyseListbox/Change"));
    }
};

// The moc file is included after the class because a Q_OBJECT class declared in a .cpp file needs
// its generated code compiled here, where the declaration is known.
KVR_TEST(ResultListsTest)
#include "ResultListsTest.moc"
