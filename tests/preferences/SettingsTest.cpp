/*
 * Checks how often and when edits of the shared settings are announced, and that a fresh settings
 * object starts blank. The free functions are sample writes; a table pairs them with the number of
 * announcements expected, and one test body runs the chosen write while a QSignalSpy counts the
 * signal. Because the settings are global, a copy is taken before every test and written back
 * afterwards, so the expected counts rest on the values the program starts with.
 */
#include "KvrTest.h"

#include "preferences/Settings.h"
#include "preferences/WindowPlacement.h"

#include <QSignalSpy>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

using Write = void (*)();

void oneValue() {
    kvr::editSettings([](kvr::Settings& state) { state.NurEbeneNull = true; });
}

void severalValuesInOneEdit() {
    kvr::editSettings([](kvr::Settings& state) {
        state.AnalyseAutostart = true;
        state.GEDCOM551 = true;
        state.GEDCOM_L_Release = 2;
    });
}

// The inner edit finishes while the outer one is still open, yet the table expects one
// announcement for both changes together.
void editWithinAnEdit() {
    kvr::editSettings([](kvr::Settings& outer) {
        kvr::editSettings([](kvr::Settings& state) { state.NurEbeneNull = true; });
        outer.GEDCOM551 = true;
    });
}

// Counts as two changes only if NurEbeneNull starts as false; starting from true, the first edit
// would change nothing and one announcement would be left.
void twoEdits() {
    kvr::editSettings([](kvr::Settings& state) { state.NurEbeneNull = true; });
    kvr::editSettings([](kvr::Settings& state) { state.NurEbeneNull = false; });
}

void sameValueAgain() {
    kvr::editSettings(
        [](kvr::Settings& state) { state.NurEbeneNull = kvr::settings().NurEbeneNull; });
}

// The value differs from the start between the two lines but not at the end. The expected count of
// 0 means that the state is compared over the whole edit, not at each assignment.
void changedAndRestoredInOneEdit() {
    kvr::editSettings([](kvr::Settings& state) {
        state.NurEbeneNull = !state.NurEbeneNull;
        state.NurEbeneNull = !state.NurEbeneNull;
    });
}

void windowSlotStored() {
    kvr::storeWindowSlot(kvr::WindowSlot::Search, kvr::WindowRect{10, 20, 300, 200});
}

void sameWindowSlotStoredTwice() {
    windowSlotStored();
    windowSlotStored();
}

void functionCalledWithTheSettings() {
    kvr::editSettings([](kvr::Settings& state) { state.GEDCOM_L_Release = 1; });
}

// The assignment before the throw stays in force and is announced, so leaving an edit by an
// exception does not roll it back. The exception must also reach the caller, where it is caught.
void editLeftByAnException() {
    try {
        kvr::editSettings([](kvr::Settings& state) {
            state.AnalyseAutostart = true;
            throw std::runtime_error("stop");
        });
    } catch (const std::runtime_error&) {
    }
}

} // namespace

Q_DECLARE_METATYPE(Write)

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void settingsStartEmpty() {
        const auto settings = std::make_unique<kvr::Settings>();
        for (const auto* rectangle : {&settings->FensterHoehe, &settings->FensterLinks,
                                      &settings->FensterOben, &settings->FensterBreite}) {
            QCOMPARE(qsizetype(rectangle->size()), qsizetype(64));
            QVERIFY(
                std::all_of(rectangle->begin(), rectangle->end(), [](qint64 v) { return v == 0; }));
        }
        for (const auto* colours :
             {&settings->Farbe_LOC, &settings->FarbeFAM, &settings->FarbeHEAD, &settings->FarbeINDI,
              &settings->FarbeNOTE, &settings->FarbeOBJE, &settings->FarbeREPO,
              &settings->FarbeSOUR, &settings->FarbeSUBM, &settings->FarbeSUBN})
            for (const kvr::Rgba& colour : *colours)
                QCOMPARE(colour, (kvr::Rgba{0, 0, 0, 255}));
    }

    // Qt Test calls init and cleanup around every data row as well, so one row's write cannot
    // change the count of the next.
    void init() { before = kvr::settings(); }
    void cleanup() {
        // Restoring is itself an edit and may announce; it does not disturb the counts, because
        // the spies are local to the test functions and gone by now.
        kvr::editSettings([this](kvr::Settings& state) { state = before; });
    }

    void writesAnnounceOncePerChangingEdit_data() {
        QTest::addColumn<Write>("write");
        QTest::addColumn<int>("announcements");
        // The conversion gives the streamed value the column's type. A bare function name would be
        // deduced as a function type instead of the pointer type Write.
        QTest::newRow("one value") << Write(oneValue) << 1;
        QTest::newRow("several values in one edit") << Write(severalValuesInOneEdit) << 1;
        QTest::newRow("edit within an edit") << Write(editWithinAnEdit) << 1;
        QTest::newRow("two edits") << Write(twoEdits) << 2;
        QTest::newRow("same value again") << Write(sameValueAgain) << 0;
        QTest::newRow("changed and restored in one edit")
            << Write(changedAndRestoredInOneEdit) << 0;
        QTest::newRow("window slot stored") << Write(windowSlotStored) << 1;
        QTest::newRow("same window slot stored twice") << Write(sameWindowSlotStoredTwice) << 1;
        QTest::newRow("function called with the settings")
            << Write(functionCalledWithTheSettings) << 1;
        QTest::newRow("edit left by an exception") << Write(editLeftByAnException) << 1;
    }
    void writesAnnounceOncePerChangingEdit() {
        QFETCH(Write, write);
        QFETCH(int, announcements);
        QSignalSpy spy(&kvr::settingsAnnouncer(), &kvr::SettingsAnnouncer::changed);
        write();
        QCOMPARE(spy.count(), announcements);
    }

    void announcementComesWhenTheEditEnds() {
        QSignalSpy spy(&kvr::settingsAnnouncer(), &kvr::SettingsAnnouncer::changed);
        bool seenOnAnnouncement = false;
        const QMetaObject::Connection watch =
            QObject::connect(&kvr::settingsAnnouncer(), &kvr::SettingsAnnouncer::changed,
                             [&] { seenOnAnnouncement = kvr::settings().NurEbeneNull; });
        // Starts at -1 so that a callback that never ran cannot pass for a count of 0.
        int countWithinTheEdit = -1;
        kvr::editSettings([&](kvr::Settings& state) {
            state.NurEbeneNull = true;
            countWithinTheEdit = int(spy.count());
        });
        // The watching lambda holds a reference to a local variable. It is disconnected before the
        // checks, which return early on failure, since the edit in cleanup could otherwise call it
        // after that variable is gone.
        QObject::disconnect(watch);
        QCOMPARE(countWithinTheEdit, 0);
        QCOMPARE(spy.count(), 1);
        QVERIFY(seenOnAnnouncement);
    }

private:
    kvr::Settings before;
};

KVR_TEST(SettingsTest)
#include "SettingsTest.moc"
