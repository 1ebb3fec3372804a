#include "FileCommands.h"
#include "KvrTest.h"
#include "MainWindowFixture.h"
#include "NextQuestion.h"
#include "TestFiles.h"
#include "WindowClosing.h"

#include "analysis/run/AnalysisRun.h"
#include "analysis/ui/Analyse.h"
#include "app/mainlist/ui/TreeListModel.h"
#include "app/mainlist/ui/TreeListView.h"
#include "app/ui/App.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/MenuHandlers.h"
#include "app/ui/ProgramCommands.h"
#include "app/ui/ProgramLanguageServices.h"
#include "app/ui/Window1.h"
#include "core/Beep.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "core/ui/BusyWheel.h"
#include "core/WindowFlags.h"
#include "gedcom/LineStore.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageTable.h"
#include "i18n/ui/InterfaceStage.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/Settings.h"
#include "search/ui/HitListModel.h"
#include "search/ui/Suchfenster.h"
#include "search/ui/TermField.h"
#include "search/ui/ZeigeAlle.h"
#include "views/ui/InfoPerson.h"
#include "views/ui/ListCanvas.h"
#include "views/ui/Personenliste.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

kvr::Document& mainDocument() {
    return *programDocument();
}

QPointer<Window1> current;

const QByteArray kFile = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Anna /Berg/\n0 TRLR\n";
const QByteArray kOther = "0 HEAD\n1 CHAR UTF-8\n0 @I7@ INDI\n1 NAME Otto /Lind/\n0 TRLR\n";
const QString kTyped = QStringLiteral("1 NAME Anna /Berg/ QQQ");

/// The commands that save, read or replace the lines beside those of the menus and the window.
enum class Command { FindNext = 100, ShowAll, ReplaceAll, Analysis };

/// The commands of the menus and the window.
using File = kvr::test::FileCommand;

/// What the command leaves of the typing: the line as typed, in the file too (a save), found,
/// or replaced by the replacement.
enum class Outcome { Asked, Saved, Found, Replaced };

Suchfenster* searchWindowFor(const QString& term, const QString& with) {
    Suchfenster* window = Suchfenster::instance();
    window->CheckBox1->setChecked(false);
    window->TextField1->setText(term);
    window->TextField2->setText(with);
    return window;
}

[[nodiscard]] bool scanEnded(const QPointer<Suchfenster>& search) {
    return QTest::qWaitFor([&search] { return !search || !search->scanning(); },
                           kvr::test::kWorkWaitMs);
}

} // namespace

class TypingTakenInTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;
    QTemporaryDir files;
    QString file;
    QString other;
    QString copy;
    ProgramCommands commands;

    /// A main window showing the file, the editor of its NAME line opened by a click and " QQQ"
    /// typed at its end, without Return; null when no editor opened.
    QLineEdit* typedIntoTheList() {
        kvr::test::closeWithoutQuestion(current);
        current = Window1Instance();
        current->Timer1->stop();
        file = kvr::test::writeBytes(files.filePath(QStringLiteral("file.ged")), kFile);
        other = kvr::test::writeBytes(files.filePath(QStringLiteral("other.ged")), kOther);
        copy = files.filePath(QStringLiteral("copy.ged"));
        QFile::remove(copy);
        current->openFileDialog = [this] { return other; };
        current->saveFileDialog = [this](const QString&) { return copy; };
        current->Oeffnen(file);
        if (!QTest::qWaitFor([] { return !current->Loading(); }, kvr::test::kWorkWaitMs))
            return nullptr;
        current->setRowExpanded(int(current->Listbox1Rows->rows().rowOfLine(2)), true);
        return typeIntoTheList();
    }

    /// The editor of the NAME line opened by a click and " QQQ" typed at its end, without
    /// Return; null when no editor opened.
    static QLineEdit* typeIntoTheList() {
        current->activateWindow();
        if (!QTest::qWaitForWindowActive(current, kvr::test::kWorkWaitMs))
            return nullptr;
        const int row = int(current->Listbox1Rows->rows().rowOfLine(3));
        QTest::mouseClick(
            current->Listbox1->viewport(), Qt::LeftButton, {},
            current->Listbox1->visualRect(current->Listbox1Rows->index(row, 0)).center());
        auto* editor = current->Listbox1->viewport()->findChild<QLineEdit*>();
        if (!editor)
            return nullptr;
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClicks(editor, QStringLiteral(" QQQ"));
        return editor;
    }

    /// Runs command as the user gives it: by its shortcut with the focus in the editor, or by a
    /// click on its button. The language change and the two ends of the window are given by
    /// what comes before them: a press on the menu bar, the close of the window.
    static void run(int command, QLineEdit* editor) {
        switch (Command(command)) {
        case Command::FindNext:
            current->findNextOptions.pattern = false;
            current->LetzterSuchbegriff = QStringLiteral("QQQ");
            current->LetzteFundstelle = 0;
            QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+G")));
            break;
        case Command::ShowAll: {
            const QPointer<Suchfenster> search = searchWindowFor(QStringLiteral("QQQ"), QString());
            QTest::mouseClick(search->PushButton2, Qt::LeftButton);
            QVERIFY(scanEnded(search));
            break;
        }
        case Command::ReplaceAll: {
            const QPointer<Suchfenster> search =
                searchWindowFor(QStringLiteral("QQQ"), QStringLiteral("ZZZ"));
            QTest::mouseClick(search->PushButton4, Qt::LeftButton);
            QVERIFY(scanEnded(search));
            break;
        }
        case Command::Analysis:
            QTest::mouseClick(current->BevelButton3, Qt::LeftButton);
            break;
        default:
            switch (File(command)) {
            case File::Save:
                QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+S")));
                break;
            case File::SaveAs:
                QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+Shift+S")));
                break;
            case File::Open:
                QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+O")));
                break;
            case File::Reload:
                QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+R")));
                break;
            case File::Language:
                QTest::mousePress(current->menuBar(), Qt::LeftButton, {}, QPoint(5, 5));
                QTest::mouseRelease(current->menuBar(), Qt::LeftButton, {}, QPoint(5, 5));
                if (QWidget* menu = QApplication::activePopupWidget())
                    menu->close();
                kvr::test::runFileCommand(File::Language, *current);
                break;
            default:
                kvr::test::runFileCommand(File(command), *current);
                break;
            }
            break;
        }
    }

private Q_SLOTS:
    void initTestCase() {
        kvr::test::quietMainWindowTests(folders.path());
        kvr::i18n::languageServices() = programLanguageServices();
        // The menus' shortcuts run the program's commands, as the application object has them.
        InstallMenuHandlers(*MenuBar1Instance(), commands);
    }
    void cleanupTestCase() {
        kvr::test::closeAndDelete(ZeigeAlle::instance());
        kvr::test::closeWithoutQuestion(current);
        VariablenUndMethoden::setNoticeHandler(nullptr);
        kvr::setBeepHandler(nullptr);
        kvr::Folders::setRoot(QString());
        kvr::i18n::languageServices() = {};
        Analyse::setApplicationQuitting(false);
    }

    // Text typed into the list and not yet committed is taken into its line before every
    // command that saves, reads or replaces the lines, as Return would take it: what saves
    // writes it, what drops the lines asks first, what reads them reads it.
    void typingIsTakenInFirst_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("outcome");
        QTest::newRow("save") << int(File::Save) << int(Outcome::Saved);
        QTest::newRow("save as") << int(File::SaveAs) << int(Outcome::Saved);
        QTest::newRow("reload") << int(File::Reload) << int(Outcome::Asked);
        QTest::newRow("open") << int(File::Open) << int(Outcome::Asked);
        QTest::newRow("language") << int(File::Language) << int(Outcome::Asked);
        QTest::newRow("close box") << int(File::Close) << int(Outcome::Asked);
        QTest::newRow("quit") << int(File::Quit) << int(Outcome::Asked);
        QTest::newRow("find next") << int(Command::FindNext) << int(Outcome::Found);
        QTest::newRow("show all") << int(Command::ShowAll) << int(Outcome::Found);
        QTest::newRow("replace all") << int(Command::ReplaceAll) << int(Outcome::Replaced);
        QTest::newRow("analysis") << int(Command::Analysis) << int(Outcome::Found);
    }
    void typingIsTakenInFirst() {
        QFETCH(int, command);
        QFETCH(int, outcome);
        const QPointer<QLineEdit> editor = typedIntoTheList();
        QVERIFY(editor);
        QCOMPARE(mainDocument().line(3), QStringLiteral("1 NAME Anna /Berg/"));
        QVERIFY(!mainDocument().ContentsChanged());

        // Each question that comes is answered with cancel, which keeps the lines.
        bool asked = false;
        kvr::test::onNextQuestion(qApp, [&asked](QMessageBox* box) {
            asked = true;
            box->findChild<QPushButton*>(QStringLiteral("KeepButton"))->click();
        });
        run(command, editor);
        QCoreApplication::processEvents();
        QVERIFY(QTest::qWaitFor([] { return !current || !current->Loading(); },
                                kvr::test::kWorkWaitMs));
        QVERIFY(current);
        QCOMPARE(asked, Outcome(outcome) == Outcome::Asked);
        QVERIFY(!editor || !editor->isVisible());

        const QString expected = Outcome(outcome) == Outcome::Replaced
                                     ? QStringLiteral("1 NAME Anna /Berg/ ZZZ")
                                     : kTyped;
        QCOMPARE(mainDocument().line(3), expected);
        QCOMPARE(mainDocument().ContentsChanged(), Outcome(outcome) != Outcome::Saved);
        QCOMPARE(current->isVisible(), true);
        // A save writes UTF-8 with its byte-order mark.
        const QByteArray typedFile =
            "\xEF\xBB\xBF" + QByteArray(kFile).replace("/Berg/", "/Berg/ QQQ");
        const QString target = File(command) == File::SaveAs ? copy : file;
        QCOMPARE(kvr::test::readBytes(target),
                 Outcome(outcome) == Outcome::Saved ? typedFile : kFile);

        switch (Command(command)) {
        case Command::FindNext:
            // The next search goes on after the hit's line.
            QCOMPARE(current->LetzteFundstelle, 4);
            break;
        case Command::ShowAll: {
            const HitListModel* hits = ZeigeAlle::instance()->Fundstellen;
            QCOMPARE(hits->rowCount(), 1);
            QCOMPARE(hits->index(0).data(HitListModel::LineRole).toLongLong(), 3);
            QVERIFY(kvr::test::closeAndDelete(ZeigeAlle::instance()));
            break;
        }
        case Command::Analysis: {
            QVERIFY(current->athread);
            QCOMPARE(current->athread->GEDCOMzeilen.at(3), kTyped);
            // A finished run closes without its question.
            const QPointer<Analyse> results = AnalyseInstance();
            QVERIFY(QTest::qWaitFor([&results] { return results->ProgressWheel1->isHidden(); },
                                    kvr::test::kWorkWaitMs));
            QVERIFY(kvr::test::closeAndDelete(results));
            // The main window keeps the run; its driver is joined, not left to the test's end.
            current->athread->join();
            break;
        }
        default:
            break;
        }
        if (kvr::windowFlags().SuchfensterOffen)
            QVERIFY(kvr::test::closeAndDelete(Suchfenster::instance()));
        Analyse::setApplicationQuitting(false);
    }

    // The person details opened by a click into the open person list read the typing.
    void personDetailsFromTheListReadTheTyping() {
        QVERIFY(typedIntoTheList());
        QTest::keyClick(current->Listbox1->viewport()->findChild<QLineEdit*>(), Qt::Key_Escape);
        auto* list = qobject_cast<Personenliste*>(PersonenlisteInstance());
        QVERIFY(list);
        QVERIFY(QTest::qWaitFor([list] { return list->AufbauBeendet(); }, kvr::test::kWorkWaitMs));
        QVERIFY(typeIntoTheList());

        // The surname's one person opens in the details at once.
        QTest::mouseClick(list->Canvas1, Qt::LeftButton, {},
                          QPoint(20, int(list->rowHeight() / 2)));
        QVERIFY(kvr::windowFlags().InfoPersonOffen);
        auto* details = qobject_cast<InfoPerson*>(InfoPersonInstance());
        QCOMPARE(details->StaticText12->text(), QStringLiteral("Anna /Berg/ QQQ"));
        QCOMPARE(mainDocument().line(3), kTyped);
        QVERIFY(kvr::test::closeAndDelete(details));
        QVERIFY(kvr::test::closeAndDelete(list));
    }

    // The typing is taken in for input to a window the gate knows nothing of, as for every
    // command: no command asks for it by itself.
    void aCommandOfItsOwnReadsTheTyping() {
        QVERIFY(typedIntoTheList());
        QWidget window;
        auto* button = new QPushButton(QStringLiteral("read"), &window);
        QString read;
        connect(button, &QPushButton::clicked, &window,
                [&read] { read = mainDocument().line(3).toString(); });
        window.show();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(read, kTyped);
    }

    // A modifier pressed in the editor is typing, though the editor leaves it to the list: the
    // editor stays open with its text.
    void modifierKeysKeepTheEditorOpen() {
        const QPointer<QLineEdit> editor = typedIntoTheList();
        QVERIFY(editor);
        for (const Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt})
            QTest::keyPress(editor, key);
        QTest::keyClicks(editor, QStringLiteral("Z"));
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->text(), kTyped + u'Z');
        QCOMPARE(mainDocument().line(3), QStringLiteral("1 NAME Anna /Berg/"));
        QTest::keyClick(editor, Qt::Key_Escape);
    }

    // Esc in the editor discards the typing: the close box then asks nothing and the lines stay
    // as they were read.
    void escapeDiscardsTheTyping() {
        const QPointer<QLineEdit> editor = typedIntoTheList();
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!editor || !editor->isVisible());
        bool asked = false;
        kvr::test::onNextQuestion(qApp, [&asked](QMessageBox* box) {
            asked = true;
            box->findChild<QPushButton*>(QStringLiteral("KeepButton"))->click();
        });
        current->close();
        QCoreApplication::processEvents();
        QVERIFY(!asked);
        QVERIFY(!current || !current->isVisible());
        QCOMPARE(mainDocument().line(3), QStringLiteral("1 NAME Anna /Berg/"));
    }
};

KVR_TEST(TypingTakenInTest)
#include "TypingTakenInTest.moc"
