#include "KvrTest.h"
#include "NextQuestion.h"
#include "TestMainWindow.h"

#include "app/ui/ProgramCommands.h"
#include "app/ui/Window1.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "gedcom/Document.h"
#include "i18n/GermanTexts.h"
#include "preferences/PreferenceDefaults.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

/// Windows that delete themselves when they close, as a finished run's window or a notice does.
/// Several of them, so that some stand after the main window in the list of windows.
std::vector<QPointer<QWidget>> selfDeletingWindows() {
    std::vector<QPointer<QWidget>> windows;
    for (int n = 0; n < 50; ++n) {
        auto* window = new QWidget(nullptr, Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        windows.emplace_back(window);
    }
    return windows;
}

} // namespace

class QuitTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;
    QPointer<Window1> mainWindow;

private Q_SLOTS:
    void initTestCase() {
        kvr::Folders::setRoot(folders.path());
        VariablenUndMethoden::LanguageStringsBelegen();
        VariablenUndMethoden::VorgabenSetzen();
        VariablenUndMethoden::setNoticeHandler([](const QString&) {});
    }
    void cleanupTestCase() {
        kvr::test::closeMainWindow(mainWindow);
        VariablenUndMethoden::setNoticeHandler(nullptr);
        kvr::Folders::setRoot(QString());
    }

    // Windows that close and delete themselves while the unsaved-changes question is open are
    // gone when the question is answered: quitting goes on without them, or keeps the program
    // running as the answer says.
    void windowsThatGoWhileTheQuestionShows_data() {
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("ends");
        QTest::newRow("Beenden") << "DiscardButton" << true;
        QTest::newRow("Abbrechen") << "KeepButton" << false;
    }
    void windowsThatGoWhileTheQuestionShows() {
        QFETCH(QString, press);
        QFETCH(bool, ends);
        Window1* main = kvr::test::mainWindowOnce(mainWindow);
        main->show();
        main->document().setContentsChanged(true);
        const std::vector<QPointer<QWidget>> windows = selfDeletingWindows();

        bool goneBeforeTheAnswer = false;
        const auto answer = [&](QMessageBox* box) {
            // From a timer, as a run's end comes: the deletions follow in the question's loop.
            QTimer::singleShot(0, box, [&windows] {
                for (const QPointer<QWidget>& window : windows)
                    window->close();
            });
            // The answer once they are gone, or after a while without.
            auto* poll = new QTimer(box);
            QElapsedTimer waited;
            waited.start();
            QObject::connect(poll, &QTimer::timeout, box, [&, box, waited] {
                goneBeforeTheAnswer =
                    std::all_of(windows.begin(), windows.end(),
                                [](const QPointer<QWidget>& window) { return window.isNull(); });
                if (goneBeforeTheAnswer || waited.hasExpired(kvr::test::kWorkWaitMs))
                    box->findChild<QPushButton*>(press)->click();
            });
            poll->start(10);
        };
        // From an event loop, as the menu item runs it.
        ProgramCommands commands;
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            kvr::test::onNextQuestion(this, answer);
            commands.Quit();
            loop.quit();
        });
        loop.exec();

        QVERIFY(goneBeforeTheAnswer);
        QCOMPARE(main->isVisible(), !ends);
        QCOMPARE(commands.Quitting(), ends);
        kvr::test::closeMainWindow(mainWindow);
    }
};

KVR_TEST(QuitTest)
#include "QuitTest.moc"
