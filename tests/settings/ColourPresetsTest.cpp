/*
 * Tests the two colour presets and whether the record type colours survive a restart. The colours
 * live in the program-wide settings, which init() sets back to the defaults before each test
 * function and data row. A test changes them through editSettings(), directly or by way of
 * applyPreset(), and compares them as text from allColours() or as arrays from greys(). The
 * restart is played through in one process by saving, resetting and loading.
 */
#include "KvrTest.h"

#include "core/Folders.h"
#include "core/Notice.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/PreferencesFile.h"
#include "preferences/PreferencesLoad.h"
#include "preferences/RecordTypeColours.h"
#include "preferences/Settings.h"
#include "preferences/StartupLanguage.h"
#include "settings/ColourPresets.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <functional>

using kvr::ColourPreset;
using kvr::LevelColours;
using kvr::Rgba;

// Lets a test data column carry a function, so that a row can hold the steps it needs instead of a
// value.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

void applyPreset(ColourPreset preset) {
    kvr::editSettings([preset](kvr::Settings& state) { kvr::applyColourPreset(preset, state); });
}

/// The sixty colours of the ten arrays, one text per array, so a comparison names what differs.
QStringList allColours() {
    QStringList arrays;
    for (const kvr::RecordTypeColour& type : kvr::recordTypeColours()) {
        QString text = type.type.toString() + ':';
        for (const Rgba& c : kvr::settings().*type.colours)
            text += QStringLiteral(" %1,%2,%3,%4").arg(c.red).arg(c.green).arg(c.blue).arg(c.alpha);
        arrays << text;
    }
    return arrays;
}

// Fills the levels from 0 upwards with opaque greys. The list must not be longer than
// LevelColours; levels without a value keep what the empty braces gave them.
LevelColours greys(std::initializer_list<int> values) {
    LevelColours colours{};
    std::size_t level = 0;
    for (int value : values)
        colours[level++] = Rgba{value, value, value, 255};
    return colours;
}

/// Start-up without a language file or chooser.
class QuietStartup : public kvr::StartupLanguage {
public:
    // A fixed answer keeps the result independent of the keys held down while the tests run.
    bool controlKeyHeld() override { return false; }
    void showChooser() override {}
    void loadLanguageFile(const QString&) override {}
};

} // namespace

class ColourPresetsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { VariablenUndMethoden::VorgabenSetzen(); }
    void cleanupTestCase() { VariablenUndMethoden::VorgabenSetzen(); }

    // The rows store their steps as functions and do not run them here, because init() would reset
    // the settings again before the test body starts.
    void colourfulIsTheStartUpSet_data() {
        QTest::addColumn<std::function<void()>>("before");
        QTest::newRow("defaults") << std::function<void()>([] {});
        QTest::newRow("grey preset")
            << std::function<void()>([] { applyPreset(ColourPreset::Grey); });
        // The preset must also replace a base colour that was chosen by hand after another preset.
        QTest::newRow("grey preset and a choice") << std::function<void()>([] {
            applyPreset(ColourPreset::Grey);
            kvr::editSettings([](kvr::Settings& state) {
                kvr::setBaseColour(state.FarbeINDI, kvr::opaqueColour(1, 2, 3));
            });
        });
        QTest::newRow("colourful twice")
            << std::function<void()>([] { applyPreset(ColourPreset::Colourful); });
    }
    void colourfulIsTheStartUpSet() {
        QFETCH(std::function<void()>, before);
        // Taken right after init() and before the row's steps, so this is the start-up set that
        // the preset has to restore.
        const QStringList defaults = allColours();
        before();
        applyPreset(ColourPreset::Colourful);
        // Greys of 130 to 230 in steps of 20 stay below 255, so no level is capped.
        QCOMPARE(allColours(), defaults);
        // The colourful REPO stays within 255 and grey.
        QCOMPARE(kvr::settings().FarbeREPO, greys({130, 150, 170, 190, 210, 230}));
        QCOMPARE(kvr::settings().FarbeFAM[3], kvr::opaqueColour(240, 255, 130));
    }

    void greyForEveryType() {
        // Starts from a colour that is not grey, so the preset has something to replace.
        kvr::editSettings([](kvr::Settings& state) {
            kvr::setBaseColour(state.FarbeNOTE, kvr::opaqueColour(250, 0, 7));
        });
        // The second pass applies the preset to colours that are already grey, which would show up
        // a preset that builds on the current values. The steps of 20 from 160 would end at 260,
        // so the last level is 255.
        for (int times = 0; times < 2; ++times) {
            applyPreset(ColourPreset::Grey);
            for (const kvr::RecordTypeColour& type : kvr::recordTypeColours())
                QCOMPARE(kvr::settings().*type.colours, greys({160, 180, 200, 220, 240, 255}));
        }
    }

    void restartKeepsTheColours_data() {
        QTest::addColumn<std::function<void()>>("change");
        QTest::newRow("grey preset")
            << std::function<void()>([] { applyPreset(ColourPreset::Grey); });
        QTest::newRow("choice above 235") << std::function<void()>([] {
            kvr::editSettings([](kvr::Settings& state) {
                kvr::setBaseColour(state.Farbe_LOC, kvr::opaqueColour(250, 240, 0));
            });
        });
        QTest::newRow("choice after grey") << std::function<void()>([] {
            applyPreset(ColourPreset::Grey);
            kvr::editSettings([](kvr::Settings& state) {
                kvr::setBaseColour(state.FarbeINDI, kvr::opaqueColour(50, 100, 150));
            });
        });
    }
    void restartKeepsTheColours() {
        QFETCH(std::function<void()>, change);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        kvr::Folders::setRoot(root.path());
        // Guards run in reverse order, even after a failed check: the handler goes before the list
        // it writes to, and the root is reset before its folder is removed.
        const auto noRoot = qScopeGuard([] { kvr::Folders::setRoot(QString()); });
        QStringList notices;
        VariablenUndMethoden::setNoticeHandler([&](const QString& text) { notices << text; });
        const auto noHandler = qScopeGuard([] { VariablenUndMethoden::setNoticeHandler(nullptr); });
        change();
        const QStringList changed = allColours();
        VariablenUndMethoden::Preferencessichern();
        // Wipes the changed colours from memory. Without this step the final comparison would hold
        // even if loading did nothing.
        VariablenUndMethoden::VorgabenSetzen();
        QuietStartup startup;
        VariablenUndMethoden::Preferencesladen(startup);
        // Compared with an empty list rather than by size, so a failure prints the text of the
        // notices.
        QCOMPARE(notices, QStringList());
        QCOMPARE(allColours(), changed);
    }
};

KVR_TEST(ColourPresetsTest)
#include "ColourPresetsTest.moc"
