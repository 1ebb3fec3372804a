/*
 * Checks that edited lines are not lost without a question, and that deleting the main window
 * under an open question leaves document and file alone. Each data row begins with editedWindow,
 * which builds a fresh window on a freshly written first file and edits one line. Answerer must
 * then be armed before runFileCommand, because the question runs its own event loop inside that
 * call and the answer has to come from within it. Afterwards the rows compare the document, the
 * bytes on disk and, where the window stays open, its title and header window. The rows share the
 * window through the file-wide pointer current.
 */
#include "FileCommands.h"
#include "KvrTest.h"
#include "MainWindowFixture.h"
#include "NextQuestion.h"
#include "TestFiles.h"
#include "WindowClosing.h"

#include "app/ui/App.h"
#include "app/ui/ProgramCommands.h"
#include "app/ui/ProgramLanguageServices.h"
#include "app/ui/Window1.h"
#include "core/Beep.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "core/TextEntries.h"
#include "core/WindowFlags.h"
#include "i18n/CurrentText.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageTable.h"
#include "i18n/ui/InterfaceStage.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/Settings.h"
#include "views/ui/info.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

namespace {

/// The main window's document, open or not.
kvr::Document& mainDocument() {
    return *programDocument();
}

// Becomes null by itself when the window is destroyed, which is how the deletion test can tell
// that the window is gone.
QPointer<Window1> current;

// Also runs while current is null: before the first window exists and after the test that deletes
// it.
void closeCurrent() {
    kvr::test::closeWithoutQuestion(current);
}

const QByteArray kFirst =
    "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Anna /Berg/\r\n0 TRLR\r\n";
const QByteArray kSecond =
    "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I7@ INDI\r\n1 NAME Otto /Lind/\r\n0 TRLR\r\n";
const QString kEdited = QStringLiteral("1 NAME Anna /Berg-Lind/");

/// What is done to the edited lines.
using Action = kvr::test::FileCommand;

/// The lines after the action: kept as edited, read from the first or the second file, or the
/// welcome text.
enum class After { Edited, First, Second, Welcome };

/// Runs handle on the next modal question box from inside its event loop; records its text
/// and its discard button's.
struct Answerer {
    QString text;
    // Stays empty when the box has no button named DiscardButton.
    QString discard;
    // Stays false when no question comes, which is what the row without unsaved changes expects.
    bool asked = false;

    // The handler keeps a pointer to this object, so the object must still exist when the question
    // appears. The texts are read before handle runs, since handle may click the box shut or
    // delete the window behind it.
    void answerNext(std::function<void(QMessageBox*)> handle) {
        kvr::test::onNextQuestion(qApp, [this, handle](QMessageBox* box) {
            asked = true;
            text = box->text();
            if (const auto* button = box->findChild<QPushButton*>(QStringLiteral("DiscardButton")))
                discard = button->text();
            handle(box);
        });
    }
};

} // namespace

class UnsavedChangesTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;
    QTemporaryDir files;
    QString first;
    QString second;
    QStringList welcome;

    /// A new main window showing the first file (declaring encoding), one line edited and
    /// marked as changed; its open dialog picks the second file.
    Window1* editedWindow(const QByteArray& encoding) {
        closeCurrent();
        current = Window1Instance();
        current->Timer1->stop();
        // Taken before the first file is opened, while the new window still holds its welcome
        // text; the language row compares against it.
        welcome = mainDocument().lines().toStringList();
        // Both files are written anew for each window, so nothing an earlier row left on disk
        // carries over.
        first = kvr::test::writeBytes(files.filePath(QStringLiteral("first.ged")),
                                      QByteArray(kFirst).replace("UTF-8", encoding));
        second = kvr::test::writeBytes(files.filePath(QStringLiteral("second.ged")), kSecond);
        current->openFileDialog = [this] { return second; };
        current->Oeffnen(first);
        // Loading goes on after Oeffnen returns. An edit made before it ends could be overwritten
        // by the lines still arriving.
        if (!QTest::qWaitFor([] { return !current->Loading(); }, kvr::test::kWorkWaitMs))
            return nullptr;
        mainDocument().replaceLine(3, kEdited);
        // The mark is set explicitly, so the question depends on it and not on what replaceLine
        // does; a row may switch it off again afterwards.
        current->document().setContentsChanged(true);
        return current;
    }

private Q_SLOTS:
    void initTestCase() {
        kvr::test::quietMainWindowTests(folders.path());
        kvr::i18n::languageServices() = programLanguageServices();
    }
    void cleanupTestCase() {
        // The window goes first, while the handlers and language services are still in place; the
        // global hooks are reset after it.
        closeCurrent();
        VariablenUndMethoden::setNoticeHandler(nullptr);
        kvr::setBeepHandler(nullptr);
        kvr::Folders::setRoot(QString());
        kvr::i18n::languageServices() = {};
    }

    // Whatever drops edited lines asks first: cancel keeps lines, file and mark, so that the
    // user can save them; don't save goes on. A load that goes on leaves nothing unsaved.
    void questionBeforeTheLinesGo_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<int>("after");

        // goneOn is what the lines become once the user chooses not to save. Closing has Edited
        // here because it hides the window but leaves the document's lines as they are.
        const struct {
            const char* name;
            Action action;
            After goneOn;
        } actions[] = {
            {"open", Action::Open, After::Second},   {"reload", Action::Reload, After::First},
            {"drop", Action::Drop, After::Second},   {"language", Action::Language, After::Welcome},
            {"close", Action::Close, After::Edited},
        };
        // Gives two rows per action, such as "open: don't save", expecting the second file, and
        // "open: cancel", expecting the edited line.
        for (const auto& [name, action, goneOn] : actions) {
            const QByteArray prefix = QByteArray(name) + ": ";
            QTest::newRow((prefix + "don't save").constData())
                << int(action) << true << "DiscardButton" << true << int(goneOn);
            QTest::newRow((prefix + "cancel").constData())
                << int(action) << true << "KeepButton" << false << int(After::Edited);
        }
        // The line is still edited here, only the mark is off: the mark alone decides whether a
        // question comes. No button name is needed.
        QTest::newRow("open: nothing unsaved, no question")
            << int(Action::Open) << false << QString() << true << int(After::Second);
    }
    void questionBeforeTheLinesGo() {
        QFETCH(int, action);
        QFETCH(bool, changed);
        QFETCH(QString, press);
        QFETCH(bool, goesOn);
        QFETCH(int, after);
        QVERIFY(editedWindow("UTF-8"));
        current->document().setContentsChanged(changed);

        Answerer answerer;
        answerer.answerNext(
            [press](QMessageBox* box) { box->findChild<QPushButton*>(press)->click(); });
        kvr::test::runFileCommand(Action(action), *current, second);
        // A closed window has no load to wait for; the other actions may still be loading when the
        // command returns.
        if (Action(action) != Action::Close)
            QVERIFY(QTest::qWaitFor([] { return !current->Loading(); }, kvr::test::kWorkWaitMs));
        QCOMPARE(answerer.asked, changed);
        if (changed) {
            QCOMPARE(answerer.text, kvr::languageTable().LanguageString(28));
            // The question's text is the same for all actions, but the discard button is labelled
            // differently when the window closes.
            QCOMPARE(answerer.discard, kvr::languageTable().LanguageString(
                                           Action(action) == Action::Close ? 27 : 16));
        }

        switch (After(after)) {
        case After::Edited:
            QCOMPARE(mainDocument().lines().at(3), kEdited);
            break;
        case After::First:
            QCOMPARE(mainDocument().lines().at(3), QStringLiteral("1 NAME Anna /Berg/"));
            break;
        case After::Second:
            QCOMPARE(mainDocument().lines().at(3), QStringLiteral("1 NAME Otto /Lind/"));
            break;
        case After::Welcome:
            QCOMPARE(mainDocument().lines(), welcome);
            break;
        }
        // Neither answer may write to the file: discarding drops the edit, and cancelling leaves
        // it in memory.
        QCOMPARE(kvr::test::readBytes(first), kFirst);
        if (Action(action) == Action::Close) {
            // The window object outlives its close and is merely hidden. The checks below need an
            // open window, so this row ends here.
            QCOMPARE(current->isVisible(), !goesOn);
            return;
        }
        // The mark survives only a cancel: true and not gone on gives true, while going on or
        // having had no changes gives false.
        QCOMPARE(current->document().ContentsChanged(), changed && !goesOn);
        // After a language change the path is still that of the first file, although the name
        // checked below is empty.
        QCOMPARE(current->document().Datei(),
                 goesOn && After(after) == After::Second ? second : first);

        // The title and the header window name the file whose lines are shown, none for the
        // welcome text.
        const QString shown = After(after) == After::Welcome  ? QString()
                              : After(after) == After::Second ? QStringLiteral("second.ged")
                                                              : QStringLiteral("first.ged");
        QCOMPARE(current->document().Dateiname(), shown);
        QCOMPARE(current->windowTitle(), shown.isEmpty()
                                             ? QStringLiteral("Kalvora")
                                             : QStringLiteral("Kalvora (%1)").arg(shown));
        // Opens the header window, whose title is the about text alone or, with a file, that text,
        // a blank and the name, as in "second.ged" at its end.
        current->BevelButton2_Action();
        QWidget* header = infoInstance();
        const QString about = kvr::currentText(kvr::entry::kAbout);
        QCOMPARE(header->windowTitle(), shown.isEmpty() ? about : about + u' ' + shown);
        QVERIFY(kvr::test::closeAndDelete(header));
    }

    // A main window deleted while one of its questions shows is not touched again: nothing is
    // loaded, saved or replaced.
    void windowDeletedWhileItsQuestionShows_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<QByteArray>("encoding");
        QTest::newRow("close question") << int(Action::Close) << QByteArray("UTF-8");
        QTest::newRow("question before a load") << int(Action::Open) << QByteArray("UTF-8");
        QTest::newRow("question before a language") << int(Action::Language) << QByteArray("UTF-8");
        // This question comes from the save itself, for a file declaring ANSEL, and not from the
        // check for unsaved lines.
        QTest::newRow("encoding warning of a save") << int(Action::Save) << QByteArray("ANSEL");
    }
    void windowDeletedWhileItsQuestionShows() {
        QFETCH(int, action);
        QFETCH(QByteArray, encoding);
        const QByteArray original = QByteArray(kFirst).replace("UTF-8", encoding);
        QVERIFY(editedWindow(encoding));
        Answerer answerer;
        // Deletes the window from inside the question's event loop, so the command's own code
        // resumes with its window already gone.
        answerer.answerNext([](QMessageBox*) { delete current.data(); });
        kvr::test::runFileCommand(Action(action), *current, second);
        QVERIFY(answerer.asked);
        QVERIFY(!current);
        QVERIFY(!kvr::windowFlags().Window1Offen);
        // The document outlives its window. The edited line shows that no load or language change
        // went on, and the unchanged bytes below show that no save did.
        QCOMPARE(mainDocument().lines().at(3), kEdited);
        QCOMPARE(kvr::test::readBytes(first), original);
    }
};

KVR_TEST(UnsavedChangesTest)
#include "UnsavedChangesTest.moc"
