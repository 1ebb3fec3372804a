/*
 * Runs Preferencessichern against a temporary folder tree and checks the bytes of KVR.pref, which
 * of three places it is written to, which old backup goes, and what remains and is reported when
 * writing fails. Each test starts from an emptied root, default settings and an empty list of
 * notices, all prepared by init; cleanup takes the handler and the root away again. Most tests lay
 * out files with writeFile, save once, then compare the tree through filesUnder and contents
 * through readAll. The last two cover the words that stand for the boolean options.
 */
#include "FailingWrites.h"
#include "KvrTest.h"

#include "core/Folders.h"
#include "core/Notice.h"
#include "core/ReportBuffers.h"
#include "core/SystemErrorText.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/TextTable.h"
#include "i18n/LanguageTable.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/PreferencesFile.h"
#include "preferences/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace {

// A file that cannot be opened reads as empty, the same as an empty one, so the tests compare
// against contents that are not empty.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data) {
    // Makes the parent folders first, since init leaves the root empty and the tests name paths
    // such as Preferences/KVR/KVR.pref.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // On failure QVERIFY returns from this helper only: the test is marked as failed, but its
    // caller carries on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Every regular file under root, as paths relative to it.
QStringList filesUnder(const QString& root) {
    QStringList files;
    // Folders are walked through but not listed, so an empty folder leaves no trace in the result.
    QDir dir(root);
    const auto entries = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            for (const QString& inner : filesUnder(entry.absoluteFilePath()))
                files << entry.fileName() + '/' + inner;
        } else {
            files << entry.fileName();
        }
    }
    // Sorted by character code, and the expected lists must be written in that order: '.' comes
    // before '/', so Program/KVR.pref.alt stands ahead of Program/KVR.pref/inside.
    files.sort();
    return files;
}

} // namespace

class PreferencesFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    // The texts of the notices in the order given, collected by the handler that init installs.
    QStringList notices;

private slots:
    void init() {
        QVERIFY(root.isValid());
        // Removes the directory itself along with what the test before left in it, so it has to be
        // made anew before it serves as root.
        QDir(root.path()).removeRecursively();
        QDir().mkpath(root.path());
        kvr::Folders::setRoot(root.path());
        notices.clear();
        VariablenUndMethoden::setNoticeHandler([this](const QString& text) { notices << text; });
        VariablenUndMethoden::VorgabenSetzen();
        // VorgabenSetzen does not touch these two options, so they are set by hand; otherwise a
        // test that turned one on would change the file written by the next.
        kvr::editSettings([](kvr::Settings& state) {
            state.AnalyseAutostart = false;
            state.NurEbeneNull = false;
        });
    }

    void cleanup() {
        // The handler holds a pointer to this test object, so it must not stay installed beyond
        // it.
        VariablenUndMethoden::setNoticeHandler(nullptr);
        kvr::Folders::setRoot(QString());
    }

    void fileByteByByte() {
        // Picks values that a narrow format would lose: negative positions, and a width of
        // 1234567890123, which does not fit into 32 bits. The slots not set here keep their
        // defaults.
        kvr::editSettings([](kvr::Settings& state) {
            state.FensterOben[3] = -8;
            state.FensterLinks[3] = -300;
            state.FensterBreite[3] = 660;
            state.FensterHoehe[3] = 362;
            state.FensterBreite[7] = 1234567890123;
            state.AnalyseAutostart = true;
            kvr::setBaseColour(state.FarbeSUBN, kvr::opaqueColour(1, 2, 3));
            kvr::setBaseColour(state.FarbeSUBM, kvr::opaqueColour(4, 5, 6));
        });

        const QString eol = kvr::EndOfLine();
        // A window line holds top, left, width and height between colons, then two tabs and a
        // name: slot 3 gives ":-8:-300:660:362:". Of each colour only level 0 is written, its
        // components joined by '#'. The options end the file as ja or nein.
        const QStringList lines{
            "25.05.2004",
            "Fenster 0 :50:50:656:522:\t\tAusgabefenster",
            "Fenster 1 :50:50:269:299:\t\tEinstellungen",
            "Fenster 2 :50:50:510:157:\t\tSuchfenster",
            "Fenster 3 :-8:-300:660:362:\t\tInfo",
            "Fenster 4 :50:50:800:598:\t\tInfo",
            "Fenster 5 :50:50:613:613:\t\tAnalyse",
            "Fenster 6 :50:50:800:560:\t\tZeigeAlle",
            "Fenster 7 :50:50:1234567890123:400:\t\tFAM_Record",
            "Fenster 8 :50:50:335:450:\t\tAboutWindow",
            "Fenster 9 :50:50:420:163:\t\tEncodingAbfragen",
            "Fenster 10 :50:50:600:560:\t\tConvertDialog",
            "Fenster 11 :50:50:304:495:\t\tPersonenliste",
            "Fenster 12 :50:50:500:400:\t\tInfoPerson",
            "Fenster 13 :50:50:751:450:\t\tRegExHinweise",
            "Fenster 14 :50:50:545:465:\t\tAnonymisieren",
            "FarbeHEAD(0): 50#180#130",
            "FarbeFAM(0): 180#200#70",
            "FarbeINDI(0): 30#150#255",
            "FarbeOBJE(0): 255#20#240",
            "FarbeNOTE(0): 100#180#100",
            "FarbeREPO(0): 130#130#130",
            "FarbeSOUR(0): 60#180#255",
            "FarbeSUBN(0): 1#2#3",
            "FarbeSUBM(0): 4#5#6",
            "Farbe_LOC(0): 255#128#0",
            "AnalyseAutostart: ja",
            "NurEbeneNull: nein",
        };
        // One opening line, 15 windows, 10 colours and 2 options. The count catches a forgotten
        // comma above, which would join two literals into one line without an error.
        QCOMPARE(lines.size(), 28);
        // The last line ends with the line ending too, hence the one added after the join.
        const QByteArray expected = (lines.join(eol) + eol).toLatin1();

        VariablenUndMethoden::Preferencessichern();
        // With no KVR.pref anywhere beforehand, the new file goes to the KVR folder of the
        // preferences.
        QCOMPARE(readAll(kvr::Folders::preferencesKvr() + "/KVR.pref"), expected);
        QVERIFY(notices.isEmpty());
    }

    void componentsOutOfRangeAreWrittenInRange() {
        kvr::editSettings([](kvr::Settings& state) {
            // Stored directly, past opaqueColour, which would already have limited the components.
            // The writer itself therefore has to turn -5 into 0 and 300 into 255.
            state.FarbeHEAD[0] = kvr::Rgba{-5, 300, 7, 255};
        });
        const QByteArray text = kvr::preferencesText();
        QVERIFY(text.contains("FarbeHEAD(0): 0#255#7"));
    }

    // An existing file decides the place, looked for in the order Program, Preferences,
    // Preferences/KVR; with none there, the file is made in Preferences/KVR. The column "after"
    // must be sorted as filesUnder sorts.
    void place_data() {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("none anywhere") << QStringList{} << "Preferences/KVR/KVR.pref"
                                       << QStringList{"Preferences/KVR/KVR.pref"};
        QTest::newRow("program folder") << QStringList{"Program/KVR.pref"} << "Program/KVR.pref"
                                        << QStringList{"Program/KVR.pref"};
        QTest::newRow("preferences folder")
            << QStringList{"Preferences/KVR.pref"} << "Preferences/KVR.pref"
            << QStringList{"Preferences/KVR.pref"};
        QTest::newRow("program before preferences")
            << QStringList{"Program/KVR.pref", "Preferences/KVR.pref"} << "Program/KVR.pref"
            << QStringList{"Preferences/KVR.pref", "Program/KVR.pref"};
        QTest::newRow("preferences before KVR")
            << QStringList{"Preferences/KVR.pref", "Preferences/KVR/KVR.pref"}
            << "Preferences/KVR.pref"
            << QStringList{"Preferences/KVR.pref", "Preferences/KVR/KVR.pref"};
        QTest::newRow("KVR sub-folder")
            << QStringList{"Preferences/KVR/KVR.pref"} << "Preferences/KVR/KVR.pref"
            << QStringList{"Preferences/KVR/KVR.pref"};
    }

    void place() {
        QFETCH(QStringList, existing);
        QFETCH(QString, written);
        QFETCH(QStringList, after);
        // Each existing file gets the same old text, so its content tells afterwards whether it
        // was written.
        for (const QString& file : existing)
            writeFile(root.filePath(file), "old\n");
        VariablenUndMethoden::Preferencessichern();
        QCOMPARE(filesUnder(root.path()), after);
        // The settings do not change between the save and this call, so the text built again must
        // equal the file.
        QCOMPARE(readAll(root.filePath(written)), kvr::preferencesText());
        // In "program before preferences", Program/KVR.pref is rewritten while
        // Preferences/KVR.pref must still hold the old text.
        for (const QString& file : existing) {
            if (file != written)
                QCOMPARE(readAll(root.filePath(file)), QByteArray("old\n"));
        }
    }

    // A save removes one KVR.pref.alt at most. The one in Preferences/KVR comes first, and only if
    // there is none does Program's go. The one directly in Preferences goes where no KVR folder
    // exists.
    void staleBackups_data() {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("in KVR, program's kept")
            << QStringList{"Preferences/KVR/KVR.pref.alt", "Program/KVR.pref.alt"}
            << QStringList{"Preferences/KVR/KVR.pref", "Program/KVR.pref.alt"};
        QTest::newRow("program's when KVR holds none")
            << QStringList{"Preferences/KVR/KVR.pref", "Program/KVR.pref.alt"}
            << QStringList{"Preferences/KVR/KVR.pref"};
        // The backup removed need not lie beside the file written: KVR.pref is saved in Program,
        // yet the backup in Preferences/KVR goes and Program's stays.
        QTest::newRow("program file, KVR backup first")
            << QStringList{"Program/KVR.pref", "Program/KVR.pref.alt",
                           "Preferences/KVR/KVR.pref.alt"}
            << QStringList{"Program/KVR.pref", "Program/KVR.pref.alt"};
        QTest::newRow("program file without KVR folder")
            << QStringList{"Program/KVR.pref", "Program/KVR.pref.alt"}
            << QStringList{"Program/KVR.pref"};
        QTest::newRow("beside the file written")
            << QStringList{"Preferences/KVR.pref", "Preferences/KVR.pref.alt"}
            << QStringList{"Preferences/KVR.pref"};
        // The file "other" is there only to make the KVR folder exist, which is enough to keep the
        // backup in Preferences.
        QTest::newRow("beside the file, KVR folder exists")
            << QStringList{"Preferences/KVR.pref", "Preferences/KVR.pref.alt",
                           "Preferences/KVR/other"}
            << QStringList{"Preferences/KVR.pref", "Preferences/KVR.pref.alt",
                           "Preferences/KVR/other"};
    }

    void staleBackups() {
        QFETCH(QStringList, existing);
        QFETCH(QStringList, after);
        for (const QString& file : existing)
            writeFile(root.filePath(file), "old\n");
        VariablenUndMethoden::Preferencessichern();
        // Only the names are compared; the contents are covered by fileByteByByte and place.
        QCOMPARE(filesUnder(root.path()), after);
    }

    void fileThatCannotBeOpenedGivesNotice54() {
        // A table of empty texts except for entry 54, so the notice can start with "cannot write"
        // only if that entry was used.
        QStringList texts(kvr::kTextTableSize);
        texts[54] = "cannot write";
        const kvr::TextTable previous = kvr::languageTable().LanguageStrings();
        kvr::languageTable().setLanguageStrings(texts);
        // A folder with the file's name cannot be opened for writing, not even by the superuser,
        // so this failure does not depend on permissions. The file put inside makes the folder
        // visible to filesUnder.
        QDir().mkpath(root.filePath("Program/KVR.pref"));
        writeFile(root.filePath("Program/KVR.pref/inside"), "old\n");
        writeFile(root.filePath("Program/KVR.pref.alt"), "old\n");

        VariablenUndMethoden::Preferencessichern();
        // Put back before the checks, since a failing one returns at once and would leave the
        // test's table loaded.
        kvr::languageTable().setLanguageStrings(*previous);
        QCOMPARE(notices.size(), 1);
        // Start and end are checked, not what lies between: the text of entry 54, an empty line,
        // and at the very end the path with the platform's separators.
        QVERIFY2(notices.first().startsWith("cannot write\n\n") &&
                     notices.first().endsWith(
                         QDir::toNativeSeparators(root.filePath("Program/KVR.pref"))),
                 qPrintable(notices.first()));
        // The backup stays after a failed save, although the same layout with a successful one,
        // "program file without KVR folder" above, loses it.
        QCOMPARE(filesUnder(root.path()),
                 (QStringList{"Program/KVR.pref.alt", "Program/KVR.pref/inside"}));
    }

    // A file opened that could not be written whole (bytes the kernel refuses, as on a full disk
    // or past a quota; a sync or a rename refused) leaves the old file and says so in plain
    // words, once: that the preferences were not saved, that the old ones are kept, and the
    // step's reason with the path; not in the error report's form, and no backup takes the old
    // file's place.
    void refusedWriteKeepsTheOldFile_data() {
        QTest::addColumn<int>("step"); // a FileWriteStep, -1 for the kernel's limit of file sizes
        QTest::addColumn<int>("error");
        // This row fakes no error: the write runs into a real limit, and EFBIG is the error
        // expected from it. The other rows name the step to fail and the error it is to give.
        QTest::newRow("past the limit of file sizes") << -1 << EFBIG;
        QTest::newRow("full disk") << int(kvr::FileWriteStep::Write) << ENOSPC;
        QTest::newRow("sync refused") << int(kvr::FileWriteStep::Sync) << EIO;
        QTest::newRow("rename refused") << int(kvr::FileWriteStep::Commit) << EACCES;
    }
    void refusedWriteKeepsTheOldFile() {
        QFETCH(int, step);
        QFETCH(int, error);
        const QString file = root.filePath("Program/KVR.pref");
        writeFile(file, "old\n");
        writeFile(root.filePath("Program/KVR.pref.alt"), "backup\n");
        // Emptied so that the check of the report at the end sees only what this save adds.
        kvr::reportBuffers().Ablaufprotokoll.clear();
        {
            // Exactly one of the two is filled, depending on the row. The block ends their
            // lifetime right after the save, so that the checks below run without limit or fault.
            std::optional<kvr::test::FileSizeLimit> limit;
            std::optional<kvr::test::InjectedWriteFault> fault;
            if (step < 0)
                limit.emplace(16);
            else
                fault.emplace(kvr::FileWriteStep(step), error);
            VariablenUndMethoden::Preferencessichern();
        }
        QCOMPARE(readAll(file), QByteArray("old\n"));
        QCOMPARE(filesUnder(root.path()),
                 (QStringList{"Program/KVR.pref", "Program/KVR.pref.alt"}));
        const QString reason = kvr::systemErrorAt(error, file);
        // Comparing the whole list checks the number of notices along with the text: the entry, an
        // empty line, then the system's reason with the path.
        QCOMPARE(notices,
                 QStringList{kvr::languageTable().LanguageString(kvr::entry::kPreferencesNotSaved) +
                             "\n\n" + reason});
        QVERIFY(!notices.first().contains(u"Preferencessichern"));
        const QString report = kvr::reportBuffers().Ablaufprotokoll.join(u'|');
        QVERIFY2(!report.contains(u"Preferencessichern"), qPrintable(report));
    }

    void readOnlyFolderKeepsTheOldFile() {
        if (geteuid() == 0)
            QSKIP("permissions do not bind the superuser");
        const QString folder = root.filePath("Program");
        writeFile(folder + "/KVR.pref", "old\n");
        // Without write permission on the folder no file can be created, renamed or removed in it,
        // even though KVR.pref itself stays writable.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        VariablenUndMethoden::Preferencessichern();
        // Given back before the checks, which may leave the function early; init could not empty a
        // folder that is still locked.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(notices.size(), 1);
        QCOMPARE(readAll(folder + "/KVR.pref"), QByteArray("old\n"));
    }

    void booltostring() {
        // The same words that fileByteByByte expects after AnalyseAutostart and NurEbeneNull.
        QCOMPARE(VariablenUndMethoden::booltostring(true), QStringLiteral("ja"));
        QCOMPARE(VariablenUndMethoden::booltostring(false), QStringLiteral("nein"));
    }

    // Only "nein", in upper or lower case, counts as false; anything else is true, the empty text
    // included. Blanks are not trimmed, so "nein " is true, and so are "false", "no" and "0".
    void stringToBool_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("value");
        QTest::newRow("nein") << "nein" << false;
        QTest::newRow("NEIN") << "NEIN" << false;
        QTest::newRow("Nein") << "Nein" << false;
        QTest::newRow("ja") << "ja" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("trailing blank") << "nein " << true;
        QTest::newRow("leading blank") << " nein" << true;
        QTest::newRow("false") << "false" << true;
        QTest::newRow("no") << "no" << true;
        QTest::newRow("0") << "0" << true;
    }

    void stringToBool() {
        QFETCH(QString, text);
        QFETCH(bool, value);
        // The rows "ja" and "nein" also show that what booltostring writes is read back as the
        // same value.
        QCOMPARE(VariablenUndMethoden::StringToBool(text), value);
    }
};

KVR_TEST(PreferencesFileTest)
#include "PreferencesFileTest.moc"
