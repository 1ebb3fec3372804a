/*
 * Exercises the loading of the preferences with real files in a temporary folder tree and a fake
 * language interface that counts calls. A test typically writes KVR.pref and perhaps language.txt,
 * runs Preferencesladen and compares the global settings, the notices, the flow log and the
 * interface counts with what it expects. Settings, language table, folder root and log are shared
 * by the process, so init brings them to a known state before a test and cleanup resets them
 * afterwards. Expected states are mostly built by applying short text changes to the reset state,
 * and both sides are compared as lists of text.
 */
#include "KvrTest.h"

#include "core/Folders.h"
#include "core/Notice.h"
#include "core/ReportBuffers.h"
#include "core/TextHelpers.h"
#include "core/TextTable.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageStartup.h"
#include "i18n/LanguageTable.h"
#include "i18n/LanguageUi.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/PreferencesFile.h"
#include "preferences/PreferencesLoad.h"
#include "preferences/RecordTypeColours.h"
#include "preferences/Settings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <stdexcept>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Creates the parent folders first, so a test may name a file in a folder that does not exist yet.
// The file is opened without text translation, which keeps the CR and LF bytes of the test data as
// given. A failed QVERIFY leaves only this helper; the calling test runs on.
void writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes each level as red,green,blue,alpha with a blank between levels, so derived levels are
// compared as well as the base colour.
QString colourText(const kvr::LevelColours& colours) {
    QStringList shades;
    for (const kvr::Rgba& c : colours)
        shades << QStringLiteral("%1,%2,%3,%4").arg(c.red).arg(c.green).arg(c.blue).arg(c.alpha);
    return shades.join(' ');
}

// The whole preference state as text, one item per entry, so a comparison names what differs.
QStringList preferenceState(int slotCount = kvr::kWindowSlots,
                            const kvr::Settings& s = kvr::settings()) {
    // The order matters to lines, which cuts this list by position: first slotCount window
    // entries, then the colours, then the two options.
    QStringList items;
    for (int i = 0; i < slotCount; ++i)
        items << QStringLiteral("slot %1=%2,%3,%4,%5")
                     .arg(i)
                     .arg(s.FensterOben[i])
                     .arg(s.FensterLinks[i])
                     .arg(s.FensterBreite[i])
                     .arg(s.FensterHoehe[i]);
    for (const kvr::RecordTypeColour& type : kvr::recordTypeColours())
        items << type.preferenceKey.toString() + '=' + colourText(s.*type.colours);
    items << QStringLiteral("AnalyseAutostart=%1").arg(s.AnalyseAutostart);
    items << QStringLiteral("NurEbeneNull=%1").arg(s.NurEbeneNull);
    return items;
}

// Leaves GEDCOM551 and GEDCOM_L_Release without an assignment of its own, since preferenceState
// does not show them either.
void resetPreferences() {
    kvr::editSettings([](kvr::Settings& state) {
        state.FensterOben.fill(0);
        state.FensterLinks.fill(0);
        state.FensterBreite.fill(0);
        state.FensterHoehe.fill(0);
        VariablenUndMethoden::VorgabenSetzen();
        state.AnalyseAutostart = false;
        state.NurEbeneNull = false;
    });
}

// Applies changes such as "slot 3=10,20,300,400", "HEAD=1,2,3" or "NurEbeneNull" to the
// current state.
void applyChanges(const QStringList& changes) {
    kvr::editSettings([&changes](kvr::Settings& s) {
        for (const QString& change : changes) {
            // "slot 3=10,20,300,400" splits into the name "slot 3" and four values. An option such
            // as "NurEbeneNull" has no equals sign, so its value list holds one empty text that is
            // not used.
            const QString name = change.section('=', 0, 0);
            const QStringList values = change.section('=', 1).split(',');
            if (name.startsWith("slot ")) {
                // Skips the five characters of "slot ", so "slot 3" gives index 3. The values
                // follow the order of the file: top, left, width, height.
                const int slot = name.mid(5).toInt();
                s.FensterOben[slot] = values[0].toLongLong();
                s.FensterLinks[slot] = values[1].toLongLong();
                s.FensterBreite[slot] = values[2].toLongLong();
                s.FensterHoehe[slot] = values[3].toLongLong();
            } else if (name == "AnalyseAutostart") {
                // Naming an option can only switch it on. That is enough because the changes start
                // from the reset state, where both options are false.
                s.AnalyseAutostart = true;
            } else if (name == "NurEbeneNull") {
                s.NurEbeneNull = true;
            } else {
                bool found = false;
                for (const kvr::RecordTypeColour& type : kvr::recordTypeColours()) {
                    // Builds the key of the file from the short name: "HEAD" becomes
                    // "FarbeHEAD(0)" and "_LOC" becomes "Farbe_LOC(0)".
                    if (type.preferenceKey == QString("Farbe" + name + "(0)")) {
                        kvr::setBaseColour(s.*type.colours,
                                           kvr::opaqueColour(values[0].toInt(), values[1].toInt(),
                                                             values[2].toInt()));
                        found = true;
                    }
                }
                // Catches a misspelt change in the test data, which would otherwise leave the
                // expected state unchanged without notice. The failure leaves the lambda only.
                QVERIFY2(found, qPrintable(change));
            }
        }
    });
}

// Every field of the settings apart from its reset value. The binding names each field, so a
// field added to Settings stops the compiler here until it has a value of its own, which the
// round trip then asks the writer and the reader to keep.
kvr::Settings everyFieldChanged(const kvr::Settings& reset) {
    kvr::Settings changed = reset;
    // The names bind by position in the declaration, not by spelling, so two swapped fields of the
    // same type would still compile. Binding by reference makes the assignments below write into
    // changed.
    auto& [colourLOC, colourFAM, colourHEAD, colourINDI, colourNOTE, colourOBJE, colourREPO,
           colourSOUR, colourSUBM, colourSUBN, height, left, top, width, analyseAutostart,
           levelZeroOnly, grammar551, releaseL] = changed;
    int shift = 0;
    for (kvr::LevelColours* colours :
         {&colourLOC, &colourFAM, &colourHEAD, &colourINDI, &colourNOTE, &colourOBJE, &colourREPO,
          &colourSOUR, &colourSUBM, &colourSUBN}) {
        ++shift;
        // The shift gives each array its own colour, from 11,101,201 for the first to 20,110,210
        // for the tenth. All parts stay within 0 to 255, so the reader has nothing to cut, and two
        // arrays swapped by writer or reader would show.
        kvr::setBaseColour(*colours, kvr::opaqueColour(10 + shift, 100 + shift, 200 + shift));
    }
    // The slots with a default are the ones the file holds.
    for (int slot = 0; slot < kvr::kNamedWindowSlots; ++slot) {
        // Slot 3 gets 103, 203, 303 and 403, so neither a mixed-up slot nor a mixed-up field goes
        // unseen. The sizes lie above 50, the least the reader accepts for a positive size, and
        // therefore come back unchanged.
        top[slot] = 100 + slot;
        left[slot] = 200 + slot;
        width[slot] = 300 + slot;
        height[slot] = 400 + slot;
    }
    analyseAutostart = !analyseAutostart;
    levelZeroOnly = !levelZeroOnly;
    grammar551 = !grammar551;
    // Differs from the reset value whatever that is: 2 becomes 1, anything else becomes 2.
    releaseL = releaseL == 2 ? 1 : 2;
    return changed;
}

// Returns a copy made under the lock, so callers can walk through the entries after the lock is
// released.
QStringList flowLog() {
    std::lock_guard lock(kvr::reportBuffers().reportMutex);
    return kvr::reportBuffers().Ablaufprotokoll;
}

// The flow-log entries without their tick counts.
QStringList flowLogTexts() {
    static const QRegularExpression ticks(QStringLiteral("^\\d+"));
    QStringList texts;
    for (const QString& entry : flowLog()) {
        const auto match = ticks.match(entry);
        // Cuts only the leading digits, so "123 PrefGeladen=true" becomes " PrefGeladen=true" with
        // its blank. An entry without digits is marked, which makes a comparison with the plain
        // text fail instead of hiding the lost count.
        texts << (match.hasMatch() ? entry.mid(match.capturedLength()) : "<no ticks>" + entry);
    }
    return texts;
}

// Looks for label anywhere in an entry, so the tick count in front and any text after it do not
// matter.
bool reported(const QString& label) {
    for (const QString& entry : flowLog()) {
        if (entry.contains(label))
            return true;
    }
    return false;
}

// Counts the chooser and the loads; the chooser may save a language file.
class FakeLanguageUi : public kvr::i18n::LanguageUi {
public:
    bool control = false;
    int choosers = 0;
    int loads = 0;
    QString chooserSaves; // path of the file the chooser saves, "" for none

    // Plays the user's part: saving happens during the call, so the file is already there when the
    // loader goes on after the chooser returns.
    void showChooser() override {
        ++choosers;
        if (!chooserSaves.isEmpty())
            writeFile(chooserSaves, languageFile("chosen"));
    }
    bool askUpdate(const kvr::i18n::UpdateQuestion&) override { return false; }
    // Counting here lets a test tell whether a language was really applied to the interface, not
    // merely read into the table.
    void applyInterface() override { ++loads; }
    bool controlKeyHeld() override { return control; }

    // Builds a small language file whose entry 1000 holds mark. Reading that entry after a load
    // tells which of several files was taken.
    static QByteArray languageFile(const QString& mark) {
        return ("English\nLanguageDate: 2022-06-20\nLanguageStrings(1000)=\"" + mark + "\"\n")
            .toUtf8();
    }
};

} // namespace

// The members are used again by each test and data row: init empties root and notices and makes a
// new ui, and texts keeps the language table as it was before the test so that cleanup can restore
// it.
class PreferencesLoadTest : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    QStringList notices;
    std::shared_ptr<FakeLanguageUi> ui;
    kvr::TextTable texts;

    QString path(const QString& relative) const { return root.filePath(relative); }
    QString kvrPref() const { return kvr::Folders::preferencesKvr() + "/KVR.pref"; }
    // A language file in folder whose entry 1000 names the folder.
    void writeLanguage(const QString& folder) {
        writeFile(path(folder + "/language.txt"), FakeLanguageUi::languageFile(folder));
    }
    // Empty as long as no language file has been loaded, because init clears entry 1000.
    static QString loadedLanguage() { return kvr::languageTable().LanguageString(1000); }

private slots:
    void init() {
        QVERIFY(root.isValid());
        // Removes the folder itself together with the files of the previous test, so it has to be
        // created again before it becomes the root.
        QDir(root.path()).removeRecursively();
        QDir().mkpath(root.path());
        kvr::Folders::setRoot(root.path());
        QDir().mkpath(path("Program"));
        notices.clear();
        VariablenUndMethoden::setNoticeHandler([this](const QString& text) { notices << text; });
        ui = std::make_shared<FakeLanguageUi>();
        kvr::i18n::setLanguageUi(ui);
        // Must be taken before entry 1000 is cleared, as cleanup writes this state back.
        texts = kvr::languageTable().LanguageStrings();
        QStringList table = *texts;
        table[1000].clear();
        kvr::languageTable().setLanguageStrings(table);
        resetPreferences();
        // Comes last so that entries made by the preparation above do not show up in tests that
        // compare the whole log.
        std::lock_guard lock(kvr::reportBuffers().reportMutex);
        kvr::reportBuffers().Ablaufprotokoll.clear();
    }

    void cleanup() {
        // The observer of failureNamesItsStep refers to local variables of that test, so it must
        // be gone before another load runs. Qt Test calls cleanup after a failed test too.
        kvr::setPreferencesStepObserver(nullptr);
        kvr::i18n::setLanguageUi(nullptr);
        kvr::languageTable().setLanguageStrings(*texts);
        kvr::languageTable().AktuelleSprache = QStringLiteral("English");
        VariablenUndMethoden::setNoticeHandler(nullptr);
        kvr::Folders::setRoot(QString());
        resetPreferences();
    }

    // Each row pairs the bytes of a KVR.pref with the changes they should make to the reset state.
    // An empty change list means the file has no lasting effect.
    void lines_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("changes");
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("only the marker") << QByteArray("25.05.2004") << QStringList{};
        // The first line must be exactly the marker. With a blank after or before it, the valid
        // window line that follows is not applied.
        QTest::newRow("marker with a trailing blank")
            << QByteArray("25.05.2004 \nFenster 3 :10:20:300:400:\n") << QStringList{};
        QTest::newRow("marker after a blank")
            << QByteArray(" 25.05.2004\nFenster 3 :10:20:300:400:\n") << QStringList{};
        QTest::newRow("slot 3") << QByteArray("25.05.2004\nFenster 3 :10:20:300:400:\t\tInfo\n")
                                << QStringList{"slot 3=10,20,300,400"};
        // Positions below 0 are raised to 0 and positive sizes below 50 to 50: -5, -1, 30, 49
        // become 0, 0, 50, 50.
        QTest::newRow("lower bounds") << QByteArray("25.05.2004\nFenster 3 :-5:-1:30:49:\n")
                                      << QStringList{"slot 3=0,0,50,50"};
        // Sizes of 0 and -64 both become 0 rather than 50, so the lower bound holds for positive
        // sizes only.
        QTest::newRow("zero and negative sizes: no size saved")
            << QByteArray("25.05.2004\nFenster 3 :10:20:0:-64:\n")
            << QStringList{"slot 3=10,20,0,0"};
        QTest::newRow("numbers too large for a slot cut to the largest")
            << QByteArray("25.05.2004\nFenster 7 :50:99999999999:123456789012:400:\n")
            << QStringList{"slot 7=50,2147483647,2147483647,400"};
        // 12.9 gives 12 and 300.99 gives 300, with no rounding; blanks around 7.5 do no harm.
        QTest::newRow("fractions truncated")
            << QByteArray("25.05.2004\nFenster 3 :12.9: 7.5 :300.99:400:\n")
            << QStringList{"slot 3=12,7,300,400"};
        QTest::newRow("missing fields")
            << QByteArray("25.05.2004\nFenster 3 :\n") << QStringList{"slot 3=0,0,0,0"};
        QTest::newRow("fields not numbers")
            << QByteArray("25.05.2004\nFenster 3 :a:b:c:d:\n") << QStringList{"slot 3=0,0,0,0"};
        // Valid slots run from 0 to 63, so 64 is the first one past the end. The line for slot 5
        // shows that a rejected slot does not stop the reading.
        QTest::newRow("slots 64 and -1 ignored")
            << QByteArray("25.05.2004\nFenster 64 :1:2:300:400:\nFenster -1 :1:2:300:400:\n"
                          "Fenster 5 :7:8:300:400:\n")
            << QStringList{"slot 5=7,8,300,400"};
        QTest::newRow("slot without a window")
            << QByteArray("25.05.2004\nFenster 63 :1:2:300:400:\n")
            << QStringList{"slot 63=1,2,300,400"};
        QTest::newRow("small letters")
            << QByteArray("25.05.2004\nfenster 4 :1:2:300:400:\nfarbehead(0): 1#2#3\n")
            << QStringList{"slot 4=1,2,300,400", "HEAD=1,2,3"};
        // The last line for a key wins, for colours as for windows.
        QTest::newRow("repeated keys")
            << QByteArray("25.05.2004\nFarbeFAM(0): 1#1#1\nFenster 3 :1:1:300:300:\n"
                          "FarbeFAM(0): 2#2#2\nFenster 3 :2:2:400:400:\n")
            << QStringList{"FAM=2,2,2", "slot 3=2,2,400,400"};
        QTest::newRow("colour text")
            << QByteArray("25.05.2004\nFarbeHEAD(0): 10#20#30\n") << QStringList{"HEAD=10,20,30"};
        QTest::newRow("colour without blue")
            << QByteArray("25.05.2004\nFarbeHEAD(0): 10#20\n") << QStringList{"HEAD=10,20,0"};
        // Each part is brought into range by itself: 300 becomes 255, -4 becomes 0, and x, not
        // being a number, becomes 0.
        QTest::newRow("colour out of range")
            << QByteArray("25.05.2004\nFarbe_LOC(0): 300#-4#x\n") << QStringList{"_LOC=255,0,0"};
        QTest::newRow("colour with more fields")
            << QByteArray("25.05.2004\nFarbeSUBN(0): 1#2#3#4: 9\n") << QStringList{"SUBN=1,2,3"};
        // Key and value are separated by a colon and a blank. Without the blank the line is not
        // recognised and the preset colour stays.
        QTest::newRow("colour key without blank")
            << QByteArray("25.05.2004\nFarbeSUBM(0):1#2#3\n") << QStringList{};
        QTest::newRow("options ja") << QByteArray("25.05.2004\nAnalyseAutostart: ja\n"
                                                  "NurEbeneNull: ja\n")
                                    << QStringList{"AnalyseAutostart", "NurEbeneNull"};
        // The earlier "ja" makes the row meaningful: without it the option would be off even if
        // NEIN were ignored.
        QTest::newRow("options nein in capitals")
            << QByteArray("25.05.2004\nAnalyseAutostart: ja\nAnalyseAutostart: NEIN\n")
            << QStringList{};
        // Only "nein" switches an option off; a missing or empty value counts as on.
        QTest::newRow("option key alone and empty value")
            << QByteArray("25.05.2004\nAnalyseAutostart\nNurEbeneNull: \n")
            << QStringList{"AnalyseAutostart", "NurEbeneNull"};
        // "nein" followed by a blank is not equal to "nein", so the option ends up on.
        QTest::newRow("option with a trailing blank")
            << QByteArray("25.05.2004\nNurEbeneNull: nein \n") << QStringList{"NurEbeneNull"};
        // Only the text between the first and second separator counts: "nein: x" yields "nein" and
        // undoes the "ja" before it.
        QTest::newRow("option value ends at the second separator")
            << QByteArray("25.05.2004\nNurEbeneNull: ja\nNurEbeneNull: nein: x\n") << QStringList{};
        QTest::newRow("option without blank ignored")
            << QByteArray("25.05.2004\nNurEbeneNull: ja\nNurEbeneNull:nein\n")
            << QStringList{"NurEbeneNull"};
        QTest::newRow("CR line ends")
            << QByteArray("25.05.2004\rFenster 2 :5:6:300:400:\rNurEbeneNull: ja")
            << QStringList{"slot 2=5,6,300,400", "NurEbeneNull"};
        QTest::newRow("CR LF line ends")
            << QByteArray("25.05.2004\r\nFenster 2 :5:6:300:400:\r\n\r\nNurEbeneNull: ja\r\n")
            << QStringList{"slot 2=5,6,300,400", "NurEbeneNull"};
        QTest::newRow("truncated line")
            << QByteArray("25.05.2004\nFenster 3 :10:2") << QStringList{"slot 3=10,2,0,0"};
        // The length 19 is needed because the text holds a zero byte, at which a QByteArray made
        // from a plain literal would end: 11 bytes for the marker line and 8 for the binary one.
        QTest::newRow("binary lines") << QByteArray("25.05.2004\n\x00\xff\xfe: \x01\x80\n", 19) +
                                             QByteArray("Fenster 2 :5:6:300:400:\n\xc3\x28\xff")
                                      << QStringList{"slot 2=5,6,300,400"};
        // One line of 4 << 20 = 4194304 bytes must neither fail the load nor swallow the window
        // line after it.
        QTest::newRow("huge line") << QByteArray("25.05.2004\n") + QByteArray(4 << 20, 'x') +
                                          QByteArray("\nFenster 2 :5:6:300:400:\n")
                                   << QStringList{"slot 2=5,6,300,400"};
    }

    void lines() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, changes);
        // The expected state is made through the settings themselves and captured as text. The
        // reset that follows ensures that a match can only come from the file.
        applyChanges(changes);
        const QStringList expected = preferenceState();
        resetPreferences();
        writeFile(kvrPref(), file);

        VariablenUndMethoden::Preferencesladen(kvr::i18n::languageStartup());
        QCOMPARE(preferenceState(), expected);
        QVERIFY(notices.isEmpty());

        // The rewritten file reads back to the same slots, colours and options.
        VariablenUndMethoden::Preferencessichern();
        const QByteArray rewritten = readAll(kvrPref());
        resetPreferences();
        VariablenUndMethoden::Preferencesladen(kvr::i18n::languageStartup());
        // The file holds only the named slots, so the entries from kNamedWindowSlots up to
        // kWindowSlots are cut out of the expected list, while the colours and options behind them
        // stay.
        QCOMPARE(preferenceState(kvr::kNamedWindowSlots),
                 expected.mid(0, kvr::kNamedWindowSlots) + expected.mid(kvr::kWindowSlots));
        // Writing the reloaded state must give the same bytes again, so saving and loading in turn
        // does not make the file drift.
        QCOMPARE(kvr::preferencesText(), rewritten);
    }

    // What the settings hold is written and read back, field by field; the options of the next
    // analysis are the program run's own: the file does not hold them, and a load keeps them.
    void everyFieldRoundTrips() {
        const kvr::Settings reset = kvr::settings();
        kvr::Settings expected = everyFieldChanged(reset);
        kvr::editSettings([&](kvr::Settings& state) { state = expected; });
        VariablenUndMethoden::Preferencessichern();
        QVERIFY(notices.isEmpty());

        kvr::editSettings([&](kvr::Settings& state) { state = reset; });
        VariablenUndMethoden::Preferencesladen(kvr::i18n::languageStartup());
        // The load starts from the reset state and leaves these two fields alone, so their reset
        // values are expected, not the changed ones that were in force while saving.
        expected.GEDCOM551 = reset.GEDCOM551;
        expected.GEDCOM_L_Release = reset.GEDCOM_L_Release;
        // Comes before the full comparison because it names the item that differs; the next line
        // also covers the fields this text leaves out.
        QCOMPARE(preferenceState(), preferenceState(kvr::kWindowSlots, expected));
        QVERIFY(kvr::settings() == expected);
    }

    // Compares the whole log, so an additional entry or a different order fails as well.
    void flowLogOfAStart() {
        writeFile(kvrPref(), "25.05.2004\n");
        writeLanguage("Program");
        VariablenUndMethoden::Preferencesladen(kvr::i18n::languageStartup());
        QCOMPARE(flowLogTexts(),
                 (QStringList{" PreferencesLaden-Start",
                              " Pfad der Datei KVR.pref: " + QDir::toNativeSeparators(kvrPref()),
                              " PrefGeladen=true"}));
        QCOMPARE(loadedLanguage(), "Program");
        QCOMPARE(ui->loads, 1);
        QCOMPARE(ui->choosers, 0);
    }

    // With the control key held, neither KVR.pref nor the language file in the program folder is
    // used. The chooser appears once and the log stops after its first entry, without PrefGeladen.
    void controlHeldReadsNothing() {
        writeFile(kvrPref(), "25.05.2004\nFenster 3 :1:2:300:400:\nNurEbeneNull: ja\n");
        writeLanguage("Program");
        ui->control = true;
        const QStringList defaults = preferenceState();
        VariablenUndMethoden::Preferencesladen(kvr::i18n::languageStartup());
        QCOMPARE(preferenceState(), defaults);
        QCOMPARE(ui->choosers, 1);
        QCOMPARE(ui->loads, 0);
        QCOMPARE(flowLogTexts(), QStringList{" PreferencesLaden-Start"});
    }

    void languageStep_data() {
        QTest::addColumn<QString>("preferences");   // folder of KVR.pref, "" for none
        QTest::addColumn<QStringList>("languages"); // folders holding language.txt
        QTest::addColumn<QString>("chooserSaves");  // folder the chooser saves into
        QTest::addColumn<int>("choosers");
        QTest::addColumn<QString>("loaded"); // entry 1000 of the file loaded
        // Both places hold a language file, and the one in the program folder is taken before the
        // one beside the preferences.
        QTest::newRow("program folder wins")
            << "Preferences/KVR" << QStringList{"Program", "Preferences/KVR"} << "" << 0
            << "Program";
        QTest::newRow("preferences in the program folder")
            << "Program" << QStringList{"Program"} << "" << 0 << "Program";
        QTest::newRow("beside the preferences")
            << "Preferences" << QStringList{"Preferences", "Preferences/KVR"} << "" << 0
            << "Preferences";
        // The folder above that of KVR.pref is not searched, so its language file is not found and
        // the chooser appears.
        QTest::newRow("no language file")
            << "Preferences/KVR" << QStringList{"Preferences"} << "" << 1 << "";
        // When KVR.pref exists, a file saved by the chooser is not loaded in the same run; loaded
        // stays empty.
        QTest::newRow("no language file, the chooser saves one")
            << "Preferences" << QStringList{} << "Preferences/KVR" << 1 << "";
        // Without KVR.pref the chooser comes first and the search for a language file after it, so
        // the saved file is loaded. A second chooser appears when that search finds nothing, as in
        // the last two rows.
        QTest::newRow("no preferences, the chooser saves one")
            << "" << QStringList{} << "Preferences/KVR" << 1 << "chosen";
        QTest::newRow("no preferences, language in the program folder")
            << "" << QStringList{"Program"} << "" << 1 << "Program";
        QTest::newRow("no preferences, language in the preferences folder")
            << "" << QStringList{"Preferences"} << "" << 2 << "";
        QTest::newRow("no preferences, the chooser saves none")
            << "" << QStringList{} << "" << 2 << "";
    }

    void languageStep() {
        QFETCH(QString, preferences);
        QFETCH(QStringList, languages);
        QFETCH(QString, chooserSaves);
        QFETCH(int, choosers);
        QFETCH(QString, loaded);
        if (!preferences.isEmpty())
            writeFile(path(preferences + "/KVR.pref"), "25.05.2004\n");
        for (const QString& folder : languages)
            writeLanguage(folder);
        if (!chooserSaves.isEmpty())
            ui->chooserSaves = path(chooserSaves + "/language.txt");

        VariablenUndMethoden::Preferencesladen(kvr::i18n::languageStartup());
        QCOMPARE(ui->choosers, choosers);
        QCOMPARE(loadedLanguage(), loaded);
        // The interface is applied exactly once when a language was loaded and not at all
        // otherwise.
        QCOMPARE(ui->loads, loaded.isEmpty() ? 0 : 1);
        QCOMPARE(flowLogTexts().last(), " PrefGeladen=true");
    }

    // A language file of zero bytes exists but offers nothing to load; the load still runs to its
    // end.
    void emptyLanguageFileShowsTheChooser() {
        writeFile(kvrPref(), "25.05.2004\n");
        writeFile(path("Program/language.txt"), "");
        VariablenUndMethoden::Preferencesladen(kvr::i18n::languageStartup());
        QCOMPARE(ui->choosers, 1);
        QCOMPARE(flowLogTexts().last(), " PrefGeladen=true");
    }

    // The notice gives the reason and the path, as the one of a failed write does.
    void fileThatCannotBeOpened_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << "folder"
                                << "Ist ein Ordner";
#ifdef Q_OS_UNIX
        QTest::newRow("pipe") << "pipe"
                              << "Keine gewöhnliche Datei";
#endif
    }
    void fileThatCannotBeOpened() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        VariablenUndMethoden::LanguageStringsBelegen();
        QStringList table = *kvr::languageTable().LanguageStrings();
        // Entry 53 is the first part of the notice; a blank line, the reason and the path follow
        // it.
        table[53] = "cannot read";
        kvr::languageTable().setLanguageStrings(table);
        const QString file = path("Program/KVR.pref");
        // For the folder case this creates a directory that is itself named KVR.pref; otherwise
        // only the folder around it.
        QDir().mkpath(kind == QLatin1String("folder") ? file : path("Program"));
#ifdef Q_OS_UNIX
        // A normal open of a pipe for reading waits until someone writes to it. The loader has to
        // recognise the pipe instead, or this test would hang.
        if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
#endif
        writeLanguage("Program");
        VariablenUndMethoden::Preferencesladen(kvr::i18n::languageStartup());
        QCOMPARE(notices,
                 QStringList{"cannot read\n\n" + reason + ": " + QDir::toNativeSeparators(file)});
        // An unreadable KVR.pref does not end the start: the language is still loaded, without a
        // chooser.
        QCOMPARE(loadedLanguage(), "Program");
        QCOMPARE(ui->choosers, 0);
        QCOMPARE(flowLogTexts().last(), " PrefGeladen=true");
    }

    // A failure at any step is reported with its number; one while the file is read drops
    // every line of it, one after it (in the language step) keeps the file's preferences.
    void failureNamesItsStep_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("times"); // the failing entry into the step
        QTest::addColumn<QStringList>("changes");
        QTest::newRow("before step 1") << 0 << 1 << QStringList{};
        QTest::newRow("step 37, after the file")
            << 37 << 1 << QStringList{"slot 3=1,2,300,400", "slot 4=1,2,300,400", "NurEbeneNull"};
        // Step 21 is entered once for each window line. The failure comes at slot 4, yet slot 3,
        // which was read without trouble, is dropped too.
        QTest::newRow("second window line") << 21 << 2 << QStringList{};
    }

    void failureNamesItsStep() {
        QFETCH(int, step);
        QFETCH(int, times);
        QFETCH(QStringList, changes);
        applyChanges(changes);
        const QStringList expected = preferenceState();
        resetPreferences();
        writeFile(
            kvrPref(),
            "25.05.2004\nFenster 3 :1:2:300:400:\nFenster 4 :1:2:300:400:\nNurEbeneNull: ja\n");
        writeLanguage("Program");
        int entered = 0;
        kvr::setPreferencesStepObserver([&](qint64 current) {
            // Entries are counted only for the wanted step: with step 21 and times 2, the first
            // window line passes and the second throws.
            if (current == step && ++entered == times)
                throw std::runtime_error("forced");
        });

        VariablenUndMethoden::Preferencesladen(kvr::i18n::languageStartup());
        const QString eol = kvr::EndOfLine();
        // The line end after the number keeps step 3 from matching a report of step 37. Reaching
        // this check also shows that the exception did not leave Preferencesladen.
        QVERIFY(reported("Preferencesladen" + eol + "Zeile: " + QString::number(step) + eol));
        QVERIFY(!flowLogTexts().contains(" PrefGeladen=true"));
        QCOMPARE(ui->loads, 0);
        QCOMPARE(preferenceState(), expected);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the generated .moc file must be included
// after it.
KVR_TEST(PreferencesLoadTest)
#include "PreferencesLoadTest.moc"
