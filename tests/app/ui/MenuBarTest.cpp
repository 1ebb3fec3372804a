/*
 * Checks the program's menu bar: the items it is built with, the way its commands reach their
 * handlers and the effect of the edit items on a text field. The tests of behaviour build a
 * MenuBar1 of their own, connect it to a RecordingCommands through InstallMenuHandlers() and
 * compare the recorded names with the expected ones. Another test looks for the shared bar's items
 * in the real main window. Shortcuts and edit items are tried in a shown, active window with a
 * focused line edit, because they depend on window activation and focus.
 */
#include "KvrTest.h"
#include "MenuCaption.h"

#include "app/MenuItems.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/MenuHandlers.h"
#include "app/ui/Window1.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "i18n/GermanTexts.h"
#include "preferences/PreferenceDefaults.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

namespace {

/// Records which handler ran.
class RecordingCommands : public MenuCommands {
public:
    // Holds the names in call order, so comparing it with a one-element list also catches a
    // handler that ran twice or a second handler that ran as well.
    QStringList ran;
    bool _Ablageoeffnen_Action() override { return note("open"); }
    bool _FileSichern_Action() override { return note("save"); }
    bool _AblageSichernals_Action() override { return note("save as"); }
    bool _about_Action() override { return note("about"); }
    bool _BearbeitenEinstellungen_Action() override { return note("settings"); }
    bool _BearbeitenSuchen_Action() override { return note("find"); }
    bool _BearbeitenWeitersuchen_Action() override { return note("find next"); }
    bool _Language_Action() override { return note("language"); }
    bool _AblageNeuladen_Action() override { return note("reload"); }
    bool _AblageAnonymisieren_Action() override { return note("anonymise"); }
    void EnableMenuItems() override { note("enable"); }
    void Quit() override { note("quit"); }

private:
    // Returns true so that a bool override can pass the result straight on as handled;
    // EnableMenuItems() and Quit() drop it.
    bool note(const char* what) {
        ran << QString::fromLatin1(what);
        return true;
    }
};

using M = kvr::MenuItem;

} // namespace

// Lets the enum travel as a test data column through addColumn<M>() and QFETCH.
Q_DECLARE_METATYPE(M)

class MenuBarTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private Q_SLOTS:
    void initTestCase() {
        kvr::Folders::setRoot(folders.path());
        VariablenUndMethoden::LanguageStringsBelegen();
        VariablenUndMethoden::VorgabenSetzen();
    }
    void cleanupTestCase() { kvr::Folders::setRoot(QString()); }

    void itemsAsBuilt() {
        MenuBar1 bar;
        // The loop below visits what the item table lists, so a table and a bar that both lost an
        // item would still agree; the fixed number catches that.
        QCOMPARE(bar.items().size(), 22);
        for (const kvr::MenuItemSpec& spec : kvr::menuItemSpecs()) {
            QAction* item = bar.item(spec.item);
            QVERIFY2(item, qPrintable(spec.name.toString()));
            QCOMPARE(item->objectName(), spec.name.toString());
            // A separator is checked for its name and kind alone, as the caption and enabled
            // checks below are meant for real items.
            if (spec.kind == kvr::MenuItemKind::Separator) {
                QVERIFY(item->isSeparator());
                continue;
            }
            QCOMPARE(kvr::test::captionText(item), spec.caption.toString());
            QCOMPARE(item->isEnabled(), true);
        }
        QCOMPARE(bar.item(M::about)->menuRole(), QAction::AboutRole);
        QCOMPARE(bar.item(M::BearbeitenEinstellungen)->menuRole(), QAction::PreferencesRole);
        QCOMPARE(bar.item(M::FileQuit)->menuRole(), QAction::QuitRole);
        QCOMPARE(bar.item(M::Ablageoeffnen)->menuRole(), QAction::NoRole);
        QCOMPARE(bar.item(M::AblageSichernals)->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        QCOMPARE(bar.item(M::BearbeitenEinstellungen)->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_Comma));
        QVERIFY(bar.item(M::AblageAnonymisieren)->shortcut().isEmpty());
        QVERIFY(!bar.item(M::Language)->icon().isNull());
    }

    void theMainWindowShowsTheProgramsMenus() {
        auto* window = Window1Instance();
        MenuBar1* bar = MenuBar1Instance();
        // Gathers the entries of each top-level menu and the menu's own action, so that FileMenu,
        // which is a menu itself, can be found in the same list as the entries inside the menus.
        QList<QAction*> shown;
        for (QAction* menu : window->menuBar()->actions())
            shown.append(menu->menu<QMenu*>()->actions() << menu);
        for (M item : {M::FileMenu, M::Ablageoeffnen, M::AblageNeuladen, M::about})
            QVERIFY(shown.contains(bar->item(item)));
        QVERIFY(bar->item(M::UntitledSeparator)->isSeparator());
        QVERIFY(bar->item(M::UntitledMenu0) && bar->item(M::UntitledMenu1));
        window->close();
    }

    // Every command reaches its handler by its item's name and by its shortcut, also after a
    // language load has changed every caption.
    void handlersByNameAndShortcut_data() {
        QTest::addColumn<M>("item");
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("open") << M::Ablageoeffnen << "open" << QKeySequence("Ctrl+O");
        QTest::newRow("reload") << M::AblageNeuladen << "reload" << QKeySequence("Ctrl+R");
        QTest::newRow("save") << M::AblageSichern << "save" << QKeySequence("Ctrl+S");
        QTest::newRow("save as") << M::AblageSichernals << "save as"
                                 << QKeySequence("Ctrl+Shift+S");
        QTest::newRow("anonymise") << M::AblageAnonymisieren << "anonymise" << QKeySequence();
        QTest::newRow("find") << M::BearbeitenSuchen << "find" << QKeySequence("Ctrl+F");
        QTest::newRow("find next")
            << M::BearbeitenWeitersuchen << "find next" << QKeySequence("Ctrl+G");
        QTest::newRow("settings") << M::BearbeitenEinstellungen << "settings"
                                  << QKeySequence(Qt::CTRL | Qt::Key_Comma);
        QTest::newRow("language") << M::Language << "language" << QKeySequence();
        QTest::newRow("about") << M::about << "about" << QKeySequence("Ctrl+I");
        QTest::newRow("quit") << M::FileQuit << "quit" << QKeySequence();
    }
    void handlersByNameAndShortcut() {
        QFETCH(M, item);
        QFETCH(QString, handler);
        QFETCH(QKeySequence, keys);
        MenuBar1 bar;
        RecordingCommands commands;
        InstallMenuHandlers(bar, commands);
        // Done after the handlers are installed: each caption becomes "relabelled " plus the
        // object name, so a handler chosen by its caption would no longer be found.
        for (QAction* action : bar.items())
            action->setText(QStringLiteral("relabelled ") + action->objectName());

        bar.item(item)->trigger();
        QCOMPARE(commands.ran, QStringList{handler});
        // Rows without a shortcut, such as anonymise, end once the triggered item has reached its
        // handler.
        if (keys.isEmpty())
            return;
        // Without this the shortcut's run would be added to the triggered one, and open would give
        // "open", "open" instead of a single entry.
        commands.ran.clear();
        QMainWindow window;
        bar.attachTo(window.menuBar());
        auto* field = new QLineEdit(&window);
        window.setCentralWidget(field);
        window.show();
        window.activateWindow();
        // Qt delivers shortcuts to the active window, so the keys are sent only after activation.
        // The line edit holds the focus to show that the shortcut also works while a text field
        // could take the key.
        QVERIFY(QTest::qWaitForWindowActive(&window, kvr::test::kWorkWaitMs));
        field->setFocus();
        QTest::keySequence(&window, keys);
        QCOMPARE(commands.ran, QStringList{handler});
        QCOMPARE(bar.item(item)->shortcutContext(), Qt::ApplicationShortcut);
    }

    void fileMenuShowingSetsTheAnonymiseCaption() {
        MenuBar1 bar;
        RecordingCommands commands;
        InstallMenuHandlers(bar, commands);
        // Emits the signal directly, which runs the connected handler without a menu popping up
        // and waiting for input.
        Q_EMIT bar.menu(M::FileMenu)->aboutToShow();
        QCOMPARE(commands.ran, QStringList{QStringLiteral("enable")});
    }

    void editItemsActOnTheFocusedField_data() {
        QTest::addColumn<M>("item");
        QTest::addColumn<QString>("after");
        QTest::newRow("cut") << M::EditCut << "Kal";
        QTest::newRow("copy") << M::EditCopy << "Kalvora";
        QTest::newRow("clear") << M::EditClear << "Kal";
        QTest::newRow("select all") << M::EditSelectAll << "Kalvora";
    }
    void editItemsActOnTheFocusedField() {
        QFETCH(M, item);
        QFETCH(QString, after);
        MenuBar1 bar;
        RecordingCommands commands;
        InstallMenuHandlers(bar, commands);
        QMainWindow window;
        auto* field = new QLineEdit(QStringLiteral("Kalvora"), &window);
        window.setCentralWidget(field);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window, kvr::test::kWorkWaitMs));
        field->setFocus();
        // Selects four characters from index 3, the "vora" of "Kalvora". Cut and clear therefore
        // leave "Kal", while copy and select all leave the text whole.
        field->setSelection(3, 4);
        bar.item(item)->trigger();
        QCOMPARE(field->text(), after);
        if (item == M::EditSelectAll)
            QCOMPARE(field->selectedText(), QStringLiteral("Kalvora"));
        // Edit items work on the focused widget themselves, so none of the recorded program
        // commands may run.
        QVERIFY(commands.ran.isEmpty());
    }
};

KVR_TEST(MenuBarTest)
#include "MenuBarTest.moc"
