/*
 * Drives a real ConvertDialog with clicks, drops and key presses and checks captions, protocol,
 * notices and the files left on disk. The usual path is a temporary fixture folder filled with
 * small GEDCOM files, a source folder chosen or dropped, a wait for collectionFinished, a click on
 * PushButton1 and a wait for runFinished. Tests share process-wide state: the language strings,
 * the notice handler and the fault hooks for listing and writing. init() sets the first two anew,
 * while the hooks are taken back by scope guards in the test that sets them. A language has to be
 * loaded before the dialog is built or its captions are compared.
 */
#include "KvrTest.h"
#include "RefusedThreadStarts.h"

#include "../ConversionFixture.h"

#include "FailingWrites.h"

#include "app/MainWindowAccess.h"
#include "app/ui/ProgramCommands.h"
#include "core/ErrorReport.h"
#include "core/Notice.h"
#include "core/SafeFileWrite.h"
#include "core/TextEntries.h"
#include "gedcom/Document.h"
#include "i18n/CurrentText.h"
#include "i18n/EmbeddedLanguages.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageFile.h"
#include "i18n/Languages.h"
#include "i18n/LanguageTable.h"
#include "tools/FileCollection.h"
#include "tools/ui/ConvertDialog.h"
#include "tools/ui/FolderField.h"

#include <QCheckBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <new>
#include <optional>
#include <semaphore>

using namespace kvr;

namespace {

// The fields open with this text even when another language is loaded, so the tests compare with
// it to tell that a field has not been filled yet.
const QString kGermanPlaceholder = QStringLiteral("Hier klicken oder Ordner hineinziehen");

// Filled by the handler that init() installs. Tests compare the whole list, so a notice too many
// fails as surely as a missing one.
QStringList notices;

/// A dialog that goes at the end of a test, whether it closed itself or not.
struct DialogGuard {
    // The QPointer turns null when the dialog deletes itself, so the delete in the destructor then
    // does nothing instead of freeing the dialog twice.
    QPointer<ConvertDialog> dialog = new ConvertDialog;
    ~DialogGuard() { delete dialog; }
    // Gives null once the dialog has gone, so a test that closes it must look at the QPointer
    // itself afterwards.
    ConvertDialog* operator->() const { return dialog; }
};

// Writes f00.ged, f01.ged and so on, padded to two digits so that the names sort in number order.
// failuresOfARun() holds its own copy of these bytes and compares the sources with it, so the two
// must change together.
void putGedcomFiles(const test::ConversionFixture& fixture, int count) {
    for (int n = 0; n < count; ++n)
        fixture.putSource(QStringLiteral("f%1.ged").arg(n, 2, 10, QLatin1Char('0')),
                          "0 HEAD\r\n1 CHAR ANSI\r\n0 TRLR\r\n");
}

// Sends the enter event before the drop, as a real drag does. Both events hold only a pointer to
// data, and sendEvent() returns after delivery, so the object on the stack lives long enough.
void drop(FolderField* field, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &enter);
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &event);
}

/// Drops the source folder on the dialog's first field and waits for its collection.
bool collectFrom(ConvertDialog* dialog, const QString& folder) {
    // wait() counts only signals that come while it runs, so collectionFinished has to arrive
    // through the event loop and not from within the drop itself. False means that the time ran
    // out.
    QSignalSpy collected(dialog, &ConvertDialog::collectionFinished);
    drop(dialog->TextField1, folder);
    return collected.wait(kvr::test::kWorkWaitMs);
}

// Splitting keeps empty parts, so an empty protocol gives a list with one empty string, not an
// empty list.
QStringList protocolOf(const ConvertDialog* dialog) {
    return dialog->TextArea1->toPlainText().split(u'\n');
}

} // namespace

// Qt Test runs the private slots as tests. A slot with a _data() partner runs once for every row
// of it, and init() and cleanup() surround each of these runs, so no row sees the language or
// notices of the one before.
class ConvertDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Other rows load foreign languages into the shared table. Without this the tests that
        // expect German captions would depend on the order of the tests.
        VariablenUndMethoden::LanguageStringsBelegen();
        notices.clear();
        VariablenUndMethoden::setNoticeHandler([](const QString& text) { notices.append(text); });
    }
    // The handler writes to this file's list, so it is taken away when the test ends.
    void cleanup() { VariablenUndMethoden::setNoticeHandler(nullptr); }

    // Without a source folder the button is disabled and its caption has no number. CheckBox5 is
    // the one box that starts unticked; failuresOfARun() ticks it to reach a subfolder.
    void opensWithItsDefaults() {
        DialogGuard dialog;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("UTF-8-Konvertierung"));
        QCOMPARE(dialog->TextField1->text(), kGermanPlaceholder);
        QCOMPARE(dialog->TextField2->text(), kGermanPlaceholder);
        for (QCheckBox* box :
             {dialog->CheckBox1, dialog->CheckBox2, dialog->CheckBox3, dialog->CheckBox4})
            QVERIFY(box->isChecked());
        QVERIFY(!dialog->CheckBox5->isChecked());
        QVERIFY(!dialog->PushButton1->isEnabled());
        QCOMPARE(dialog->PushButton1->text(), QStringLiteral("Dateien konvertieren"));
        QCOMPARE(dialog->minimumSize(), QSize(600, 500));
    }

    // In every language the chosen or dropped source becomes the target while the target field
    // shows its placeholder, and the button puts the count where the language's grammar has it.
    void targetFollowsTheSourceAndTheButtonCounts_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("byDrop");
        QTest::addColumn<int>("files");
        QTest::addColumn<QString>("caption");
        // In the order of the languages the program carries.
        const struct {
            // Captions for one and for three files, kept apart because some languages change more
            // than the number: Polish has "Konwertuj 1 plik" but "Konwertuj pliki: 3". They are
            // UTF-8 and are decoded with fromUtf8() below.
            const char* one;
            const char* three;
        } captions[] = {
            {"1 Datei konvertieren", "3 Dateien konvertieren"},
            {"1 dosyayı dönüştür", "3 dosyayı dönüştür"},
            {"Convert 1 file", "Convert 3 files"},
            {"Convertir 1 archivo", "Convertir 3 archivos"},
            {"Convertir 1 fichier", "Convertir 3 fichiers"},
            {"Converti 1 file", "Converti 3 file"},
            {"1 bestand converteren", "3 bestanden converteren"},
            {"Konwertuj 1 plik", "Konwertuj pliki: 3"},
            {"Converter 1 arquivo", "Converter 3 arquivos"},
            {"Конвертировать 1 файл", "Конвертировать файлы: 3"},
        };
        // Captions and languages are paired by index alone. A language added without its captions
        // stops here, before the loop could leave it untested.
        QCOMPARE(std::size(captions), i18n::kLanguages.size());
        for (std::size_t k = 0; k < std::size(captions); ++k) {
            const QString language = i18n::kLanguages[k].name.toString();
            // Ten languages, two ways to choose the folder and two file counts give 40 rows.
            for (const bool byDrop : {false, true}) {
                const char* how = byDrop ? "drop" : "click";
                QTest::addRow("%s, %s, one file", qPrintable(language), how)
                    << language << byDrop << 1 << QString::fromUtf8(captions[k].one);
                QTest::addRow("%s, %s, three files", qPrintable(language), how)
                    << language << byDrop << 3 << QString::fromUtf8(captions[k].three);
            }
        }
    }
    void targetFollowsTheSourceAndTheButtonCounts() {
        QFETCH(QString, language);
        QFETCH(bool, byDrop);
        QFETCH(int, files);
        QFETCH(QString, caption);
        // Replaces the German strings from init() before the dialog is built, so the caption is
        // checked in the row's language.
        QVERIFY(VariablenUndMethoden::LoadLanguageProperties(QString(),
                                                             i18n::embeddedLanguageText(language)));
        test::ConversionFixture fixture;
        putGedcomFiles(fixture, files);
        DialogGuard dialog;
        // The fields open with the layout's placeholder, which is another language's text.
        QCOMPARE(dialog->TextField2->text(), kGermanPlaceholder);
        // Stands in for the folder selection, so the click needs no user to answer it. Rows that
        // drop the folder do not need it for their first source.
        dialog->chooseFolder = [&](const QString&, const QString&) {
            return fixture.source.path();
        };
        // Made before the folder is chosen and used for both collections in this test, as a later
        // wait() looks only for signals that are new since it began.
        QSignalSpy collected(dialog.dialog.data(), &ConvertDialog::collectionFinished);
        if (byDrop)
            drop(dialog->TextField1, fixture.source.path());
        else
            QTest::mouseClick(dialog->TextField1, Qt::LeftButton);
        QVERIFY(collected.wait(kvr::test::kWorkWaitMs));

        // The field shows the path with the platform's separators, while QuellOrdner and
        // Zielordner keep Qt's forward slashes. The two forms differ on Windows.
        const QString shown = QDir::toNativeSeparators(fixture.source.path());
        QCOMPARE(dialog->QuellOrdner, fixture.source.path());
        QCOMPARE(dialog->Zielordner, fixture.source.path());
        QCOMPARE(dialog->TextField2->text(), shown);
        QCOMPARE(dialog->PushButton1->text(), caption);
        QVERIFY(dialog->PushButton1->isEnabled());
        // Black marks a real path. The placeholder is grey, as emptiedFieldShowsThePlaceholder()
        // checks.
        for (FolderField* field : {dialog->TextField1, dialog->TextField2})
            QCOMPARE(field->palette().color(QPalette::Text), QColor(Qt::black));

        // A target once shown stays when the source changes.
        test::ConversionFixture other;
        // The second source is a different, empty folder. The click starts a collection of its
        // own, which has to finish before the fields are compared.
        dialog->chooseFolder = [&](const QString&, const QString&) { return other.source.path(); };
        QTest::mouseClick(dialog->TextField1, Qt::LeftButton);
        QVERIFY(collected.wait(kvr::test::kWorkWaitMs));
        QCOMPARE(dialog->QuellOrdner, other.source.path());
        QCOMPARE(dialog->Zielordner, fixture.source.path());
        QCOMPARE(dialog->TextField2->text(), shown);
    }

    // A field emptied shows the placeholder of the language in force, in grey, and the target
    // still follows a source then.
    void emptiedFieldShowsThePlaceholder() {
        // English makes the placeholder differ from the German text the fields open with, so the
        // comparison below can tell which of the two was put in.
        QVERIFY(VariablenUndMethoden::LoadLanguageProperties(
            QString(), i18n::embeddedLanguageText(u"English")));
        DialogGuard dialog;
        for (FolderField* field : {dialog->TextField1, dialog->TextField2}) {
            // Clearing the field does not leave it empty: text() then returns the placeholder, so
            // an empty text() is no test for an unset folder.
            field->setText(QString());
            QCOMPARE(field->text(), currentText(entry::kFolderFieldPlaceholder));
            QCOMPARE(field->palette().color(QPalette::Text), QColor(128, 128, 128));
        }
        test::ConversionFixture fixture;
        putGedcomFiles(fixture, 2);
        // Shows that the target counts as unset with the English placeholder too, not just with
        // the German text it opened with.
        QVERIFY(collectFrom(dialog.dialog, fixture.source.path()));
        QCOMPARE(dialog->Zielordner, fixture.source.path());
        QCOMPARE(dialog->PushButton1->text(), QStringLiteral("Convert 2 files"));

        // A language file of the user's own whose entry has no place for the count puts it first.
        QStringList texts = *languageTable().LanguageStrings();
        // Changes a copy of the strings and hands the whole list back. The caption has no place
        // for a number here, so two files give "2 Convert files". init() restores the strings for
        // the next test.
        texts[entry::kConvertFilesCount] = QStringLiteral("Convert files");
        languageTable().setLanguageStrings(texts);
        // Changing this option makes the dialog count again and rebuild its caption from the new
        // strings. The result comes later, hence the comparison that tries repeatedly.
        dialog->CheckBox1->click();
        KVR_TRY_COMPARE(dialog->PushButton1->text(), QStringLiteral("2 Convert files"));
    }

    // The button counts the files found: where no thread starts the walk runs here; a walk
    // that fails names no number.
    void countSaysTheTruth_data() {
        // "threads" refuses the start of threads; the other value makes the listing throw. shown
        // holds the notices expected.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("no thread for the walk") << "threads"
                                                << "3 Dateien konvertieren" << QStringList();
        // The three files exist here as well, but a walk that broke off has no count to name, so
        // the caption falls back to the one without a number and one notice gives the reason.
        QTest::newRow("walk short of memory")
            << "memory"
            << "Dateien konvertieren" << QStringList{i18n::germanText(int(entry::kJobOutOfMemory))};
    }
    void countSaysTheTruth() {
        QFETCH(QString, fault);
        QFETCH(QString, caption);
        QFETCH(QStringList, shown);
        test::ConversionFixture fixture;
        putGedcomFiles(fixture, 3);
        DialogGuard dialog;
        {
            // The refusal lasts as long as this object, so the optional limits it to the rows that
            // ask for it and the block ends it before the next walk.
            std::optional<test::RefusedThreadStarts> refused;
            if (fault == QLatin1String("threads"))
                refused.emplace();
            else
                setFolderListingFaultForTests(
                    [](const QString&) -> int { throw std::bad_alloc(); });
            // Removes the hook even when the QVERIFY below returns early. A hook left behind would
            // break the collections of later tests.
            const auto noListingFault = qScopeGuard([] { setFolderListingFaultForTests({}); });
            QVERIFY(collectFrom(dialog.dialog, fixture.source.path()));
        }
        KVR_TRY_COMPARE(notices, shown);
        QCOMPARE(dialog->PushButton1->text(), caption);
        // The next walk counts again.
        dialog->CheckBox1->click();
        // The fault is gone when the block ends, so the same dialog must recover without being
        // opened again.
        KVR_TRY_COMPARE(dialog->PushButton1->text(), QStringLiteral("3 Dateien konvertieren"));
    }

    // suffix is the state of CheckBox4, overwrite and anselAccepted are the answers given, and
    // questions names the questions in the order they must come, joined by blanks. protocol holds
    // the last lines expected.
    void runs_data() {
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("suffix");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<bool>("anselAccepted");
        QTest::addColumn<QString>("questions");
        QTest::addColumn<QStringList>("protocol");
        QTest::addColumn<QString>("caption");
        // The text that runs() puts into the protocol beforehand. A row that expects it also says
        // that no run may start.
        const QStringList untouched{QStringLiteral("old protocol")};
        // The last three lines of a finished run. The closing sentence spells small counts as
        // words, as in "Drei Dateien gesichert", while eleven files give "11 Dateien gesichert".
        const auto closing = [](const char* sentence) {
            return QStringList{"------", "*** Konvertierung abgeschlossen ***",
                               QString::fromUtf8(sentence)};
        };
        // A run over no files still asks both questions and writes its closing lines. With the
        // suffix off the overwrite question comes first, then the ANSEL note.
        QTest::newRow("empty list") << 0 << false << true << true << "overwrite ansel"
                                    << closing("Keine Datei gesichert") << "0 Dateien konvertieren";
        QTest::newRow("one") << 1 << true << true << true << "ansel"
                             << closing("Eine Datei gesichert") << "1 Datei konvertieren";
        QTest::newRow("three") << 3 << true << true << true << "ansel"
                               << closing("Drei Dateien gesichert") << "3 Dateien konvertieren";
        QTest::newRow("eleven") << 11 << true << true << true << "ansel"
                                << closing("11 Dateien gesichert") << "11 Dateien konvertieren";
        // Refusing to overwrite does not skip the ANSEL question: both are asked, and the run
        // still does not start.
        QTest::newRow("overwrite refused") << 3 << false << false << true << "overwrite ansel"
                                           << untouched << "3 Dateien konvertieren";
        QTest::newRow("ANSEL note refused")
            << 3 << true << true << false << "ansel" << untouched << "3 Dateien konvertieren";
    }
    void runs() {
        QFETCH(int, files);
        QFETCH(bool, suffix);
        QFETCH(bool, overwrite);
        QFETCH(bool, anselAccepted);
        QFETCH(QString, questions);
        QFETCH(QStringList, protocol);
        QFETCH(QString, caption);
        test::ConversionFixture fixture;
        putGedcomFiles(fixture, files);
        DialogGuard dialog;
        QStringList asked;
        // Both answers note their name first, so the test sees which questions came and in what
        // order, and no message box waits for a user.
        dialog->askOverwrite = [&]() -> std::optional<bool> {
            asked.append(QStringLiteral("overwrite"));
            return overwrite;
        };
        dialog->askAnselNote = [&]() -> std::optional<bool> {
            asked.append(QStringLiteral("ansel"));
            return anselAccepted;
        };
        QVERIFY(collectFrom(dialog.dialog, fixture.source.path()));
        // CheckBox4 starts ticked, so rows without the suffix have to untick it before the click
        // on the button.
        dialog->CheckBox4->setChecked(suffix);
        dialog->TextArea1->setPlainText(QStringLiteral("old protocol"));
        // Starts from a line ending other than the one expected after a run, since otherwise the
        // last check could not tell whether the run had set it.
        kvr::mainWindowAccess().document()->setZeilenende(QStringLiteral("\n"));

        QSignalSpy finished(dialog.dialog.data(), &ConvertDialog::runFinished);
        QTest::mouseClick(dialog->PushButton1, Qt::LeftButton);
        // Derived from the expected protocol, so a row cannot contradict itself about whether a
        // run takes place.
        const bool runs = protocol != QStringList{QStringLiteral("old protocol")};
        if (runs) {
            // Checked before the event loop runs again: the click itself must lock the controls,
            // so that no second run or changed option can slip in.
            QVERIFY(!dialog->TextField1->isEnabled());
            QVERIFY(!dialog->CheckBox1->isEnabled());
            QVERIFY(finished.wait(kvr::test::kWorkWaitMs));
            // The controls are disabled during the run, so the keyboard focus has to be back on
            // the button afterwards.
            QCOMPARE(dialog->focusWidget(), dialog->PushButton1);
        }

        QCOMPARE(asked.join(u' '), questions);
        const QStringList shown = protocolOf(dialog.dialog);
        // Compares the end of the protocol alone, because a run may write further lines before the
        // closing ones.
        QCOMPARE(shown.mid(shown.size() - protocol.size()), protocol);
        // Anzahl stays 0 when a question was refused, although the caption still counts the files
        // found: three files refused give 0 and "3 Dateien konvertieren".
        QCOMPARE(dialog->Anzahl, runs ? qint64(files) : qint64(0));
        QCOMPARE(dialog->PushButton1->text(), caption);
        QVERIFY(dialog->PushButton1->isEnabled());
        QVERIFY(dialog->TextField1->isEnabled());
        // The document takes on CR LF only when a run had files to convert. The empty list
        // finishes its run and still leaves "\n".
        QCOMPARE(kvr::mainWindowAccess().document()->Zeilenende(),
                 runs && files > 0 ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    }

    void closingDuringARunWaitsForItsEnd() {
        test::ConversionFixture fixture;
        // Enough files that the run is still going when close() is called, which the check of
        // running() confirms.
        putGedcomFiles(fixture, 30);
        // The window deletes itself after the run, so the QPointer is the way to see it go. The
        // plain dialog pointer must not be used after that.
        QPointer<QWidget> window = ConvertDialogInstance();
        auto* dialog = qobject_cast<ConvertDialog*>(window.data());
        QVERIFY(dialog);
        dialog->show();
        dialog->askAnselNote = [] { return std::optional<bool>(true); };
        QVERIFY(collectFrom(dialog, fixture.source.path()));

        QTest::mouseClick(dialog->PushButton1, Qt::LeftButton);
        QVERIFY(dialog->running());
        dialog->close();
        // Right after close() the window still exists, only hidden, because the run is using it.
        QVERIFY(window);
        QVERIFY(dialog->isHidden());
        QVERIFY(dialog->closing());
        // A closing window is no longer handed out: asking for the dialog gives a new one while
        // the old one finishes its run.
        QVERIFY(ConvertDialogInstance() != window);
        KVR_TRY_VERIFY(!window);
        // Deletes the window that the comparison above brought into being, so that none is left
        // for the next test.
        delete ConvertDialogInstance();
    }

    // Quit stops the run within the copy being written, which the end does not wait for: no
    // copy, no temporary file, the sources as they were, and the window goes.
    void quitStopsARunAtItsNextSafePoint() {
        test::ConversionFixture fixture;
        putGedcomFiles(fixture, 30);
        QPointer<QWidget> window = ConvertDialogInstance();
        auto* dialog = qobject_cast<ConvertDialog*>(window.data());
        dialog->show();
        dialog->askAnselNote = [] { return std::optional<bool>(true); };
        QVERIFY(collectFrom(dialog, fixture.source.path()));
        // Atomic because the count is raised where the file is written and read by the test. It
        // and the semaphore are declared before the guard, so the hook is gone before they are
        // destroyed.
        std::atomic<int> writes = 0;
        std::binary_semaphore release(0);
        // Holds the first write until the test releases it, which fixes the moment of Quit inside
        // a copy instead of leaving it to timing. Returning 0 means no fault, so the write itself
        // goes on.
        setFileWriteFaultForTests([&](FileWriteStep step, const QString&) {
            if (step == FileWriteStep::Write && ++writes == 1)
                release.acquire();
            return 0;
        });
        const auto noFault = qScopeGuard([] { setFileWriteFaultForTests({}); });

        QTest::mouseClick(dialog->PushButton1, Qt::LeftButton);
        // Quit must not come before the first copy is being written, or the test would prove
        // nothing about a copy under way.
        KVR_TRY_COMPARE(writes.load(), 1);
        ProgramCommands commands;
        commands.Quit();
        // The writer is still blocked here, so a Quit that waited for the copy would never get
        // this far.
        QVERIFY(dialog->isHidden());
        // Has to come before the wait for the window, which cannot go while the write is held.
        release.release();
        KVR_TRY_VERIFY(!window);
        // The copies go beside their sources.
        const QDir folder(fixture.source.path());
        // Hidden files are listed too, because the names of the temporary files begin with a dot.
        // The full count below then shows that nothing else was left and no source is missing.
        QCOMPARE(folder.entryList({QStringLiteral("*_UTF-8.ged"), QStringLiteral(".kvr-*")},
                                  QDir::Files | QDir::Hidden),
                 QStringList());
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden).size(), 30);
        delete ConvertDialogInstance();
    }

    // The failures of a run: each has its protocol line, the sources stay as they were, no
    // temporary file is left, and the run gives at most one notice.
    void failuresOfARun_data() {
        // line is searched for as part of a protocol line and lines is how many must contain it.
        // copies lists the converted files expected in the top folder, and an empty notice means
        // that none may come.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QStringList>("copies");
        QTest::addColumn<QString>("notice");
        const QString notice = QStringLiteral(
            "%1 Datei(en) konnten nicht konvertiert werden. Die Gründe stehen im Protokoll.");
        // The system's wording depends on platform and locale, so it is fetched at run time, not
        // written into the row.
        const auto reason = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
        // The file goes after it was collected. One bad file costs one line, and the files before
        // and after it are still converted.
        QTest::newRow("read error")
            << "vanished"
            << "Datei 'f01.ged' nicht gelesen: " << 1
            << QStringList{"f00_UTF-8.ged", "f02_UTF-8.ged"} << notice.arg(1);
        QTest::newRow("write refused")
            << "open"
            << " nicht gesichert: Keine Berechtigung" << 3 << QStringList() << notice.arg(3);
        QTest::newRow("full disk")
            << "write"
            << " nicht gesichert: Kein freier Speicherplatz auf dem Datenträger" << 3
            << QStringList() << notice.arg(3);
        QTest::newRow("sync fails")
            << "sync"
            << " nicht gesichert: " + reason(EIO) << 3 << QStringList() << notice.arg(3);
        // A folder left out is noted in the protocol but is no failed file, so the three copies
        // are made and no notice comes.
        QTest::newRow("folder cannot be listed")
            << "listing"
            << "Ordner 'sub' übersprungen: Der Ordner kann nicht gelesen werden (Keine "
               "Berechtigung)"
            << 1 << QStringList{"f00_UTF-8.ged", "f01_UTF-8.ged", "f02_UTF-8.ged"} << QString();
    }
    void failuresOfARun() {
        QFETCH(QString, fault);
        QFETCH(QString, line);
        QFETCH(int, lines);
        QFETCH(QStringList, copies);
        QFETCH(QString, notice);
        test::ConversionFixture fixture;
        putGedcomFiles(fixture, 3);
        const QByteArray source = "0 HEAD\r\n1 CHAR ANSI\r\n0 TRLR\r\n";
        fixture.putSource(QStringLiteral("sub/f03.ged"), source);
        const QString sub = fixture.source.filePath(QStringLiteral("sub"));
        // Returns an error number for sub alone and 0, no fault, for any other folder. It is set
        // before the collection so that it is in force for the walk as well as the run.
        setFolderListingFaultForTests([sub, fault](const QString& folder) {
            return fault == QLatin1String("listing") && folder == sub ? EACCES : 0;
        });
        const auto noListingFault = qScopeGuard([] { setFolderListingFaultForTests({}); });
        DialogGuard dialog;
        dialog->askAnselNote = [] { return std::optional<bool>(true); };
        // Brings in the files of subfolders, so sub/f03.ged raises the count from three to four.
        dialog->CheckBox5->setChecked(true);
        QVERIFY(collectFrom(dialog.dialog, fixture.source.path()));
        QCOMPARE(dialog->PushButton1->text(), QStringLiteral("4 Dateien konvertieren"));
        // Removed between collection and run: the file is still in the dialog's list but can no
        // longer be read.
        if (fault == QLatin1String("vanished"))
            QVERIFY(QFile::remove(fixture.source.filePath(QStringLiteral("f01.ged"))));
        // Only the faults named here strike while writing. "vanished" and "listing" are missing
        // from the map, and the hook below checks for that.
        const std::map<QString, FileWriteStep> steps{
            {QStringLiteral("open"), FileWriteStep::Open},
            {QStringLiteral("write"), FileWriteStep::Write},
            {QStringLiteral("sync"), FileWriteStep::Sync}};
        const int error = fault == QLatin1String("open")    ? EACCES
                          : fault == QLatin1String("write") ? ENOSPC
                                                            : EIO;
        // Commit only fills the variable for rows without a write fault. It is never struck, since
        // the hook returns 0 for a fault that is not in the map.
        const FileWriteStep step = steps.count(fault) ? steps.at(fault) : FileWriteStep::Commit;
        // The copies in sub are no part of what the rows compare.
        setFileWriteFaultForTests([&](FileWriteStep at, const QString& path) {
            // The whole condition decides between error and 0. Sparing sub leaves three failing
            // copies, which is why the rows expect 3 lines and 3 in the notice.
            return steps.count(fault) && at == step && !path.contains(u"/sub/") ? error : 0;
        });
        const auto noWriteFault = qScopeGuard([] { setFileWriteFaultForTests({}); });

        QSignalSpy finished(dialog.dialog.data(), &ConvertDialog::runFinished);
        QTest::mouseClick(dialog->PushButton1, Qt::LeftButton);
        QVERIFY(finished.wait(kvr::test::kWorkWaitMs));
        const QStringList shown = protocolOf(dialog.dialog);
        QCOMPARE(shown.filter(line).size(), lines);
        // Three failed files still give one notice with their number, not three notices.
        QCOMPARE(notices, notice.isEmpty() ? QStringList() : QStringList{notice});
        // The failures belong in the protocol and the notice; none may also be queued as a program
        // error.
        QVERIFY(!nextQueuedErrorText());
        const QDir folder(fixture.source.path());
        // QDir sorts by name, so the rows list their copies in that order. It looks only into the
        // top folder, so a copy in sub does not show up.
        QCOMPARE(folder.entryList({QStringLiteral("*_UTF-8.ged"), QStringLiteral(".kvr-*")},
                                  QDir::Files | QDir::Hidden),
                 copies);
        // f01.ged is left out because the "vanished" row deletes it.
        for (const char* name : {"f00.ged", "f02.ged"})
            QCOMPARE(test::ConversionFixture::bytesOf(folder.filePath(name)), source);
    }

    void fieldsTakeNoKeysAndTheAnselOptionWarns() {
        DialogGuard dialog;
        dialog->show();
        QTest::keyClicks(dialog->TextField1, QStringLiteral("ab"));
        QCOMPARE(dialog->TextField1->text(), kGermanPlaceholder);
        // The box starts ticked, so it has to be unticked before ticking can be seen. The single
        // notice expected shows that unticking gives none.
        dialog->CheckBox2->setChecked(false);
        dialog->CheckBox2->setChecked(true);
        QCOMPARE(notices, QStringList{ConvertDialog::kAnselPatienceNotice});
        QTest::keyClick(dialog->TextField2, Qt::Key_Escape);
        // Escape in a field closes the dialog, which then deletes itself after a while.
        // DialogGuard finds a null pointer and has nothing left to delete.
        KVR_TRY_VERIFY(!dialog.dialog);
    }
};

KVR_TEST(ConvertDialogTest)
#include "ConvertDialogTest.moc"
