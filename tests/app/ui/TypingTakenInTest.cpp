#include "FileCommands.h"
#include "KvrTest.h"
#include "MainWindowFixture.h"
#include "NextQuestion.h"
#include "TestFiles.h"
#include "WindowClosing.h"

#include "analysis/results/ResultListMenus.h"
#include "analysis/results/ResultRow.h"
#include "analysis/results/ui/ResultRowsModel.h"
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
#include "core/PostedCalls.h"
#include "core/SharedTextBlocks.h"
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
#include "tools/ui/Anonymisieren.h"
#include "views/ui/info.h"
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
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <memory>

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

/// The commands that read, save, replace or drop the lines, each as its own function runs it,
/// without the input that starts it in the program.
enum class Reader {
    Save,
    Reload,
    FindNext,
    ShowAll,
    ReplaceAll,
    Analysis,
    Repair,
    Anonymisation,
    PersonList,
    HeaderView
};

/// What starts a command: a call from code that runs anyway, a timer, a posted call.
enum class Starter { Directly, Timer, PostedCall };

/// The item of menu for action.
/// The analysis the command started read the typed line; its finished run closes without its
/// question, and its driver, which the main window keeps, is joined, not left to the test's end.
void analysisReadTheTyping() {
    QVERIFY(current->athread);
    QCOMPARE(current->athread->GEDCOMzeilen.at(3), kTyped);
    const QPointer<Analyse> results = AnalyseInstance();
    QVERIFY(QTest::qWaitFor([&results] { return results->ProgressWheel1->isHidden(); },
                            kvr::test::kWorkWaitMs));
    QVERIFY(kvr::test::closeAndDelete(results));
    current->athread->join();
}

QAction* menuItemFor(const QMenu& menu, kvr::ResultMenuAction action) {
    for (QAction* item : menu.actions())
        if (item->data().toInt() == int(action))
            return item;
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Reader)
Q_DECLARE_METATYPE(Starter)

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
            analysisReadTheTyping();
            break;
        }
        default:
            break;
        }
        if (kvr::windowFlags().SuchfensterOffen)
            QVERIFY(kvr::test::closeAndDelete(Suchfenster::instance()));
        Analyse::setApplicationQuitting(false);
    }

    // A command that reads, saves, replaces or drops the lines reads the typing however it is
    // started: its own function, also called from a timer or a posted call, where no input
    // passes the typing gate, takes the typing in first.
    void everyReaderTakesTheTypingIn_data() {
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<Starter>("starter");
        const std::pair<const char*, Reader> readers[] = {
            {"save", Reader::Save},
            {"reload", Reader::Reload},
            {"find next", Reader::FindNext},
            {"show all", Reader::ShowAll},
            {"replace all", Reader::ReplaceAll},
            {"analysis", Reader::Analysis},
            {"repair", Reader::Repair},
            {"anonymisation", Reader::Anonymisation},
            {"person list", Reader::PersonList},
            {"header view", Reader::HeaderView},
        };
        const std::pair<const char*, Starter> starters[] = {
            {"directly", Starter::Directly},
            {"from a timer", Starter::Timer},
            {"from a posted call", Starter::PostedCall},
        };
        for (const auto& [readerName, reader] : readers)
            for (const auto& [starterName, starter] : starters)
                QTest::addRow("%s, %s", readerName, starterName) << reader << starter;
    }
    void everyReaderTakesTheTypingIn() {
        QFETCH(Reader, reader);
        QFETCH(Starter, starter);
        QPointer<QLineEdit> editor;
        // What a failed row leaves goes: its typing, so that the next row's close asks nothing,
        // and the windows its command opened.
        const auto leftOver = qScopeGuard([&editor] {
            if (editor && editor->isVisible())
                QTest::keyClick(editor, Qt::Key_Escape);
            Analyse::setApplicationQuitting(true);
            if (Analyse* results = openAnalyse())
                kvr::test::closeAndDelete(results);
            Analyse::setApplicationQuitting(false);
            if (Anonymisieren* anonymisation = Anonymisieren::openInstance())
                kvr::test::closeAndDelete(anonymisation);
            if (kvr::windowFlags().PersonenlisteOffen)
                kvr::test::closeAndDelete(PersonenlisteInstance());
            if (kvr::windowFlags().SuchfensterOffen)
                kvr::test::closeAndDelete(Suchfenster::instance());
            if (ZeigeAlle* hits = ZeigeAlle::openInstance())
                kvr::test::closeAndDelete(hits);
        });
        editor = typedIntoTheList();
        QVERIFY(editor);
        QPointer<Analyse> results;
        if (reader == Reader::Repair) {
            // A removal of the blanks at the end of the typed line, which reads it as typed.
            QTest::keyClick(editor, Qt::Key_Space);
            results = AnalyseInstance();
            kvr::SharedTextBlocks blocks;
            results->AnalyseRows->appendRows(
                {kvr::resultsRow({u"INDI"_qs, kvr::Severity::Error, 4, u"blanks"_qs,
                                  kvr::MessageKind::Finding, kvr::Repair::TrailingBlanks},
                                 kvr::languageTable().LanguageStrings(), blocks)});
        }

        // What the command read, where it hands that to the test.
        QString read;
        std::shared_ptr<QMenu> menu;
        QPointer<Anonymisieren> anonymisation;
        std::unique_ptr<QSignalSpy> anonymised;
        std::function<void()> command;
        switch (reader) {
        case Reader::Save:
            command = [] { current->Sichern(QString()); };
            break;
        case Reader::Reload:
            command = [this] { current->Oeffnen(file); };
            break;
        case Reader::FindNext:
            current->findNextOptions.pattern = false;
            current->LetzterSuchbegriff = QStringLiteral("QQQ");
            current->LetzteFundstelle = 0;
            command = [] { current->Weitersuchen(); };
            break;
        case Reader::ShowAll:
            command = [] {
                searchWindowFor(QStringLiteral("QQQ"), QString())->PushButton2_Action();
            };
            break;
        case Reader::ReplaceAll:
            command = [] {
                searchWindowFor(QStringLiteral("QQQ"), QStringLiteral("ZZZ"))->Ersetze();
            };
            break;
        case Reader::Analysis:
            command = [] { current->StartAnalyse(); };
            break;
        case Reader::Repair: {
            results->AnalyseListbox->selectRow(0);
            menu = results->AnalyseListbox_ConstructContextualMenu();
            QAction* item = menuItemFor(*menu, kvr::ResultMenuAction::RemoveBlanks);
            QVERIFY(item);
            command = [results, item] { results->AnalyseListbox_ContextualMenuAction(item); };
            break;
        }
        case Reader::Anonymisation:
            anonymisation = qobject_cast<Anonymisieren*>(AnonymisierenInstance());
            anonymisation->anonymiseLines =
                [&read](kvr::LineStore& lines,
                        const std::shared_ptr<const kvr::LineOutline>& outline,
                        const kvr::AnonymiseOptions& options, std::stop_token stop) {
                    read = lines.at(3).toString();
                    return kvr::anonymiseLines(lines, outline, options, stop);
                };
            anonymised =
                std::make_unique<QSignalSpy>(anonymisation.data(), &Anonymisieren::runFinished);
            command = [anonymisation] { anonymisation->PushButton1_Action(); };
            break;
        case Reader::PersonList:
            command = [] { current->BevelButton5_Action(); };
            break;
        case Reader::HeaderView:
            command = [] { current->BevelButton2_Action(); };
            break;
        }
        bool ran = false;
        bool asked = false;
        const auto run = [&ran, &asked, command] {
            // A question that comes is answered with cancel, which keeps the lines.
            kvr::test::onNextQuestion(qApp, [&asked](QMessageBox* box) {
                asked = true;
                box->findChild<QPushButton*>(QStringLiteral("KeepButton"))->click();
            });
            command();
            ran = true;
        };
        switch (starter) {
        case Starter::Directly:
            run();
            break;
        case Starter::Timer:
            QTimer::singleShot(0, current, run);
            break;
        case Starter::PostedCall:
            kvr::postToApplication(run);
            break;
        }
        QVERIFY(QTest::qWaitFor([&ran] { return ran; }, kvr::test::kWorkWaitMs));
        QVERIFY(!editor || !editor->isVisible());

        QString line = kTyped;
        switch (reader) {
        case Reader::Save:
            QCOMPARE(kvr::test::readBytes(file),
                     "\xEF\xBB\xBF" + QByteArray(kFile).replace("/Berg/", "/Berg/ QQQ"));
            break;
        case Reader::Reload:
            QVERIFY(asked);
            break;
        case Reader::FindNext:
            QCOMPARE(current->LetzteFundstelle, 4);
            break;
        case Reader::ShowAll: {
            QVERIFY(scanEnded(Suchfenster::instance()));
            const HitListModel* hits = ZeigeAlle::instance()->Fundstellen;
            QCOMPARE(hits->rowCount(), 1);
            QCOMPARE(hits->index(0).data(HitListModel::LineRole).toLongLong(), 3);
            QVERIFY(kvr::test::closeAndDelete(ZeigeAlle::instance()));
            break;
        }
        case Reader::ReplaceAll:
            QVERIFY(scanEnded(Suchfenster::instance()));
            line = QStringLiteral("1 NAME Anna /Berg/ ZZZ");
            break;
        case Reader::Analysis: {
            analysisReadTheTyping();
            break;
        }
        case Reader::Repair:
            QCOMPARE(results->AnalyseRows->row(0)[kvr::ColumnResult],
                     kvr::languageTable().LanguageString(68));
            break;
        case Reader::Anonymisation:
            QVERIFY(anonymised->count() == 1 || anonymised->wait(kvr::test::kWorkWaitMs));
            QCOMPARE(read, kTyped);
            line = mainDocument().line(3).toString();
            QVERIFY(line != kTyped);
            break;
        case Reader::PersonList:
            QVERIFY(kvr::test::closeAndDelete(PersonenlisteInstance()));
            break;
        case Reader::HeaderView:
            QVERIFY(kvr::test::closeAndDelete(info::instance()));
            break;
        }
        QCOMPARE(asked, reader == Reader::Reload);
        QCOMPARE(mainDocument().line(3), line);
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
