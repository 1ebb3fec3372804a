/*
 * Tests that opening a file in the main window closes the three help windows and stores the places
 * of two of them. The windows are shown, two are moved, and a small file is written and opened.
 * Once loading has ended, the QPointers must be null and the slots must hold the geometries noted
 * before.
 */
#include "KvrTest.h"

#include "app/ui/Window1.h"
#include "core/Folders.h"
#include "help/ui/AboutWindow.h"
#include "help/ui/HinweisGEDCOM_L.h"
#include "help/ui/RegExHinweise.h"
#include "i18n/GermanTexts.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/WindowPlacement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class HelpWindowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir root;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(root.isValid());
        kvr::Folders::setRoot(root.path());
        VariablenUndMethoden::LanguageStringsBelegen();
        VariablenUndMethoden::VorgabenSetzen();
    }

    void cleanupTestCase() {
        VariablenUndMethoden::VorgabenSetzen();
        kvr::Folders::setRoot(QString());
    }

    void openingAFileClosesThem() {
        const QPointer<Window1> mainWindow = Window1Instance();
        mainWindow->show();
        const QList<QPointer<QWidget>> windows{AboutWindowInstance(), RegExHinweiseInstance(),
                                               HinweisGEDCOM_LInstance()};
        for (QWidget* window : windows) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window, kvr::test::kWorkWaitMs));
        }
        // Two different places, so that mixed-up slots would be noticed.
        windows[0]->move(110, 70);
        windows[1]->move(130, 90);
        // Noted now, since the windows no longer exist when the slots are compared.
        const QRect about = windows[0]->geometry();
        const QRect help = windows[1]->geometry();

        const QString path = QDir(root.path()).filePath(QStringLiteral("family.ged"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Anna /Berg/\r\n0 TRLR\r\n");
        // Closed before the main window reads it, so that the buffered text is on disk.
        file.close();
        mainWindow->Oeffnen(path);
        // Loading may go on after Oeffnen returns, so the test waits for its end before it looks
        // at the windows.
        KVR_TRY_VERIFY(!mainWindow->Loading());
        // Delivers the posted deletions, without which the QPointers would still be set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QWidget>& window : windows)
            QVERIFY(!window);
        const auto slotRect = [](kvr::WindowSlot number) {
            const kvr::WindowRect slot = kvr::windowSlot(number);
            return QRect(int(slot.left), int(slot.top), int(slot.width), int(slot.height));
        };
        QCOMPARE(slotRect(AboutWindow::kFensternummer), about);
        QCOMPARE(slotRect(RegExHinweise::kFensternummer), help);
        mainWindow->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

KVR_TEST(HelpWindowsTest)
#include "HelpWindowsTest.moc"
