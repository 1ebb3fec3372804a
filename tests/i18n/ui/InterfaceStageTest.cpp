/*
 * Checks what applying a language does to the menu captions, the menu flag, the main window's
 * labels and help tags, and the document that receives the welcome text. Some tests hand language
 * texts to LoadLanguageProperties, others change the shared table and call
 * applyLanguageToInterface directly, and one loads a language file as the program start does.
 * InterfaceFixture supplies fake menu items and flag pictures, while programMenuBarAndFlags uses
 * the program's own services. Table, document and flag outlive a single test, so init refills the
 * table beforehand and cleanup closes the main window afterwards.
 */
#include "InterfaceFixture.h"
#include "KvrTest.h"
#include "MenuCaption.h"

#include "app/mainlist/ui/TreeListModel.h"
#include "app/ui/App.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/ProgramLanguageServices.h"
#include "app/ui/Window1.h"
#include "core/Notice.h"
#include "core/ResourceShortage.h"
#include "core/TextHelpers.h"
#include "core/ui/PlainText.h"
#include "core/WindowFlags.h"
#include "i18n/EmbeddedLanguages.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageFile.h"
#include "i18n/LanguageStartup.h"
#include "i18n/LanguageTable.h"
#include "i18n/ui/InterfaceStage.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

using namespace kvr::i18n;
using kvr::test::flagColour;
using kvr::test::InterfaceFixture;
using VariablenUndMethoden::LoadLanguageProperties;
using VariablenUndMethoden::SprachFlagge;

namespace {

/// The main window's document, open or not.
kvr::Document& mainDocument() {
    return *programDocument();
}

// Searched for in the flow log: an entry with this label is how the tests recognise that a load
// failed.
const QString kLoadLabel = QStringLiteral("VariablenUndMethoden/LoadLanguageProperties");

using M = kvr::MenuItem;

// Pairs a menu item with the index of its caption in the language table.
struct MenuEntry {
    M item;
    int entry;
};

// AblageAnonymisieren is left out on purpose, because applying a language does not touch its
// caption; menuTexts checks that separately.
constexpr MenuEntry kMenuEntries[] = {
    {M::FileMenu, 407},      {M::Ablageoeffnen, 409},    {M::AblageNeuladen, 562},
    {M::AblageSichern, 410}, {M::AblageSichernals, 411}, {M::FileQuit, 412},
    {M::EditMenu, 408},      {M::BearbeitenSuchen, 19},  {M::BearbeitenWeitersuchen, 413},
    {M::EditCut, 414},       {M::EditCopy, 415},         {M::EditPaste, 416},
    {M::EditClear, 417},     {M::EditSelectAll, 418},    {M::BearbeitenEinstellungen, 199},
    {M::HilfeMenu, 386},     {M::Language, 421},         {M::about, 388},
};

// A QPointer turns null when the window is destroyed, so closeWindow can run again from openWindow
// and cleanup without touching a dead window.
QPointer<Window1> window;

void closeWindow() {
    if (window) {
        // Clearing the changed mark first keeps the close from stopping at the question about
        // unsaved changes, which nobody would answer here.
        window->document().setContentsChanged(false);
        window->close();
        // Carries out pending deferred deletions now, since no event loop runs between the tests
        // to do it; otherwise the old window could live on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

Window1* openWindow() {
    closeWindow();
    window = Window1Instance();
    // Stopped so that no timeout of this timer arrives while a test examines the window.
    window->Timer1->stop();
    return window;
}

/// The colour at the middle of the left half of the menu flag.
QColor flagLeftColour() {
    // The 10 by 6 test flag is stretched to 20 by 20, so its coloured half covers x from 0 to 9;
    // the point (4, 10) lies well inside it, away from the edge to white.
    return SprachFlagge().pixelColor(4, 10);
}

} // namespace

class InterfaceStageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row. The texts filled in are the
    // German ones although the name is set to English, which is why mainWindowClosed finds "Datei"
    // without loading a language.
    void init() {
        VariablenUndMethoden::LanguageStringsBelegen();
        kvr::languageTable().AktuelleSprache = QStringLiteral("English");
    }
    void cleanup() { closeWindow(); }

    void menuTexts_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("fileMenu");
        // An empty fileMenu skips the check against a fixed word; the captions are then compared
        // with the table only.
        QTest::newRow("English") << QStringLiteral("English") << QString();
        QTest::newRow("German") << QStringLiteral("Deutsch") << QStringLiteral("Datei");
    }
    void menuTexts() {
        QFETCH(QString, language);
        QFETCH(QString, fileMenu);
        InterfaceFixture fixture;
        // A marker that no language contains, so any write to this item would show.
        fixture.item("AblageAnonymisieren")->setText(QStringLiteral("unchanged"));
        LoadLanguageProperties(QString(), embeddedLanguageText(language));
        QVERIFY(!fixture.reported(kLoadLabel));
        QCOMPARE(kvr::languageTable().AktuelleSprache, language);
        for (const MenuEntry& menu : kMenuEntries) {
            const QString text = kvr::test::captionText(fixture.item(menu.item));
            QCOMPARE(text, kvr::languageTable().LanguageString(menu.entry));
            QVERIFY2(!text.contains(u'&'), qPrintable(kvr::menuItemName(menu.item).toString()));
        }
        if (!fileMenu.isEmpty())
            QCOMPARE(kvr::test::captionText(fixture.item("FileMenu")), fileMenu);
        // The anonymise item waits for the menus to be enabled.
        QCOMPARE(kvr::test::captionText(fixture.item("AblageAnonymisieren")),
                 QStringLiteral("unchanged"));
        // The fixture gave these two items their shortcuts; a new caption must not drop them.
        QCOMPARE(fixture.item("Ablageoeffnen")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        QCOMPARE(fixture.item("EditCut")->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
    }

    void flagByName_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        // Only the first letter is Latin here and the rest is Cyrillic. The two spellings look
        // alike on screen, but the tests expect only this one to be recognised as Russian.
        const QString russianLatinP = QStringLiteral("P\u0443\u0441\u0441\u043A\u0438\u0439");
        const QString russianCyrillicEr =
            QStringLiteral("\u0420\u0443\u0441\u0441\u043A\u0438\u0439");
        QTest::newRow("small letters") << QString() << QStringLiteral("deutsch") << "de";
        QTest::newRow("English is the us flag") << QString() << QStringLiteral("ENGLISH") << "us";
        QTest::newRow("Russian with Latin P") << QString() << russianLatinP << "ru";
        QTest::newRow("Turkish") << QString() << QStringLiteral("T\u00FCrk") << "tr";
        // The flag of the language applied before, here the Polish one, must survive a name that
        // matches nothing.
        QTest::newRow("Cyrillic Er keeps the flag before")
            << QStringLiteral("Polski") << russianCyrillicEr << "pl";
        QTest::newRow("unknown keeps the flag before")
            << QStringLiteral("Italiano") << QStringLiteral("Klingon") << "it";
        QTest::newRow("piece of a name keeps the flag before")
            << QStringLiteral("Nederlands") << QStringLiteral("Deut") << "nl";
        QTest::newRow("unknown at first: no flag") << QString() << QString() << QString();
    }
    void flagByName() {
        QFETCH(QString, before);
        QFETCH(QString, name);
        QFETCH(QString, code);
        InterfaceFixture fixture;
        // A first pass puts up the flag of the earlier language, so the second pass has something
        // either to replace or to keep.
        if (!before.isEmpty()) {
            kvr::languageTable().AktuelleSprache = before;
            applyLanguageToInterface();
        }
        kvr::languageTable().AktuelleSprache = name;
        applyLanguageToInterface();
        QAction* language = fixture.item("Language");
        // An empty code stands for no flag: with no earlier language and an unknown name, both the
        // stored picture and the menu icon stay null.
        if (code.isEmpty()) {
            QVERIFY(SprachFlagge().isNull());
            QVERIFY(language->icon().isNull());
            return;
        }
        QCOMPARE(SprachFlagge().size(), QSize(20, 20));
        QCOMPARE(flagLeftColour(), flagColour(code));
        // Reads the picture back from the menu item, since a correct stored flag would not prove
        // that the item received it.
        const QImage shown = language->icon().pixmap(QSize(20, 20)).toImage();
        QCOMPARE(shown.pixelColor(4, 10), flagColour(code));
    }

    void whiteBecomesTransparent() {
        // Scaled to 20 by 20, each source pixel covers 5 by 10 target pixels. So (2, 2) falls in
        // source pixel (0, 0), (12, 2) in the white (2, 0), and (17, 17) in the nearly white (3,
        // 1).
        QImage flag(4, 2, QImage::Format_ARGB32);
        flag.fill(Qt::white);
        flag.setPixelColor(0, 0, QColor(10, 20, 30));
        flag.setPixelColor(1, 0, QColor(10, 20, 30));
        flag.setPixelColor(0, 1, QColor(10, 20, 30));
        flag.setPixelColor(1, 1, QColor(10, 20, 30));
        flag.setPixelColor(3, 1, QColor(254, 255, 255));
        const QImage made = makeLanguageFlag(flag);
        QCOMPARE(made.size(), QSize(20, 20));
        QCOMPARE(made.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(made.pixelColor(2, 2), QColor(10, 20, 30));
        // In a premultiplied format a fully transparent pixel has zero colour parts too, so the
        // whole value must be 0.
        QCOMPARE(made.pixel(12, 2), 0u);
        // Only pure white goes: a nearly white pixel stays drawn.
        QCOMPARE(made.pixelColor(17, 17).alpha(), 255);
    }

    void mainWindowClosed() {
        InterfaceFixture fixture;
        kvr::windowFlags().Window1Offen = false;
        mainDocument().setLines(QStringList{QStringLiteral("0 HEAD")});
        kvr::languageTable().AktuelleSprache = QStringLiteral("Deutsch");
        applyLanguageToInterface();
        // One line went in and three come out: the document takes the welcome text even though no
        // main window is open.
        QCOMPARE(mainDocument().lines().size(), 3);
        QCOMPARE(kvr::test::captionText(fixture.item("FileMenu")), QStringLiteral("Datei"));
        // Applying a language must not create the main window merely to relabel it.
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<Window1*>(top));
    }

    void mainWindowRelabelled() {
        InterfaceFixture fixture;
        Window1* main = openWindow();
        main->document().setFile(QStringList{"0 HEAD", "0 @I1@ INDI", "0 @F1@ FAM", "0 TRLR"},
                                 QString(), QString());
        main->TabelleBelegen();
        // Makes the relabelling run into the close question that the timer below answers.
        main->document().setContentsChanged(true);
        // Button 1 belongs to INDI, of which the document has one record; being enabled now gives
        // the later check for disabled buttons its meaning.
        QVERIFY(main->RecordButton(1)->isEnabled());
        QStringList table = *kvr::languageTable().LanguageStrings();
        // These three entries carry markup, an ampersand with angle brackets, and a line break,
        // the characters that would go wrong if a label or help tag read them as rich text.
        table[56] = QStringLiteral("<b>Kopf</b>");
        table[424] = QStringLiteral("Info & <<CHILD_TO_FAMILY_LINK>>");
        table[433] = QStringLiteral("eins\nzwei");
        kvr::languageTable().setLanguageStrings(table);
        kvr::languageTable().AktuelleSprache = QStringLiteral("Deutsch");

        // The changes are dropped at the close question.
        QTimer::singleShot(0, [] {
            // Runs inside the event loop of the modal question, while applyLanguageToInterface is
            // still waiting for the answer. It therefore has to be queued before that call, or the
            // test would hang.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->findChild<QPushButton*>(QStringLiteral("DiscardButton"))->click();
        });
        applyLanguageToInterface();
        QVERIFY(!fixture.reported(kLoadLabel));
        const QList<QPair<QLabel*, int>> labels{{main->StaticText1, 56}, {main->StaticText2, 59},
                                                {main->StaticText3, 79}, {main->StaticText4, 80},
                                                {main->StaticText5, 19}, {main->StaticText6, 419}};
        for (const auto& [label, entry] : labels) {
            QCOMPARE(label->text(), kvr::languageTable().LanguageString(entry));
            // With the plain format, entry 56 appears with its <b> tags as literal characters
            // instead of in bold.
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        // Help tags show their text as written: markup escaped, line ends kept.
        const QString tag = main->BevelButton2->toolTip();
        QVERIFY(tag.contains(QStringLiteral("&lt;&lt;CHILD_TO_FAMILY_LINK&gt;&gt;")));
        QVERIFY(tag.contains(QStringLiteral("&amp;")));
        QVERIFY(main->RecordButton(0)->toolTip().contains(QStringLiteral("<br")));
        QCOMPARE(main->BevelButton6->toolTip(),
                 kvr::ui::plainToolTip(kvr::languageTable().LanguageString(428)));
        // The record buttons' help tags start at entry 433 for button 0, so button 8 is expected
        // at 433 + 8 = 441.
        QCOMPARE(main->RecordButton(8)->toolTip(),
                 kvr::ui::plainToolTip(kvr::languageTable().LanguageString(441)));

        QCOMPARE(mainDocument().lines().size(), 3);
        QCOMPARE(mainDocument().lines().at(1), QString());
        QCOMPARE(mainDocument().Zeilenende(), kvr::EndOfLine());
        QCOMPARE(main->Listbox1Rows->rowCount(), 3);
        // The order follows the button indexes. Every count is 0 because the welcome text that
        // replaced the file holds no records.
        const QStringList types{"FAM",  "INDI", "OBJE", "NOTE", "REPO",
                                "SOUR", "SUBM", "SUBN", "_LOC"};
        for (int k = 0; k < 9; ++k) {
            QCOMPARE(main->RecordButton(k)->text(), types.at(k) + QStringLiteral(" (0)"));
            QVERIFY(!main->RecordButton(k)->isEnabled());
        }
        // Save and Save as find nothing to write over the file loaded before.
        QVERIFY(!main->document().ContentsChanged());
        QVERIFY(!mainDocument().ZeilenSindDatei());
    }

    void programMenuBarAndFlags() {
        kvr::test::LanguageFixture folders;
        installLanguageUi();
        // The guard holds a copy of the services and puts it back even when a failed check leaves
        // the test early.
        const auto restoreServices =
            qScopeGuard([saved = languageServices()] { languageServices() = saved; });
        languageServices() = programLanguageServices();
        // Emptied first, so that the 20 by 20 picture found below can only come from this load.
        SprachFlagge() = QImage();
        LoadLanguageProperties(QString(), embeddedLanguageText(u"English"));
        QVERIFY(!folders.reported(kLoadLabel));
        for (const MenuEntry& menu : kMenuEntries)
            QCOMPARE(kvr::test::captionText(MenuBar1Instance()->item(menu.item)),
                     kvr::languageTable().LanguageString(menu.entry));
        QCOMPARE(SprachFlagge().size(), QSize(20, 20));
        QVERIFY(!MenuBar1Instance()->item(M::Language)->icon().isNull());
        LoadLanguageProperties(QString(), germanLanguageText());
        QCOMPARE(kvr::test::captionText(MenuBar1Instance()->item(M::FileMenu)),
                 QStringLiteral("Datei"));
        SprachFlagge() = QImage();
    }

    void lfOnlyWelcomeText() {
        InterfaceFixture fixture;
        QStringList table = *kvr::languageTable().LanguageStrings();
        table[420] = QStringLiteral("eins\n\nzwei");
        kvr::languageTable().setLanguageStrings(table);
        // The document starts with a carriage return as its line end, so the line feed expected
        // below must have been taken from the welcome text.
        mainDocument().setText({}, QStringLiteral("\r"));
        applyLanguageToInterface();
        QCOMPARE(mainDocument().lines(), (QStringList{"eins", "", "zwei"}));
        QCOMPARE(mainDocument().Zeilenende(), QStringLiteral("\n"));
    }

    void failureStopsLaterSteps() {
        InterfaceFixture fixture;
        // The lookup of EditCut now returns null, which makes the load fail in the middle of the
        // menu captions.
        fixture.missingItem = QStringLiteral("EditCut");
        Window1* main = openWindow();
        mainDocument().setLines(QStringList{"0 HEAD", "0 @I1@ INDI", "0 TRLR"});
        main->TabelleBelegen();
        main->StaticText1->setText(QStringLiteral("before"));
        const QString untouchedText = kvr::test::captionText(fixture.item("EditCopy"));

        LoadLanguageProperties(QString(), germanLanguageText());
        QVERIFY(fixture.reported(kLoadLabel));
        // BearbeitenWeitersuchen is captioned before EditCut and already has its new text;
        // EditCopy comes after it and keeps the old one.
        QCOMPARE(kvr::test::captionText(fixture.item("BearbeitenWeitersuchen")),
                 kvr::languageTable().LanguageString(413));
        QCOMPARE(kvr::test::captionText(fixture.item("EditCopy")), untouchedText);
        QCOMPARE(mainDocument().lines().size(), 3);
        // The welcome text also has three lines, so the count alone would not show that the
        // document was left as it was.
        QCOMPARE(mainDocument().lines().at(0), QStringLiteral("0 HEAD"));
        QCOMPARE(main->StaticText1->text(), QStringLiteral("before"));
        QVERIFY(main->RecordButton(1)->isEnabled());
    }

    // A flag picture that cannot be made (a shortage of memory leaves it null, or fails while it
    // is made) costs the start neither the saved language nor an error report: the language is
    // applied whole and its menu item has no flag; only a shortage is told, as a shortage.
    void flagThatCannotBeMadeKeepsLanguage_data() {
        QTest::addColumn<bool>("shortage");
        QTest::newRow("null picture") << false;
        QTest::newRow("shortage of memory") << true;
    }
    void flagThatCannotBeMadeKeepsLanguage() {
        QFETCH(bool, shortage);
        InterfaceFixture fixture;
        // One row makes the flag service return a null icon, the other makes it throw bad_alloc.
        fixture.brokenFlags = !shortage;
        fixture.flagsShortOfMemory = shortage;
        QStringList shortageNotices;
        VariablenUndMethoden::setShortageNoticeHandler(
            [&shortageNotices](const QString& text) { shortageNotices.append(text); });
        const auto restoreNotices =
            qScopeGuard([] { VariablenUndMethoden::setShortageNoticeHandler(nullptr); });
        kvr::languageTable().AktuelleSprache = QStringLiteral("Deutsch");
        // A German flag is in place beforehand, so finding none afterwards shows that the old
        // picture was removed and not left beside the English texts.
        SprachFlagge() = kvr::test::testFlag(u"de");
        const QString germanAbout = kvr::languageTable().LanguageString(388);
        const QString path = fixture.root.filePath(QStringLiteral("language.txt"));
        QVERIFY(kvr::test::writeFile(path, embeddedLanguageText(u"English").toUtf8()));
        // The counter is not reset for each test, so only its increase is compared.
        const qint64 shortagesBefore = kvr::resourceShortageCount();

        languageStartup().loadLanguageFile(path);

        QCOMPARE(kvr::languageTable().AktuelleSprache, QStringLiteral("English"));
        const QString about = kvr::test::captionText(fixture.item(M::about));
        QCOMPARE(about, kvr::languageTable().LanguageString(388));
        // Guards against a check that passes for nothing: if both languages had the same caption
        // here, the comparison above would not prove a change.
        QVERIFY(about != germanAbout);
        QVERIFY(SprachFlagge().isNull());
        QVERIFY(fixture.item(M::Language)->icon().isNull());
        const QString reports = fixture.reportsSince().join(u'\n');
        QVERIFY2(!reports.contains(QLatin1String("Exception")), qPrintable(reports));
        // Only the bad_alloc row counts as a shortage and gives one notice; a null picture passes
        // silently.
        QCOMPARE(kvr::resourceShortageCount(), shortagesBefore + (shortage ? 1 : 0));
        QCOMPARE(shortageNotices.size(), shortage ? 1 : 0);
    }
};

KVR_TEST(InterfaceStageTest)
#include "InterfaceStageTest.moc"
