/*
 * Tests the about window: its texts, fixed size, saved place, ways of closing, pressable addresses
 * and single instance. open() shows AboutWindow::instance() and keeps it in a QPointer, which
 * turns null once the window is deleted, so tests can read from it whether the window closed.
 * cleanup() closes what a test left open, and the next test starts with a new window. The language
 * table outlives a window, so tests that change it put it back before their last checks.
 */
#include "KvrTest.h"

#include "UrlRecorder.h"

#include "app/ui/ProgramCommands.h"
#include "core/BuildInfo.h"
#include "core/Folders.h"
#include "help/AboutTexts.h"
#include "help/ui/AboutWindow.h"
#include "help/ui/PressableLabel.h"
#include "i18n/CurrentText.h"
#include "i18n/EmbeddedLanguages.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageFile.h"
#include "i18n/LanguageTable.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/WindowPlacement.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Brings a stored slot into the form of QWidget::geometry(), so that the two can be compared
// directly.
QRect slotRect(kvr::WindowSlot number) {
    const kvr::WindowRect slot = kvr::windowSlot(number);
    return QRect(int(slot.left), int(slot.top), int(slot.width), int(slot.height));
}

} // namespace

class AboutWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    QPointer<AboutWindow> window;

    void open() {
        window = AboutWindow::instance();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, kvr::test::kWorkWaitMs));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(root.isValid());
        kvr::Folders::setRoot(root.path());
        VariablenUndMethoden::LanguageStringsBelegen();
    }

    // QTest calls this before each data row too, not just once for each test function.
    void init() { VariablenUndMethoden::VorgabenSetzen(); }

    void cleanup() {
        if (window)
            window->close();
        // Closing only posts the deletion. It is delivered here by hand because no event loop runs
        // between the tests, and the check below needs the window gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
    }

    void cleanupTestCase() {
        VariablenUndMethoden::VorgabenSetzen();
        // QTemporaryDir removes its directory when the test object is destroyed, so the folders
        // must not go on pointing there.
        kvr::Folders::setRoot(QString());
    }

    void texts() {
        open();
        QCOMPARE(window->windowTitle(), kvr::currentText(388));
        QCOMPARE(window->PushButton1->text(), kvr::currentText(22));
        QVERIFY(window->PushButton1->isDefault());
        QCOMPARE(window->StaticText4->text(), kvr::currentText(389));
        // Compared with the literal text instead of a table entry, which also fixes the places of
        // the line breaks.
        QCOMPARE(window->StaticText5->text(),
                 u"Er hat mir freundlicherweise erlaubt,\nTexte aus seiner GEDCOM-Übersetzung\nfür "
                 u"die Infotexte zu nutzen.");
        // Built from the same build date and the current locale, so the test holds whatever
        // language the machine uses. The prefix is checked on its own below because authorLine
        // also makes the expected value here.
        const QString longDate =
            QLocale().toString(kvr::buildDate().toLocalTime().date(), QLocale::LongFormat);
        QCOMPARE(window->StaticText7->text(), kvr::help::authorLine(longDate));
        QVERIFY(window->StaticText7->text().startsWith(u"Kalvora team "));
        QCOMPARE(window->StaticText8->text(), u"https://example.org/kalvora");
        QCOMPARE(window->StaticText6->text(), u"example.net");
        // QLabel::text() returns markup unchanged in either format, so the format has to be
        // checked itself to know that tags would be shown as typed.
        for (const QLabel* label : std::initializer_list<const QLabel*>{
                 window->StaticText4, window->StaticText5, window->StaticText6, window->StaticText7,
                 window->StaticText8})
            QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(window->StaticText8->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(window->StaticText6->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }

    void textsStayWhenTheLanguageChanges() {
        open();
        const kvr::TextTable saved = kvr::languageTable().LanguageStrings();
        // The copy detaches at the first write below, so saved keeps the former texts for the
        // comparison and for putting them back.
        QStringList table = *saved;
        table[388] = QStringLiteral("About <b>it</b>");
        table[389] = QStringLiteral("Thanks <i>go</i>");
        kvr::languageTable().setLanguageStrings(table);
        QCOMPARE(AboutWindow::instance(), window.data());
        QCOMPARE(window->windowTitle(), saved->at(388));
        window->close();
        // The old window has to be deleted before open(), so that instance() makes a new one that
        // reads the changed table.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        open();
        // Put back before the comparisons, because a failing QCOMPARE leaves the function and
        // later tests would run with the changed texts.
        kvr::languageTable().setLanguageStrings(*saved);
        QCOMPARE(window->windowTitle(), table[388]);
        QCOMPARE(window->StaticText4->text(), table[389]);
    }

    void explanationShownWhole_data() {
        QTest::addColumn<QString>("language");
        for (const QString& name : kvr::i18n::embeddedLanguageNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    void explanationShownWhole() {
        QFETCH(QString, language);
        VariablenUndMethoden::LoadLanguageProperties(QString(),
                                                     kvr::i18n::embeddedLanguageText(language));
        open();
        const QLabel* label = window->StaticText5;
        // The height of 10000 leaves room for any number of lines, so the text wraps at the
        // label's width alone. The result is wider than the label only if some piece cannot be
        // broken to fit.
        const QRect needed = label->fontMetrics().boundingRect(
            QRect(0, 0, label->width(), 10000), Qt::TextWordWrap | Qt::AlignHCenter, label->text());
        // The window already holds its text, so the table can be set back before a failing check
        // leaves the function.
        VariablenUndMethoden::LanguageStringsBelegen();
        QVERIFY2(needed.width() <= label->width(), qPrintable(label->text()));
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                 qPrintable(label->text()));
        // The label ends above the OK button.
        QVERIFY(label->geometry().bottom() < window->PushButton1->geometry().top());
    }

    void fixedSizeAtTheSavedPlace() {
        // The first two numbers are top and left, so 70, 90 puts the window at the point (90, 70).
        // The stored size is ignored: the window stays 335 by 477.
        kvr::storeWindowSlot(AboutWindow::kFensternummer, kvr::WindowRect{70, 90, 900, 100});
        open();
        QCOMPARE(window->geometry(), QRect(90, 70, 335, 477));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!window->isModal());
    }

    void closing_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closes");
        QTest::newRow("OK") << "OK" << true;
        QTest::newRow("Enter") << "Enter" << true;
        QTest::newRow("Return on the window") << "Return" << true;
        QTest::newRow("Esc") << "Esc" << true;
        QTest::newRow("Ctrl+W") << "Ctrl+W" << true;
        QTest::newRow("W alone") << "W" << false;
    }
    void closing() {
        QFETCH(QString, how);
        QFETCH(bool, closes);
        open();
        window->move(140, 110);
        // Both values are taken after the move and before the key. place is what the slot must
        // hold once the window has closed, before is what it must still hold if the window stays
        // open. The window itself may be gone by the time of the comparison.
        const QRect place = window->geometry();
        const QRect before = slotRect(AboutWindow::kFensternummer);
        if (how == u"OK")
            QTest::mouseClick(window->PushButton1, Qt::LeftButton);
        else if (how == u"Enter")
            QTest::keyClick(window->PushButton1, Qt::Key_Enter);
        else if (how == u"Return")
            QTest::keyClick(window, Qt::Key_Return);
        else if (how == u"Esc")
            QTest::keyClick(window->PushButton1, Qt::Key_Escape);
        else if (how == u"Ctrl+W")
            QTest::keyClick(window->PushButton1, Qt::Key_W, Qt::ControlModifier);
        else
            QTest::keyClick(window->PushButton1, Qt::Key_W);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(!window, closes);
        QCOMPARE(slotRect(AboutWindow::kFensternummer), closes ? place : before);
    }

    void addressPresses() {
        UrlRecorder recorder;
        open();
        QTest::mousePress(window->StaticText8, Qt::LeftButton);
        QTest::mouseRelease(window->StaticText8, Qt::LeftButton);
        QTest::mousePress(window->StaticText6, Qt::LeftButton);
        QTest::mouseRelease(window->StaticText6, Qt::LeftButton);
        QTest::mouseClick(window->StaticText7, Qt::LeftButton);
        QCOMPARE(recorder.texts(),
                 (QStringList{"https://example.org/kalvora", "https://example.net"}));
    }

    void theMenuCommandShowsOneWindow() {
        ProgramCommands commands;
        commands._about_Action();
        // The test does not call show() here, so the wait succeeds only if the menu command showed
        // this window.
        window = AboutWindow::instance();
        QVERIFY(QTest::qWaitForWindowExposed(window, kvr::test::kWorkWaitMs));
        // A place of its own makes it visible if the second command were to place the window anew.
        window->move(160, 120);
        commands._about_Action();
        QCOMPARE(AboutWindow::instance(), window.data());
        QCOMPARE(window->pos(), QPoint(160, 120));
        int shown = 0;
        // Each comparison adds 1 when true, so a second visible window would give 2.
        for (QWidget* widget : QApplication::topLevelWidgets())
            shown += widget->objectName() == u"AboutWindow" && widget->isVisible();
        QCOMPARE(shown, 1);
    }
};

KVR_TEST(AboutWindowTest)
#include "AboutWindowTest.moc"
