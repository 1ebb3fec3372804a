/*
 * Drives the search window through its fields, buttons and keys, and checks what comes of it in
 * the main window's list, the hit list, the document and the notices. A case commonly calls
 * windowWith for a fresh main window, then searchWindow to fill in term and options, then starts
 * find-next, show-all or replace-all. Show-all and replace-all may go on scanning on the event
 * loop after the call has returned, so their results are read only once the scan has ended. The
 * notices and the count of bad patterns are shared by the cases and start empty with each
 * windowWith. The last case puts a recorder in the main window's place and compares the calls it
 * receives.
 */
#include "KvrTest.h"
#include "TestFiles.h"
#include "TestMainWindow.h"

#include "app/mainlist/ui/TreeListModel.h"
#include "app/mainlist/ui/TreeListView.h"
#include "app/MainWindowAccess.h"
#include "app/ui/App.h"
#include "app/ui/MainWindowLinks.h"
#include "app/ui/Window1.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "core/RoomHold.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/WindowFlags.h"
#include "gedcom/Document.h"
#include "gedcom/Utf8Save.h"
#include "i18n/CurrentText.h"
#include "i18n/GermanTexts.h"
#include "preferences/PreferenceDefaults.h"
#include "search/ui/HitListModel.h"
#include "search/ui/LoadedTextView.h"
#include "search/ui/RegExBadge.h"
#include "search/ui/Suchfenster.h"
#include "search/ui/TermField.h"
#include "search/ui/ZeigeAlle.h"
#include "views/ui/Personenliste.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

namespace {

const QStringList kFile = {
    QStringLiteral("0 HEAD"),              // 0
    QStringLiteral("1 SOUR Indi"),         // 1
    QStringLiteral("0 @I1@ INDI"),         // 2
    QStringLiteral("1 NAME Anna /Meier/"), // 3
    QStringLiteral("1 name anna /MEIER/"), // 4
    QStringLiteral("0 @I2@ indi"),         // 5
    QStringLiteral("1 NAME Carl /meier/"), // 6
    QStringLiteral("0 TRLR"),              // 7
};

// The pointer turns null by itself when the window is deleted, so the next windowWith hands
// closeMainWindow either a living window or null.
QPointer<Window1> current;
// Filled by the handler that initTestCase installs. The cases compare the whole list, so a notice
// too many fails them just as a missing one does.
QStringList notices;
// Counted by the callback that windowWith puts into the main window, in place of what the window
// would show for an invalid pattern.
int badPatterns = 0;

// Both windows are reached through instance(), which hands out the same window until it is gone. A
// case that wants fresh ones has to close the old ones and see them deleted first.
void closeWindows() {
    // instance() makes the search window when there is none, so the flag is asked first; otherwise
    // a window would be made only to be closed.
    if (kvr::windowFlags().SuchfensterOffen)
        Suchfenster::instance()->close();
    ZeigeAlle::instance()->close();
    // A window that is deleted later would otherwise live until the event loop runs again, and the
    // next instance() could meet its remains. Sending the deferred deletes here finishes the
    // closing before the function returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The search windows go first, because closing a search window still reaches the main window with
// its options. Every call gives a new main window, so selection, last term and find-next options
// of an earlier case don't carry over.
Window1* windowWith(const QStringList& lines) {
    closeWindows();
    kvr::test::closeMainWindow(current);
    current = Window1Instance();
    // No tick of this timer can then change the window in the middle of a case.
    current->Timer1->stop();
    current->showBadPattern = [] { ++badPatterns; };
    // Keys really held down on the machine that runs the tests would otherwise decide how an
    // action behaves.
    current->heldModifiers = [] { return Qt::KeyboardModifiers(); };
    // The document gets its lines before the table is filled from it; the other way round the list
    // would still show what was there before.
    programDocument()->setFile(lines, QStringLiteral("UTF-8"), QString());
    current->TabelleBelegen();
    // Cleared last, so that a notice raised while the old windows close or the new one is set up
    // is not counted against the case.
    notices.clear();
    badPatterns = 0;
    return current;
}

// Opens the search window, or takes the one already open, without showing it. The case option
// defaults to set, as it is in a newly opened window.
Suchfenster* searchWindow(const QString& term, bool regex, bool ignoreCase = true) {
    Suchfenster* window = Suchfenster::instance();
    // The options are set before the term, so that the change of term is handled, marked and
    // handed on with them already in force.
    window->CheckBox1->setChecked(regex);
    window->CheckBox2->setChecked(ignoreCase);
    window->TextField1->setText(term);
    return window;
}

/// Waits until the window's scan has ended or the window has gone: a scan that outlasts its
/// moment ends on the event loop.
[[nodiscard]] bool scanEnded(const QPointer<Suchfenster>& search) {
    // A window that closes itself after show-all leaves the pointer null, which counts as ended.
    // True therefore doesn't promise that the window is still there: look at the pointer before
    // using it again.
    return QTest::qWaitFor([&search] { return !search || !search->scanning(); },
                           kvr::test::kWorkWaitMs);
}

/// The hidden line indexes of the hit list's rows, "-" for the no-hits row.
QString hitLines() {
    const HitListModel* hits = ZeigeAlle::instance()->Fundstellen;
    QStringList out;
    for (int r = 0; r < hits->rowCount(); ++r) {
        const qint64 line = hits->index(r).data(HitListModel::LineRole).toLongLong();
        out.append(line < 0 ? QStringLiteral("-") : QString::number(line));
    }
    return out.join(u' ');
}

/// Every line of the hit list's text, joined by LF.
QString shownText(const LoadedTextView* view) {
    QStringList lines;
    for (qint64 k = 0; k < view->text().lineCount(); ++k)
        lines.append(view->text().line(k).toString());
    return lines.join(u'\n');
}

/// The colour of each character of the term as the field paints it: k, b or r.
QString paintedColours(const TermField* field) {
    // The marking is read from the formats laid over the block's layout, not from the character
    // formats of the text itself. Only the first block is looked at, which is enough as the field
    // keeps its term in a single one.
    const QTextBlock block = field->document()->firstBlock();
    // Each character starts as k, so one that no format range covers counts as black.
    QString out(block.text().size(), u'k');
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        // Only pure blue and pure red are told apart; another colour would come out as k.
        const QColor colour = range.format.foreground().color();
        const QChar letter = colour == QColor(0, 0, 255)   ? u'b'
                             : colour == QColor(255, 0, 0) ? u'r'
                                                           : u'k';
        // A range is a start and a length within the block: start 1 and length 1 on "a.b" turns
        // "kkk" into "krk".
        for (int i = range.start; i < range.start + range.length; ++i)
            out[i] = letter;
    }
    return out;
}

/// A main window that records what the search window asks of it.
class RecordingMainWindow : public kvr::MainWindowAccess {
public:
    // Decides what isOpen answers. With false the cases expect an empty call list, which shows
    // that the search window asks before it reaches for the main window.
    bool shownOpen = true;
    // One word for each recorded call, in the order they came in. isOpen, document, isLoading,
    // findNextUnderway and setLoadingProgress leave no entry, so an empty list doesn't rule those
    // out.
    QStringList calls;
    // Shared with whoever calls document(), so a case can read from here what replace-all did to
    // the lines.
    std::shared_ptr<kvr::Document> shown = std::make_shared<kvr::Document>();

    bool isOpen() const override { return shownOpen; }
    std::shared_ptr<kvr::Document> document() override { return shown; }
    void open() override { calls.append(QStringLiteral("open")); }
    void bringToFront() override { calls.append(QStringLiteral("front")); }
    void rebuild() override { calls.append(QStringLiteral("rebuild")); }
    // Records only when the returned function is run; preparing alone leaves no trace.
    std::function<void()> prepareIndexed(const kvr::RecordIndex&) override {
        return [this] { calls.append(QStringLiteral("showIndexed")); };
    }
    bool isLoading() override { return false; }
    void showLoadingPage(int) override { calls.append(QStringLiteral("loading")); }
    void setLoadingProgress(qint64) override {}
    void hideLoadingPage() override { calls.append(QStringLiteral("list")); }
    // The answer differs from the "Carl" that the cases type, so a call list shows whether a term
    // was taken over from here or entered in the field.
    QString searchTerm() override {
        calls.append(QStringLiteral("term"));
        return QStringLiteral("Anna");
    }
    void setSearchTerm(const QString& term) override {
        calls.append(QStringLiteral("term=") + term);
    }
    void jumpToLine(const QString& lineIndex) override {
        calls.append(QStringLiteral("jump=") + lineIndex);
    }
    void setLatestRun(std::shared_ptr<kvr::AnalysisRun>) override {
        calls.append(QStringLiteral("run"));
    }
    // No term, pattern search on, case ignored. The pattern option is on because an unchecked box
    // is what a search window opened without a main window shows; only so can the two be told
    // apart.
    kvr::FindNextOptions findNextOptions() override {
        calls.append(QStringLiteral("options"));
        return {std::nullopt, true, true};
    }
    // Written as term, kind and case, for example "options=Carl,pattern,A=a". A missing term is
    // written as "none", so that it can't be mistaken for an empty one.
    void setFindNextOptions(const kvr::FindNextOptions& options) override {
        calls.append(QStringLiteral("options=%1,%2,%3")
                         .arg(options.term.value_or(QStringLiteral("none")),
                              options.pattern ? QStringLiteral("pattern") : QStringLiteral("text"),
                              options.ignoreCase ? QStringLiteral("A=a") : QStringLiteral("case")));
    }
    void restartFindNext() override { calls.append(QStringLiteral("restart")); }
    bool findNextUnderway() override { return false; }
    void findNext() override { calls.append(QStringLiteral("next")); }
    void showBadPattern() override { calls.append(QStringLiteral("bad")); }
};

} // namespace

// Each private slot is a case of its own, and one with a partner ending in _data runs once for
// each row added there. The first failing check leaves the slot at once, so clean-up at its end
// may be skipped; windowWith and the scope guards see to it that the next case starts from a known
// state.
class SuchfensterTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private Q_SLOTS:
    void initTestCase() {
        // The root moves to the temporary directory before texts and preferences are set, so that
        // what is looked up below it is not the user's own. The directory goes away with the test
        // object.
        kvr::Folders::setRoot(folders.path());
        VariablenUndMethoden::LanguageStringsBelegen();
        VariablenUndMethoden::VorgabenSetzen();
        // Notices land in a list instead of in front of a user, where they would have to be
        // answered before a case could go on.
        VariablenUndMethoden::setNoticeHandler([](const QString& text) { notices.append(text); });
    }
    void cleanupTestCase() {
        // The windows close while handler and folders are still those of the tests; only after
        // that are both set back.
        closeWindows();
        kvr::test::closeMainWindow(current);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VariablenUndMethoden::setNoticeHandler(nullptr);
        kvr::Folders::setRoot(QString());
    }

    // With the option set, an operator is coloured and a letter stays black. In the term \. the
    // backslash takes the point's meaning away, so both stay black. In \\( the first backslash
    // escapes the second, which leaves the bracket an operator: "kkb". The badge shows for a term
    // with a backslash too, even when nothing in it is coloured.
    void termIsMarkedAsItIsTyped_data() {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("colours");
        QTest::addColumn<bool>("special");
        QTest::newRow("empty") << QString() << QString() << false;
        QTest::newRow("letters") << QStringLiteral("Meier") << QStringLiteral("kkkkk") << false;
        QTest::newRow("point") << QStringLiteral("a.b") << QStringLiteral("krk") << true;
        QTest::newRow("escaped point") << QStringLiteral("\\.") << QStringLiteral("kk") << true;
        QTest::newRow("bracket after two backslashes")
            << QStringLiteral("\\\\(") << QStringLiteral("kkb") << true;
    }
    void termIsMarkedAsItIsTyped() {
        QFETCH(QString, term);
        QFETCH(QString, colours);
        QFETCH(bool, special);
        windowWith(kFile);
        // Starting from "x" makes the term of each row a real change, also in the row where it is
        // empty.
        Suchfenster* search = searchWindow(QStringLiteral("x"), true);
        search->show();
        search->TextField1->setText(term);
        QCOMPARE(paintedColours(search->TextField1), colours);
        QCOMPARE(search->RoundRectangle1->isVisibleTo(search), special);
        QCOMPARE(search->TextField1->background(),
                 special ? QColor(255, 255, 180) : QColor(Qt::white));

        // Without the option the term stays black; background and badge stay as they were.
        search->CheckBox1->setChecked(false);
        search->TextField1->setText(QStringLiteral("a.b"));
        QCOMPARE(paintedColours(search->TextField1), QStringLiteral("kkk"));
        QCOMPARE(search->RoundRectangle1->isVisibleTo(search), special);
        search->close();
    }

    // A line of the file never holds a line break, so a term with one could find nothing. CR LF in
    // the middle and the LF at the end both go, without a space in their place: "1 NAMEAnna".
    void pastedLineBreaksAreDropped() {
        windowWith(kFile);
        Suchfenster* search = searchWindow(QString(), false);
        QSignalSpy pressed(search->TextField1, &TermField::returnPressed);
        QGuiApplication::clipboard()->setText(QStringLiteral("1 NAME\r\nAnna\n"));
        search->TextField1->paste();
        QCOMPARE(search->TextField1->text(), QStringLiteral("1 NAMEAnna"));
        // Return must not reach the text as a new line. It is reported once as a signal, and the
        // field still has one block.
        QTest::keyClick(search->TextField1, Qt::Key_Return);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(search->TextField1->document()->blockCount(), 1);
    }

    // Return and Enter press "Suchen" wherever the focus is.
    void returnSearchesFromEveryControl_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        // The controls are reached by object name. Eight controls with two keys each give 16 rows.
        for (const char* control : {"TextField1", "TextField2", "PushButton1", "CheckBox1",
                                    "CheckBox2", "PushButton2", "PushButton3", "PushButton4"}) {
            QTest::addRow("Return on %s", control) << control << int(Qt::Key_Return);
            QTest::addRow("Enter on %s", control) << control << int(Qt::Key_Enter);
        }
    }
    void returnSearchesFromEveryControl() {
        QFETCH(QString, control);
        QFETCH(int, key);
        Window1* window = windowWith(kFile);
        Suchfenster* search = searchWindow(QStringLiteral("carl"), false);
        search->show();
        // The keys go to a window that is really on the screen, so that setting the focus has its
        // effect.
        QVERIFY(QTest::qWaitForWindowExposed(search, kvr::test::kWorkWaitMs));
        auto* target = search->findChild<QWidget*>(control);
        QVERIFY(target);
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(window->LetzterSuchbegriff, QStringLiteral("carl"));
        QCOMPARE(search->PushButton1->text(), kvr::currentText(kvr::entry::kNext));
        const QModelIndexList selected = window->Listbox1->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(window->Listbox1Rows->lineOf(selected.first().row()), qint64(6));
        QCOMPARE(search->CheckBox1->isChecked(), false);
        QCOMPARE(search->CheckBox2->isChecked(), true);
        QVERIFY(ZeigeAlle::instance()->isHidden());
        QVERIFY(notices.isEmpty());
        search->close();
    }

    // A no-break space is one character of its own in the term, the replacement and the file.
    void noBreakSpaceStaysAsTyped() {
        // A text document's toPlainText turns U+00A0 into an ordinary space, so a field built on
        // one loses the character unless it reads its text another way. The case follows the
        // character from the keyboard through search and replacement to the saved bytes.
        const QString nbsp(QChar(0x00A0));
        QStringList lines = kFile;
        lines[3] = QStringLiteral("1 NAME Dr. med /Meier/");
        lines[6] = QStringLiteral("1 NAME Dr.") + nbsp + QStringLiteral("med /Meier/");
        Window1* window = windowWith(lines);
        Suchfenster* search = searchWindow(QString(), false);
        search->show();
        QTest::keyClicks(search->TextField1, QStringLiteral("Dr.") + nbsp + QStringLiteral("med"));
        QCOMPARE(search->TextField1->text(), QStringLiteral("Dr.") + nbsp + QStringLiteral("med"));
        QTest::keyClicks(search->TextField2, QStringLiteral("Prof.") + nbsp);
        QCOMPARE(search->TextField2->text(), QStringLiteral("Prof.") + nbsp);
        search->Ersetze();
        QVERIFY(scanEnded(search));
        const kvr::Document& document = window->document();
        QCOMPARE(document.line(3), lines.at(3));
        QCOMPARE(document.line(6),
                 QStringLiteral("1 NAME Prof.") + nbsp + QStringLiteral(" /Meier/"));

        // In UTF-8 the character U+00A0 is the two bytes C2 A0. The space before the slash is an
        // ordinary one and stays a single byte.
        const QByteArray bytes = kvr::Utf8SaveBytes(document.lines(), u"\n");
        QVERIFY(bytes.contains("1 NAME Prof.\xC2\xA0 /Meier/"));
        QVERIFY(bytes.contains("1 NAME Dr. med /Meier/"));

        search->TextField1->setText(QStringLiteral("Prof.") + nbsp);
        search->PushButton2_Action();
        QVERIFY(scanEnded(search));
        QCOMPARE(hitLines(), QStringLiteral("6"));
    }

    // The last row is the counterpart: without Ctrl the same key has to end up in the field as
    // text and must not close anything.
    void closeKeysCloseFromEveryControl_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Esc in the term") << "TextField1" << int(Qt::Key_Escape) << 0 << true;
        QTest::newRow("Ctrl+w in the replacement")
            << "TextField2" << int(Qt::Key_W) << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+W on a check box")
            << "CheckBox2" << int(Qt::Key_W) << int(Qt::ControlModifier) << true;
        QTest::newRow("W alone is typed") << "TextField1" << int(Qt::Key_W) << 0 << false;
    }
    void closeKeysCloseFromEveryControl() {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        windowWith(kFile);
        QPointer<Suchfenster> search = searchWindow(QString(), false);
        search->show();
        auto* target = search->findChild<QWidget*>(control);
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Closing deletes the window only later. The deferred deletes are sent here, so that the
        // pointer tells at once whether the key closed it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(search.isNull(), closes);
        QCOMPARE(kvr::windowFlags().SuchfensterOffen, !closes);
        if (!closes) {
            QCOMPARE(search->TextField1->text(), QStringLiteral("w"));
            search->close();
        }
    }

    // The term and the pattern option outlive the window because the main window holds them. The
    // case option was cleared here and comes back set, and the replacement comes back empty.
    void reopeningKeepsTermAndOptionOnly() {
        Window1* window = windowWith(kFile);
        Suchfenster* search = searchWindow(QStringLiteral("Meier"), true, false);
        search->TextField2->setText(QStringLiteral("Maier"));
        // Find-next hands the term to the main window, from where the next search window takes it.
        search->PushButton1_Action();
        search->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window->findNextOptions.pattern);

        search = Suchfenster::instance();
        QCOMPARE(search->TextField1->text(), QStringLiteral("Meier"));
        // The old term is selected, so that typing replaces it.
        QCOMPARE(search->TextField1->selectedText(), QStringLiteral("Meier"));
        QVERIFY(search->CheckBox1->isChecked());
        QVERIFY(search->CheckBox2->isChecked());
        QVERIFY(search->TextField2->text().isEmpty());
        QVERIFY(!search->ZA);
        search->close();
    }

    void showAllListsTheMatchingLines_data() {
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("regex");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<QString>("lines");
        QTest::newRow("plain ignores case, A=a cleared") << "indi" << false << false << "1 2 5";
        QTest::newRow("plain, A=a set") << "indi" << false << true << "1 2 5";
        QTest::newRow("pattern, case counts") << "^1 NAME" << true << false << "3 6";
        QTest::newRow("pattern, case ignored") << "^1 name" << true << true << "3 4 6";
        QTest::newRow("no hit") << "Schulz" << false << true << "-";
    }
    void showAllListsTheMatchingLines() {
        QFETCH(QString, term);
        QFETCH(bool, regex);
        QFETCH(bool, ignoreCase);
        QFETCH(QString, lines);
        windowWith(kFile);
        QPointer<Suchfenster> search = searchWindow(term, regex, ignoreCase);
        search->PushButton2_Action();
        // A scan that outlasts its moment ends on the event loop; the window then closes.
        KVR_TRY_VERIFY(search.isNull());
        QVERIFY(notices.isEmpty());
        ZeigeAlle* list = ZeigeAlle::instance();
        QVERIFY(list->isVisible());
        QCOMPARE(hitLines(), lines);
        if (lines == u"-") {
            QCOMPARE(list->AnzahlFundstellen->text(), kvr::currentText(kvr::entry::kNoMatches));
            QCOMPARE(list->Fundstellen->index(0).data().toString(),
                     kvr::currentText(kvr::entry::kNoMatches));
            QCOMPARE(list->TextArea1->text().lineCount(), 0);
            return;
        }
        // The number of hits is the number of spaces between the line indexes plus one: "1 2 5"
        // has two spaces, so three matches are expected.
        QCOMPARE(list->AnzahlFundstellen->text(),
                 kvr::Str(lines.count(u' ') + 1) + u' ' + kvr::currentText(kvr::entry::kMatches));
        QCOMPARE(list->FundstellenListBox->currentIndex().row(), 0);
        // The text beside the hits is the whole file, not only the lines that were hit.
        QCOMPARE(shownText(list->TextArea1), kFile.join(u'\n'));
    }

    // Neither an invalid pattern nor an empty term starts a scan or closes the window. The steps
    // run in one window one after another, so the last one shows that nothing left over from the
    // refused searches blocks find-next.
    void showAllWithABadPatternLeavesSearchWorking() {
        Window1* window = windowWith(kFile);
        Suchfenster* search = searchWindow(QStringLiteral("("), true);
        search->PushButton2_Action();
        QCOMPARE(badPatterns, 1);
        QVERIFY(kvr::windowFlags().SuchfensterOffen);
        // An empty string means a hit list without rows, not even the one that says there are no
        // hits, because nothing was searched.
        QCOMPARE(hitLines(), QString());
        QVERIFY(!search->ZA);

        search->TextField1->setText(QString());
        search->PushButton2_Action();
        QCOMPARE(notices, QStringList{kvr::currentText(kvr::entry::kEnterSearchText)});
        QVERIFY(!search->ZA);

        search->TextField1->setText(QStringLiteral("Carl"));
        search->PushButton1_Action();
        const QModelIndexList selected = window->Listbox1->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(window->Listbox1Rows->lineOf(selected.first().row()), 6);
        search->close();
    }

    void replaceAllFromTheWindow_data() {
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("regex");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<QString>("with");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("line4");
        const QString line4 = kFile.at(4);
        const QString changed = kvr::currentText(kvr::entry::kLinesChanged);
        QTest::newRow("plain ignores case, no notice")
            << "Meier" << false << false << "Maier" << QStringList() << "1 name anna /Maier/";
        // One line changed is told in the singular.
        QTest::newRow("pattern, case counts")
            << "Meier" << true << false << "Maier"
            << QStringList{kvr::FillVars(kvr::currentText(kvr::entry::kOneLineChanged), "1")}
            << line4;
        QTest::newRow("pattern, case ignored, group")
            << "/(me)ier/" << true << true << "/\\1yer/" << QStringList{kvr::FillVars(changed, "3")}
            << "1 name anna /MEyer/";
        QTest::newRow("term only in line 0")
            << "HEAD" << true << true << "X" << QStringList{kvr::FillVars(changed, "0")} << line4;
        // Two notices in this order: the pattern is invalid, then the count of 0.
        QTest::newRow("bad pattern")
            << "(" << true << true << "X"
            << QStringList{kvr::currentText(kvr::entry::kInvalidRegularExpression),
                           kvr::FillVars(changed, "0")}
            << line4;
        // An empty pattern changes nothing and says so with the count of 0, whereas an empty plain
        // term in the next row stays silent.
        QTest::newRow("empty pattern")
            << "" << true << true << "X" << QStringList{kvr::FillVars(changed, "0")} << line4;
        QTest::newRow("empty text") << "" << false << true << "X" << QStringList() << line4;
    }
    void replaceAllFromTheWindow() {
        QFETCH(QString, term);
        QFETCH(bool, regex);
        QFETCH(bool, ignoreCase);
        QFETCH(QString, with);
        QFETCH(QStringList, shown);
        QFETCH(QString, line4);
        Window1* window = windowWith(kFile);
        window->setRowExpanded(1, true);
        const int nameRow = int(window->Listbox1Rows->rows().rowOfLine(4));
        QVERIFY(nameRow > 0);
        // The spy is set up after the row was expanded, so it sees only what replace-all causes.
        QSignalSpy refreshed(window->Listbox1Rows, &QAbstractItemModel::dataChanged);
        Suchfenster* search = searchWindow(term, regex, ignoreCase);
        search->TextField2->setText(with);
        search->Ersetze();
        KVR_TRY_VERIFY(!search->scanning());
        QCOMPARE(notices, shown);
        const kvr::Document& document = window->document();
        QCOMPARE(document.line(0), kFile.at(0));
        QCOMPARE(document.line(4), line4);
        const bool changed = document.lines() != kFile;
        QCOMPARE(document.ContentsChanged(), changed);
        // One refresh covers the whole replacement, whether one line changed or three; with
        // nothing changed there is none.
        QCOMPARE(refreshed.count(), changed ? 1 : 0);
        QCOMPARE(window->Listbox1Rows->index(nameRow, 0).data().toString(), line4);
        QVERIFY(kvr::windowFlags().SuchfensterOffen);
        search->close();
    }

    // Short of the room for the scan's strip or for the count notice, replace-all changes no
    // line, and its one notice says so.
    void replaceAllWithoutRoomChangesNothing_data() {
        QTest::addColumn<int>("failingHold");
        QTest::newRow("the strip's room") << 1;
        QTest::newRow("the count notice's room") << 2;
    }
    void replaceAllWithoutRoomChangesNothing() {
        QFETCH(int, failingHold);
        Window1* window = windowWith(kFile);
        Suchfenster* search = searchWindow(u"Meier"_qs, true, true);
        search->TextField2->setText(u"Maier"_qs);
        int holds = 0;
        kvr::setRoomHoldProbe([&holds, failingHold](std::size_t) {
            if (++holds == failingHold)
                throw std::bad_alloc();
        });
        // The probe holds a reference to a local counter and stays installed for the whole
        // program. The guard takes it out even when a check leaves the slot early.
        const auto noProbe = qScopeGuard([] { kvr::setRoomHoldProbe(nullptr); });
        search->Ersetze();
        KVR_TRY_VERIFY(!search->scanning());
        // Makes sure the failing hold was reached at all; otherwise the case could pass without a
        // shortage.
        QVERIFY(holds >= failingHold);
        QCOMPARE(notices, QStringList{kvr::currentText(kvr::entry::kNoLineChangedOutOfMemory)});
        QCOMPARE(window->document().lines(), kFile);
        QVERIFY(!window->document().ContentsChanged());
        search->close();
    }

    // Where a window's room cannot be had, no widget of it is made: the shortage is thrown
    // before the first, and the window is made once the room is there again.
    void windowWithoutRoomIsNotMade_data() {
        QTest::addColumn<bool>("hitList");
        QTest::newRow("search window") << false;
        QTest::newRow("hit list") << true;
    }
    void windowWithoutRoomIsNotMade() {
        QFETCH(bool, hitList);
        windowWith(kFile);
        // If either window still existed, instance() would hand it out and nothing would have to
        // be made, so nothing would be thrown.
        closeWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto make = [hitList]() -> QWidget* {
            if (hitList)
                return ZeigeAlle::instance();
            return Suchfenster::instance();
        };
        // Counts all widgets of the program and not only top-level windows, so a single child left
        // over from a half-made window shows up.
        const qsizetype widgets = QApplication::allWidgets().size();
        kvr::setRoomHoldProbe([](std::size_t) { throw std::bad_alloc(); });
        auto noProbe = qScopeGuard([] { kvr::setRoomHoldProbe(nullptr); });
        QVERIFY_THROWS_EXCEPTION(std::bad_alloc, make());
        QCOMPARE(QApplication::allWidgets().size(), widgets);
        // The probe has to go before the second attempt, which needs the room. The guard has
        // served the early exits up to here and is dismissed, as the next line does its work.
        noProbe.dismiss();
        kvr::setRoomHoldProbe(nullptr);
        QWidget* window = make();
        QVERIFY(window);
        window->close();
    }

    // An engine that gives up on a line (40 "a" in line 8, 30 words before ", Quelle:" in
    // line 9): each action keeps the document, tells the user which lines it could not search,
    // and reports no result as complete. Find-next is pressed until it stops.
    void engineThatGivesUp_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("result");
        // A run of n "a" without a "b" after it can be shared out among the repeats of (a+)+ in 2
        // to the power of n-1 ways, and each has to be refused. "Hans" as the alternative gives
        // the pattern a line it can find.
        const QString runs = QStringLiteral("(a+)+b|Hans");
        const QString words = QStringLiteral("(\\w+\\s?)+:");
        const auto text = [](qsizetype entry, const char* first, const char* second = nullptr) {
            return kvr::FillVars(kvr::currentText(entry), QString::fromLatin1(first),
                                 QString::fromLatin1(second));
        };
        // One match and one line not searched are counted in the singular.
        const QString matches = kvr::currentText(kvr::entry::kMatch);
        const QString unsearched = text(kvr::entry::kOneLineNotSearched, "1");
        QTest::newRow("find-next, 40 a after a hit")
            << "find-next" << runs << QStringList{text(kvr::entry::kLineNotSearched, "9")} << "7 8";
        QTest::newRow("find-next, 30 words")
            << "find-next" << words << QStringList{text(kvr::entry::kLineNotSearched, "10")} << "9";
        QTest::newRow("show-all, 40 a")
            << "show-all" << runs
            << QStringList{text(kvr::entry::kLinesNotSearchedNotice, "1", "9")}
            << "7|1 " + matches + ", " + unsearched;
        QTest::newRow("show-all, 30 words")
            << "show-all" << words
            << QStringList{text(kvr::entry::kLinesNotSearchedNotice, "1", "10")}
            << "-|" + kvr::currentText(kvr::entry::kNoMatches) + ", " + unsearched;
        QTest::newRow("replace-all, 40 a")
            << "replace-all" << runs
            << QStringList{text(kvr::entry::kNothingReplacedLineNotSearched, "9")} << "";
        QTest::newRow("replace-all, both")
            << "replace-all" << runs + u'|' + words
            << QStringList{text(kvr::entry::kNothingReplacedLineNotSearched, "9")} << "";
    }
    void engineThatGivesUp() {
        QFETCH(QString, action);
        QFETCH(QString, pattern);
        QFETCH(QStringList, shown);
        QFETCH(QString, result);
        const QStringList lines =
            QString::fromUtf8(
                kvr::test::readBytes(kvr::test::dataPath(u"search/engine-gives-up.ged"_qs)))
                .split(u'\n', Qt::SkipEmptyParts);
        Window1* window = windowWith(lines);
        QPointer<Suchfenster> search = searchWindow(pattern, true, false);
        search->TextField2->setText(QStringLiteral("Johann"));
        if (action == u"find-next") {
            // The stops in the order of the presses: the lines selected until the notice.
            QStringList stops;
            // Ends at the first notice. The limit of four presses keeps a find-next that never
            // gives one from running forever; the comparison below then fails instead.
            while (notices.isEmpty() && stops.size() < 4) {
                search->PushButton1_Action();
                const QModelIndexList selected = window->Listbox1->selectionModel()->selectedRows();
                QCOMPARE(selected.size(), 1);
                stops.append(QString::number(window->Listbox1Rows->lineOf(selected.first().row())));
            }
            QCOMPARE(stops.join(u' '), result);
            // The place to go on from is already past the undecided line, so another press would
            // not run into the same line again.
            QCOMPARE(window->LetzteFundstelle, stops.last().toLongLong() + 1);
            QCOMPARE(search->PushButton1->text(), kvr::currentText(kvr::entry::kNext));
        } else if (action == u"show-all") {
            search->PushButton2_Action();
            // The window closes itself once the scan has shown its hits.
            KVR_TRY_VERIFY(!search || !search->scanning());
            // The window has closed itself by now. Its deletion is finished here, so that the
            // check at the end of the case sees a null pointer and doesn't close it twice.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const ZeigeAlle* list = ZeigeAlle::instance();
            QCOMPARE(hitLines() + u'|' + list->AnzahlFundstellen->text(), result);
        } else {
            search->Ersetze();
            KVR_TRY_VERIFY(!search->scanning());
        }
        QCOMPARE(notices, shown);
        QCOMPARE(window->document().lines(), lines);
        QVERIFY(!window->document().ContentsChanged());
        if (search)
            search->close();
    }

    // A costly pattern: each line "x" and 30 "a" takes the engine to its limit undecided, each
    // line "x" and 18 "a" costs it many steps and is decided. The scan runs past a moment with
    // the window's event loop going on; it gives up, or stops at its button or at Esc in any
    // window of the program, and keeps what it found, called partial, the window open until a
    // second Esc; replace-all stopped changes nothing.
    void costlyPatternScan_data() {
        // The action names what ends the scan, and its first word decides the path below: those
        // that begin with "replace" run replace-all, the others show-all.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("windowStays");
        const QString undecided = u"x"_qs + QString(30, u'a');
        QTest::newRow("show-all gives up") << "give up" << undecided << true;
        QTest::newRow("show-all stopped") << "stop" << undecided << true;
        QTest::newRow("show-all stopped by Esc in the search window") << "Esc" << undecided << true;
        QTest::newRow("show-all stopped by Esc in the hit list")
            << "Esc in the hit list" << undecided << true;
        QTest::newRow("show-all stopped by Esc in the main window's menu bar")
            << "Esc in the main window" << undecided << true;
        QTest::newRow("show-all stopped by Esc in the person list")
            << "Esc in the person list" << undecided << true;
        QTest::newRow("show-all stopped by Esc in a cell editor of the main list")
            << "Esc in a cell editor" << undecided << true;
        QTest::newRow("replace-all stopped by Esc")
            << "replace, Esc" << u"x"_qs + QString(18, u'a') << true;
        QTest::newRow("replace-all stopped") << "replace" << u"x"_qs + QString(18, u'a') << true;
    }
    void costlyPatternScan() {
        QFETCH(QString, action);
        QFETCH(QString, line);
        QFETCH(bool, windowStays);
        QStringList lines{QStringLiteral("0 HEAD")};
        // Forty lines are far more than the five after which the first row gives up, and they
        // leave the other rows something to scan when the stop comes.
        for (int i = 0; i < 40; ++i)
            lines.append(line);
        // The person list opens on two persons at least; the scan is stopped before them.
        if (action == u"Esc in the person list")
            lines << QStringLiteral("0 @I1@ INDI") << QStringLiteral("1 NAME Anna /Meier/")
                  << QStringLiteral("0 @I2@ INDI") << QStringLiteral("1 NAME Carl /Meier/")
                  << QStringLiteral("0 TRLR");
        Window1* window = windowWith(lines);
        // The pattern finds nothing, as the x stands at the start of each line while x$ asks for
        // it at the end. To learn that, the engine has to go through the ways in which (.*)* can
        // divide the line.
        QPointer<Suchfenster> search = searchWindow(QStringLiteral("(.*)*x$"), true);
        search->TextField2->setText(QStringLiteral("y"));
        // Without the moment's wait the window answers at once, however fast the engine is.
        search->scanMoment = std::chrono::milliseconds(0);
        if (action == u"give up")
            search->undecidedLinesToGiveUp = 5;
        search->show();
        QVERIFY(QTest::qWaitForWindowExposed(search, kvr::test::kWorkWaitMs));
        // The window where Esc is pressed while the scan runs, and the control that takes it.
        QPointer<QWidget> escWindow = search.data();
        QPointer<QWidget> escControl = search->TextField1;
        if (action == u"Esc in the hit list") {
            escWindow = ZeigeAlle::instance();
            escControl = ZeigeAlle::instance()->FundstellenListBox;
        } else if (action == u"Esc in the main window") {
            window->show();
            escWindow = window;
            escControl = window->menuBar();
        } else if (action == u"Esc in the person list") {
            // The person list takes its persons from the document's index, which is built anew
            // from the lines of this case.
            window->document().reindex();
            escWindow = PersonenlisteInstance();
            QVERIFY(escWindow);
            escWindow->show();
            escControl = escWindow;
        } else if (action == u"Esc in a cell editor") {
            window->show();
            escWindow = window;
        }
        bool ranWhileScanning = false;
        // The timer is set before the scan starts but can fire only when the event loop runs. If
        // it then finds the scan still going, the window does answer during the scan.
        QTimer::singleShot(0, this, [&] { ranWhileScanning = search && search->scanning(); });

        const bool replace = action.startsWith(u"replace");
        if (replace)
            search->Ersetze();
        else
            search->PushButton2_Action();
        // The action has returned while the scan is still on. With a moment of 0 this holds on a
        // fast machine too.
        QVERIFY(search->scanning());
        KVR_TRY_VERIFY(ranWhileScanning);
        // The editor is opened while the scan runs, as the user does in the answering window.
        if (action == u"Esc in a cell editor") {
            // Opened only now, so the editor wasn't there when the scan began: Esc has to reach
            // the scan from a control made later as well.
            escControl = window->Listbox1->openEditor(0, 0, 0);
            QVERIFY(escControl);
        }
        if (action == u"stop" || action == u"replace") {
            // Over the hit list for show-all, over the search window for replace-all.
            QWidget* host =
                action == u"stop" ? static_cast<QWidget*>(ZeigeAlle::instance()) : search.data();
            host->findChild<QPushButton*>(QStringLiteral("StopButton"))->click();
        } else if (action.startsWith(u"Esc") || action == u"replace, Esc") {
            QTest::keyClick(escControl, Qt::Key_Escape);
            // The first Esc was the scan's only: the window and the control stay.
            QVERIFY(escWindow && escWindow->isVisible());
            QVERIFY(escControl && escControl->isVisible());
        }
        // The stop is only asked for by the click or key and takes effect on the event loop, so
        // the end of the scan is waited for.
        KVR_TRY_VERIFY(!search || !search->scanning());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(!search.isNull(), windowStays);
        QCOMPARE(window->document().lines(), lines);
        QVERIFY(!window->document().ContentsChanged());

        // A replacement that was stopped says that nothing was replaced, and the document was
        // compared above. The rest concerns the hit list, which replace-all doesn't fill.
        if (replace) {
            QCOMPARE(notices, QStringList{kvr::currentText(kvr::entry::kNothingReplacedStopped)});
            return;
        }
        QVERIFY(!search || !search->ZA);
        const QString count = ZeigeAlle::instance()->AnzahlFundstellen->text();
        const QString partial = kvr::currentText(kvr::entry::kPartialUpToLine);
        if (action == u"give up") {
            // Lines 1 to 5 undecided: the scan ends after line 5.
            QCOMPARE(notices,
                     QStringList{kvr::FillVars(kvr::currentText(kvr::entry::kShowAllGaveUp),
                                               QStringLiteral("5"), QStringLiteral("2"))});
            QCOMPARE(count, kvr::currentText(kvr::entry::kNoMatches) + u", "_qs +
                                kvr::FillVars(kvr::currentText(kvr::entry::kLinesNotSearched),
                                              QStringLiteral("5")) +
                                u", "_qs + kvr::FillVars(partial, QStringLiteral("6")));
            return;
        }
        // Stopped before the fifth undecided line: no notice of giving up.
        QVERIFY(count.contains(partial.section(u"<VAR1>"_qs, 0, 0)));
        // The texts are compared only up to their first placeholder, because how far the scan got
        // before the stop depends on the speed of the machine.
        const QString gaveUp =
            kvr::currentText(kvr::entry::kShowAllGaveUp).section(u"<VAR1>"_qs, 0, 0);
        // Undecided lines before the stop: the notice says after which line the scan stopped
        // and that the lines after it were not searched.
        const QString stoppedAfter =
            kvr::currentText(kvr::entry::kShowAllStoppedNotice).section(u"<VAR1>"_qs, 0, 0);
        // The list may also be empty: a stop that comes before any line was given up as undecided
        // leaves nothing to tell.
        for (const QString& notice : notices) {
            QVERIFY(!notice.startsWith(gaveUp));
            QVERIFY2(notice.startsWith(stoppedAfter), qPrintable(notice));
        }
        // Once the scan has ended, Esc does what it does there, as before: it closes the
        // window, or the cell editor. (The main window's would end the program.)
        if (action.startsWith(u"Esc") && action != u"Esc in the main window") {
            // Taken before the key is pressed, as the expected end is that this very object is
            // gone. For the cell editor it is the editor, for the other windows the window itself.
            const QPointer<QWidget> closing =
                action == u"Esc in a cell editor" ? escControl.data() : escWindow.data();
            QTest::keyClick(escControl, Qt::Key_Escape);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The person list may merely be hidden on closing and live on, so here not being
            // visible is enough.
            if (action == u"Esc in the person list")
                QVERIFY(!closing || !closing->isVisible());
            else
                QVERIFY(!closing);
            // Esc in the cell editor ends the editing only; the main window around it stays open.
            QVERIFY(window->isVisible() || action != u"Esc in a cell editor");
        }
    }

    // The welcome text is no file: replace-all changes nothing there and says so.
    void replaceAllLeavesTheWelcomeText_data() {
        QTest::addColumn<bool>("regex");
        QTest::newRow("plain") << false;
        QTest::newRow("pattern") << true;
    }
    void replaceAllLeavesTheWelcomeText() {
        QFETCH(bool, regex);
        // windowWith is of no use here, as it puts a file into the document. The window is
        // therefore made by hand and left with the text it starts with.
        closeWindows();
        kvr::test::closeMainWindow(current);
        current = Window1Instance();
        current->Timer1->stop();
        notices.clear();
        const QStringList welcome = current->document().lines().toStringList();
        // Without this check an unchanged text could simply mean that the term doesn't occur in
        // it.
        QVERIFY(welcome.join(u' ').contains(u"GEDCOM"));
        Suchfenster* search = searchWindow(QStringLiteral("GEDCOM"), regex);
        search->TextField2->setText(QStringLiteral("XYZ"));
        search->Ersetze();
        QCOMPARE(notices, QStringList{kvr::currentText(kvr::entry::kNoGedcomFile)});
        QCOMPARE(current->document().lines(), welcome);
        QVERIFY(!current->document().ContentsChanged());
        search->close();
    }

    void badgeAndHelpButtonOpenTheHelp() {
        windowWith(kFile);
        Suchfenster* search = searchWindow(QStringLiteral("a.b"), true);
        search->show();
        QVERIFY(QTest::qWaitForWindowExposed(search, kvr::test::kWorkWaitMs));
        QTest::mouseClick(search->StaticText3, Qt::LeftButton);
        QWidget* shown = nullptr;
        // The help window isn't reachable through the search window, so it is looked for by object
        // name among the top-level windows, and it counts only when visible.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == u"RegExHinweise" && window->isVisible())
                shown = window;
        QVERIFY(shown);
        shown->close();
        search->close();
    }
    void searchWindowReachesOnlyAnOpenMainWindow_data() {
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("calls");
        // The window first reads options and term. Putting "Anna" into the field then counts as a
        // new term, which restarts find-next and writes the options back with that term, just as
        // typing does in a later row.
        QTest::newRow("opening takes option and term")
            << true << "none"
            << "options term restart options=Anna,pattern,A=a";
        QTest::newRow("opening, closed") << false << "none"
                                         << "";
        QTest::newRow("search hands over the term") << true << "search"
                                                    << "term=Carl next";
        QTest::newRow("search, closed") << false << "search"
                                        << "";
        QTest::newRow("a new term restarts and is written") << true << "type"
                                                            << "restart options=Carl,pattern,A=a";
        QTest::newRow("a new term, closed") << false << "type"
                                            << "";
        // The case option is written without a restart; only a new term or closing the window
        // brings one.
        QTest::newRow("the case option is written") << true << "case"
                                                    << "options=Anna,pattern,case";
        QTest::newRow("the case option, closed") << false << "case"
                                                 << "";
        // On closing, the pattern option is kept, but the term is handed back as none and the case
        // option as set, whatever the window showed.
        QTest::newRow("closing keeps the option and restarts") << true << "close"
                                                               << "options=none,text,A=a restart";
        QTest::newRow("closing, closed") << false << "close"
                                         << "";
        QTest::newRow("a bad pattern") << true << "bad"
                                       << "bad";
        QTest::newRow("a bad pattern, closed") << false << "bad"
                                               << "";
        // Replace-all works on the document alone, so neither row expects a recorded call, while
        // the document changes in both.
        QTest::newRow("replace-all asks nothing of it") << true << "replace"
                                                        << "";
        QTest::newRow("replace-all, closed") << false << "replace"
                                             << "";
    }

    void searchWindowReachesOnlyAnOpenMainWindow() {
        QFETCH(bool, open);
        QFETCH(QString, action);
        QFETCH(QString, calls);
        // The search window reads options and term when it is made, so the old one has to be gone
        // before the recorder is installed.
        closeWindows();
        const auto main = std::make_shared<RecordingMainWindow>();
        main->shownOpen = open;
        main->shown->setFile(kFile, QStringLiteral("UTF-8"), QString());
        kvr::installMainWindowAccess(main);
        // The window closes while the recorder is still in place, so its last calls go there; only
        // then do the real links come back. The guard does this even when a check leaves the slot
        // early.
        const auto restore = qScopeGuard([] {
            closeWindows();
            installMainWindowLinks();
        });
        Suchfenster* search = Suchfenster::instance();
        if (action == u"none") {
            // With the main window closed nothing is asked, and the window opens with an unchecked
            // box and an empty term.
            QCOMPARE(search->CheckBox1->isChecked(), open);
            QCOMPARE(search->TextField1->text(), open ? QStringLiteral("Anna") : QString());
        } else if (action == u"search") {
            search->TextField1->setText(QStringLiteral("Carl"));
            // Entering the term has already recorded a restart and the options. Clearing the list
            // afterwards leaves only what the action itself causes; the other branches clear it in
            // the same way just before their action.
            main->calls.clear();
            search->PushButton1_Action();
        } else if (action == u"type") {
            main->calls.clear();
            search->TextField1->setText(QStringLiteral("Carl"));
        } else if (action == u"case") {
            main->calls.clear();
            search->CheckBox2->setChecked(false);
        } else if (action == u"close") {
            search->CheckBox1->setChecked(false);
            main->calls.clear();
            search->close();
        } else if (action == u"bad") {
            search->CheckBox1->setChecked(true);
            search->TextField1->setText(QStringLiteral("("));
            main->calls.clear();
            search->PushButton2_Action();
        } else if (action == u"replace") {
            search->CheckBox1->setChecked(false);
            search->TextField1->setText(QStringLiteral("Meier"));
            search->TextField2->setText(QStringLiteral("Berg"));
            main->calls.clear();
            search->Ersetze();
            KVR_TRY_VERIFY(!search->scanning());
            // The main window's document takes the change, open or not.
            QCOMPARE(main->shown->line(3), QStringLiteral("1 NAME Anna /Berg/"));
            QVERIFY(main->shown->ContentsChanged());
        }
        // The calls are joined into one string, so their order counts as well as their number.
        QCOMPARE(main->calls.join(u' '), calls);
    }
};

// A class with Q_OBJECT that is declared in a .cpp needs its meta-object code included in the same
// place, below the class, where its declaration is already known.
KVR_TEST(SuchfensterTest)
#include "SuchfensterTest.moc"
