/*
 * Opens the regular expression help window through RegExHinweiseInstance() and compares its texts,
 * geometry, starting page, key handling and logo canvas with fixed values. The tests share one
 * QPointer to the window: open() fills it, and cleanup() closes the window and carries out its
 * pending deletion, so the next test starts without one. The folder root lies in a temporary
 * directory, and the German texts are loaded before the first test, because the expected strings
 * are German.
 */
#include "KvrTest.h"

#include "core/Folders.h"
#include "help/ui/LogoCanvas.h"
#include "help/ui/ProgramLogo.h"
#include "help/ui/RegExHinweise.h"
#include "i18n/GermanTexts.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/WindowPlacement.h"

#include <QLabel>
#include <QPixmap>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>

class RegExHinweiseTest : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    // Turns null by itself when the window is destroyed, which is how reopen() and handlesNoKeys()
    // tell a deleted window from an open one.
    QPointer<RegExHinweise> window;

    void open() {
        window = qobject_cast<RegExHinweise*>(RegExHinweiseInstance());
        QVERIFY(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, kvr::test::kWorkWaitMs));
    }

    void reopen() {
        window->close();
        // deleteLater() waits for the event loop, which does not run between these lines, so the
        // pending deletions are sent by hand. Without this the pointer would still be set at the
        // check below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        open();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(root.isValid());
        kvr::Folders::setRoot(root.path());
        VariablenUndMethoden::LanguageStringsBelegen();
    }

    void init() { VariablenUndMethoden::VorgabenSetzen(); }

    void cleanup() {
        // Takes back the source set by logoFillsTheCanvas(), so that noLogoLeavesTheCanvasEmpty(),
        // which runs after it, finds none.
        kvr::help::setProgramLogoSource({});
        if (window)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void cleanupTestCase() {
        VariablenUndMethoden::VorgabenSetzen();
        kvr::Folders::setRoot(QString());
    }

    void characterTable() {
        open();
        QCOMPARE(window->windowTitle(), u"Kalvora - Reguläre Ausdrücke");
        const QTableWidget* list = window->ListBox1;
        QCOMPARE(list->rowCount(), 23);
        QCOMPARE(list->columnCount(), 2);
        QCOMPARE(list->horizontalHeaderItem(0)->text(), u"Zeichen");
        QCOMPARE(list->horizontalHeaderItem(1)->text(), u"Bedeutung");
        QCOMPARE(list->columnWidth(0), 90);
        QCOMPARE(list->item(0, 0)->text(), u".");
        QCOMPARE(list->item(5, 0)->text(), u"\\w");
        QCOMPARE(list->item(5, 1)->text(),
                 u"Findet ein alphanumerisches (Wort-)Zeichen — [a-zA-Z0-9_] ");
        QCOMPARE(list->item(12, 1)->text(), u"Findet ein Meta-Zeichen (z.B., \\, ., |)");
        QCOMPARE(list->item(16, 1)->text(),
                 u"Findet 1oder mehr x, wobei x ein beliebiger Buchstabe ist");
        QCOMPARE(list->item(22, 0)->text(), u"$");
        QCOMPARE(list->item(22, 1)->text(), u"Wahr am Ende einer Zeile");
        for (int row = 0; row < list->rowCount(); ++row)
            for (int column = 0; column < 2; ++column)
                QVERIFY(!list->item(row, column)->flags().testFlag(Qt::ItemIsEditable));
        QCOMPARE(window->StaticText1->textFormat(), Qt::PlainText);
        QCOMPARE(window->StaticText1->text().split(u'\n').size(), 10);
        QVERIFY(window->StaticText1->text().contains(
            u"Unter \"Zeichenerklärung\" werden die Sonderzeichen kurz erläutert, unter "
            u"\"Beispiele\" finden"));
        const QStringList examples = window->StaticText2->text().split(u'\n');
        QCOMPARE(examples.size(), 22);
        QCOMPARE(examples.at(12), u"M[a|e][i|y]e?r");
        QCOMPARE(examples.last(), u"Keine Beachtung von Groß- und Kleinschreibung!");
    }

    void controlsStandAtTheirWindowPlaces() {
        open();
        const auto placeOf = [this](QWidget* control) {
            return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
        };
        QCOMPARE(placeOf(window->TabPanel1), QRect(30, 17, 691, 410));
        QCOMPARE(placeOf(window->StaticText1), QRect(58, 80, 635, 300));
        QCOMPARE(placeOf(window->Canvas1), QRect(640, 345, 64, 64));
        // The page comes to the front before its controls are measured, as a page not shown yet
        // may not have been laid out.
        window->TabPanel1->setCurrentIndex(0);
        QCOMPARE(placeOf(window->ListBox1), QRect(58, 53, 635, 346));
        window->TabPanel1->setCurrentIndex(2);
        QCOMPARE(placeOf(window->StaticText2), QRect(58, 51, 635, 370));
        QCOMPARE(placeOf(window->Canvas2), QRect(640, 345, 64, 64));
    }

    void opensOnTheNotePage() {
        open();
        QCOMPARE(window->TabPanel1->tabText(window->TabPanel1->currentIndex()), u"Hinweise");
        window->TabPanel1->setCurrentIndex(2);
        // Asked for again while open, it stays as it is.
        QCOMPARE(RegExHinweiseInstance(), window.data());
        QCOMPARE(window->TabPanel1->currentIndex(), 2);
        reopen();
        // The page chosen before closing, 2, is not carried over; a new window starts on 1 again.
        QCOMPARE(window->TabPanel1->currentIndex(), 1);
    }

    void fixedSizeAtSlot13() {
        // Top comes before left in the rectangle: 60, 40 ends up as x 40, y 60. The stored 300 and
        // 900 give way to the fixed size of 750 by 450.
        kvr::storeWindowSlot(RegExHinweise::kFensternummer, kvr::WindowRect{60, 40, 300, 900});
        open();
        QCOMPARE(window->geometry(), QRect(40, 60, 750, 450));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        window->move(30, 90);
        // Read back instead of assumed, because move() places the window frame while geometry()
        // leaves the frame out.
        const QRect place = window->geometry();
        reopen();
        QCOMPARE(window->geometry(), place);
        const kvr::WindowRect slot = kvr::windowSlot(RegExHinweise::kFensternummer);
        QCOMPARE(QRect(int(slot.left), int(slot.top), int(slot.width), int(slot.height)), place);
    }

    void handlesNoKeys() {
        open();
        QTest::keyClick(window->ListBox1, Qt::Key_Escape);
        QTest::keyClick(window->ListBox1, Qt::Key_W, Qt::ControlModifier);
        // Had a key closed the window, its deletion would still be pending; sending it now turns
        // the pointer null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window && window->isVisible());
    }

    void logoFillsTheCanvas() {
        // A logo of other proportions than the canvas is stretched over all of it.
        QPixmap logo(10, 30);
        logo.fill(QColor(200, 0, 0));
        kvr::help::setProgramLogoSource([logo] { return QIcon(logo); });
        open();
        const QImage drawn = window->Canvas1->grab().toImage();
        QCOMPARE(drawn.size(), QSize(64, 64) * drawn.devicePixelRatio());
        // With its proportions kept, the 10 by 30 logo would be about 21 pixels wide on the 64
        // pixel canvas and could not reach all four corners.
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(drawn.width() - 1, 0), QPoint(0, drawn.height() - 1),
              QPoint(drawn.width() - 1, drawn.height() - 1)})
            QCOMPARE(drawn.pixelColor(corner), QColor(200, 0, 0));
    }

    void noLogoLeavesTheCanvasEmpty() {
        open();
        const QImage drawn = window->Canvas1->grab().toImage();
        QCOMPARE(drawn.pixelColor(32, 32), window->Canvas1->palette().color(QPalette::Window));
    }
};

KVR_TEST(RegExHinweiseTest)
#include "RegExHinweiseTest.moc"
