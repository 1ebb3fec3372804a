/*
 * Exercises the short header check, which finds the declared GEDCOM version and answers through a
 * warning label and notices instead of messages. A Recorder takes the label's place and also
 * receives the notices through the handler that init() installs, so one list holds both in the
 * order they happen. In the rows, a GEDC structure sets the label, and a closing step may add a
 * notice and show the label again. Other tests cover a stop request, a missing or failing label
 * and repeated runs.
 */
#include "HeaderHarness.h"
#include "KvrTest.h"
#include "RunLog.h"

#include "CheckHarness.h"
#include "checks/VersionWarning.h"
#include "core/Folders.h"
#include "core/Notice.h"

#include <QTemporaryDir>

#include <stdexcept>

using namespace kvr;
using namespace kvr::test;

namespace {

/// Records the notices and the warning label's settings in the order they happen.
class Recorder : public VersionWarning {
public:
    QStringList events;
    void setLabel8Visible(bool visible) override {
        events.append(visible ? QStringLiteral("label shown") : QStringLiteral("label hidden"));
    }
};

/// A warning label whose setting fails.
class FailingLabel : public VersionWarning {
public:
    void setLabel8Visible(bool) override { throw std::runtime_error("label failed"); }
};

} // namespace

class CheckHeaderKurzTest : public QObject {
    Q_OBJECT
    Recorder* recorder = nullptr;
    std::function<void()> onNotice;

private slots:
    void init() {
        // QTest calls init() before each data row. The callback left by an earlier row may refer
        // to that row's stop_source, which no longer exists, so it is dropped here.
        onNotice = nullptr;
        VariablenUndMethoden::setNoticeHandler([this](const QString& text) {
            // The notice is recorded before onNotice runs, so it stays in the list even when the
            // callback asks the check to stop.
            if (recorder)
                recorder->events.append("notice " + text);
            if (onNotice)
                onNotice();
        });
    }
    void cleanup() {
        // The handler captures this and is set through a static function, so it is taken back
        // after each test. recorder points to a local of the test function, already destroyed when
        // cleanup() runs, and is cleared so that no later notice is written to it.
        VariablenUndMethoden::setNoticeHandler(nullptr);
        recorder = nullptr;
    }

    void declaredVersion_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<QStringList>("events");
        const QString hidden = QStringLiteral("label hidden");
        const QString shown = QStringLiteral("label shown");
        const QString unofficial = QStringLiteral("notice N482");
        const QString unsupported = QStringLiteral("notice N483");
        const auto gedc = [](const QString& vers) {
            return "0 HEAD\n1 SOUR X\n1 GEDC\n2 VERS " + vers + "\n2 FORM L\n1 CHAR ASCII\n0 TRLR";
        };

        // The first event comes from the GEDC structure: hidden in 5.5 mode or for 5.5.1, shown
        // otherwise. What follows is the closing step: N482 for 5.5.5 in both modes, and in 5.5.1
        // mode N483 for a version other than 5.5, 5.5.1 and 5.5.5.
        QTest::newRow("5.5.1 in 5.5.1") << gedc("5.5.1") << true << QStringList{hidden};
        QTest::newRow("5.5.1 in 5.5") << gedc("5.5.1") << false << QStringList{hidden};
        QTest::newRow("5.5 in 5.5.1") << gedc("5.5") << true << QStringList{shown};
        QTest::newRow("5.5 in 5.5") << gedc("5.5") << false << QStringList{hidden};
        QTest::newRow("5.5.5 in 5.5.1")
            << gedc("5.5.5") << true << QStringList{shown, unofficial, shown};
        QTest::newRow("5.5.5 in 5.5")
            << gedc("5.5.5") << false << QStringList{hidden, unofficial, shown};
        QTest::newRow("7.0 in 5.5.1")
            << gedc("7.0") << true << QStringList{shown, unsupported, shown};
        QTest::newRow("7.0 in 5.5") << gedc("7.0") << false << QStringList{hidden};
        QTest::newRow("5.5.1 with a trailing blank in 5.5.1")
            << gedc("5.5.1 ") << true << QStringList{shown, unsupported, shown};
        QTest::newRow("GEDC without VERS in 5.5.1")
            << "0 HEAD\n1 GEDC\n2 FORM L\n0 TRLR" << true << QStringList{shown, unsupported, shown};
        QTest::newRow("GEDC without VERS in 5.5")
            << "0 HEAD\n1 GEDC\n2 FORM L\n0 TRLR" << false << QStringList{hidden};
        // Without a GEDC structure the first label event is missing and just the closing step
        // speaks.
        QTest::newRow("no GEDC in 5.5.1")
            << "0 HEAD\n1 CHAR ASCII\n0 TRLR" << true << QStringList{unsupported, shown};
        QTest::newRow("no GEDC in 5.5") << "0 HEAD\n1 CHAR ASCII\n0 TRLR" << false << QStringList{};
        // The level-3 line keeps the VERS after it from being found, so the header counts as one
        // without a version.
        QTest::newRow("a level-3 line right after GEDC")
            << "0 HEAD\n1 GEDC\n3 X\n2 VERS 5.5.1\n0 TRLR" << true
            << QStringList{shown, unsupported, shown};
        QTest::newRow("VERS below SOUR is not the GEDCOM version")
            << "0 HEAD\n1 SOUR X\n2 VERS 5.5.1\n1 GEDC\n2 VERS 5.5" << true << QStringList{shown};
        QTest::newRow("VERS below SOUR without GEDC")
            << "0 HEAD\n1 SOUR X\n2 VERS 5.5.1\n0 TRLR" << true << QStringList{unsupported, shown};
        QTest::newRow("the first of two VERS counts")
            << "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 VERS 7.0" << true << QStringList{hidden};
        // The first GEDC shows the label for want of a version and the second hides it; the
        // closing step then sees 5.5.1 and stays quiet.
        QTest::newRow("a later GEDC gives the version the first lacked")
            << "0 HEAD\n1 GEDC\n2 FORM L\n1 GEDC\n2 VERS 5.5.1" << true
            << QStringList{shown, hidden};
        QTest::newRow("a later GEDC does not replace the version")
            << "0 HEAD\n1 GEDC\n2 VERS 5.5\n1 GEDC\n2 VERS 5.5.1" << true
            << QStringList{shown, shown};
        QTest::newRow("tags in small letters")
            << "0 HEAD\n1 gedc\n2 vers 5.5.1" << true << QStringList{hidden};
        QTest::newRow("a first line that is no header line")
            << "0 @I1@ INDI\n1 GEDC\n2 VERS 5.5.1" << true << QStringList{hidden};
        QTest::newRow("the scan ends at the next level-0 line")
            << "0 HEAD\n0 @I1@ INDI\n1 GEDC\n2 VERS 5.5.1" << true
            << QStringList{unsupported, shown};
        // A line without a level number is a text among the header's lines.
        QTest::newRow("lines without a level number end neither the header nor GEDC")
            << "0 HEAD\n1 SOUR TESTPROG\nund dann weiter\n-1 SOUR\n1 GEDC\nAmbassador\n"
               "2 VERS 5.5.1\n2 FORM L"
            << true << QStringList{hidden};
        QTest::newRow("GEDC of a deeper level is no GEDC")
            << "0 HEAD\n2 GEDC\n2 VERS 5.5.1" << true << QStringList{unsupported, shown};
        // #none is a marker that declaredVersion() turns into an empty list, so the check has to
        // cope without even a first line.
        QTest::newRow("empty line array") << "#none" << true << QStringList{unsupported, shown};
        QTest::newRow("empty line array in 5.5") << "#none" << false << QStringList{};
    }
    void declaredVersion() {
        QFETCH(QString, fixture);
        QFETCH(bool, gedcom551);
        QFETCH(QStringList, events);
        // The record is declared before the harness, so it is destroyed after the checker that was
        // given its address.
        Recorder record;
        recorder = &record;
        HeaderHarness h(fixture == u"#none" ? QStringList{} : fixtureLines(fixture),
                        {gedcom551, 0});
        h.checker.setVersionWarning(&record);
        h.checker.CheckHeaderKurz();
        QCOMPARE(record.events, events);
        // The short check leaves no message here; its findings go to the label and the notices.
        QCOMPARE(h.compact(), QStringList{});
    }

    void closedWindow_data() {
        QTest::addColumn<bool>("closeDuringNotice");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("closed before the check") << false << QStringList{};
        // An undisturbed run with 7.0 ends with the label shown a second time; a stop during the
        // notice cuts that step off.
        QTest::newRow("closed while the notice shows")
            << true << QStringList{"label shown", "notice N483"};
    }
    void closedWindow() {
        QFETCH(bool, closeDuringNotice);
        QFETCH(QStringList, events);
        Recorder record;
        recorder = &record;
        std::stop_source source;
        if (closeDuringNotice)
            onNotice = [&source] { source.request_stop(); };
        else
            source.request_stop();
        HeaderHarness h(fixtureLines("0 HEAD\n1 GEDC\n2 VERS 7.0"), {true, 0}, source.get_token());
        h.checker.setVersionWarning(&record);
        h.checker.CheckHeaderKurz();
        QCOMPARE(record.events, events);
    }

    void withoutAWarningLabel() {
        Recorder record;
        recorder = &record;
        HeaderHarness h(fixtureLines("0 HEAD\n1 GEDC\n2 VERS 5.5.5"));
        h.checker.CheckHeaderKurz();
        QCOMPARE(record.events, QStringList{"notice N482"});
    }

    void failureGoesToTheErrorReport() {
        QTemporaryDir dir;
        Folders::setRoot(dir.path());
        Recorder record;
        recorder = &record;
        FailingLabel label;
        HeaderHarness h(fixtureLines("0 HEAD\n1 GEDC\n2 VERS 5.5.5"));
        h.checker.setVersionWarning(&label);
        h.checker.CheckHeaderKurz();
        // The label is set before the notice is given, so its exception ends the check before any
        // notice, and the check does not pass the exception on to its caller.
        QCOMPARE(record.events, QStringList{});
        QVERIFY(logHolds(QStringLiteral("GEDCOMStrukturen/CheckHeaderKurz")));
        Folders::setRoot(QString());
    }

    void repeatsOnEveryRunStart() {
        Recorder record;
        recorder = &record;
        HeaderHarness h(fixtureLines("0 HEAD\n1 GEDC\n2 VERS 5.5.5"));
        h.checker.CheckHeaderKurz();
        h.checker.CheckHeaderKurz();
        // Two calls give two notices, so an earlier warning does not silence a later one. The
        // parentheses keep the comma inside the list from splitting the macro's arguments.
        QCOMPARE(record.events, QStringList({"notice N482", "notice N482"}));
    }

    void corpusHeader() {
        KVR_REQUIRE_CORPUS();
        const QStringList lines = corpusLines(QStringLiteral("gedcom-5.5.1/comprehensive.ged"));
        QVERIFY(!lines.isEmpty());
        Recorder record;
        recorder = &record;
        HeaderHarness h(lines, {true, 0});
        h.checker.setVersionWarning(&record);
        h.checker.CheckHeaderKurz();
        // In 5.5.1 mode a single hidden label means that the header declares 5.5.1 and the closing
        // step had nothing to add.
        QCOMPARE(record.events, QStringList{"label hidden"});
    }
};

KVR_TEST(CheckHeaderKurzTest)
#include "CheckHeaderKurzTest.moc"
