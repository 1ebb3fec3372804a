/*
 * Drives the window for a single person against a small family and checks its labels, notes, list
 * of relatives, colours and layout. Most tests go through showing(), which loads the family into
 * the document of a shared main window, indexes it and then fills the window. Clicks on relatives
 * refill the same window, so one test can walk from person to person. The window itself is closed
 * after each test, while the main window stays until the end of the run. Closing matters to the
 * tests as well, because it clears the open flag and stores the geometry for the next opening.
 */
#include "KvrTest.h"
#include "ReportFixture.h"
#include "TestMainWindow.h"
#include "WindowClosing.h"

#include "app/ui/Window1.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "core/ReportBuffers.h"
#include "core/ui/PlainText.h"
#include "core/WindowFlags.h"
#include "gedcom/Document.h"
#include "i18n/CurrentText.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageTable.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/WindowPlacement.h"
#include "views/ui/InfoPerson.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

/// Anna (@I1@) with her parents (@I2@, @I3@), her husband (@I4@) and her child (@I5@).
const char* const kFamily =
    "0 HEAD|1 CHAR UTF-8|0 @I1@ INDI|1 NAME Anna /Berg/|1 SEX F|1 BIRT|2 DATE 1 MAY 1900|"
    "2 PLAC Bonn|1 CHR|2 PLAC St. <Remigius>|1 OCCU Baker|1 FAMC @F1@|1 FAMS @F2@|"
    "1 NOTE Likes|2 CONT bread|1 DEAT|2 NOTE Sudden|0 @I2@ INDI|1 NAME Otto /Berg/|1 SEX M|"
    "1 FAMS @F1@|0 @I3@ INDI|1 NAME Eva /Kern/|1 FAMS @F1@|0 @I4@ INDI|1 NAME Karl /Roth/|"
    "1 SEX M|1 FAMS @F2@|0 @I5@ INDI|1 NAME Ida /Roth/|1 SEX U|1 FAMC @F2@|0 @F1@ FAM|"
    "1 HUSB @I2@|1 WIFE @I3@|1 CHIL @I1@|0 @F2@ FAM|1 HUSB @I4@|1 WIFE @I1@|1 CHIL @I5@|"
    "0 TRLR";

// The texts are returned in display order, headings and the blank separator row included, so a
// comparison also fixes the row numbers that clickRow() relies on.
QStringList rowsOf(const QListWidget* list) {
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows.append(list->item(row)->text());
    return rows;
}

// The person's sex is shown through the label's palette, so the colour is read from there and not
// from rendered pixels.
QColor textColour(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

using kvr::test::closeAndDelete;

// The lock is held until the joined text has been searched, so the log cannot be changed under the
// same mutex meanwhile.
bool flowLogHas(const QString& label) {
    std::lock_guard lock(kvr::reportBuffers().reportMutex);
    return kvr::reportBuffers().Ablaufprotokoll.join(u'\n').contains(label);
}

// An item view receives its mouse events on the viewport, and visualItemRect() is given in
// viewport coordinates, so the click goes there. The events are processed afterwards so that work
// the click has queued is done before the caller compares anything.
void clickRow(QListWidget* list, int row) {
    const QPoint centre = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QCoreApplication::processEvents();
}

} // namespace

class InfoPersonTest : public QObject {
    Q_OBJECT

    QTemporaryDir folders;
    // A QPointer turns null when the window is deleted, so a window that has gone is not mistaken
    // for a usable one.
    QPointer<Window1> mainWindow;

    /// The window, shown, on the family above with person index shown.
    InfoPerson* showing(qint64 index, const char* file = kFamily) {
        kvr::test::mainWindowOnce(mainWindow);
        kvr::Document& document = mainWindow->document();
        // The bar stands for the line break in the test data, so no text in it may contain a bar.
        document.setFile(QString::fromUtf8(file).split(u'|'), QStringLiteral("UTF-8"),
                         QStringLiteral("test.ged"));
        // The persons must be indexed before Aufbauen() is given a number. Numbering starts at 1
        // and follows the file, so 1 is @I1@ and 2 is @I2@.
        document.reindex();
        InfoPerson* window = InfoPerson::instance();
        window->show();
        window->Aufbauen(index);
        return window;
    }

private slots:
    void initTestCase() {
        // The program's folders are placed under a temporary directory, which QTemporaryDir
        // removes when the test object is destroyed.
        kvr::Folders::setRoot(folders.path());
        VariablenUndMethoden::setNoticeHandler([](const QString&) {});
    }
    void init() {
        // Qt Test runs init() before each test function and before each data row. The texts are
        // therefore filled again after a test such as wideCaptionPushesTheTexts() has changed one
        // of them.
        VariablenUndMethoden::LanguageStringsBelegen();
        VariablenUndMethoden::VorgabenSetzen();
    }
    void cleanup() {
        // InfoPerson::instance() makes a window when none is open, so the flag is asked first;
        // otherwise the cleanup would open a window just to close it.
        if (kvr::windowFlags().InfoPersonOffen)
            QVERIFY(closeAndDelete(InfoPerson::instance()));
        QVERIFY(!kvr::windowFlags().InfoPersonOffen);
        kvr::test::resetReportState();
    }
    void cleanupTestCase() {
        // The main window is closed while the silent notice handler and the temporary root are
        // still in place, so anything its closing does still meets the test's surroundings.
        kvr::test::closeMainWindow(mainWindow);
        VariablenUndMethoden::setNoticeHandler(nullptr);
        kvr::Folders::setRoot(QString());
    }

    void opening() {
        // The rectangle is given as top, left, then the size: 60, 70 comes back as x 70, y 60. The
        // stored size of 100 by 100 is too small and is raised to 500 by 400.
        kvr::storeWindowSlot(InfoPerson::kFensternummer, kvr::WindowRect{60, 70, 100, 100});
        InfoPerson* window = InfoPerson::instance();
        // instance() creates the window hidden and sets the open flag at once; showing it is left
        // to the caller.
        QVERIFY(!window->isVisible());
        QCOMPARE(InfoPerson::instance(), window);
        QCOMPARE(InfoPersonInstance(), window);
        QVERIFY(kvr::windowFlags().InfoPersonOffen);
        QCOMPARE(window->geometry(), QRect(70, 60, 500, 400));
        QCOMPARE(window->maximumSize(), QSize(3000, 3000));
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(window->windowTitle(), QString());
        QCOMPARE(window->StaticText10->text(), kvr::currentText(137));
        QCOMPARE(window->StaticText8->text(), u"Vater:");
        QCOMPARE(window->StaticText13->text(), QString());
        QCOMPARE(window->Listbox1->count(), 0);
    }

    void closingStoresSlot12() {
        InfoPerson* window = showing(1);
        window->setGeometry(80, 90, 700, 500);
        QVERIFY(closeAndDelete(window));
        QVERIFY(!kvr::windowFlags().InfoPersonOffen);
        // The closed window has been deleted, so this makes a new one, which can know the
        // rectangle only from the stored slot.
        InfoPerson* again = InfoPerson::instance();
        QCOMPARE(again->geometry(), QRect(80, 90, 700, 500));
    }

    void showsThePerson() {
        InfoPerson* window = showing(1);
        QCOMPARE(window->windowTitle(), u"Individual Record  (INDI): @I1@");
        QCOMPARE(window->StaticText12->text(), u"Anna /Berg/");
        // The name's colour follows the SEX line: F gives red here, and later tests find blue for
        // M and a green for U.
        QCOMPARE(textColour(window->StaticText12), QColor(255, 0, 0));
        QCOMPARE(window->StaticText1->text(), u"* 1 MAY 1900 in Bonn");
        // The christening has a place but no date, so a dash fills the date's position. The death
        // below has neither, which leaves its sign standing alone.
        QCOMPARE(window->StaticText3->text(), u"~  - in St. <Remigius>");
        QCOMPARE(window->StaticText2->text(), QString::fromUtf8("\u2020"));
        QCOMPARE(window->StaticText4->text(), u"[]");
        QCOMPARE(window->StaticText5->text(), u"Baker");
        // As rich text the angle brackets in "St. <Remigius>" would be read as a tag and the word
        // would vanish.
        QCOMPARE(window->StaticText3->textFormat(), Qt::PlainText);
        QCOMPARE(window->StaticText13->text(), u" (@I2@) Otto /Berg/");
        QCOMPARE(window->StaticText14->text(), u" (@I3@) Eva /Kern/");
        // The list has a fixed build: heading, partners, blank row, heading, children. With one
        // partner and one child, row 1 is the partner and row 4 the child.
        QCOMPARE(rowsOf(window->Listbox1), (QStringList{"Partner:", "(@I4@) Karl /Roth/", "",
                                                        "Kinder:", "(@I5@) Ida /Roth/"}));
        // What the showing found is kept in the person's summary.
        const Datensatz& person = mainWindow->document().Personendaten().at(1);
        QCOMPARE(person.Geburtsort(), u"Bonn");
        QCOMPARE(person.SterbeBemerkung(), u"Sudden");
    }

    void rowsAreStriped() {
        InfoPerson* window = showing(1);
        QCoreApplication::processEvents();
        const QImage image = window->Listbox1->viewport()->grab().toImage();
        for (int row = 0; row < window->Listbox1->count(); ++row) {
            const QRect cell = window->Listbox1->visualItemRect(window->Listbox1->item(row));
            const QColor expected = row % 2 == 0 ? QColor(158, 238, 255) : QColor(200, 200, 200);
            // The sample lies near the right end of the row, away from the text at its left, so it
            // meets the stripe and no glyph.
            QCOMPARE(image.pixelColor(cell.right() - 2, cell.center().y()), expected);
        }
    }

    void notesHaveBoldHeadings() {
        InfoPerson* window = showing(1);
        QCOMPARE(window->TextArea1->toPlainText(),
                 "Bemerkungen Person:\nLikes\nbread\nBemerkungen Tod:\nSudden");
        // Positions count characters with line breaks as one. The first heading takes 0 to 18, its
        // 19 characters, "Likes" starts at 20, "bread" at 26, and the second heading at 32 with 16
        // characters, so it ends at 47.
        QCOMPARE(window->Start, (QList<qint64>{0, 32}));
        QCOMPARE(window->laenge, (QList<qint64>{19, 16}));
        const auto boldAt = [&](int position) {
            // charFormat() describes the character before the cursor, so the cursor is set one
            // further to ask about the character at position.
            QTextCursor cursor(window->TextArea1->document());
            cursor.setPosition(position + 1);
            return cursor.charFormat().fontWeight() == QFont::Bold;
        };
        QVERIFY(boldAt(0));
        QVERIFY(boldAt(18));
        QVERIFY(!boldAt(20));
        QVERIFY(boldAt(32));
        QVERIFY(boldAt(47));
        QVERIFY(!boldAt(49));
        // The caret ends inside the first heading with nothing selected, so the notes open at
        // their top without a highlighted heading.
        QCOMPARE(window->TextArea1->textCursor().position(), 1);
        QVERIFY(!window->TextArea1->textCursor().hasSelection());

        // The next person replaces the notes and their bold.
        window->Aufbauen(2);
        QVERIFY(window->TextArea1->toPlainText().isEmpty());
        QVERIFY(window->Start.isEmpty());
    }

    void rowClickShowsThatPerson() {
        InfoPerson* window = showing(1);
        clickRow(window->Listbox1, 1);
        QCOMPARE(window->windowTitle(), u"Individual Record  (INDI): @I4@");
        QCOMPARE(textColour(window->StaticText12), QColor(0, 0, 255));
        // Karl has no FAMC line, so both parent labels show their substitute texts from the
        // language table.
        QCOMPARE(window->StaticText13->text(), kvr::currentText(147));
        QCOMPARE(window->StaticText14->text(), kvr::currentText(148));
        // Seen from Karl, the same family record gives Anna as the partner, and the child stays in
        // row 4 for the click further down.
        QCOMPARE(rowsOf(window->Listbox1), (QStringList{"Partner:", "(@I1@) Anna /Berg/", "",
                                                        "Kinder:", "(@I5@) Ida /Roth/"}));
        QVERIFY(window->Listbox1->selectedItems().isEmpty());

        // Headings and the blank row name no person, so a click on them must neither change the
        // view nor leave a selection.
        for (int row : {0, 2, 3}) {
            clickRow(window->Listbox1, row);
            QCOMPARE(window->windowTitle(), u"Individual Record  (INDI): @I4@");
            QVERIFY(window->Listbox1->selectedItems().isEmpty());
        }
        clickRow(window->Listbox1, 4);
        QCOMPARE(window->windowTitle(), u"Individual Record  (INDI): @I5@");
        QCOMPARE(textColour(window->StaticText12), QColor(50, 150, 0));
    }

    void parentClickShowsThatParent() {
        InfoPerson* window = showing(1);
        // Eva is Anna's mother and has no parents herself, so after this click the father label
        // becomes one that names nobody.
        QTest::mouseClick(window->StaticText14, Qt::LeftButton);
        QCOMPARE(window->windowTitle(), u"Individual Record  (INDI): @I3@");
        // A label that names no parent changes nothing.
        QCOMPARE(window->StaticText13->text(), kvr::currentText(147));
        QTest::mouseClick(window->StaticText13, Qt::LeftButton);
        QCOMPARE(window->windowTitle(), u"Individual Record  (INDI): @I3@");
    }

    void typingIntoEmptyNotesIsNotBold() {
        InfoPerson* window = showing(1);
        // The caret stands in the bold heading of Anna's notes when Otto, without notes, comes.
        window->Aufbauen(2);
        QVERIFY(window->TextArea1->toPlainText().isEmpty());
        // The focus is set first so that the keys arrive as they would from a user. An emptied
        // text edit can keep the caret's last format, and the typed text would then take over the
        // heading's bold.
        window->TextArea1->setFocus();
        QTest::keyClicks(window->TextArea1, QStringLiteral("typed"));
        QCOMPARE(window->TextArea1->toPlainText(), u"typed");
        QTextCursor cursor(window->TextArea1->document());
        // With the cursor at 3 the format is that of the third typed letter, the "p".
        cursor.setPosition(3);
        QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Normal));
    }

    void clickedRowKeepsNoMark_data() {
        QTest::addColumn<int>("row");
        QTest::newRow("partner heading") << 0;
        QTest::newRow("blank row") << 2;
        QTest::newRow("children heading") << 3;
    }
    void clickedRowKeepsNoMark() {
        QFETCH(int, row);
        InfoPerson* window = showing(1);
        QListWidget* list = window->Listbox1;
        const QRect cell = list->visualItemRect(list->item(row));
        const QColor stripe = row % 2 == 0 ? QColor(158, 238, 255) : QColor(200, 200, 200);
        // The pointer is moved onto the row first, so a hover highlight would show up in the
        // picture as well.
        QTest::mouseMove(list->viewport(), cell.center());
        clickRow(list, row);
        QCOMPARE(window->windowTitle(), u"Individual Record  (INDI): @I1@");
        // A focus frame is drawn only in a list that has the focus, so without this check the
        // colour test could pass for the wrong reason.
        QVERIFY(list->hasFocus());
        // The row's edges, where a focus frame or a highlight would show, keep the stripe.
        const QImage image = list->viewport()->grab().toImage();
        for (const QPoint& edge :
             {cell.topLeft(), cell.bottomLeft(), cell.topRight(),
              QPoint(cell.center().x(), cell.top()), QPoint(cell.right() - 2, cell.center().y())})
            QCOMPARE(image.pixelColor(edge), stripe);
    }

    void longNamesShowTheirStart_data() {
        QTest::addColumn<QString>("label");
        QTest::newRow("name") << "StaticText12";
        QTest::newRow("father") << "StaticText13";
        QTest::newRow("mother") << "StaticText14";
    }
    void longNamesShowTheirStart() {
        QFETCH(QString, label);
        const QString longName = QStringLiteral("Maximiliane Wilhelmine Friederike Augusta "
                                                "Theodora Karoline /von Hohenberg-Sigmaringen/");
        // Anna and both parents get the long name, so the name label and the two parent labels are
        // too narrow for their text at the same time.
        const QString file = QString::fromUtf8(kFamily)
                                 .replace(QStringLiteral("Anna /Berg/"), longName)
                                 .replace(QStringLiteral("Otto /Berg/"), longName)
                                 .replace(QStringLiteral("Eva /Kern/"), longName);
        InfoPerson* window = showing(1, file.toUtf8().constData());
        auto* shown = window->findChild<QLabel*>(label);
        // The parent labels put the record's id before the name, so only the end of the text is
        // compared.
        QVERIFY(shown->text().endsWith(longName));
        QCOMPARE(shown->alignment() & Qt::AlignVertical_Mask, Qt::AlignTop);
        QCOMPARE(shown->toolTip(), kvr::ui::plainToolTip(shown->text()));

        // The first line stands in the label: its top rows hold the text's colour.
        const QImage image = shown->grab().toImage();
        // The top right pixel serves as the background colour, and any pixel that differs from it
        // counts as ink.
        const QColor background = image.pixelColor(image.width() - 1, 0);
        int inked = 0;
        for (int y = 0; y < shown->fontMetrics().ascent() && y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += image.pixelColor(x, y) != background ? 1 : 0;
        QVERIFY(inked > 0);
        // Nothing of the second line shows below the first.
        const QFontMetrics metrics = shown->fontMetrics();
        // The scan starts below the first line. The larger of height and line spacing is taken,
        // because a font's line spacing can be smaller than its height and the first line's own
        // descenders would then be counted.
        for (int y = std::max(metrics.height(), metrics.lineSpacing()) + 1; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QVERIFY2(image.pixelColor(x, y) == background,
                         qPrintable(QStringLiteral("ink at %1, %2").arg(x).arg(y)));

        // A name that fits needs no tip.
        window->Aufbauen(5);
        // Ida's father is Karl, whose name was left short. Her mother is Anna with the long name,
        // so StaticText14 is not among the labels expected to have no tip.
        QCOMPARE(window->StaticText12->toolTip(), QString());
        QCOMPARE(window->StaticText13->toolTip(), QString());
    }

    void wideCaptionPushesTheTexts() {
        // The table is copied, changed and set before showing() creates the window, so the caption
        // is already long when the layout is first worked out.
        QStringList table = *kvr::languageTable().LanguageStrings();
        table[137] = QStringLiteral("Occupation in this life:");
        kvr::languageTable().setLanguageStrings(table);
        InfoPerson* window = showing(1);
        QLabel* caption = window->StaticText10;
        QVERIFY(caption->width() >= caption->fontMetrics().horizontalAdvance(caption->text()));
        // QRect::right() is the last pixel inside the rectangle, so adding 1 gives the first one
        // after the caption; the texts must start beyond even that.
        const int textLeft = caption->geometry().right() + 1;
        for (QLabel* text : {window->StaticText5, window->StaticText13, window->StaticText14}) {
            QVERIFY2(text->x() > textLeft, qPrintable(text->objectName()));
            QCOMPARE(text->geometry().right(), window->StaticText1->geometry().right());
            // The three texts move together: one wide caption shifts the common left edge while
            // the right edge stays in line with StaticText1.
            QCOMPARE(text->x(), window->StaticText5->x());
        }
        // The window's resizing keeps them there.
        window->resize(700, 500);
        QCOMPARE(window->StaticText5->x(), window->StaticText13->x());
        QVERIFY(window->StaticText5->x() > caption->geometry().right() + 1);
        QCOMPARE(window->StaticText5->geometry().right(), window->StaticText1->geometry().right());
    }

    void indexZeroIsReportedAndKeepsTheView() {
        InfoPerson* window = showing(1);
        // Person numbers start at 1, so 0 names nobody. The call leaves an entry in the flow log
        // and the old person stays, with Anna's five rows.
        window->Aufbauen(0);
        QVERIFY(flowLogHas("InfoPerson/Aufbauen"));
        QCOMPARE(window->NeuePerson, 0);
        QCOMPARE(window->windowTitle(), u"Individual Record  (INDI): @I1@");
        QCOMPARE(window->Listbox1->count(), 5);
    }

    void closeKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers();
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << Qt::KeyboardModifiers(Qt::ControlModifier);
    }
    void closeKeys() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        InfoPerson* window = showing(1);
        // A plain w must reach the notes as text; it closes the window only together with Ctrl.
        QTest::keyClick(window->TextArea1, 'w');
        QVERIFY(window->isVisible());
        QVERIFY(window->TextArea1->toPlainText().contains(u'w'));
        QTest::keyClick(window->TextArea1, Qt::Key(key), modifiers);
        // The flag is cleared by the closing itself, while the window object still exists for
        // closeAndDelete() below.
        QVERIFY(!kvr::windowFlags().InfoPersonOffen);
        QVERIFY(closeAndDelete(window));
    }

    void rebuildClosesTheWindow() {
        InfoPerson* window = showing(1);
        window->setGeometry(40, 50, 600, 450);
        const QPointer<InfoPerson> guard(window);
        mainWindow->TabelleBelegen();
        // Deletion on close is left to the event loop, which does not run inside a test, so the
        // pending deletions are carried out here before the guard is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
        QVERIFY(!kvr::windowFlags().InfoPersonOffen);
        const kvr::WindowRect slot = kvr::windowSlot(InfoPerson::kFensternummer);
        QCOMPARE(QRect(int(slot.left), int(slot.top), int(slot.width), int(slot.height)),
                 QRect(40, 50, 600, 450));
    }
};

KVR_TEST(InfoPersonTest)
#include "InfoPersonTest.moc"
