/*
 * Checks two windows that present the header of a genealogy file: the header information and the
 * address viewer opened from it. The tests put header lines into the main window's document, press
 * its button, and compare labels, tool tips and titles with what those lines contain. The viewer
 * is reached through the button "mehr" and outlives the window it was opened from. Both accessors
 * hand back the open window or make a new one, which the tests for reuse, stored geometry and
 * cleanup depend on. Language texts and preferences are filled again before each test, because
 * some tests load another language.
 */
#include "KvrTest.h"
#include "TestMainWindow.h"
#include "WindowClosing.h"

#include "app/ui/ProgramLanguageServices.h"
#include "app/ui/Window1.h"
#include "app/WelcomeText.h"
#include "core/ErrorReport.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "core/TextEntries.h"
#include "core/ui/PlainText.h"
#include "core/WindowFlags.h"
#include "i18n/CurrentText.h"
#include "i18n/EmbeddedLanguages.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageFile.h"
#include "i18n/LanguageTable.h"
#include "i18n/ui/LanguageServices.h"
#include "i18n/ui/Sprachwahl.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/WindowPlacement.h"
#include "views/ui/AdressStructure.h"
#include "views/ui/info.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {

namespace entry = kvr::entry;

// Splits at the bar, which stands for a line break in the header texts below.
QStringList lines(const char* text) {
    return QString::fromUtf8(text).split(u'|');
}

// The windows set their tips through plainToolTip(), so an expected tip must take the same way;
// the bare language text need not be equal to it.
QString toolTipOf(qsizetype number) {
    return kvr::ui::plainToolTip(kvr::currentText(number));
}

QColor textColour(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

using kvr::test::closeAndDelete;

// This header holds one value for each part of the display: program, version, firm, an address
// with a continuation line, two phone numbers, a character set and a note. It has no FILE line, so
// the file label has nothing to show.
const char* const kProgramHeader = "0 HEAD|1 SOUR PRG|2 VERS 2.1|2 NAME The Program|"
                                   "2 CORP The Firm|3 ADDR Street 1|4 CONT Town|3 PHON 123|"
                                   "3 PHON 456|1 CHAR ANSI|1 NOTE A note|0 TRLR";

} // namespace

class InfoWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir folders;
    QPointer<Window1> mainWindow;

    /// The main window on a document of lines read from path.
    Window1* mainWindowWith(const QStringList& fileLines, const QString& path) {
        // One main window serves the whole run, and just its document is replaced. A header window
        // that is already open keeps its old contents until the button is pressed again.
        kvr::test::mainWindowOnce(mainWindow);
        mainWindow->document().setFile(fileLines, QStringLiteral("UTF-8"), path);
        return mainWindow;
    }

private Q_SLOTS:
    void initTestCase() {
        kvr::Folders::setRoot(folders.path());
        VariablenUndMethoden::setNoticeHandler([](const QString&) {});
    }
    void init() {
        VariablenUndMethoden::LanguageStringsBelegen();
        VariablenUndMethoden::VorgabenSetzen();
    }
    void cleanup() {
        // Both accessors create a window if none is open, so a test may leave either, both or none
        // behind. The flag checked afterwards shows that the header window has really gone.
        closeAndDelete(AdressStructureInstance());
        closeAndDelete(info::instance());
        QVERIFY(!kvr::windowFlags().InfoOffen);
    }
    void cleanupTestCase() {
        kvr::test::closeMainWindow(mainWindow);
        VariablenUndMethoden::setNoticeHandler(nullptr);
        kvr::Folders::setRoot(QString());
    }

    void opening() {
        kvr::storeWindowSlot(info::kFensternummer, kvr::WindowRect{60, 70, 100, 100});
        info* window = info::instance();
        // Unlike the window for a person, this one is already visible when instance() returns.
        QVERIFY(window->isVisible());
        QCOMPARE(info::instance(), window);
        QCOMPARE(infoInstance(), window);
        QVERIFY(kvr::windowFlags().InfoOffen);
        QCOMPARE(window->windowTitle(), QStringLiteral("Kalvora - Header-Informationen"));
        // The stored numbers are top 60, left 70, and the size of 100 by 100 is raised to the
        // minimum of 660 by 362.
        QCOMPARE(window->geometry(), QRect(70, 60, 660, 362));
        QCOMPARE(window->minimumSize(), QSize(660, 362));
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        for (int index = 7; index <= 17; ++index) {
            // Until a header has been filled in, the value labels 7 to 17 hold this placeholder.
            QCOMPARE(window->Anzahl(index)->text(), QStringLiteral("8888888"));
            QCOMPARE(textColour(window->Anzahl(index)), info::valueColour());
        }
        QCOMPARE(window->StaticText2->text(), kvr::currentText(entry::kCaptionCharset));
        QCOMPARE(textColour(window->StaticText2), info::captionColour());
        QCOMPARE(window->StaticText2->textFormat(), Qt::PlainText);
        QCOMPARE(window->StaticText21->toolTip(), toolTipOf(entry::kToolTipHeaderNote));
        QCOMPARE(window->Anzahl(13)->toolTip(), toolTipOf(entry::kToolTipCharset));
        QCOMPARE(window->TextArea1->toolTip(), toolTipOf(entry::kToolTipFamilyRecord));
        QVERIFY(window->TextArea1->isReadOnly());
        // The button to the address stays hidden until a header gives it something to open.
        QVERIFY(window->mehr->isHidden());
        QCOMPARE(window->mehr->text(), QStringLiteral("Mehr"));

        window->resize(800, 500);
        // Some parts grow with the window and some stay put. At a width of 800 this label ends at
        // 433 + 355 = 788, 12 from the edge, and the button at 700 + 80 = 780. The text area ends
        // at 780 and, downwards, at 202 + 278 = 480, which leaves 20 on both sides.
        QCOMPARE(window->Anzahl(7)->geometry(), QRect(433, 14, 355, 20));
        QCOMPARE(window->Anzahl(13)->geometry(), QRect(160, 14, 145, 20));
        QCOMPARE(window->mehr->geometry(), QRect(700, 149, 80, 22));
        QCOMPARE(window->TextArea1->geometry(), QRect(20, 202, 760, 278));

        QVERIFY(closeAndDelete(window));
        QVERIFY(!kvr::windowFlags().InfoOffen);
        // Closing has stored the resized rectangle, so the slot now holds 800 by 500 and no longer
        // the values this test put in.
        const kvr::WindowRect stored = kvr::windowSlot(info::kFensternummer);
        QCOMPARE(QRect(int(stored.left), int(stored.top), int(stored.width), int(stored.height)),
                 QRect(70, 60, 800, 500));
    }

    void reopensAtTheStoredRectangle_data() {
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<QRect>("moved");
        QTest::newRow("header information") << false << QRect(40, 30, 700, 400);
        QTest::newRow("address viewer") << true << QRect(45, 35, 650, 640);
    }
    void reopensAtTheStoredRectangle() {
        QFETCH(bool, viewer);
        QFETCH(QRect, moved);
        // The two windows share no accessor, so both are handled as plain QWidget and one test
        // body covers them.
        const auto open = [viewer]() -> QWidget* {
            if (viewer)
                return AdressStructureInstance();
            return info::instance();
        };
        QWidget* first = open();
        first->setGeometry(moved);
        // The window is closed but no events are run, so a deletion left to the event loop is
        // still pending. The old object keeps its address, and the comparison below therefore
        // proves that a new window was made.
        first->close();
        QWidget* second = open();
        QVERIFY(second != first);
        QCOMPARE(second->geometry(), moved);
        const kvr::WindowSlot slot =
            viewer ? AdressStructure::kFensternummer : info::kFensternummer;
        QCOMPARE(kvr::windowSlot(slot).width, moved.width());
    }

    void closeKeys_data() {
        QTest::addColumn<bool>("viewer");
        // The name of the child that receives the key; an empty name means the window itself. Keys
        // sent to a text field show that the closing works from there too.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Esc in the note")
            << false << "TextArea1" << int(Qt::Key_Escape) << none << true;
        QTest::newRow("Ctrl+w on the window") << false << "" << int(Qt::Key_W) << ctrl << true;
        QTest::newRow("Ctrl+Shift+W in the note")
            << false << "TextArea1" << int(Qt::Key_W) << int(ctrl | Qt::ShiftModifier) << true;
        // A lone W belongs to the text field and must leave the window open.
        QTest::newRow("W alone") << false << "TextArea1" << int(Qt::Key_W) << none << false;
        QTest::newRow("Ctrl with another letter") << false << "" << int(Qt::Key_Q) << ctrl << false;
        QTest::newRow("viewer: Esc in a field")
            << true << "TextField8" << int(Qt::Key_Escape) << none << true;
        QTest::newRow("viewer: Ctrl+w in the text area")
            << true << "TextArea1" << int(Qt::Key_W) << ctrl << true;
        QTest::newRow("viewer: W alone in the text area")
            << true << "TextArea1" << int(Qt::Key_W) << none << false;
    }
    void closeKeys() {
        QFETCH(bool, viewer);
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        // The casts are needed because the two branches have unrelated pointer types, and the
        // conditional operator finds no common one by itself.
        QWidget* window = viewer ? static_cast<QWidget*>(AdressStructureInstance())
                                 : static_cast<QWidget*>(info::instance());
        QWidget* target = control.isEmpty() ? window : window->findChild<QWidget*>(control);
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // A closed window is hidden at once but not yet deleted, so it can still be asked here.
        QCOMPARE(window->isHidden(), closes);
        if (!viewer)
            QCOMPARE(kvr::windowFlags().InfoOffen, !closes);
    }

    void fillShowsTheHeader() {
        Window1* main = mainWindowWith(lines(kProgramHeader), QStringLiteral("/data/first.ged"));
        main->BevelButton2->click();
        info* window = info::instance();
        // The title takes the file's name alone, so "/data/first.ged" appears as "first.ged".
        QCOMPARE(window->windowTitle(),
                 kvr::currentText(entry::kAbout) + QStringLiteral(" first.ged"));
        QCOMPARE(window->Anzahl(12)->text(), QStringLiteral("PRG"));
        // The tip lists name, version and firm, one to a line, and each line ends with a break,
        // the last one included.
        QCOMPARE(window->Anzahl(12)->toolTip(),
                 kvr::ui::plainToolTip(
                     QStringLiteral("The Program\n") + kvr::currentText(entry::kVersionLabel) +
                     QStringLiteral(" 2.1\n") + kvr::currentText(entry::kDeveloperLabel) +
                     QStringLiteral(" The Firm\n")));
        QCOMPARE(window->Anzahl(13)->text(), QStringLiteral("ANSI"));
        // The character set decides both colour and tip: ANSI is marked as not allowed, while
        // UTF-8 in the second header returns to the normal value colour and tip.
        QCOMPARE(textColour(window->Anzahl(13)), info::notAllowedColour());
        QCOMPARE(window->Anzahl(13)->toolTip(), toolTipOf(entry::kCharsetNotAllowed));
        // A value missing from the header is shown as a dash, which also replaces the placeholder.
        QCOMPARE(window->Anzahl(7)->text(), QStringLiteral("-"));
        QCOMPARE(window->TextArea1->toPlainText(), QStringLiteral("A note"));
        QVERIFY(window->mehr->isVisible());
        // This is the position of the ADDR line in the file, counted from 0: HEAD, SOUR, VERS,
        // NAME and CORP come before it. A header without an address gives 0.
        QCOMPARE(window->AdresseVorhanden, 5);

        // A second press on the open window shows the new header alone.
        mainWindowWith(lines("0 HEAD|1 CHAR UTF-8|1 FILE second.ged|0 TRLR"),
                       QStringLiteral("/data/second.ged"));
        main->BevelButton2_Action();
        // The window is reused, so whatever the second header lacks has to be cleared or put back,
        // or it would still show the first program's data.
        QCOMPARE(info::instance(), window);
        QCOMPARE(window->windowTitle(),
                 kvr::currentText(entry::kAbout) + QStringLiteral(" second.ged"));
        QCOMPARE(window->Anzahl(7)->text(), QStringLiteral("second.ged"));
        QCOMPARE(window->Anzahl(12)->text(), QStringLiteral("-"));
        QCOMPARE(window->Anzahl(12)->toolTip(), toolTipOf(entry::kToolTipSource));
        QCOMPARE(window->Anzahl(13)->text(), QStringLiteral("UTF-8"));
        QCOMPARE(textColour(window->Anzahl(13)), info::valueColour());
        QCOMPARE(window->Anzahl(13)->toolTip(), toolTipOf(entry::kToolTipCharset));
        QVERIFY(window->TextArea1->toPlainText().isEmpty());
        QVERIFY(window->mehr->isHidden());
        // These three strings feed the tip and the viewer's title, so a leftover would mix two
        // programs.
        QVERIFY(window->name.isEmpty() && window->ver.isEmpty() && window->corp.isEmpty());
        QCOMPARE(window->AdresseVorhanden, 0);
    }

    void titleWithoutAFile() {
        // The welcome text, as a change of language installs it, names no file.
        kvr::test::mainWindowOnce(mainWindow);
        kvr::InstallWelcomeText(mainWindow->document());
        QVERIFY(mainWindow->document().Dateiname().isEmpty());
        mainWindow->BevelButton2_Action();
        // Without a file name the title is the bare caption, with no space at its end.
        QCOMPARE(info::instance()->windowTitle(), kvr::currentText(entry::kAbout));
    }

    void truncatedHeaderShowsWhatItHas() {
        // The file breaks off inside the address, with a CONT line that has no value and no TRLR
        // after it. Reading must end with the last line and keep what came before.
        Window1* main = mainWindowWith(lines("0 HEAD|1 SOUR PRG|2 CORP Firm|3 ADDR Lane|4 CONT"),
                                       QStringLiteral("/data/cut.ged"));
        main->BevelButton2_Action();
        info* window = info::instance();
        QCOMPARE(window->Anzahl(12)->text(), QStringLiteral("PRG"));
        window->mehr->click();
        QCOMPARE(AdressStructureInstance()->TextField(1)->text(), QStringLiteral("Lane"));
        // An empty error queue shows that the short file was read without an error being reported
        // on the way.
        QVERIFY(!kvr::nextQueuedErrorText());
    }

    void addressViewer() {
        Window1* main = mainWindowWith(lines(kProgramHeader), QStringLiteral("/data/first.ged"));
        main->BevelButton2_Action();
        info* window = info::instance();
        window->mehr->click();
        AdressStructure* viewer = AdressStructureInstance();
        QVERIFY(viewer->isVisible());
        // The title joins the program's name, version and firm with single spaces.
        QCOMPARE(viewer->windowTitle(), QStringLiteral("The Program 2.1 The Firm"));
        QCOMPARE(viewer->TextField(1)->text(), QStringLiteral("Street 1"));
        // The ADDR line's own text goes into field 1, and its continuation goes into the text area
        // with a line break after it.
        QCOMPARE(viewer->TextArea1->toPlainText(), QStringLiteral("Town\n"));
        // Phone numbers fill the fields from 8 on in file order; with two of them field 10 stays
        // empty.
        QCOMPARE(viewer->TextField(8)->text(), QStringLiteral("123"));
        QCOMPARE(viewer->TextField(9)->text(), QStringLiteral("456"));
        QVERIFY(viewer->TextField(10)->text().isEmpty());

        // A second press shows the address once more, whatever the user typed meanwhile.
        viewer->TextArea1->appendPlainText(QStringLiteral("typed"));
        viewer->TextField(10)->setText(QStringLiteral("left over"));
        window->mehr->click();
        QCOMPARE(AdressStructureInstance(), viewer);
        QCOMPARE(viewer->TextArea1->toPlainText(), QStringLiteral("Town\n"));
        QCOMPARE(viewer->TextField(9)->text(), QStringLiteral("456"));
        QVERIFY(viewer->TextField(10)->text().isEmpty());

        // The viewer stays when the header information closes.
        QVERIFY(closeAndDelete(window));
        QVERIFY(viewer->isVisible());
    }

    void viewerWithoutAddress() {
        // This header names neither program, version, firm nor address, yet the button is offered.
        // The PHON line stands under DATA and must not be taken for a phone number of the address.
        Window1* main = mainWindowWith(lines("0 HEAD|1 SOUR PRG|2 DATA Data|3 PHON 1|0 TRLR"),
                                       QStringLiteral("/data/data.ged"));
        main->BevelButton2_Action();
        info* window = info::instance();
        QVERIFY(window->mehr->isVisible());
        window->mehr->click();
        AdressStructure* viewer = AdressStructureInstance();
        // SOUR's value takes the place of the missing name, and the two separating spaces remain
        // although version and firm are empty.
        QCOMPARE(viewer->windowTitle(), QStringLiteral("PRG  "));
        for (int number = 1; number <= 20; ++number)
            QVERIFY(viewer->TextField(number)->text().isEmpty());
        QVERIFY(viewer->TextArea1->toPlainText().isEmpty());
    }

    // Lower than its design, as on a small screen, the viewer scrolls to its last field.
    void lowViewerScrolls() {
        AdressStructure* viewer = AdressStructureInstance();
        // The minimum of 613 by 613 would stop the resize below at that height, so it is lifted
        // first.
        viewer->setMinimumSize(0, 0);
        viewer->resize(AdressStructure::kWidth, 400);
        auto* scroll = viewer->findChild<QScrollArea*>();
        QVERIFY(scroll);
        QLineEdit* last = viewer->TextField(20);
        // The field's rectangle is moved into the viewport's coordinates, and it counts as shown
        // only when the whole of it lies inside.
        const auto shown = [&] {
            const QRect field(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
            return scroll->viewport()->rect().contains(field);
        };
        QVERIFY(!shown());
        scroll->ensureWidgetVisible(last);
        QVERIFY(shown());
        // The vertical scroll bar must neither narrow the fields unevenly nor make sideways
        // scrolling necessary.
        QCOMPARE(last->width(), viewer->TextField(1)->width());
        QVERIFY(scroll->horizontalScrollBar()->maximum() == 0);
    }

    void viewerLayout() {
        kvr::storeWindowSlot(AdressStructure::kFensternummer, kvr::WindowRect{50, 50, 613, 613});
        AdressStructure* viewer = AdressStructureInstance();
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Kalvora - Adresse"));
        QCOMPARE(viewer->size(), QSize(613, 613));
        QCOMPARE(viewer->minimumSize(), QSize(613, 613));
        QCOMPARE(viewer->StaticText(6)->text(), QStringLiteral("STATE"));
        QCOMPARE(viewer->StaticText(12)->geometry(), QRect(20, 171, 50, 22));
        QVERIFY(viewer->TextField(1)->isReadOnly());
        QVERIFY(!viewer->TextArea1->isReadOnly());

        viewer->resize(700, 650);
        // The single-line fields stretch with the window: 82 + 598 = 680 leaves 20 at the right of
        // 700.
        QCOMPARE(viewer->TextField(1)->geometry(), QRect(82, 13, 598, 22));
        // Field 2 lies below the text area, while the caption with number 2 stands beside it at
        // 36, so equal numbers do not mean the same row.
        QCOMPARE(viewer->TextField(2)->geometry(), QRect(82, 158, 598, 22));
        QCOMPARE(viewer->StaticText(2)->geometry(), QRect(20, 36, 50, 22));
        QCOMPARE(viewer->TextArea1->geometry(), QRect(82, 38, 511, 80));

        // Tab goes through the fields in the order of the rows, the text area after the phones.
        QStringList order;
        QWidget* focus = viewer->TextField(1);
        // There are 21 stops, 20 fields and the text area, so the 22nd entry must be the first
        // field again.
        for (int step = 0; step < 22; ++step) {
            order << focus->objectName();
            focus = focus->nextInFocusChain();
            // The focus chain also holds widgets that Tab passes over, such as the captions, so
            // those without a focus policy and the disabled ones are skipped.
            while (focus->focusPolicy() == Qt::NoFocus || !focus->isEnabled())
                focus = focus->nextInFocusChain();
        }
        // Seven fields come before, so the slice starts at the first phone field.
        QCOMPARE(order.mid(7, 6), (QStringList{"TextField8", "TextField9", "TextField10",
                                               "TextArea1", "TextField11", "TextField12"}));
        QCOMPARE(order.last(), QStringLiteral("TextField1"));
    }

    void fixedToolTipsInAnotherLanguage() {
        // The language is changed before the viewer is made, because the tips are expected to be
        // in place once it opens.
        VariablenUndMethoden::LoadLanguageProperties(QString(),
                                                     kvr::i18n::embeddedLanguageText(u"English"));
        AdressStructure* viewer = AdressStructureInstance();
        QCOMPARE(viewer->StaticText(3)->toolTip(), toolTipOf(entry::kToolTipAdr1));
        // This makes sure that the English and German texts differ; if they were equal, the loop
        // below could not tell a fixed tip from a translated one.
        QVERIFY(viewer->StaticText(3)->toolTip() !=
                kvr::ui::plainToolTip(kvr::i18n::germanText(int(entry::kToolTipAdr1))));
        // These fields keep the German tip in any language, in contrast to the caption checked
        // above. Several fields share one text, such as 15 to 17 for the fax numbers.
        const std::pair<int, qsizetype> fixed[] = {
            {2, entry::kToolTipAdr1}, {3, entry::kToolTipAdr2}, {15, entry::kToolTipFax},
            {16, entry::kToolTipFax}, {17, entry::kToolTipFax}, {18, entry::kToolTipWww},
            {19, entry::kToolTipWww}, {20, entry::kToolTipWww}};
        for (const auto& [field, text] : fixed)
            QCOMPARE(viewer->TextField(field)->toolTip(),
                     kvr::ui::plainToolTip(kvr::i18n::germanText(int(text))));
        QVERIFY(viewer->TextField(4)->toolTip().isEmpty());
    }

    void chooserClosesTheHeaderInformation() {
        auto& services = kvr::i18n::languageServices();
        // services is a reference to the program's shared set, so a copy is kept to put back after
        // the test.
        const kvr::i18n::LanguageServices saved = services;
        // Only the step that closes the header window is replaced by the program's real one; the
        // other services stay as they were.
        services.closeInfo = programLanguageServices().closeInfo;
        kvr::languageTable().AktuelleSprache = QStringLiteral("English");
        const QPointer<info> window = info::instance();
        AdressStructure* viewer = AdressStructureInstance();
        const QPointer<Sprachwahl> chooser = new Sprachwahl;
        chooser->Listbox1->selectRow(0);
        chooser->PushButton1->click();
        // The services are restored before the first check, because a failing QVERIFY leaves the
        // function at once and would carry the change into later tests.
        services = saved;
        // The closed header window still waits for its deletion; sending these events lets the
        // QPointer turn null before it is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // If the chooser has already been deleted, its QPointer gives null, and deleting null does
        // nothing.
        delete chooser.data();
        QVERIFY(!window);
        QVERIFY(!kvr::windowFlags().InfoOffen);
        // A change of language closes the header information but leaves the address viewer open.
        QVERIFY(viewer->isVisible());
    }
};

KVR_TEST(InfoWindowTest)
#include "InfoWindowTest.moc"
