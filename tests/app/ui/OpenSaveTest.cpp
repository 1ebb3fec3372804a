/*
 * Drives the main window through opening, reloading and saving files in temporary folders, then
 * checks notices, lines, title, remembered file and the bytes on disk. Each test gets its window
 * from freshWindow(), which closes the previous one, sets fixed answers for the dialogs and
 * empties the recorded notices and beeps. A load may go on after the call that started it, so
 * tests wait for Loading() to end before they read the result. Failures are provoked by scoped
 * helpers that must stay alive until the load or save is over.
 */
#include "FailingWrites.h"
#include "InjectedLoadFault.h"
#include "KvrTest.h"
#include "MainWindowFixture.h"
#include "NextQuestion.h"
#include "RefusedThreadStarts.h"
#include "TestFiles.h"
#include "WindowClosing.h"
#include "WriteTargets.h"

#include "app/mainlist/ui/TreeListModel.h"
#include "app/mainlist/ui/TreeListView.h"
#include "app/ui/App.h"
#include "app/ui/ProgramCommands.h"
#include "app/ui/Window1.h"
#include "core/Beep.h"
#include "core/ErrorReport.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "core/ReportBuffers.h"
#include "core/RoomHold.h"
#include "core/SystemErrorText.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "gedcom/LoadSignals.h"
#include "gedcom/Utf8Save.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageTable.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/Settings.h"
#include "views/HeaderScan.h"
#include "views/ui/info.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The main window's document, open or not.
kvr::Document& mainDocument() {
    return *programDocument();
}

// Filled by the handler that initTestCase() installs, in the order the notices are shown. Tests
// compare the whole list, so an additional or repeated notice fails them too.
QStringList notices;
int beeps = 0;
// A QPointer, so it turns null when the window is deleted by other means, and closeCurrent() can
// be called with no window left.
QPointer<Window1> current;

void closeCurrent() {
    kvr::test::closeWithoutQuestion(current);
}

/// A new main window whose dialogs answer as a test says: the open dialog cancels, the save
/// dialog cancels, the encoding warning declines and the encoding question cancels.
Window1* freshWindow() {
    // The old window is closed and its deferred deletion carried out before the next one is
    // fetched. The notices and beeps are reset last, so nothing raised by closing or building a
    // window counts towards the test.
    closeCurrent();
    current = Window1Instance();
    current->Timer1->stop();
    current->openFileDialog = [] { return QString(); };
    current->saveFileDialog = [](const QString&) { return QString(); };
    current->confirmEncodingChange = [] { return false; };
    current->askEncoding = [](const QRect&) { kvr::loadSignals().EncodingAbfrageAbbruch = true; };
    notices.clear();
    beeps = 0;
    return current;
}

// Reads the table at the time of the call. A test that has loaded other language texts must
// restore the German ones before it uses this for an expected notice.
QString text(int entry) {
    return kvr::languageTable().LanguageString(entry);
}

// Searches the joined log for label as a substring while holding the mutex that guards the
// buffers, because other threads may add to the report meanwhile.
bool flowLogHas(const QString& label) {
    std::lock_guard lock(kvr::reportBuffers().reportMutex);
    return kvr::reportBuffers().Ablaufprotokoll.join(u'\n').contains(label);
}

/// Opens path and waits until the load has ended.
void openAndWait(Window1* window, const QString& path) {
    window->Oeffnen(path);
    KVR_TRY_VERIFY(!window->Loading());
}

/// Answers the next question about unsaved changes with the discard button.
void discardOnNextQuestion() {
    // Must be called before the command that raises the question, since the box is answered while
    // that command runs. The button is found by object name, so its caption and the current
    // language do not matter.
    kvr::test::onNextQuestion(qApp, [](QMessageBox* box) {
        if (auto* discard = box->findChild<QPushButton*>(QStringLiteral("DiscardButton")))
            discard->click();
    });
}

const QByteArray kFamily = "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Anna /Berg/\r\n"
                           "0 @I2@ INDI\r\n1 NAME Karl /Berg/\r\n0 TRLR\r\n";

} // namespace

Q_DECLARE_METATYPE(kvr::LoadStep)
Q_DECLARE_METATYPE(kvr::test::LoadFault)

class OpenSaveTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;
    // Shared by the tests of this class, so files written by one are still there for the next.
    // Tests that check what a folder holds, or that damage their target, use a temporary folder of
    // their own.
    QTemporaryDir files;

private Q_SLOTS:
    void initTestCase() {
        kvr::Folders::setRoot(folders.path());
        VariablenUndMethoden::LanguageStringsBelegen();
        VariablenUndMethoden::VorgabenSetzen();
        VariablenUndMethoden::setNoticeHandler([](const QString& shown) { notices << shown; });
        kvr::setBeepHandler([] { ++beeps; });
    }
    void cleanupTestCase() {
        // The window goes first, while the recording handlers and the temporary root are still in
        // place; the process-wide settings and handlers are put back after it.
        closeCurrent();
        kvr::editSettings([](kvr::Settings& state) { state.AnalyseAutostart = false; });
        VariablenUndMethoden::setNoticeHandler(nullptr);
        kvr::setBeepHandler(nullptr);
        kvr::Folders::setRoot(QString());
    }
    void cleanup() {
        // Qt Test runs this after each data row, also when a check has failed and left the test
        // early, so an autostart switched on by one row does not add notice 1 to the next.
        kvr::editSettings([](kvr::Settings& state) { state.AnalyseAutostart = false; });
    }

    // A refused file: its notice, then the closing steps (here the autostart's notice 1 on the
    // welcome text); the window, its lines and its file are left as they were.
    void refusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("entry");
        // An entry of 0 stands for no refusal notice. The cancelled row passes an empty path, and
        // the open dialog set by freshWindow() answers with an empty one as well.
        QTest::newRow("dialog cancelled") << "" << 0;
        QTest::newRow("folder named .ged") << "folder.ged" << 553;
        QTest::newRow("other extension") << "family.txt" << 554;
        // The ending counts from the last dot: "family." has an empty one and "family.ged.bak"
        // ends in .bak, so both get notice 554 although the files exist and hold valid lines.
        QTest::newRow("name ending in a dot") << "family." << 554;
        QTest::newRow("extension after .ged") << "family.ged.bak" << 554;
        QTest::newRow("missing file") << "missing.ged" << 598;
        QTest::newRow("dangling link") << "dangling.ged" << 598;
    }
    void refusals() {
        QFETCH(QString, name);
        QFETCH(int, entry);
        // A real folder whose name has the accepted ending, so it can be refused for its kind
        // alone. The link made below points to a name that is never created.
        QDir(files.path()).mkpath(QStringLiteral("folder.ged"));
        kvr::test::writeBytes(files.filePath(QStringLiteral("family.txt")), kFamily);
        kvr::test::writeBytes(files.filePath(QStringLiteral("family.")), kFamily);
        kvr::test::writeBytes(files.filePath(QStringLiteral("family.ged.bak")), kFamily);
        QFile::link(files.filePath(QStringLiteral("nowhere")),
                    files.filePath(QStringLiteral("dangling.ged")));

        Window1* window = freshWindow();
        const QStringList welcome = mainDocument().lines().toStringList();
        // Switched on only after the window exists and its welcome lines are noted, so that the
        // one notice 1 expected comes from the closing steps of this call.
        kvr::editSettings([](kvr::Settings& state) { state.AnalyseAutostart = true; });
        window->Oeffnen(name.isEmpty() ? QString() : files.filePath(name));
        // Checked without waiting: a refusal has to be settled inside the call, before a load
        // starts.
        QVERIFY(!window->Loading());
        QStringList expected;
        if (entry)
            expected << text(entry);
        // The refusal comes first and the autostart's notice second. For missing.ged the list is
        // 598, 1; for the cancelled dialog it is 1 alone.
        expected << text(1);
        QCOMPARE(notices, expected);
        QCOMPARE(window->windowTitle(), QStringLiteral("Kalvora"));
        QCOMPARE(mainDocument().lines(), welcome);
        QVERIFY(window->document().Datei().isEmpty());
        QCOMPARE(window->PagePanel1->currentIndex(), 0);
    }

#ifdef Q_OS_UNIX
    // A pipe would hold the read until a writer came, a device would feed it without end: both
    // are refused at once with the file's name and the reason, on opening and on reloading.
    void nonRegularFilesAreRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("reload");
        QTest::newRow("pipe") << "pipe" << false;
        QTest::newRow("link to an endless device") << "device" << false;
        QTest::newRow("reloaded file become a pipe") << "pipe" << true;
    }
    void nonRegularFilesAreRefused() {
        QFETCH(QString, kind);
        QFETCH(bool, reload);
        QTemporaryDir place;
        const QString path = place.filePath(QStringLiteral("x.ged"));
        Window1* window = freshWindow();
        // For a reload the path first holds a regular file that the window opens. It is then
        // removed, because mkfifo() fails on a name that is already taken.
        if (reload) {
            openAndWait(window, kvr::test::writeBytes(path, kFamily));
            QVERIFY(QFile::remove(path));
        }
        if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        const QStringList shown = mainDocument().lines().toStringList();
        notices.clear();
        // The autostart is on only for the opening rows, which is why notice 1 is added to the
        // expected list just for them.
        kvr::editSettings([&](kvr::Settings& state) { state.AnalyseAutostart = !reload; });
        if (reload)
            QVERIFY(ProgramCommands()._AblageNeuladen_Action());
        else
            window->Oeffnen(path);
        QVERIFY(!window->Loading());
        // The texts are nested: the inner one puts the full path into the reason, and the outer
        // one joins the short file name with that reason.
        QStringList expected{kvr::FillVars(
            text(int(kvr::entry::kFileNotRead)), QStringLiteral("x.ged"),
            kvr::FillVars(text(int(kvr::entry::kNoRegularFile)), QDir::toNativeSeparators(path)))};
        if (!reload)
            expected << text(1);
        QCOMPARE(notices, expected);
        QCOMPARE(mainDocument().lines(), shown);
        // A refused opening leaves the window without a file, while a refused reload keeps the
        // path it had, so the user can reload again once a regular file is back.
        QCOMPARE(window->document().Datei(), reload ? path : QString());
        QCOMPARE(window->PagePanel1->currentIndex(), 0);
    }
#endif

    void refusalKeepsTheShownFile() {
        Window1* window = freshWindow();
        const QString path =
            kvr::test::writeBytes(files.filePath(QStringLiteral("kept.ged")), kFamily);
        openAndWait(window, path);
        // The file has four level-0 lines but three entries are expected here; the file in
        // loadedFile() has three such lines and gives two.
        QCOMPARE(mainDocument().Personendaten().size(), 3);
        notices.clear();
        window->Oeffnen(files.filePath(QStringLiteral("gone.ged")));
        QCOMPARE(notices, QStringList{text(598)});
        QCOMPARE(window->windowTitle(), QStringLiteral("Kalvora (kept.ged)"));
        QCOMPARE(window->document().Dateiname(), QStringLiteral("kept.ged"));
        QCOMPARE(window->document().Datei(), path);
        QCOMPARE(mainDocument().Personendaten().size(), 3);
        QCOMPARE(mainDocument().lines().size(), 7);
    }

    // Where the system starts no further thread, the load and its parts run on the window's
    // thread, with the same outcome.
    void loadedFile_data() {
        QTest::addColumn<bool>("threadsStart");
        QTest::newRow("on a thread of its own") << true;
        QTest::newRow("no thread starts") << false;
    }
    void loadedFile() {
        QFETCH(bool, threadsStart);
        Window1* window = freshWindow();
        // The name is in capitals to show that the .ged ending is matched regardless of case. The
        // NAME line is indented, one blank line lies inside the file and two lie at its end.
        const QString path = kvr::test::writeBytes(
            files.filePath(QStringLiteral("FAMILY.GED")),
            "0 HEAD\r\n1 SOUR X\r\n\r\n0 @I1@ INDI\r\n  1 NAME Anna /Berg/\r\n0 TRLR\r\n\r\n\r\n");
        {
            // Filled only for the row without threads. It lives to the end of this block, which
            // includes the wait, so the refusal covers the whole load and ends before the checks.
            std::optional<kvr::test::RefusedThreadStarts> refused;
            if (!threadsStart)
                refused.emplace();
            openAndWait(window, path);
        }
        // No CHAR line: read as ISO 8859-1 after notice 13; then the inner blank line.
        QCOMPARE(notices, QStringList({text(13), text(653)}));
        QCOMPARE(window->windowTitle(), QStringLiteral("Kalvora (FAMILY.GED)"));
        QCOMPARE(window->document().Dateiname(), QStringLiteral("FAMILY.GED"));
        QCOMPARE(window->document().Datei(), path);
        // The indent before the NAME line is gone and no blank line is left. Notice 653 is the
        // text for a single removed line, so the two at the end of the file are not counted.
        QCOMPARE(mainDocument().lines(), QStringList({"0 HEAD", "1 SOUR X", "0 @I1@ INDI",
                                                      "1 NAME Anna /Berg/", "0 TRLR"}));
        QVERIFY(mainDocument().ZeilenSindDatei());
        // Five lines give three rows, because each record starts collapsed to its level-0 line:
        // the header, the person and the trailer.
        QCOMPARE(window->Listbox1Rows->rowCount(), 3);
        QCOMPARE(window->PagePanel1->currentIndex(), 0);
        QCOMPARE(mainDocument().Personendaten().size(), 2);
    }

    // A newly opened file shows from its first row; a reload of the file shown keeps the place:
    // the row of its first line and the selected line, or of its record once collapsed.
    void placeAfterLoad_data() {
        QTest::addColumn<bool>("reload");
        QTest::newRow("another file") << false;
        QTest::newRow("reload") << true;
    }
    void placeAfterLoad() {
        QFETCH(bool, reload);
        QByteArray bytes = "0 HEAD\r\n1 CHAR UTF-8\r\n";
        for (int k = 1; k <= 300; ++k)
            bytes += "0 @I" + QByteArray::number(k) + "@ INDI\r\n1 NAME Anna /Berg/\r\n";
        bytes += "0 TRLR\r\n";
        const QString first =
            kvr::test::writeBytes(files.filePath(QStringLiteral("first.ged")), bytes);
        const QString second =
            kvr::test::writeBytes(files.filePath(QStringLiteral("second.ged")), bytes);
        Window1* window = freshWindow();
        window->resize(800, 600);
        window->show();
        // The list needs its real size before it can scroll and before rowAt(0) can name the row
        // at its top edge.
        QVERIFY(QTest::qWaitForWindowExposed(window, kvr::test::kWorkWaitMs));
        openAndWait(window, first);
        // Line 400 opens the record of @I200@ (row 200); its NAME line 401 is selected.
        window->setRowExpanded(200, true);
        // Expanding row 200 puts the record's NAME line into row 201 and moves the records after
        // it down by one.
        window->Listbox1->selectionModel()->setCurrentIndex(window->Listbox1Rows->index(201, 0),
                                                            QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
        window->Listbox1->setScrollPosition(200);
        QCOMPARE(window->Listbox1Rows->lineOf(window->Listbox1->rowAt(0)), 400);

        if (reload)
            QVERIFY(ProgramCommands()._AblageNeuladen_Action());
        else
            window->Oeffnen(second);
        KVR_TRY_VERIFY(!window->Loading());
        QCOMPARE(window->document().Datei(), reload ? first : second);
        QCOMPARE(window->Listbox1Rows->lineOf(window->Listbox1->rowAt(0)), reload ? 400 : 0);
        const QModelIndexList selected = window->Listbox1->selectionModel()->selectedRows();
        QCOMPARE(selected.isEmpty() ? -1 : window->Listbox1Rows->lineOf(selected.first().row()),
                 reload ? 400 : -1);
    }

    // The notices of a load come in the order 13, 14, 12.
    void noticeOrder() {
        Window1* window = freshWindow();
        // Raises the flag that breaks off reading together with the cancelled question, so both
        // notice 13 and notice 14 are due in one load. The file's single blank line adds the
        // third, where 653 is the singular form of 12.
        window->askEncoding = [](const QRect&) {
            kvr::loadSignals().EinlesenAbbrechen = true;
            kvr::loadSignals().EncodingAbfrageAbbruch = true;
        };
        const QString path = kvr::test::writeBytes(files.filePath(QStringLiteral("undecided.ged")),
                                                   "0 HEAD\n\n1 SOUR K\xE4se\n");
        openAndWait(window, path);
        QCOMPARE(notices, QStringList({text(13), text(14), text(653)}));
        // The question hook raised this flag and nothing in the test lowers it, so the load must
        // have done so; left up, it would reach into the next load.
        QVERIFY(!kvr::loadSignals().EinlesenAbbrechen);
        QCOMPARE(mainDocument().lines().size(), 2);
        // The undecoded byte survives as its own code unit.
        QCOMPARE(mainDocument().lines().at(1).at(8).unicode(), char16_t(0xDCE4));
    }

    // The notice of the blank lines a load removed speaks of one line in the singular; a blank
    // first line is removed and counted as every other.
    void blankLinesNotice_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("blanks");
        QTest::addColumn<QString>("notice");
        QTest::newRow("one") << QByteArray() << QByteArray("\r\n") << text(653);
        // The second of the two lines holds a space, so a line of nothing but spaces counts as
        // blank too, and the number 2 goes into the plural text.
        QTest::newRow("two") << QByteArray() << QByteArray("\r\n \r\n")
                             << kvr::FillVars(text(12), QStringLiteral("2"));
        QTest::newRow("the first line") << QByteArray(" \r\n") << QByteArray() << text(653);
    }
    void blankLinesNotice() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, blanks);
        QFETCH(QString, notice);
        Window1* window = freshWindow();
        const QString path =
            kvr::test::writeBytes(files.filePath(QStringLiteral("blanks.ged")),
                                  before + "0 HEAD\r\n1 CHAR UTF-8\r\n" + blanks + "0 TRLR\r\n");
        openAndWait(window, path);
        // The file names its encoding, so no notice 13 comes before the one about blank lines.
        QCOMPARE(notices, QStringList{notice});
        QCOMPARE(mainDocument().lines(), QStringList({"0 HEAD", "1 CHAR UTF-8", "0 TRLR"}));
    }

    void languageFile() {
        Window1* window = freshWindow();
        const QString family =
            kvr::test::writeBytes(files.filePath(QStringLiteral("lf.ged")), kFamily);
        openAndWait(window, family);
        // Builds a small language file under the .ged ending: its heading, the date line, a blank
        // line and the entries 0 to 11, each with the text "T".
        QByteArray language = "Deutsch\nLanguageDate: 2022-06-20\n\n";
        for (int entry = 0; entry < 12; ++entry)
            language += "LanguageStrings(" + QByteArray::number(entry) + ")=\"T\"\n";
        const QString path =
            kvr::test::writeBytes(files.filePath(QStringLiteral("Deutsch.ged")), language);
        openAndWait(window, path);
        QCOMPARE(window->windowTitle(), QStringLiteral("Kalvora (Deutsch.ged)"));
        // The window's title names the language file, but the remembered path is still the family
        // file. That is what lets the reload below find its way back.
        QCOMPARE(window->document().Datei(), family);
        QVERIFY(window->document().Dateiname().isEmpty());
        QVERIFY(!mainDocument().ZeilenSindDatei());
        QCOMPARE(mainDocument().lines().size(), 3);
        // The language file has an entry 1 of its own, so the German texts are restored before
        // text(1) is used as the expected notice.
        VariablenUndMethoden::LanguageStringsBelegen();

        // The welcome text is never saved over the file; reload reads the file again.
        notices.clear();
        QVERIFY(!window->Sichern(QString()));
        QCOMPARE(notices, QStringList{text(1)});
        QCOMPARE(kvr::test::readBytes(family), kFamily);
        ProgramCommands commands;
        QVERIFY(commands._AblageNeuladen_Action());
        KVR_TRY_VERIFY(!window->Loading());
        // Seven lines are those of the family file, not the three shown after the language file,
        // so the reload went to the remembered path.
        QCOMPARE(mainDocument().lines().size(), 7);
        QVERIFY(mainDocument().ZeilenSindDatei());
    }

    // A load that fails at any step keeps what the window showed (an edited file, or the
    // welcome text) with its file, tells the user once which file failed and why, and leaves
    // Save nothing to write over the file that failed.
    void failedLoadKeepsTheWindow_data() {
        QTest::addColumn<bool>("fileShown"); // else the welcome text
        QTest::addColumn<bool>("reload");    // Neu laden of the shown file, else another file
        QTest::addColumn<int>(
            "step"); // a LoadStep, -1 for a read error, -2 for no room in the list
        QTest::addColumn<kvr::test::LoadFault>("fault");
        QTest::addColumn<QString>("reason");
        using kvr::test::LoadFault;
        const QString noMemory = text(30);
        const QString noThread = text(int(kvr::entry::kOutOfThreads));
        const QString error = QStringLiteral("injected failure");
        // The steps are held as int so that they share a column with -1 and -2, which stand for
        // failures provoked outside the load's own steps.
        const int reading = int(kvr::LoadStep::Reading);
        const int decoding = int(kvr::LoadStep::DecodingChunk);
        const int indexing = int(kvr::LoadStep::IndexPart);
        const int viewing = int(kvr::LoadStep::Viewing);
        const int installing = int(kvr::LoadStep::Installing);
        QTest::newRow("welcome, no memory decoding")
            << false << false << decoding << LoadFault::Memory << noMemory;
        QTest::newRow("welcome, error indexing")
            << false << false << indexing << LoadFault::Error << error;
        QTest::newRow("welcome, read error")
            << false << false << -1 << LoadFault::Error << QString::fromLocal8Bit(strerror(EIO));
        // EIO is what Linux reports when /proc/self/mem is read at an address that is not mapped,
        // as happens at its start. The expected reason is therefore the system's own text for that
        // error.
        QTest::newRow("file, no memory after reading")
            << true << false << reading << LoadFault::Memory << noMemory;
        QTest::newRow("file, no memory decoding")
            << true << false << decoding << LoadFault::Memory << noMemory;
        QTest::newRow("file, no thread indexing")
            << true << false << indexing << LoadFault::NoThread << noThread;
        QTest::newRow("file, no memory for the view of its rows")
            << true << false << viewing << LoadFault::Memory << noMemory;
        QTest::newRow("file, no memory installing")
            << true << false << installing << LoadFault::Memory << noMemory;
        QTest::newRow("file, no room for the list's rows")
            << true << false << -2 << LoadFault::Memory << noMemory;
        QTest::newRow("welcome, no room for the list's rows")
            << false << false << -2 << LoadFault::Memory << noMemory;
        QTest::newRow("file, error installing")
            << true << false << installing << LoadFault::Error << error;
        QTest::newRow("file, read error")
            << true << false << -1 << LoadFault::Error << QString::fromLocal8Bit(strerror(EIO));
        QTest::newRow("reload, no memory decoding")
            << true << true << decoding << LoadFault::Memory << noMemory;
        QTest::newRow("reload, error indexing")
            << true << true << indexing << LoadFault::Error << error;
        QTest::newRow("reload, no memory installing")
            << true << true << installing << LoadFault::Memory << noMemory;
    }
    void failedLoadKeepsTheWindow() {
        QFETCH(bool, fileShown);
        QFETCH(bool, reload);
        QFETCH(int, step);
        QFETCH(kvr::test::LoadFault, fault);
        QFETCH(QString, reason);
        if (step == -1 && !QFile::exists(QStringLiteral("/proc/self/mem")))
            QSKIP("no /proc/self/mem to fail a read");
        // Empties the queue of error texts left by earlier tests, because the check after the load
        // demands that no text is waiting.
        while (kvr::nextQueuedErrorText())
            kvr::dropShownErrorText();
        QTemporaryDir place;
        const QString shownPath =
            kvr::test::writeBytes(place.filePath(QStringLiteral("shown.ged")), kFamily);
        Window1* window = freshWindow();
        if (fileShown) {
            openAndWait(window, shownPath);
            // The edit and the expanded row give the window a state that reading the file again
            // could not reproduce, so a failed load that replaced anything would show up in the
            // comparisons below.
            mainDocument().replaceLine(3, QStringLiteral("1 NAME Changed /Name/"));
            window->setRowExpanded(1, true);
            // The windows follow the edit before the next command.
            QCoreApplication::processEvents();
        }
        // Taken after the edit has reached the window and before the failure; all of it is
        // compared again once the load has ended.
        const QStringList lines = mainDocument().lines().toStringList();
        const QString title = window->windowTitle();
        const QString file = window->document().Datei();
        const int rows = window->Listbox1Rows->rowCount();
        const bool changed = window->document().ContentsChanged();

        QString failing = shownPath;
        if (step == -1) {
            failing = place.filePath(QStringLiteral("unreadable.ged"));
            // The link leads to something that passes as a regular file and can be opened but
            // whose first read fails, so the load gets past the refusal checks and fails while
            // reading.
            QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), failing));
        } else if (!reload) {
            // Karl becomes Emil so that the failing file differs from the shown one; lines taken
            // over from it by mistake would not match the noted lines.
            failing = kvr::test::writeBytes(place.filePath(QStringLiteral("failing.ged")),
                                            QByteArray(kFamily).replace("Karl", "Emil"));
        }
        const QByteArray failingBytes = step == -1 ? QByteArray() : kvr::test::readBytes(failing);
        notices.clear();
        {
            std::optional<kvr::test::InjectedLoadFault> injected;
            if (step >= 0)
                injected.emplace(kvr::LoadStep(step), fault);
            // Simulates missing room for the list's rows: the probe throws std::bad_alloc as soon
            // as room is asked for.
            if (step == -2)
                kvr::setRoomHoldProbe([](std::size_t) { throw std::bad_alloc(); });
            // Removes the probe on leaving the block, also when a check inside it returns early;
            // otherwise later loads would run out of room as well.
            const auto roomBack = qScopeGuard([] { kvr::setRoomHoldProbe(nullptr); });
            // An edited document makes the next load ask first. The answer has to be arranged
            // before the command, and in the welcome rows there is no question to answer.
            if (changed)
                discardOnNextQuestion();
            ProgramCommands commands;
            if (reload)
                QVERIFY(commands._AblageNeuladen_Action());
            else
                window->Oeffnen(failing);
            // The wait belongs inside the block, since the injected fault is gone when the block
            // ends and the load may still be running on its worker.
            KVR_TRY_VERIFY(!window->Loading());
        }
        // A read error names the file's path after the reason.
        const QString shownReason =
            step == -1 ? reason + QStringLiteral(": ") + QDir::toNativeSeparators(failing) : reason;
        // The whole list is compared, so the failure must be told in exactly one notice, made of
        // the file's short name and the reason.
        QCOMPARE(notices,
                 QStringList{kvr::FillVars(text(609), QFileInfo(failing).fileName(), shownReason)});
        QVERIFY(!kvr::nextQueuedErrorText());
        QCOMPARE(mainDocument().lines(), lines);
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(window->document().Datei(), file);
        // The question was answered with discard, yet the edit must survive: it may be given up
        // only once the new lines have taken its place.
        QCOMPARE(window->document().ContentsChanged(), changed);
        QCOMPARE(window->Listbox1Rows->rowCount(), rows);
        QCOMPARE(window->PagePanel1->currentIndex(), 0);
        if (fileShown)
            QVERIFY(window->Listbox1Rows->index(1, 0).data(TreeListModel::ExpandedRole).toBool());

        // Save writes the lines shown to their own file, or nothing; never over the failed one.
        notices.clear();
        ProgramCommands commands;
        QVERIFY(commands._FileSichern_Action());
        // Save runs with the fault already gone. With a file shown it must write the edited lines
        // to that file; on the welcome text it must give notice 1 and leave the disk alone.
        if (fileShown) {
            QCOMPARE(kvr::test::readBytes(shownPath),
                     kvr::Utf8SaveBytes(mainDocument().lines(), mainDocument().Zeilenende()));
            QVERIFY(kvr::test::readBytes(shownPath).contains("Changed"));
        } else {
            QCOMPARE(notices, QStringList{text(1)});
            QCOMPARE(kvr::test::readBytes(shownPath), kFamily);
        }
        // After a reload the failing file is the shown one, which Save has just rewritten, and for
        // the read error no bytes were noted, so neither can be compared.
        if (!reload && step != -1)
            QCOMPARE(kvr::test::readBytes(failing), failingBytes);
    }

    // Lines that hold nothing of a file never replace one on disk; a new file may take them.
    void emptyDocumentReplacesNoFile() {
        QTemporaryDir place;
        const QString empty =
            kvr::test::writeBytes(place.filePath(QStringLiteral("empty.ged")), {});
        const QString other =
            kvr::test::writeBytes(place.filePath(QStringLiteral("other.ged")), kFamily);
        const QString fresh = place.filePath(QStringLiteral("new.ged"));
        Window1* window = freshWindow();
        openAndWait(window, empty);
        QCOMPARE(mainDocument().lineCount(), 0);
        notices.clear();
        // An empty name saves to the opened file without the dialog, while a name given to
        // Sichern() is proposed in the save dialog, as the calls below do.
        QVERIFY(!window->Sichern(QString()));
        QCOMPARE(notices, QStringList{text(1)});
        // The dialog captures this by reference, so the later assignment of fresh changes its
        // answer without a new hook.
        QString answer = other;
        window->saveFileDialog = [&answer](const QString&) { return answer; };
        QVERIFY(!window->Sichern(window->document().Dateiname()));
        QCOMPARE(kvr::test::readBytes(other), kFamily);
        QCOMPARE(kvr::test::readBytes(empty), QByteArray());
        answer = fresh;
        window->confirmEncodingChange = [] { return true; };
        QVERIFY(window->Sichern(window->document().Dateiname()));
        QVERIFY(QFile::exists(fresh));
    }

    void emptyAndBinaryFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("lines");
        QTest::newRow("empty") << QByteArray() << 0;
        // The length 7 is given because the data begins with a zero byte and would otherwise end
        // there. The carriage return after the fourth byte splits it into two lines.
        QTest::newRow("binary") << QByteArray("\x00\xFF\xFE\x01\r\x80\x81", 7) << 2;
    }
    void emptyAndBinaryFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, lines);
        Window1* window = freshWindow();
        kvr::editSettings([](kvr::Settings& state) { state.AnalyseAutostart = true; });
        openAndWait(window,
                    kvr::test::writeBytes(files.filePath(QStringLiteral("odd.ged")), bytes));
        QCOMPARE(mainDocument().lines().size(), lines);
        QVERIFY(mainDocument().ZeilenSindDatei());
        // Only the last notice is fixed: such bytes can raise notices about encoding first, but
        // the autostart's notice closes the load.
        QCOMPARE(notices.last(), text(1));
        QCOMPARE(window->PagePanel1->currentIndex(), 0);
    }

    void secondLoadIsRefused() {
        Window1* window = freshWindow();
        QSemaphore release;
        std::atomic<bool> asked = false;
        // The file has no CHAR line, so its load reaches the question, where the worker waits on
        // release. The hook holds references to both locals, so the load must have ended before
        // this test returns.
        kvr::test::holdAtEncodingQuestion(*window, release, asked);
        const QString first = kvr::test::writeBytes(files.filePath(QStringLiteral("first.ged")),
                                                    "0 HEAD\n1 SOUR X\n");
        const QString second =
            kvr::test::writeBytes(files.filePath(QStringLiteral("second.ged")), kFamily);
        window->Oeffnen(first);
        KVR_TRY_VERIFY(asked.load());
        QVERIFY(window->Loading());
        // Page 1 shows while a load runs, in contrast to page 0, which the other tests find after
        // a load has ended.
        QCOMPARE(window->PagePanel1->currentIndex(), 1);
        window->Oeffnen(second);
        QVERIFY(!window->Sichern(QString()));
        // One beep for the second opening and one for the save, both turned away while the first
        // load is held.
        QCOMPARE(beeps, 2);
        release.release();
        KVR_TRY_VERIFY(!window->Loading());
        QCOMPARE(window->document().Dateiname(), QStringLiteral("first.ged"));
    }

    void saveOutcomes_data() {
        QTest::addColumn<QByteArray>("loaded");
        QTest::addColumn<bool>("saveAs");
        QTest::addColumn<QString>("dialog"); // the save dialog's answer: "", "new", "folder"
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("written");
        // The same file with a CHAR line that names ANSEL, so a save changes the encoding and has
        // to ask first.
        const QByteArray ansel = QByteArray(kFamily).replace("UTF-8", "ANSEL");
        QTest::newRow("save as cancelled") << kFamily << true << "" << true << false;
        QTest::newRow("warning declined") << ansel << false << "" << false << false;
        QTest::newRow("target is a folder") << kFamily << true << "folder" << true << false;
        // The warning would be declined in this row, so the file being written shows that a UTF-8
        // file is saved without asking.
        QTest::newRow("save over the opened file") << kFamily << false << "" << false << true;
        QTest::newRow("warning accepted, new file") << ansel << true << "new" << true << true;
    }
    void saveOutcomes() {
        QFETCH(QByteArray, loaded);
        QFETCH(bool, saveAs);
        QFETCH(QString, dialog);
        QFETCH(bool, confirm);
        QFETCH(bool, written);
        QTemporaryDir place;
        const QString opened =
            kvr::test::writeBytes(place.filePath(QStringLiteral("opened.ged")), loaded);
        const QString target =
            dialog.isEmpty()
                ? QString()
                : place.filePath(dialog == QLatin1String("new") ? QStringLiteral("copy.ged")
                                                                : QStringLiteral("folder.ged"));
        QDir(place.path()).mkpath(QStringLiteral("folder.ged"));
        Window1* window = freshWindow();
        openAndWait(window, opened);
        QString proposed;
        window->saveFileDialog = [&](const QString& name) {
            proposed = name;
            return target;
        };
        window->confirmEncodingChange = [confirm] { return confirm; };
        // Marks the document changed by hand, so that a cleared mark afterwards can only come from
        // a successful save.
        window->document().setContentsChanged(true);
        ProgramCommands commands;
        if (saveAs)
            QVERIFY(commands._AblageSichernals_Action());
        else
            QVERIFY(commands._FileSichern_Action());

        QCOMPARE(!window->document().ContentsChanged(), written);
        if (saveAs)
            QCOMPARE(proposed, place.filePath(QStringLiteral("opened.ged")));
        const QString file = saveAs ? target : opened;
        // Computed after the save, because saving also brings the document's CHAR line to UTF-8
        // and the file has to match the lines as they are now.
        const QByteArray expected =
            kvr::Utf8SaveBytes(mainDocument().lines(), mainDocument().Zeilenende());
        if (written) {
            QCOMPARE(kvr::test::readBytes(file), expected);
            QVERIFY(kvr::test::readBytes(file).startsWith("\xEF\xBB\xBF"));
        }
        // Saving under another name leaves the opened file with its old bytes and encoding; the
        // check below asks the same of a plain save that was declined.
        if (saveAs && written)
            QCOMPARE(kvr::test::readBytes(opened), loaded);
        if (!written && !saveAs)
            QCOMPARE(kvr::test::readBytes(opened), loaded);
        // A failed write is a notice with the reason, not an error report.
        QVERIFY(!flowLogHas(QStringLiteral("Window1/Sichern")));
        // A cancelled dialog and a declined warning are the user's own choice and stay silent;
        // only the folder as target gives a notice.
        QCOMPARE(notices.size(), dialog == QLatin1String("folder") ? 1 : 0);
        if (dialog == QLatin1String("folder"))
            QVERIFY(notices.first().startsWith(text(28)) &&
                    notices.first().endsWith(QDir::toNativeSeparators(target)));
        // Holds after a successful save under a new name too: the window goes on belonging to the
        // file it opened, not to the copy.
        QCOMPARE(window->document().Datei(), opened);
        {
            // Empties the log for the tests that follow, as saveOntoWhatIsNoFile() searches the
            // same shared buffer for the same label.
            std::lock_guard lock(kvr::reportBuffers().reportMutex);
            kvr::reportBuffers().Ablaufprotokoll.clear();
        }
    }

    // A line without a level number in the header is a text among its lines: the save finds
    // the CHAR line past it and writes one CHAR line, asking only when the encoding changes.
    void textLineInTheHeader_data() {
        QTest::addColumn<QByteArray>("charLine");
        QTest::addColumn<bool>("asked");
        QTest::newRow("UTF-8") << QByteArray("1 CHAR UTF-8") << false;
        QTest::newRow("ANSI") << QByteArray("1 CHAR ANSI") << true;
    }
    void textLineInTheHeader() {
        QFETCH(QByteArray, charLine);
        QFETCH(bool, asked);
        QTemporaryDir place;
        const QString opened = kvr::test::writeBytes(
            place.filePath(QStringLiteral("opened.ged")),
            "0 HEAD\n1 SOUR TESTPROG\nund dann weiter im Text ohne Nummer\n1 GEDC\n2 VERS 5.5.1\n" +
                charLine + "\n0 @I1@ INDI\n1 NAME Anna /Berg/\n0 TRLR\n");
        Window1* window = freshWindow();
        openAndWait(window, opened);
        int questions = 0;
        window->confirmEncodingChange = [&questions] {
            // Counted rather than just answered, so the UTF-8 row can show that it was never asked
            // and the ANSI row that it was asked once.
            ++questions;
            return true;
        };
        window->document().setContentsChanged(true);
        ProgramCommands commands;
        QVERIFY(commands._FileSichern_Action());
        QCOMPARE(questions, asked ? 1 : 0);
        QVERIFY(!window->document().ContentsChanged());
        const QByteArray saved = kvr::test::readBytes(opened);
        QCOMPARE(saved.count("CHAR"), 1);
        // The line without a number stays in its place, the CHAR line is changed where it stood
        // rather than added again, and the file keeps its plain line feeds behind the new byte
        // order mark.
        QCOMPARE(saved, "\xEF\xBB\xBF"
                        "0 HEAD\n1 SOUR TESTPROG\nund dann weiter im Text ohne "
                        "Nummer\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Anna "
                        "/Berg/\n0 TRLR\n");
        // The lines are those of the file written: the header view reads its CHAR line.
        QCOMPARE(window->document().line(5), u"1 CHAR UTF-8");
        QTest::mouseClick(window->BevelButton2, Qt::LeftButton);
        QPointer<info> header = info::instance();
        QCOMPARE(header->Anzahl(kvr::HeaderFields::kCharset)->text(), u"UTF-8");
        QVERIFY(kvr::test::closeAndDelete(header));
    }

    void readOnlyTargetIsLeftWhole() {
        // The superuser may write to a file regardless of its permission bits, so the save would
        // succeed and the test would say nothing.
        if (geteuid() == 0)
            QSKIP("file permissions do not bind the superuser");
        Window1* window = freshWindow();
        const QString path =
            kvr::test::writeBytes(files.filePath(QStringLiteral("locked.ged")), kFamily);
        openAndWait(window, path);
        // Only the file loses its write permission, not the folder. A save that just renamed a new
        // file into place would still succeed, so refusing takes a look at the file itself.
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        mainDocument().replaceLine(3, QStringLiteral("1 NAME Changed /Name/"));
        QVERIFY(!window->Sichern(QString()));
        // Write permission comes back before the comparison, so a failed check does not leave a
        // locked file in the folder that the tests share.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(kvr::test::readBytes(path), kFamily);
    }

    // A write that fails at any step, or bytes the kernel refuses, keep the opened file byte for
    // byte and the document changed, and the report names the system's reason and the path.
    void failedWriteKeepsTheFileAndTheChanges_data() {
        // The real file-size limit makes the kernel itself refuse the bytes with EFBIG, while the
        // other rows inject their error at a named step of the write.
        QTest::addColumn<int>("failingStep"); // a FileWriteStep, or -1 for a file-size limit
        QTest::addColumn<int>("error");
        QTest::newRow("bytes refused") << -1 << EFBIG;
        QTest::newRow("sync fails") << int(kvr::FileWriteStep::Sync) << EIO;
        QTest::newRow("rename fails") << int(kvr::FileWriteStep::Commit) << EXDEV;
    }
    void failedWriteKeepsTheFileAndTheChanges() {
        QFETCH(int, failingStep);
        QFETCH(int, error);
        QTemporaryDir place;
        Window1* window = freshWindow();
        const QString path =
            kvr::test::writeBytes(place.filePath(QStringLiteral("family.ged")), kFamily);
        openAndWait(window, path);
        mainDocument().replaceLine(3, QStringLiteral("1 NAME Changed /Name/"));
        window->document().setContentsChanged(true);
        {
            // Exactly one of the two is filled. Both end with the block, so the checks afterwards
            // run without a limit or a fault. The limit of 16 is far below the size of the saved
            // lines.
            std::optional<kvr::test::FileSizeLimit> limit;
            std::optional<kvr::test::InjectedWriteFault> fault;
            if (failingStep < 0)
                limit.emplace(16);
            else
                fault.emplace(kvr::FileWriteStep(failingStep), error);
            ProgramCommands commands;
            QVERIFY(commands._FileSichern_Action());
        }
        QVERIFY(window->document().ContentsChanged());
        QCOMPARE(kvr::test::readBytes(path), kFamily);
        // Hidden entries are listed too, so a temporary file left beside the target by the failed
        // write would be found.
        QCOMPARE(QDir(place.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("family.ged")});
        QCOMPARE(notices,
                 QStringList{text(28) + QStringLiteral("\n\n") + kvr::systemErrorAt(error, path)});
    }

    // The opened file's place taken meanwhile by what is no regular file once links are
    // followed: Save refuses it with the reason and leaves it; the document stays changed.
    void saveOntoWhatIsNoFile_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"device", "pipe", "pipe link", "socket", "folder", "dangling link",
                                 "file link", "file"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void saveOntoWhatIsNoFile() {
        QFETCH(QString, kind);
        QTemporaryDir place;
        Window1* window = freshWindow();
        const QString path =
            kvr::test::writeBytes(place.filePath(QStringLiteral("family.ged")), kFamily);
        openAndWait(window, path);
        mainDocument().replaceLine(3, QStringLiteral("1 NAME Changed /Name/"));
        window->document().setContentsChanged(true);
        // The name has to be free before something else can be put there; the window still
        // remembers the path and will save to it.
        QVERIFY(QFile::remove(path));
        const std::optional<kvr::test::WriteTarget> target =
            kvr::test::placeWriteTarget(kind, path, place.path(), kFamily);
        // An empty result means that the object could not be made here, so the row is skipped
        // instead of failing.
        if (!target)
            QSKIP("The process may not make this kind of file.");
        // Noted before the save and compared after it, to show that the refused save neither
        // replaced nor changed what stands at the target.
        const QByteArray node = kvr::test::nodeIdentity(target->node);
        notices.clear();
        QVERIFY(ProgramCommands()._FileSichern_Action());
        QVERIFY(!flowLogHas(QStringLiteral("Window1/Sichern")));
        // The rows "file" and "file link" lead to a regular file, so there the save has to succeed
        // without a notice and clear the changed mark. The rest of the test is about refusals.
        if (!target->refused) {
            QVERIFY2(notices.isEmpty(), qPrintable(notices.join(u'|')));
            QVERIFY(!window->document().ContentsChanged());
            QCOMPARE(kvr::test::readBytes(path),
                     kvr::Utf8SaveBytes(mainDocument().lines(), mainDocument().Zeilenende()));
            return;
        }
        QVERIFY(window->document().ContentsChanged());
        QCOMPARE(notices, QStringList{text(28) + QStringLiteral("\n\n") +
                                      kvr::noRegularFileAt(path, kind == QLatin1String("folder"))});
        // The expected notice above is built with the program's own function, so this also fixes
        // the wording as written out here. The folder has a wording of its own.
        if (kind != QLatin1String("folder"))
            QVERIFY(notices.first().endsWith(QStringLiteral("Keine gewöhnliche Datei: ") + path));
        QCOMPARE(kvr::test::nodeIdentity(target->node), node);
        QVERIFY(QDir(place.path())
                    .entryList({QStringLiteral(".kvr-*")}, QDir::AllEntries | QDir::Hidden)
                    .isEmpty());
    }

    // Files of every encoding open, save as UTF-8 and open again with the same lines.
    void roundTrip_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("file");
        for (const char* name : {"encoding/ansel-lf.ged", "encoding/ansi-cp1252-ftm17.ged",
                                 "encoding/ibm-windows-easytree.ged", "encoding/utf16be.ged",
                                 "encoding/utf16le.ged", "encoding/utf8-bom.ged",
                                 "encoding/utf8-unicode.ged", "gedcom-5.5/torture-test/TGC55C.ged"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void roundTrip() {
        QFETCH(QString, file);
        QTemporaryDir place;
        const QString copy = place.filePath(QStringLiteral("opened.ged"));
        // Works on a copy, so the corpus file stays as it is whatever the test does.
        QVERIFY(QFile::copy(kvr::test::corpusPath(file), copy));
        Window1* window = freshWindow();
        // Answers the question for files whose encoding cannot be settled. The cancel flag is
        // lowered as well, because freshWindow() installs a hook that raises it.
        window->askEncoding = [](const QRect&) {
            kvr::loadSignals().GewaehlteKodierung = QStringLiteral("WindowsANSI");
            kvr::loadSignals().EncodingAbfrageAbbruch = false;
        };
        openAndWait(window, copy);
        const QStringList loaded = mainDocument().lines().toStringList();
        // Guards the comparisons below: an empty or broken load would otherwise agree with itself
        // on both sides.
        QVERIFY(loaded.size() > 10);
        window->confirmEncodingChange = [] { return true; };
        const QString saved = place.filePath(QStringLiteral("saved.ged"));
        window->saveFileDialog = [&](const QString&) { return saved; };
        QVERIFY(window->Sichern(window->document().Dateiname()));
        // The lines are those written: the CHAR line as the save wrote it.
        QStringList expected = loaded;
        const kvr::CharLineSearch charLine = kvr::FindCharLine(loaded);
        if (charLine.charLine >= 0)
            expected[charLine.charLine] = QStringLiteral("1 CHAR UTF-8");
        else
            expected.insert(charLine.header + 1, QStringLiteral("1 CHAR UTF-8"));
        QCOMPARE(mainDocument().lines(), expected);

        notices.clear();
        openAndWait(window, saved);
        // The saved file names its encoding, so opening it must not bring back notice 13, the one
        // for a file without a CHAR line.
        QVERIFY2(!notices.contains(text(13)), qPrintable(notices.join(u'|')));
        // The save writes a byte order mark, and reading keeps it as U+FEFF at the start of the
        // first line. A file that already had one must not end up with two.
        if (!expected.first().startsWith(QChar(0xFEFF)))
            expected.first().prepend(QChar(0xFEFF));
        QCOMPARE(mainDocument().lines(), expected);
    }

    // ANSI files are read as code page 1252 and IBMPC files as code page 437 with ASCII below
    // 0x80; saved as UTF-8 they keep their characters.
    void codePageFilesKeepTheirCharacters_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("expected");
        const QString ansi = QStringLiteral("encoding/ansi-windows-1252.ged");
        const QString ibmPc = QStringLiteral("encoding/ibmpc-code-page-437.ged");
        QTest::newRow("ANSI letters") << ansi << 7 << u"1 NAME Jos\u00E9 /Fr\u00E9mont/"_qs;
        // In code page 1252 the byte 0x80 is the euro sign, U+20AC, where ISO 8859-1 has a control
        // character. 0x81 has no character there and is expected as U+0081 instead of being lost.
        QTest::newRow("ANSI bytes 0x80 to 0x9F")
            << ansi << 8
            << u"1 NOTE \u20AC 5, \u201EGr\u00FC\u00DFe\u201C, \u0160ar\u017Ea, \u0081"_qs;
        QTest::newRow("IBMPC letters") << ibmPc << 7 << u"1 NAME Jean /Fr\u00E9mont/"_qs;
        QTest::newRow("IBMPC umlaut, box and sign")
            << ibmPc << 8 << u"1 NOTE M\u00FCller \u2500\u2500 Stra\u00DFe \u00A3"_qs;
        // Some tables for code page 437 show byte 0x1A as an arrow. Here bytes below 0x80 keep
        // their ASCII meaning, so the mark stays U+001A on a line of its own.
        QTest::newRow("IBMPC end-of-file mark") << ibmPc << 10 << u"\u001A"_qs;
    }
    void codePageFilesKeepTheirCharacters() {
        QFETCH(QString, file);
        QFETCH(int, line);
        QFETCH(QString, expected);
        QTemporaryDir place;
        const QString copy = place.filePath(QStringLiteral("opened.ged"));
        QVERIFY(QFile::copy(kvr::test::dataPath(file), copy));
        Window1* window = freshWindow();
        openAndWait(window, copy);
        // value() gives an empty string past the end of the list, so a file that loaded too few
        // lines fails the comparison rather than stopping the program.
        QCOMPARE(mainDocument().lines().toStringList().value(line), expected);

        window->confirmEncodingChange = [] { return true; };
        const QString saved = place.filePath(QStringLiteral("saved.ged"));
        window->saveFileDialog = [&](const QString&) { return saved; };
        QVERIFY(window->Sichern(window->document().Dateiname()));
        const QByteArray bytes = kvr::test::readBytes(saved);
        // Looks at the raw bytes, which shows that both the CHAR line and the characters were
        // really written as UTF-8, without relying on the reader to decode them again.
        QVERIFY(bytes.contains("1 CHAR UTF-8"));
        QVERIFY2(bytes.contains(expected.toUtf8()), bytes.constData());
    }

    // Documents from the system: a file URI opens, a URI of another scheme is never fetched,
    // and one that comes during a load opens after it.
    void documents() {
        Window1* window = freshWindow();
        ProgramCommands commands;
        const QString path =
            kvr::test::writeBytes(files.filePath(QStringLiteral("my family.ged")), kFamily);
        // Gets notice 598, the one for a missing file, and Loading() stays false, so the address
        // is turned down before a load begins.
        commands.OpenDocument(QStringLiteral("https://example.org/family.ged"));
        QCOMPARE(notices, QStringList{text(598)});
        QVERIFY(!window->Loading());

        QSemaphore release;
        std::atomic<bool> asked = false;
        // Keeps the first load waiting at its question, so the second document surely arrives
        // while a load is running.
        kvr::test::holdAtEncodingQuestion(*window, release, asked);
        const QString first = kvr::test::writeBytes(files.filePath(QStringLiteral("waiting.ged")),
                                                    "0 HEAD\n1 SOUR X\n");
        commands.OpenDocument(first);
        KVR_TRY_VERIFY(asked.load());
        commands.OpenDocument(QUrl::fromLocalFile(path).toString());
        // Unlike a second Oeffnen(), which beeps and is dropped in secondLoadIsRefused(), a
        // document from the system is kept for later without a beep.
        QCOMPARE(beeps, 0);
        release.release();
        // Waits for the name before Loading(): between the end of the first load and the start of
        // the queued one Loading() may be false for a moment, and the test would go on too early.
        KVR_TRY_COMPARE(window->document().Dateiname(), QStringLiteral("my family.ged"));
        KVR_TRY_VERIFY(!window->Loading());
        QCOMPARE(window->document().Datei(), path);
        QCOMPARE(mainDocument().lines().size(), 7);
    }

    void gedcom7OpensUnharmed() {
        KVR_REQUIRE_CORPUS();
        Window1* window = freshWindow();
        openAndWait(window, kvr::test::corpusPath(QStringLiteral("gedcom-7.0/maximal70.ged")));
        // Loose lower bounds: they show that the newer format was read into lines and records
        // without tying the test to the exact contents of the corpus file.
        QVERIFY(mainDocument().lines().size() > 100);
        QVERIFY(window->Listbox1Rows->rowCount() > 10);
        QVERIFY(window->windowTitle().contains(QStringLiteral("maximal70.ged")));
    }
};

KVR_TEST(OpenSaveTest)
#include "OpenSaveTest.moc"
