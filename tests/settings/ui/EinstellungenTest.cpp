/*
 * Drives the settings window through real mouse and key events and checks what follows: its
 * layout, the painted colour list, the stored settings, the main window's repaints and the
 * remembered window place. Most tests call open(), which shows the window and replaces its colour
 * dialog with a canned answer, then compare text snapshots of the colour arrays. Settings,
 * language texts and window slots are process-wide state, so init() restores defaults before each
 * test and cleanup() closes and deletes what the test opened.
 */
#include "EventCount.h"
#include "KvrTest.h"

#include "app/mainlist/ui/TreeListView.h"
#include "app/ui/ProgramCommands.h"
#include "app/ui/Window1.h"
#include "core/Folders.h"
#include "core/ui/Colour.h"
#include "core/ui/PlainText.h"
#include "i18n/CurrentText.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageTable.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/RecordTypeColours.h"
#include "preferences/Settings.h"
#include "preferences/WindowPlacement.h"
#include "settings/ui/Einstellungen.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <optional>

using kvr::LevelColours;
using kvr::Rgba;

// The colour choice table has a column of this type. Qt Test stores columns as metatypes, so the
// declaration must come before that use and stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<QColor>)

namespace {

/// The colour arrays of the header and the record types, one text per array, so a comparison
/// names what differs.
QStringList allColours() {
    // Keeps the order of recordTypeColours(), so an index here is also a rowOf() result and a row
    // of the window's list. An entry reads like "NOTE: 160,160,160 180,180,180 ..."; only red,
    // green and blue are compared.
    QStringList arrays;
    for (const kvr::RecordTypeColour& type : kvr::recordTypeColours()) {
        QString text = type.type.toString() + ':';
        for (const Rgba& c : kvr::settings().*type.colours)
            text += QStringLiteral(" %1,%2,%3").arg(c.red).arg(c.green).arg(c.blue);
        arrays << text;
    }
    return arrays;
}

/// The shades text of allColours() for one type.
QString shadesText(const QString& type, std::initializer_list<std::array<int, 3>> shades) {
    // Must build exactly the format of allColours(), colon and leading blanks included, because
    // the two are compared as strings.
    QString text = type + ':';
    for (const auto& c : shades)
        text += QStringLiteral(" %1,%2,%3").arg(c[0]).arg(c[1]).arg(c[2]);
    return text;
}

// Index of the type in recordTypeColours(). An unknown type gives the number of types, one past
// the last row, so callers pass only names from that table.
int rowOf(QStringView type) {
    const std::span<const kvr::RecordTypeColour> types = kvr::recordTypeColours();
    return int(
        std::find_if(types.begin(), types.end(),
                     [type](const kvr::RecordTypeColour& entry) { return entry.type == type; }) -
        types.begin());
}

// Handling one event can post others, such as a layout that asks for a repaint, so a single pass
// may leave work behind. Windows waiting for deferred deletion are not covered; tests send those
// events themselves.
void settle() {
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

} // namespace

// Qt Test calls initTestCase() once, then init(), one test function and cleanup() for each data
// row, and cleanupTestCase() at the end. Functions ending in _data fill the table for the test of
// the same name.
class EinstellungenTest : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    // Becomes null when the window is deleted, which is how the tests tell a closed window from a
    // hidden one.
    QPointer<Einstellungen> window;
    QPointer<Window1> mainWindow;
    /// The colours each dialog started at, in order.
    QList<QColor> dialogStarts;

    /// Opens the settings window in front of the main window; its dialog answers answer.
    void open(std::optional<QColor> answer = std::nullopt) {
        // The main window is created first, so that a change made in the settings window has a
        // main list to repaint.
        mainWindow = Window1Instance();
        window = Einstellungen::instance();
        // Stands in for the modal dialog, which would block the test. It records the colour it was
        // given and returns the answer fixed at open(); no value means that the user cancelled.
        window->chooseColour = [this, answer](const QColor& start) {
            dialogStarts << start;
            return answer;
        };
        QVERIFY(QTest::qWaitForWindowExposed(window, kvr::test::kWorkWaitMs));
        settle();
    }

    // In viewport coordinates, so clicks must be sent to Listbox1->viewport() and not to the list
    // itself, whose origin includes the heading. Needs an open window.
    QPoint cellCentre(int row, int column) const {
        return window->Listbox1->visualItemRect(window->Listbox1->item(row, column)).center();
    }

private Q_SLOTS:
    // The temporary root is set before anything else, so that files the program keeps below its
    // root stay out of the user's folders.
    void initTestCase() {
        QVERIFY(root.isValid());
        kvr::Folders::setRoot(root.path());
        VariablenUndMethoden::LanguageStringsBelegen();
    }

    void init() {
        // Sets the defaults first and then both options explicitly to off, the state that
        // secondCommandRaisesTheSameWindow() starts from.
        VariablenUndMethoden::VorgabenSetzen();
        kvr::editSettings([](kvr::Settings& state) {
            state.AnalyseAutostart = false;
            state.NurEbeneNull = false;
        });
        dialogStarts.clear();
    }

    void cleanup() {
        // A test may already have closed the window, so both pointers are checked.
        if (window)
            window->close();
        if (mainWindow) {
            // Marks the document as unchanged before closing, so that closing has no pending
            // changes to deal with.
            mainWindow->document().setContentsChanged(false);
            mainWindow->close();
        }
        // A closed window is only scheduled for deletion. Without this the next test could be
        // handed the old instance.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void cleanupTestCase() {
        // Test classes of one program run in the same process, so neither the changed settings nor
        // the temporary root may reach the next class.
        VariablenUndMethoden::VorgabenSetzen();
        kvr::Folders::setRoot(QString());
    }

    void controls() {
        open();
        QCOMPARE(window->windowTitle(), kvr::currentText(199));
        QCOMPARE(window->size(), QSize(Einstellungen::kWidth, Einstellungen::kHeight));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!window->isModal());
        // In a dialog, Return can press a default or auto-default button while the focus is
        // elsewhere. For a preset button that would replace all colours by accident.
        QVERIFY(!window->PushButton1->isDefault() && !window->PushButton1->autoDefault());
        QVERIFY(!window->PushButton2->isDefault() && !window->PushButton2->autoDefault());
        // The controls of the group box stand where the window's coordinates put them.
        QCOMPARE(QRect(window->Listbox1->mapTo(window, QPoint(0, 0)), window->Listbox1->size()),
                 QRect(40, 115, 192, 181));
        QCOMPARE(QRect(window->CheckBox2->mapTo(window, QPoint(0, 0)), window->CheckBox2->size()),
                 QRect(40, 308, 192, 20));
        QCOMPARE(window->GroupBox1->title(), kvr::currentText(202));
        // Each entry holds a control, the number of its caption and the number of its tool tip in
        // the language table.
        const std::array<std::tuple<QAbstractButton*, int, int>, 4> captions{{
            {window->CheckBox1, 506, 507},
            {window->CheckBox2, 555, 556},
            {window->PushButton1, 557, 558},
            {window->PushButton2, 559, 560},
        }};
        for (const auto& [control, text, tip] : captions) {
            QCOMPARE(control->text(), kvr::currentText(text));
            QCOMPARE(control->toolTip(), kvr::ui::plainToolTip(kvr::currentText(tip)));
        }
        QCOMPARE(window->Listbox1->horizontalHeaderItem(0)->text(), kvr::currentText(205));
        QCOMPARE(window->Listbox1->horizontalHeaderItem(1)->text(), kvr::currentText(206));
        // The group box's caption size stays off the controls inside it.
        QCOMPARE(window->GroupBox1->font().pointSize(), 10);
        QCOMPARE(window->PushButton1->font(), window->CheckBox1->font());
        QCOMPARE(window->Listbox1->font().pixelSize(), 13);

        QList<QWidget*> chain;
        QWidget* control = window->Listbox1;
        // The focus chain is a ring through all widgets of the window, including those that Tab
        // skips, so these are passed over. Stopping at Listbox1 keeps the inner loop finite; if
        // there were fewer than five Tab stops, the list would appear twice and the comparison
        // would fail.
        for (int seen = 0; seen < 5; ++seen) {
            chain << control;
            control = control->nextInFocusChain();
            while (control != window->Listbox1 && !(control->focusPolicy() & Qt::TabFocus))
                control = control->nextInFocusChain();
        }
        QCOMPARE(chain, (QList<QWidget*>{window->Listbox1, window->CheckBox2, window->PushButton1,
                                         window->PushButton2, window->CheckBox1}));
    }

    void listPainting() {
        open();
        // Tall enough that the area below the last row shows.
        window->Listbox1->resize(192, 400);
        settle();
        QTableWidget* list = window->Listbox1;
        // Item rectangles are relative to the viewport, so a picture of the viewport alone can be
        // probed with them, without adding the heading's height.
        const QImage image = list->viewport()->grab().toImage();
        // The colour squares are as wide as the row is high and start at the cell's left edge.
        // With a row height of 18, the middle of level 2 lies at 2 * 18 + 9 = 45 pixels.
        const int side = list->rowHeight(0);
        const QRect shades = list->visualItemRect(list->item(0, 1));
        QVERIFY2(shades.width() > 6 * side, "column 1 holds the six squares whole");
        for (int row = 0; row < list->rowCount(); ++row) {
            const QColor stripe =
                row % 2 == 0 ? QColor(0xD2, 0xFF, 0xF3) : QColor(0xD2, 0xED, 0xF5);
            const QRect name = list->visualItemRect(list->item(row, 0));
            const QRect cell = list->visualItemRect(list->item(row, 1));
            QCOMPARE(image.pixelColor(name.right() - 1, name.top() + 1), stripe);
            QCOMPARE(image.pixelColor(cell.right() - 1, cell.center().y()), stripe);
            // Looked up by the name shown in the row, so a row whose name and squares belong to
            // different types fails.
            const LevelColours& colours =
                *kvr::coloursOfType(list->item(row, 0)->text(), kvr::settings());
            for (int level = 0; level < 6; ++level)
                QCOMPARE(image.pixelColor(cell.left() + level * side + side / 2, cell.center().y()),
                         kvr::ui::colourOf(colours[std::size_t(level)]));
        }
        const QRect last = list->visualItemRect(list->item(list->rowCount() - 1, 0));
        // Makes sure that the probe point below the last row lies inside the picture; there the
        // plain background must show, not another stripe.
        QVERIFY(last.bottom() + 10 < image.height());
        QCOMPARE(image.pixelColor(5, last.bottom() + 10), list->palette().color(QPalette::Base));
    }

    void colourListShowsEveryRowWhole_data() {
        QTest::addColumn<QString>("typeHeading");
        QTest::addColumn<QString>("shadesHeading");
        // Empty headings leave the language table as it is. Only this row also checks the exact
        // window size, since longer headings may widen the window.
        QTest::newRow("built-in") << QString() << QString();
        QTest::newRow("long headings") << "Enregistrement"
                                       << "Jeu de couleurs";
    }
    void colourListShowsEveryRowWhole() {
        QFETCH(QString, typeHeading);
        QFETCH(QString, shadesHeading);
        const kvr::TextTable saved = kvr::languageTable().LanguageStrings();
        QStringList table = *saved;
        if (!typeHeading.isEmpty()) {
            table[205] = typeHeading;
            table[206] = shadesHeading;
        }
        kvr::languageTable().setLanguageStrings(table);
        open();
        // Restored right after opening, because the window has taken its texts by then and a
        // failing check below would leave the function early with the changed table still in
        // place.
        kvr::languageTable().setLanguageStrings(*saved);
        QTableWidget* list = window->Listbox1;
        QHeaderView* header = list->horizontalHeader();

        // Ten rows and the heading in view, nothing to scroll.
        QCOMPARE(list->verticalScrollBar()->maximum(), 0);
        const QRect view = list->viewport()->rect();
        for (int row = 0; row < list->rowCount(); ++row)
            QVERIFY2(view.contains(list->visualItemRect(list->item(row, 1))),
                     qPrintable(list->item(row, 0)->text()));
        QVERIFY(header->isVisible());
        QVERIFY(header->height() >= header->sizeHint().height());

        // Each type name and both headings whole, within the cell's padding.
        const int padding =
            2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        const QFontMetrics metrics(list->font());
        // Item views keep the style's margin plus one pixel free on both sides of a text: a margin
        // of 2 gives 2 * (2 + 1) = 6. elidedText() returns the name unchanged only if it fits into
        // the rest.
        for (int row = 0; row < list->rowCount(); ++row) {
            const QString name = list->item(row, 0)->text();
            QCOMPARE(metrics.elidedText(name, Qt::ElideRight, list->columnWidth(0) - padding),
                     name);
        }
        for (int column : {0, 1})
            QVERIFY2(header->sectionSizeHint(column) <= header->sectionSize(column),
                     qPrintable(list->horizontalHeaderItem(column)->text()));
        QVERIFY(list->columnWidth(1) >= 6 * list->rowHeight(0));

        // The window holds what grew, with its margins.
        const QRect group = window->GroupBox1->geometry();
        // The list's geometry is relative to the group box, so it is compared with a rectangle at
        // the origin and not with the box's place in the window.
        QVERIFY(QRect(QPoint(0, 0), group.size()).contains(list->geometry()));
        // QRect::right() is the last column inside the box. In a window 300 wide it may be at most
        // 280, which leaves the 19 columns 281 to 299 as margin.
        QVERIFY(group.right() + 20 < window->width() + 1);
        QCOMPARE(window->minimumSize(), window->maximumSize());
        if (typeHeading.isEmpty())
            QCOMPARE(window->size(), QSize(Einstellungen::kWidth, Einstellungen::kHeight));
    }

    void clickSelectsNoRow() {
        open();
        QTest::mouseClick(window->Listbox1->viewport(), Qt::LeftButton, {}, cellCentre(3, 0));
        // Proves that the click reached the row; otherwise an empty selection would say nothing.
        QCOMPARE(dialogStarts.size(), 1);
        QVERIFY(window->Listbox1->selectionModel()->selectedIndexes().isEmpty());
    }

    void colourChoice_data() {
        // An empty "shades" means that no colour may change; a non-empty "rename" replaces the
        // name in the row before the click.
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("rename");
        QTest::addColumn<std::optional<QColor>>("answer");
        QTest::addColumn<QString>("shades");
        QTest::newRow("swatches of NOTE, cancelled")
            << "NOTE" << 1 << "" << std::optional<QColor>() << "";
        // Each level adds 20 to every channel of the chosen base, so red runs from 50 to 50 + 5 *
        // 20 = 150.
        QTest::newRow("name of INDI") << "INDI" << 0 << "" << std::optional(QColor(50, 100, 150))
                                      << shadesText("INDI", {{50, 100, 150},
                                                             {70, 120, 170},
                                                             {90, 140, 190},
                                                             {110, 160, 210},
                                                             {130, 180, 230},
                                                             {150, 200, 250}});
        // Channels stop at 255 separately: 236 + 20 = 256 becomes 255, while blue still climbs
        // from 0 to 100.
        QTest::newRow("channels above 235")
            << "SUBM" << 1 << "" << std::optional(QColor(250, 236, 0))
            << shadesText("SUBM", {{250, 236, 0},
                                   {255, 255, 20},
                                   {255, 255, 40},
                                   {255, 255, 60},
                                   {255, 255, 80},
                                   {255, 255, 100}});
        // "FAMILY" is no record type, so the click must open no dialog, although an answer is
        // ready.
        QTest::newRow("row without a type")
            << "FAM" << 0 << "FAMILY" << std::optional(QColor(1, 2, 3)) << "";
    }
    void colourChoice() {
        QFETCH(QString, type);
        QFETCH(int, column);
        QFETCH(QString, rename);
        QFETCH(std::optional<QColor>, answer);
        QFETCH(QString, shades);
        open(answer);
        const int row = rowOf(type);
        if (!rename.isEmpty())
            window->Listbox1->item(row, 0)->setText(rename);
        // Lets the repaint caused by the rename pass before the counters below start.
        settle();
        // Read before the click, which may replace this colour; the dialog must start at the old
        // base.
        const QColor before = kvr::ui::colourOf((*kvr::coloursOfType(type, kvr::settings()))[0]);
        QStringList expected = allColours();
        if (!shades.isEmpty())
            expected[row] = shades;
        kvr::test::EventCount mainPaints(mainWindow->Listbox1->viewport(), QEvent::Paint);
        kvr::test::EventCount ownPaints(window->Listbox1->viewport(), QEvent::Paint);

        QTest::mouseClick(window->Listbox1->viewport(), Qt::LeftButton, {},
                          cellCentre(row, column));

        QCOMPARE(dialogStarts, rename.isEmpty() ? QList<QColor>{before} : QList<QColor>{});
        // Compares all types, so a change that spills into another row is noticed too.
        QCOMPARE(allColours(), expected);
        // The main list repaints when a colour changed; a choice that changes nothing
        // announces nothing.
        if (!shades.isEmpty())
            KVR_TRY_VERIFY(mainPaints.count > 0);
        // Expected in every case, even after a cancelled dialog, unlike the main list's repaint.
        KVR_TRY_VERIFY(ownPaints.count > 0);
    }

    void dialogStartsAtTheCurrentBase() {
        open(QColor(160, 160, 160));
        // Switches to the grey preset first, so a dialog that started at the default colour of
        // NOTE instead of the current one would be caught.
        QTest::mouseClick(window->PushButton2, Qt::LeftButton);
        QTest::mouseClick(window->Listbox1->viewport(), Qt::LeftButton, {}, cellCentre(4, 1));
        QCOMPARE(dialogStarts, QList<QColor>{QColor(160, 160, 160)});
        // Confirming the colour shown rebuilds the same shades.
        QCOMPARE(allColours()[4], shadesText("NOTE", {{160, 160, 160},
                                                      {180, 180, 180},
                                                      {200, 200, 200},
                                                      {220, 220, 220},
                                                      {240, 240, 240},
                                                      {255, 255, 255}}));
    }

    void presets_data() {
        QTest::addColumn<bool>("colourful");
        QTest::newRow("Bunt.") << true;
        QTest::newRow("Grau") << false;
    }
    void presets() {
        QFETCH(bool, colourful);
        // Taken after init() has set the defaults and before any click; PushButton1 must bring
        // back exactly these colours.
        const QStringList defaults = allColours();
        open(QColor(1, 2, 3));
        // The main list shows the welcome text only.
        QVERIFY(mainWindow->document().Dateiname().isEmpty());
        // Starts from the opposite preset and then gives row 2 a colour of its own, so the button
        // under test has to overwrite both kinds of change.
        QTest::mouseClick(colourful ? window->PushButton2 : window->PushButton1, Qt::LeftButton);
        QTest::mouseClick(window->Listbox1->viewport(), Qt::LeftButton, {}, cellCentre(2, 0));
        settle();
        kvr::test::EventCount mainPaints(mainWindow->Listbox1->viewport(), QEvent::Paint);
        kvr::test::EventCount ownPaints(window->Listbox1->viewport(), QEvent::Paint);

        QTest::mouseClick(colourful ? window->PushButton1 : window->PushButton2, Qt::LeftButton);

        QStringList expected = defaults;
        if (!colourful) {
            for (int row = 0; row < expected.size(); ++row)
                expected[row] = shadesText(
                    kvr::recordTypeColours()[std::size_t(row)].type.toString(), {{160, 160, 160},
                                                                                 {180, 180, 180},
                                                                                 {200, 200, 200},
                                                                                 {220, 220, 220},
                                                                                 {240, 240, 240},
                                                                                 {255, 255, 255}});
        }
        QCOMPARE(allColours(), expected);
        KVR_TRY_VERIFY(mainPaints.count > 0);
        KVR_TRY_VERIFY(ownPaints.count > 0);
    }

    void options_data() {
        QTest::addColumn<bool>("autostart");
        QTest::addColumn<bool>("levelZero");
        QTest::newRow("both off") << false << false;
        QTest::newRow("autostart on") << true << false;
        QTest::newRow("level 0 only on") << false << true;
    }
    void options() {
        QFETCH(bool, autostart);
        QFETCH(bool, levelZero);
        // Set before opening, because the check boxes take their state when the window is made.
        kvr::editSettings([&](kvr::Settings& state) {
            state.AnalyseAutostart = autostart;
            state.NurEbeneNull = levelZero;
        });
        open();
        QCOMPARE(window->CheckBox1->isChecked(), autostart);
        QCOMPARE(window->CheckBox2->isChecked(), levelZero);
        // Opening the window must not write anything back to the settings.
        QCOMPARE(kvr::settings().AnalyseAutostart, autostart);
        QCOMPARE(kvr::settings().NurEbeneNull, levelZero);

        // Each click may flip only its own option. The third click turns the first one back, which
        // shows that the box works in both directions.
        QTest::mouseClick(window->CheckBox1, Qt::LeftButton);
        QCOMPARE(kvr::settings().AnalyseAutostart, !autostart);
        QCOMPARE(kvr::settings().NurEbeneNull, levelZero);
        QTest::mouseClick(window->CheckBox2, Qt::LeftButton);
        QCOMPARE(kvr::settings().NurEbeneNull, !levelZero);
        QTest::mouseClick(window->CheckBox1, Qt::LeftButton);
        QCOMPARE(kvr::settings().AnalyseAutostart, autostart);
    }

    void closeKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("held");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << true;
        // Shift is held as for a capital W; the shortcut must work either way.
        QTest::newRow("Ctrl+W") << int(Qt::Key_W)
                                << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)
                                << true;
        QTest::newRow("Ctrl+w") << int(Qt::Key_W) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << true;
        QTest::newRow("W alone") << int(Qt::Key_W) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << false;
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << false;
    }
    void closeKeys() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, held);
        QFETCH(bool, closes);
        const QStringList colours = allColours();
        open();
        window->move(120, 90);
        window->Listbox1->setFocus();
        const QRect place = window->geometry();
        // Sent to the focused list, so the key has to find its way from there to the window.
        QTest::keyClick(window->Listbox1, Qt::Key(key), held);
        // Carries out the deletion that closing scheduled; only then does the pointer show whether
        // the window closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(window.isNull(), closes);
        // Esc presses no preset button.
        QCOMPARE(allColours(), colours);
        if (closes) {
            // Closing stores the window's place in its slot. It is compared with the geometry
            // noted before the key, as the window no longer exists.
            const kvr::WindowRect slot = kvr::windowSlot(Einstellungen::kFensternummer);
            QCOMPARE(QRect(int(slot.left), int(slot.top), int(slot.width), int(slot.height)),
                     place);
        }
    }

    void secondCommandRaisesTheSameWindow() {
        // Goes through the program command instead of open(), then fills both pointers so that
        // cleanup() closes these windows as well.
        ProgramCommands commands;
        QVERIFY(commands._BearbeitenEinstellungen_Action());
        window = qobject_cast<Einstellungen*>(EinstellungenInstance());
        QVERIFY(window && window->isVisible());
        mainWindow = Window1Instance();
        window->move(140, 110);
        const QRect place = window->geometry();
        // Changes the option behind the window's back. The box stays unchecked after the second
        // command, so the existing window was raised and not built or filled again.
        kvr::editSettings([](kvr::Settings& state) { state.AnalyseAutostart = true; });
        QVERIFY(commands._BearbeitenEinstellungen_Action());
        QCOMPARE(EinstellungenInstance(), window.data());
        QCOMPARE(window->geometry(), place);
        QVERIFY(!window->CheckBox1->isChecked());
    }

    void reopensAtSlot1() {
        // The slot's first two values are top and left, so 80, 60 becomes x 60, y 80. The stored
        // size of 500 and 100 is ignored in favour of the fixed window size.
        kvr::storeWindowSlot(Einstellungen::kFensternummer, kvr::WindowRect{80, 60, 500, 100});
        open();
        QCOMPARE(window->geometry(), QRect(60, 80, Einstellungen::kWidth, Einstellungen::kHeight));
        window->move(150, 120);
        const QRect place = window->geometry();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The window must really be gone, so that the second open() builds a new one that reads
        // the slot.
        QVERIFY(!window);
        open();
        QCOMPARE(window->geometry(), place);
    }

    void openingAFileClosesTheWindow() {
        open();
        window->move(130, 100);
        const QRect place = window->geometry();
        const QString path = QDir(root.path()).filePath(QStringLiteral("family.ged"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Anna /Berg/\r\n0 TRLR\r\n");
        // Closed before loading, so that all bytes are in the file when the main window reads it.
        file.close();
        mainWindow->Oeffnen(path);
        // Loading can go on after Oeffnen() returns, so the test waits for its end before it looks
        // at the settings window.
        KVR_TRY_VERIFY(!mainWindow->Loading());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        const kvr::WindowRect slot = kvr::windowSlot(Einstellungen::kFensternummer);
        QCOMPARE(QRect(int(slot.left), int(slot.top), int(slot.width), int(slot.height)), place);
    }

    void languageTextsShownAsWritten() {
        const kvr::TextTable saved = kvr::languageTable().LanguageStrings();
        QStringList table = *saved;
        // Qt reads a single & in a button text as a shortcut mark and may take a tool tip with
        // tags for rich text. Both texts must appear letter for letter.
        table[557] = QStringLiteral("Bunt & <b>hell</b>");
        table[558] = QStringLiteral("<i>alle</i> Farben & mehr");
        kvr::languageTable().setLanguageStrings(table);
        open();
        kvr::languageTable().setLanguageStrings(*saved);
        // No mnemonic means that the & was escaped and shows as a character.
        QVERIFY(QKeySequence::mnemonic(window->PushButton1->text()).isEmpty());
        // Renders the tool tip as HTML, as Qt would; the plain text that comes out must still hold
        // the tags and the & as written.
        QTextDocument shown;
        shown.setHtml(window->PushButton1->toolTip());
        QCOMPARE(shown.toPlainText(), table[558]);
    }
};

// Defines a static object that registers the class before main() runs, under the name that
// --kvr-class accepts. The .moc include after it is needed because a class with Q_OBJECT is
// defined in a .cpp file.
KVR_TEST(EinstellungenTest)
#include "EinstellungenTest.moc"
