/*
 * Pins the values that VorgabenSetzen puts into the shared settings, and the rule by which a base
 * colour yields its lighter shades. Before each test or data row, init overwrites the window
 * arrays with -1 and applies the defaults again, so a slot still at -1 was not written. Colours
 * are compared as plain lists, with a text form of Rgba for the failure messages. The options are
 * not part of what init resets, so the test that changes them has to put them back.
 */
#include "KvrTest.h"

#include "preferences/PreferenceDefaults.h"
#include "preferences/RecordTypeColours.h"
#include "preferences/Settings.h"

using kvr::Rgba;

namespace {

// Copies the levels into a QList, a type that a data column can hold and that QCOMPARE can compare
// element by element.
QList<Rgba> shades(const kvr::LevelColours& colours) {
    return QList<Rgba>(colours.begin(), colours.end());
}

// Alpha is fixed at 255, the value the default colours are expected to carry.
Rgba rgb(int red, int green, int blue) {
    return Rgba{red, green, blue, 255};
}

} // namespace

// The macros open Qt's own namespace where Qt was built inside one; without them the
// specialisation would miss the template there.
QT_BEGIN_NAMESPACE
namespace QTest {
// Has to stand before the first comparison of Rgba values, because a template cannot be
// specialised once it has been instantiated. rgb(50, 180, 130) prints as "50,180,130/255".
template <> inline char* toString(const Rgba& c) {
    const QByteArray text = QByteArray::number(c.red) + ',' + QByteArray::number(c.green) + ',' +
                            QByteArray::number(c.blue) + '/' + QByteArray::number(c.alpha);
    // QCOMPARE frees the text with delete[], so it needs a copy made by qstrdup and not a pointer
    // into the local byte array.
    return qstrdup(text.constData());
}
} // namespace QTest
QT_END_NAMESPACE

class PreferenceDefaultsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        kvr::editSettings([](kvr::Settings& state) {
            // The -1 has to be written before VorgabenSetzen runs; filled in afterwards it would
            // wipe out the defaults under test.
            state.FensterOben.fill(-1);
            state.FensterLinks.fill(-1);
            state.FensterBreite.fill(-1);
            state.FensterHoehe.fill(-1);
            VariablenUndMethoden::VorgabenSetzen();
        });
    }

    void windowSlots_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("height");
        // Width and height by slot number: slot 3 is 660 wide and 362 high. The loop bound below
        // must follow the number of pairs.
        const int sizes[][2] = {{656, 522}, {269, 299}, {510, 157}, {660, 362}, {800, 598},
                                {613, 613}, {800, 560}, {600, 400}, {335, 450}, {420, 163},
                                {600, 560}, {304, 495}, {500, 400}, {751, 450}, {545, 465}};
        for (int slot = 0; slot < 15; ++slot)
            QTest::addRow("slot %d", slot)
                << slot << qint64(sizes[slot][0]) << qint64(sizes[slot][1]);
    }

    void windowSlots() {
        QFETCH(int, slot);
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        const auto& state = kvr::settings();
        // Top and left are the same 50 for each named slot, so they are not columns of the table.
        QCOMPARE(state.FensterOben[slot], 50);
        QCOMPARE(state.FensterLinks[slot], 50);
        QCOMPARE(state.FensterBreite[slot], width);
        QCOMPARE(state.FensterHoehe[slot], height);
    }

    void slotsWithoutDefaultAreUntouched() {
        const auto& state = kvr::settings();
        // Starts where the named slots end. The -1 from init must still be there, which shows that
        // the defaults leave these slots alone.
        for (int slot = kvr::kNamedWindowSlots; slot < kvr::kWindowSlots; ++slot) {
            QCOMPARE(state.FensterOben[slot], -1);
            QCOMPARE(state.FensterHoehe[slot], -1);
        }
    }

    void colourShades_data() {
        QTest::addColumn<QList<Rgba>>("actual");
        QTest::addColumn<QList<Rgba>>("expected");
        const auto& s = kvr::settings();
        // Each level adds 20 to red, green and blue: 130 at level 0 becomes 230 at level 5. The
        // shades are copied into the row here, so later changes to the settings do not reach it.
        QTest::newRow("REPO") << shades(s.FarbeREPO)
                              << QList<Rgba>{rgb(130, 130, 130), rgb(150, 150, 150),
                                             rgb(170, 170, 170), rgb(190, 190, 190),
                                             rgb(210, 210, 210), rgb(230, 230, 230)};
        // Green runs 180, 200, 220, 240 and would be 260 at level 4, where it stops at 255 while
        // red and blue go on rising.
        QTest::newRow("HEAD capped at level 4")
            << shades(s.FarbeHEAD)
            << QList<Rgba>{rgb(50, 180, 130),  rgb(70, 200, 150),  rgb(90, 220, 170),
                           rgb(110, 240, 190), rgb(130, 255, 210), rgb(150, 255, 230)};
        QTest::newRow("INDI capped at level 1")
            << shades(s.FarbeINDI)
            << QList<Rgba>{rgb(30, 150, 255), rgb(50, 170, 255),  rgb(70, 190, 255),
                           rgb(90, 210, 255), rgb(110, 230, 255), rgb(130, 250, 255)};
        QTest::newRow("_LOC") << shades(s.Farbe_LOC)
                              << QList<Rgba>{rgb(255, 128, 0),  rgb(255, 148, 20),
                                             rgb(255, 168, 40), rgb(255, 188, 60),
                                             rgb(255, 208, 80), rgb(255, 228, 100)};
        // The components are capped one by one: green reaches 255 at level 3 (200 + 60), red at
        // level 4 (180 + 80), and blue is still at 170 on level 5.
        QTest::newRow("FAM capped from level 3")
            << shades(s.FarbeFAM)
            << QList<Rgba>{rgb(180, 200, 70),  rgb(200, 220, 90),  rgb(220, 240, 110),
                           rgb(240, 255, 130), rgb(255, 255, 150), rgb(255, 255, 170)};
    }

    void colourShades() {
        QFETCH(QList<Rgba>, actual);
        QFETCH(QList<Rgba>, expected);
        QCOMPARE(actual, expected);
    }

    void baseColoursOfEveryType() {
        // Takes level 0 of each type in the order of recordTypeColours, so a changed order fails
        // as well as a changed colour.
        QList<Rgba> bases;
        for (const kvr::RecordTypeColour& type : kvr::recordTypeColours())
            bases << (kvr::settings().*type.colours)[0];
        // The parentheses round the list keep the macro from splitting it at its commas.
        QCOMPARE(bases, (QList<Rgba>{rgb(50, 180, 130), rgb(180, 200, 70), rgb(30, 150, 255),
                                     rgb(255, 20, 240), rgb(100, 180, 100), rgb(130, 130, 130),
                                     rgb(60, 180, 255), rgb(180, 100, 130), rgb(100, 100, 255),
                                     rgb(255, 128, 0)}));
    }

    void optionsAreLeftAlone() {
        kvr::editSettings([](kvr::Settings& state) {
            state.AnalyseAutostart = true;
            state.NurEbeneNull = true;
        });
        VariablenUndMethoden::VorgabenSetzen();
        // Both flags are read and then reset before the first QVERIFY, because a failing check
        // leaves the function and would hand the changed options to later tests.
        const bool autostartKept = kvr::settings().AnalyseAutostart;
        const bool levelZeroKept = kvr::settings().NurEbeneNull;
        kvr::editSettings([](kvr::Settings& state) {
            state.AnalyseAutostart = false;
            state.NurEbeneNull = false;
        });
        QVERIFY(autostartKept);
        QVERIFY(levelZeroKept);
    }

    void shadeRuleClampsEachStoredComponent_data() {
        QTest::addColumn<qint64>("red");
        QTest::addColumn<qint64>("green");
        QTest::addColumn<qint64>("blue");
        QTest::addColumn<QList<Rgba>>("expected");
        // The base is clamped before the steps are added: -40 counts as 0, so level 1 is 20 and
        // not 0. Blue goes from 236 to 256 and is cut to 255.
        QTest::newRow("negative and huge")
            << qint64(-40) << qint64(300) << qint64(236)
            << QList<Rgba>{rgb(0, 255, 236),  rgb(20, 255, 255), rgb(40, 255, 255),
                           rgb(60, 255, 255), rgb(80, 255, 255), rgb(100, 255, 255)};
        // The ends of the qint64 range must land on 0 and 255 like any other value out of range,
        // without wrapping round.
        QTest::newRow("saturated")
            << std::numeric_limits<qint64>::min() << std::numeric_limits<qint64>::max() << qint64(0)
            << QList<Rgba>{rgb(0, 255, 0),   rgb(20, 255, 20), rgb(40, 255, 40),
                           rgb(60, 255, 60), rgb(80, 255, 80), rgb(100, 255, 100)};
    }

    void shadeRuleClampsEachStoredComponent() {
        QFETCH(qint64, red);
        QFETCH(qint64, green);
        QFETCH(qint64, blue);
        QFETCH(QList<Rgba>, expected);
        kvr::LevelColours colours{};
        kvr::setBaseColour(colours, kvr::opaqueColour(red, green, blue));
        QCOMPARE(shades(colours), expected);
    }
};

KVR_TEST(PreferenceDefaultsTest)
#include "PreferenceDefaultsTest.moc"
