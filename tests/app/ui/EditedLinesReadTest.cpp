#include "KvrTest.h"
#include "MainWindowFixture.h"
#include "ResultCells.h"
#include "TestFiles.h"
#include "WindowClosing.h"

#include "analysis/results/ui/ResultRowsModel.h"
#include "analysis/ui/Analyse.h"
#include "analysis/ui/AnalyseStatus.h"
#include "app/mainlist/ui/TreeListModel.h"
#include "app/ui/Window1.h"
#include "core/Beep.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "core/TextEntries.h"
#include "core/ui/BusyWheel.h"
#include "core/WindowFlags.h"
#include "gedcom/Document.h"
#include "gedcom/LineOutline.h"
#include "gedcom/LineStore.h"
#include "i18n/CurrentText.h"
#include "i18n/GermanTexts.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/Settings.h"
#include "views/SurnameIndex.h"
#include "views/SurnameIndexController.h"
#include "views/ui/InfoPerson.h"
#include "views/ui/Personenliste.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <memory>

using kvr::test::cellsOf;

namespace {

QPointer<Window1> current;

/// Otto (@I1@) and Eva (@I2@) with their children Anna (@I3@) and Ida (@I4@) in @F1@.
const QStringList kFamily{QStringLiteral("0 HEAD"),
                          QStringLiteral("1 CHAR UTF-8"),
                          QStringLiteral("0 @I1@ INDI"),
                          QStringLiteral("1 NAME Otto /Berg/"),
                          QStringLiteral("1 SEX M"),
                          QStringLiteral("1 FAMS @F1@"),
                          QStringLiteral("0 @I2@ INDI"),
                          QStringLiteral("1 NAME Eva /Kern/"),
                          QStringLiteral("1 SEX F"),
                          QStringLiteral("1 FAMS @F1@"),
                          QStringLiteral("0 @I3@ INDI"),
                          QStringLiteral("1 NAME Anna /Berg/"),
                          QStringLiteral("1 FAMC @F1@"),
                          QStringLiteral("0 @I4@ INDI"),
                          QStringLiteral("1 NAME Ida /Berg/"),
                          QStringLiteral("1 FAMC @F1@"),
                          QStringLiteral("0 @F1@ FAM"),
                          QStringLiteral("1 HUSB @I1@"),
                          QStringLiteral("1 WIFE @I2@"),
                          QStringLiteral("1 CHIL @I3@"),
                          QStringLiteral("1 CHIL @I4@"),
                          QStringLiteral("0 TRLR")};

/// The line of kFamily that declares line's record.
qsizetype recordLineOf(qsizetype line) {
    while (line > 0 && !kFamily.at(line).startsWith(u'0'))
        --line;
    return line;
}

/// What the windows show of the lines: the findings of an analysis, the record buttons, the
/// person list's surnames and given names, and the person details of @I1@.
struct Views {
    QStringList findings;
    QStringList buttons;
    QStringList personList;
    QStringList details;
};

QStringList recordButtons() {
    QStringList buttons;
    for (int k = 0; k < kvr::kRecordTypeCount; ++k) {
        const QPushButton* button = current->RecordButton(k);
        buttons.append(button->text() +
                       (button->isEnabled() ? QString() : QStringLiteral(" (off)")));
    }
    return buttons;
}

QStringList personListRows() {
    auto* list = qobject_cast<Personenliste*>(PersonenlisteInstance());
    if (!list || !QTest::qWaitFor([list] { return list->AufbauBeendet(); }, kvr::test::kWorkWaitMs))
        return {QStringLiteral("no person list")};
    const kvr::SurnameIndex& index = list->index().index();
    return index.PL_Nachnamenliste + index.PL_Vornamenliste;
}

QStringList detailsRows() {
    if (!kvr::windowFlags().InfoPersonOffen)
        return {QStringLiteral("no details")};
    auto* details = qobject_cast<InfoPerson*>(InfoPersonInstance());
    QStringList rows{details->windowTitle(), details->StaticText12->text(),
                     details->StaticText13->text(), details->StaticText14->text()};
    for (int row = 0; row < details->Listbox1->count(); ++row)
        rows.append(details->Listbox1->item(row)->text());
    return rows;
}

bool statusWindowOpen() {
    return std::ranges::any_of(QApplication::topLevelWidgets(), [](QWidget* widget) {
        return qobject_cast<AnalyseStatus*>(widget) != nullptr;
    });
}

/// The findings of an analysis of the main window's lines; the results window closed again, and
/// the status window, which closes at its next tick after its run has ended, gone with the run.
QStringList analysed() {
    current->StartAnalyse();
    const QPointer<Analyse> results = AnalyseInstance();
    if (!QTest::qWaitFor([&results] { return !results || results->ProgressWheel1->isHidden(); },
                         kvr::test::kWorkWaitMs))
        return {QStringLiteral("no end of the analysis")};
    const QStringList findings = cellsOf(results->AnalyseRows) + cellsOf(results->HinweiseRows);
    kvr::test::closeAndDelete(results);
    if (!QTest::qWaitFor([] { return !statusWindowOpen(); }, kvr::test::kWorkWaitMs))
        return {QStringLiteral("the status window stays")};
    return findings;
}

/// The person list and the details of @I1@ opened on the main window's lines.
void openPersonViews() {
    auto* list = qobject_cast<Personenliste*>(PersonenlisteInstance());
    QVERIFY(list);
    QVERIFY(QTest::qWaitFor([list] { return list->AufbauBeendet(); }, kvr::test::kWorkWaitMs));
    auto* details = qobject_cast<InfoPerson*>(InfoPersonInstance());
    QVERIFY(details);
    details->show();
    details->Aufbauen(1);
}

Views viewsNow() {
    // Whatever the edit left to follow runs first, as it does before the next input.
    QCoreApplication::processEvents();
    return Views{analysed(), recordButtons(), personListRows(), detailsRows()};
}

} // namespace

class EditedLinesReadTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;
    QTemporaryDir files;

    void closeViews() {
        if (kvr::windowFlags().InfoPersonOffen)
            QVERIFY(kvr::test::closeAndDelete(InfoPersonInstance()));
        if (kvr::windowFlags().PersonenlisteOffen)
            QVERIFY(kvr::test::closeAndDelete(PersonenlisteInstance()));
    }

    /// Opens lines, written to a file, in a fresh main window.
    void openLines(const QStringList& lines) {
        closeViews();
        kvr::test::closeWithoutQuestion(current);
        current = Window1Instance();
        current->Timer1->stop();
        const QString path = kvr::test::writeBytes(files.filePath(QStringLiteral("file.ged")),
                                                   lines.join(u'\n').toUtf8() + '\n');
        current->Oeffnen(path);
        QVERIFY(QTest::qWaitFor([] { return !current->Loading(); }, kvr::test::kWorkWaitMs));
    }

    /// What the windows show of lines opened from a file, the person views open.
    Views viewsOfFile(const QStringList& lines) {
        openLines(lines);
        openPersonViews();
        return viewsNow();
    }

    /// The main list's row of line, its record expanded.
    static int rowOfLine(qsizetype line) {
        current->setRowExpanded(int(current->Listbox1Rows->rows().rowOfLine(recordLineOf(line))),
                                true);
        return int(current->Listbox1Rows->rows().rowOfLine(line));
    }

private Q_SLOTS:
    void initTestCase() { kvr::test::quietMainWindowTests(folders.path()); }
    void cleanupTestCase() {
        closeViews();
        kvr::test::closeWithoutQuestion(current);
        VariablenUndMethoden::setNoticeHandler(nullptr);
        kvr::setBeepHandler(nullptr);
        kvr::Folders::setRoot(QString());
    }

    // An analysis reads the document's outline: its start builds no outline on the interface
    // thread to read the header's options, and its run reads the document's.
    void anAnalysisReadsTheDocumentsOutline() {
        openLines(kFamily);
        const std::shared_ptr<const kvr::LineOutline> outline = current->document().outline();
        std::atomic<int> builtHere = 0;
        const Qt::HANDLE interfaceThread = QThread::currentThreadId();
        kvr::setOutlineBuildProbe([&builtHere, interfaceThread](const kvr::LineStore&) {
            if (QThread::currentThreadId() == interfaceThread)
                ++builtHere;
        });
        const auto noProbe = qScopeGuard([] { kvr::setOutlineBuildProbe({}); });
        current->StartAnalyse();
        const QPointer<Analyse> results = AnalyseInstance();
        QVERIFY(results && results->currentRun());
        QVERIFY(QTest::qWaitFor([&results] { return results->ProgressWheel1->isHidden(); },
                                kvr::test::kWorkWaitMs));
        kvr::setOutlineBuildProbe({});
        QCOMPARE(builtHere.load(), 0);
        QCOMPARE(results->currentRun()->builtLineTable(), outline);
        QCOMPARE(current->document().outline(), outline);
        kvr::test::closeAndDelete(results);
        QVERIFY(QTest::qWaitFor([] { return !statusWindowOpen(); }, kvr::test::kWorkWaitMs));
    }

    // A line edited in the main list is read as it now stands: the analysis, the record
    // buttons, the open person list and the open person details show what the same lines read
    // from a file show.
    void editedLinesReadAsFromAFile_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::newRow("record type") << 16 << QStringLiteral("0 @F1@ FAMX");
        QTest::newRow("a mistyped record line") << 16 << QStringLiteral("O @F1@ FAM");
        QTest::newRow("a name wrapped onto a text") << 12 << QStringLiteral("Friedrich /Lind/");
        QTest::newRow("person made a note") << 13 << QStringLiteral("0 @I4@ NOTE");
        QTest::newRow("identifier") << 10 << QStringLiteral("0 @I5@ INDI");
        QTest::newRow("name") << 11 << QStringLiteral("1 NAME Anna /Lind/");
        QTest::newRow("child link") << 20 << QStringLiteral("1 CHIL @I2@");
        QTest::newRow("husband link") << 17 << QStringLiteral("1 HUSB @I4@");
        QTest::newRow("family link of a child") << 15 << QStringLiteral("1 FAMS @F1@");
        QTest::newRow("partner link") << 5 << QStringLiteral("1 FAMC @F1@");
        QTest::newRow("level of a link") << 12 << QStringLiteral("2 FAMC @F1@");
    }
    void editedLinesReadAsFromAFile() {
        QFETCH(int, line);
        QFETCH(QString, text);
        QStringList edited = kFamily;
        edited[line] = text;
        const Views fromFile = viewsOfFile(edited);

        const Views before = viewsOfFile(kFamily);
        QVERIFY(current->Listbox1_CellTextChange(rowOfLine(line), text));
        const Views afterEdit = viewsNow();

        QCOMPARE(afterEdit.findings, fromFile.findings);
        QCOMPARE(afterEdit.buttons, fromFile.buttons);
        QCOMPARE(afterEdit.personList, fromFile.personList);
        QCOMPARE(afterEdit.details, fromFile.details);
        // Each edit changes something the windows show.
        QVERIFY(before.findings != fromFile.findings || before.buttons != fromFile.buttons ||
                before.personList != fromFile.personList || before.details != fromFile.details);
    }

    // A line edit whose outline and index find no memory to follow it changes nothing: one
    // notice says so, the row and every window show what they showed, and the same edit made
    // once the memory is there reads as the lines from a file do.
    void anEditShortOfMemoryChangesNothing() {
        const int line = 10;
        const QString text = QStringLiteral("0 @I5@ INDI");
        QStringList edited = kFamily;
        edited[line] = text;
        const Views fromFile = viewsOfFile(edited);

        const Views before = viewsOfFile(kFamily);
        const int row = rowOfLine(line);
        // The edit's last allocation is one of the follow's: counted on a copy of the lines.
        int allocations = 0;
        int failAt = 0;
        kvr::setLineStoreAllocationProbe([&] {
            if (++allocations == failAt)
                throw std::bad_alloc();
        });
        const auto noProbe = qScopeGuard([] { kvr::setLineStoreAllocationProbe({}); });
        {
            kvr::Document counted;
            counted.setFile(current->document().lines(), QStringLiteral("UTF-8"),
                            QStringLiteral("counted.ged"));
            counted.Tabellen();
            allocations = 0;
            counted.replaceLine(line, text);
        }
        failAt = allocations;
        allocations = 0;
        QStringList notices;
        VariablenUndMethoden::setNoticeHandler(
            [&notices](const QString& said) { notices << said; });
        const auto quiet =
            qScopeGuard([] { VariablenUndMethoden::setNoticeHandler([](const QString&) {}); });
        QVERIFY(!current->Listbox1_CellTextChange(row, text));
        failAt = 0;
        QCOMPARE(notices, QStringList{kvr::currentText(kvr::entry::kNoLineChangedOutOfMemory)});
        QCOMPARE(current->document().line(line), QStringView(kFamily.at(line)));
        QCOMPARE(current->Listbox1Rows->data(current->Listbox1Rows->index(row, 0), Qt::EditRole)
                     .toString(),
                 kFamily.at(line));
        QVERIFY(!current->document().ContentsChanged());
        const Views afterShortage = viewsNow();
        QCOMPARE(afterShortage.findings, before.findings);
        QCOMPARE(afterShortage.buttons, before.buttons);
        QCOMPARE(afterShortage.personList, before.personList);
        QCOMPARE(afterShortage.details, before.details);

        QVERIFY(current->Listbox1_CellTextChange(row, text));
        const Views afterEdit = viewsNow();
        QCOMPARE(afterEdit.findings, fromFile.findings);
        QCOMPARE(afterEdit.buttons, fromFile.buttons);
        QCOMPARE(afterEdit.personList, fromFile.personList);
    }
};

KVR_TEST(EditedLinesReadTest)
#include "EditedLinesReadTest.moc"
