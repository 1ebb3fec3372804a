/*
 * Checks how LaunchAnalysis treats the results window: when it shows, closes or creates one, which
 * options it sets, and that one run starts with the final settings. The launcher gets two
 * callbacks, open and create, which read and fill the fixture's openWindow and created. The double
 * records what is done to it, and the tests compare those records after the launch. Notices arrive
 * through a handler installed once for the class, while init() empties the shared lists, windows
 * and counter before every data row.
 */
#include "KvrTest.h"

#include "analysis/run/AnalysisLauncher.h"
#include "core/Notice.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageTable.h"
#include "preferences/Settings.h"

#include <functional>
#include <memory>

namespace {

/// A results window whose options act as the real ones: a grammar option stores the grammar
/// and starts a run; the addendum box stores the release of the selected row and selects 5.5.1.
class ResultsWindowDouble : public kvr::ResultsWindow {
public:
    struct Run {
        bool gedcom551;
        qint64 release;
    };

    bool running() const override { return touched(runInProgress); }
    void show() override { shown = touched(shown + 1); }
    void close() override { closed = touched(true); }
    void setTitle(const QString& text) override { title = touched(text); }
    bool gedcom55Selected() const override { return touched(option55); }
    bool gedcom551Selected() const override { return touched(option551); }
    // The two version options exclude each other, and the grammar is stored before start(),
    // because the run captures it there. Only one assignment goes through touched(), so one call
    // counts once.
    void selectGedcom55() override {
        option55 = touched(true);
        option551 = false;
        gedcom551 = false;
        start();
    }
    void selectGedcom551() override {
        option551 = touched(true);
        option55 = false;
        gedcom551 = true;
        start();
    }
    void selectReleaseRow(int row) override { releaseRow = touched(row); }
    // The release is worked out before the run starts, from the row selected so far: row 2 gives
    // 2, rows 0 and 1 give 1. A caller therefore has to select the row first; selecting it
    // afterwards would leave the run with the old release.
    void checkAddendum() override {
        addendum = touched(true);
        release = releaseRow == 2 ? 2 : 1;
        selectGedcom551();
    }

    /// Runs at the end of a run's start, as the notice it may show: it may let the window go.
    std::function<void()> duringNotice;
    /// The window has closed and is deleted: every call to it after is counted.
    bool gone = false;
    // Mutable so that the const queries, such as running(), are counted as well.
    mutable int callsWhenGone = 0;

    bool runInProgress = false;
    int shown = 0;
    bool closed = false;
    QString title;
    bool option55 = false;
    bool option551 = false;
    bool addendum = false;
    int releaseRow = 0;
    bool gedcom551 = false;
    qint64 release = 0;
    QList<Run> runs;

private:
    /// A run captures the settings in force when it starts.
    void start() {
        runs.append({gedcom551, release});
        // Set before the notice, so code called from it already sees a run in progress. The double
        // has no end of run: the flag stays true.
        runInProgress = true;
        if (duringNotice)
            duringNotice();
    }

    // Hands the value back unchanged, so that any member can count its call inside its own
    // expression. The flag is read at the time of the call: a call that itself leads to gone being
    // set is not counted.
    template <typename T> T touched(T value) const {
        if (gone)
            ++callsWhenGone;
        return value;
    }
};

// Just enough lines for a run. The tests cut it with mid(0, 3) to get a file that is too short.
const QStringList kFourLines{"0 HEAD", "1 GEDC", "2 VERS 5.5", "0 TRLR"};

} // namespace

class AnalysisLauncherTest : public QObject {
    Q_OBJECT

    QStringList notices;
    // The fixture owns both windows, so they can still be inspected after the launcher has closed
    // them: openWindow is there before the launch, created is made by it.
    std::unique_ptr<ResultsWindowDouble> openWindow;
    std::unique_ptr<ResultsWindowDouble> created;
    int creations = 0;

    kvr::ResultsWindows windows() {
        // As the program's: the window made last is the open one while it is not gone.
        return {[this]() -> kvr::ResultsWindow* {
                    // A created window hides openWindow for good: once it is gone the answer is
                    // null, not the older window.
                    ResultsWindowDouble* open = created ? created.get() : openWindow.get();
                    return open && !open->gone ? open : nullptr;
                },
                [this]() -> kvr::ResultsWindow* {
                    ++creations;
                    // A second creation would destroy the first window, so the tests compare the
                    // counter rather than rely on the pointer alone.
                    created = std::make_unique<ResultsWindowDouble>();
                    return created.get();
                }};
    }

private Q_SLOTS:
    void initTestCase() {
        VariablenUndMethoden::LanguageStringsBelegen();
        // The handler captures this fixture, so cleanupTestCase() has to replace it with an empty
        // one before the object goes away.
        VariablenUndMethoden::setNoticeHandler([this](const QString& text) { notices << text; });
    }
    void cleanupTestCase() { VariablenUndMethoden::setNoticeHandler({}); }
    void init() {
        notices.clear();
        openWindow.reset();
        created.reset();
        creations = 0;
    }

    void states_data() {
        QTest::addColumn<int>("before"); // 0 none open, 1 idle, 2 running
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("createsWindow");
        QTest::addColumn<bool>("closesOpen");
        QTest::addColumn<bool>("noticeOne");
        QTest::newRow("none open") << 0 << kFourLines << true << false << false;
        QTest::newRow("idle window") << 1 << kFourLines << true << true << false;
        QTest::newRow("run in progress") << 2 << kFourLines << false << false << false;
        QTest::newRow("three lines") << 0 << kFourLines.mid(0, 3) << false << false << true;
        QTest::newRow("three lines, idle window")
            << 1 << kFourLines.mid(0, 3) << false << true << true;
        // A run in progress takes precedence over the line count: the same three lines that give a
        // notice above give none here, and the window stays open.
        QTest::newRow("three lines, run in progress")
            << 2 << kFourLines.mid(0, 3) << false << false << false;
    }

    void states() {
        QFETCH(int, before);
        QFETCH(QStringList, lines);
        QFETCH(bool, createsWindow);
        QFETCH(bool, closesOpen);
        QFETCH(bool, noticeOne);
        if (before > 0) {
            openWindow = std::make_unique<ResultsWindowDouble>();
            openWindow->runInProgress = before == 2;
        }
        // The outline is a temporary that lives until the call returns; the launcher gets a
        // reference to it.
        kvr::LaunchAnalysis(windows(), *kvr::LineOutline::of(lines), QStringLiteral("family.ged"));

        QCOMPARE(creations, createsWindow ? 1 : 0);
        // A window found running is shown again, an idle one is closed, and neither is given a new
        // run.
        if (openWindow) {
            QCOMPARE(openWindow->closed, closesOpen);
            QCOMPARE(openWindow->shown, before == 2 ? 1 : 0);
            QVERIFY(openWindow->runs.isEmpty());
        }
        QCOMPARE(notices,
                 noticeOne ? QStringList{kvr::languageTable().LanguageString(1)} : QStringList{});
        if (createsWindow) {
            QCOMPARE(created->shown, 1);
            QCOMPARE(created->title,
                     kvr::languageTable().LanguageString(2) + QStringLiteral(" family.ged"));
            QCOMPARE(created->runs.size(), 1);
        }
    }

    void oneRunWithFinalSettings_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<qint64>("release");
        QTest::addColumn<int>("row");
        QTest::newRow("5.5") << kFourLines << false << qint64(0) << 0;
        QTest::newRow("no header version")
            << QStringList{"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "0 TRLR"} << true << qint64(0)
            << 0;
        QTest::newRow("addendum R2")
            << QStringList{"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "3 _ADDENDUM", "4 VERS R2", "0 TRLR"}
            << true << qint64(2) << 2;
        QTest::newRow("addendum R1")
            << QStringList{"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "3 _ADDENDUM", "4 VERS R1", "0 TRLR"}
            << true << qint64(1) << 1;
        // Without a release word no row is chosen, so row stays 0, yet the release becomes 1,
        // because the double maps every row but 2 to 1.
        QTest::newRow("addendum without release")
            << QStringList{"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "3 _ADDENDUM", "0 TRLR"} << true
            << qint64(1) << 0;
    }

    void oneRunWithFinalSettings() {
        QFETCH(QStringList, lines);
        QFETCH(bool, gedcom551);
        QFETCH(qint64, release);
        QFETCH(int, row);
        kvr::LaunchAnalysis(windows(), *kvr::LineOutline::of(lines), QStringLiteral("f.ged"));
        QVERIFY(created);
        // Exactly one run matters here: selecting a version before the addendum box would start a
        // run with release 0 and then a second one.
        QCOMPARE(created->runs.size(), 1);
        QCOMPARE(created->runs.first().gedcom551, gedcom551);
        QCOMPARE(created->runs.first().release, release);
        QCOMPARE(created->releaseRow, row);
        QCOMPARE(created->addendum, release > 0);
    }

    void launchStartsWithoutTheAddendum() {
        // A release left over from earlier use. The double keeps its release in a field of its
        // own, so the 0 expected below can only come from the launcher.
        kvr::editSettings([](kvr::Settings& state) { state.GEDCOM_L_Release = 2; });
        kvr::LaunchAnalysis(windows(), *kvr::LineOutline::of(kFourLines), QStringLiteral("f.ged"));
        QCOMPARE(kvr::settings().GEDCOM_L_Release, qint64(0));
    }

    // A window closed and deleted while the notice of its option's run showed is not touched
    // again: the run it started stays the only one.
    void windowGoneDuringTheNotice_data() {
        // One row for each way to start the run: the first goes through selectGedcom55(), the
        // second through checkAddendum().
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("5.5") << kFourLines;
        QTest::newRow("addendum") << QStringList{"0 HEAD",      "1 GEDC",    "2 VERS 5.5.1",
                                                 "3 _ADDENDUM", "4 VERS R2", "0 TRLR"};
    }
    void windowGoneDuringTheNotice() {
        QFETCH(QStringList, lines);
        const kvr::ResultsWindows accessors = windows();
        const kvr::ResultsWindows goingWindows{accessors.open, [&] {
                                                   kvr::ResultsWindow* made = accessors.create();
                                                   // The window is marked as gone instead of being
                                                   // deleted, so that a later call is counted and does
                                                   // not reach freed memory. The hook must be set
                                                   // before the window is returned, since the launcher
                                                   // starts the run afterwards.
                                                   created->duringNotice = [this] {
                                                       created->gone = true;
                                                   };
                                                   return made;
                                               }};
        kvr::LaunchAnalysis(goingWindows, *kvr::LineOutline::of(lines), QStringLiteral("f.ged"));
        QVERIFY(created && created->gone);
        QCOMPARE(created->callsWhenGone, 0);
        QCOMPARE(created->runs.size(), 1);
    }

    void noResultsWindowYet() {
        // Both callbacks may give null. Enough lines then end quietly without a notice, while too
        // few lines still bring the notice.
        const kvr::ResultsWindows none{[] { return nullptr; }, [] { return nullptr; }};
        kvr::LaunchAnalysis(none, *kvr::LineOutline::of(kFourLines), QStringLiteral("f.ged"));
        QVERIFY(notices.isEmpty());
        kvr::LaunchAnalysis(none, *kvr::LineOutline::of(kFourLines.mid(0, 2)),
                            QStringLiteral("f.ged"));
        QCOMPARE(notices, QStringList{kvr::languageTable().LanguageString(1)});
    }
};

KVR_TEST(AnalysisLauncherTest)
#include "AnalysisLauncherTest.moc"
