/*
 * Runs small files through a whole analysis and checks the two findings about a header that names
 * no program (SOUR) or no submitter (SUBM). A table gives the lines and the expected findings; one
 * test method runs each row, picks out the messages of the two sources and then checks how both
 * progress rows were closed. Another test stops the submitter row from within the header check, to
 * see that a stopped row still becomes ready but reports nothing.
 */
#include "KvrTest.h"
#include "RunFixture.h"

#include "analysis/run/ThreadRows.h"
#include "core/Folders.h"

#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

namespace {
// A missing program is a note, a missing submitter an error; neither message carries a line
// number.
const QString kNoProgram = QStringLiteral("E320|#|Hinweis|#|E322");
const QString kNoSubmitter = QStringLiteral("E323|#|Fehler|#|E325");
} // namespace

class HeaderPresenceTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    void initTestCase() { Folders::setRoot(folders.path()); }

    void programAndSubmitter_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("both named, SOUR without NAME or VERS")
            << QStringList{"0 HEAD", "1 SOUR P", "1 SUBM @U1@", "0 TRLR"} << QStringList{};
        QTest::newRow("neither named")
            << QStringList{"0 HEAD", "1 GEDC", "0 TRLR"} << QStringList{kNoProgram, kNoSubmitter};
        QTest::newRow("named only after the header")
            << QStringList{"0 HEAD", "1 GEDC", "0 @S1@ SOUR", "1 SOUR x", "1 SUBM @U1@", "0 TRLR"}
            << QStringList{kNoProgram, kNoSubmitter};
        QTest::newRow("a line without a number ends no header")
            << QStringList{"0 HEAD", "x", "-1 SOUR Q", "1 SOUR P", "1 SUBM @U1@", "0 TRLR"}
            << QStringList{};
        // SOUR stands only behind -1 and SUBM only behind the letter l, so the row is free of
        // findings only if both are read as level 1.
        QTest::newRow("mistyped levels are read as the lines they stand for")
            << QStringList{"0 HEAD", "-1 SOUR P", "2 VERS 1.0", "2 NAME P", "l SUBM @U1@", "0 TRLR"}
            << QStringList{};
        QTest::newRow("the header behind a mistyped level")
            << QStringList{"O HEAD", "1 SOUR P", "1 SUBM @U1@", "0 TRLR"} << QStringList{};
        QTest::newRow("the header after a person record")
            << QStringList{"0 @I1@ INDI", "1 SOUR P", "0 HEAD", "1 SOUR P", "1 SUBM @U1@", "0 TRLR"}
            << QStringList{};
        QTest::newRow("text holding the tags does not count")
            << QStringList{"0 HEAD", "1 NOTE see 1 sour and 1 SUBM", "0 TRLR"}
            << QStringList{kNoProgram, kNoSubmitter};
        QTest::newRow("tags in small letters count")
            << QStringList{"0 HEAD", "1 sour P", "1 subm @U1@", "0 TRLR"} << QStringList{};
        QTest::newRow("a longer tag does not count")
            << QStringList{"0 HEAD", "1 SOURCE P", "1 SUBMITTER @U1@", "0 TRLR"}
            << QStringList{kNoProgram, kNoSubmitter};
        QTest::newRow("level 2 does not count")
            << QStringList{"0 HEAD", "1 GEDC", "2 SOUR P", "2 SUBM @U1@", "0 TRLR"}
            << QStringList{kNoProgram, kNoSubmitter};
        // Level 11 begins with the digit 1, so the whole number has to be read, not just its first
        // character.
        QTest::newRow("level 11 does not count")
            << QStringList{"0 HEAD", "11 SOUR P", "11 SUBM @U1@", "0 TRLR"}
            << QStringList{kNoProgram, kNoSubmitter};
        QTest::newRow("the header line's text does not count")
            << QStringList{"0 HEAD 1 SOUR 1 SUBM", "1 GEDC", "0 TRLR"}
            << QStringList{kNoProgram, kNoSubmitter};
    }
    void programAndSubmitter() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        auto run = runToEnd(lines);
        QStringList found = messagesFrom(*run, {"E320", "E323"});
        // Both sides are sorted, so the order in which the two findings arrive does not matter.
        found.sort();
        expected.sort();
        QCOMPARE(found, expected);
        QVERIFY(run->readyFlag(kRowSOUR).load());
        QVERIFY(run->readyFlag(kRowSUBM).load());
        QVERIFY(!run->progress().PB[kRowSOUR].load());
        QVERIFY(!run->progress().PB[kRowSUBM].load());
        // The program row closes at 1 of 1; the submitter row at its maximum.
        QCOMPARE(run->progress().Value[kRowSOUR].load(), 1);
        QCOMPARE(run->progress().Maximum[kRowSOUR].load(), 1);
        // For four lines this is 3, the index of the last line.
        QCOMPARE(run->progress().Value[kRowSUBM].load(), std::max<qint64>(1, lines.size() - 1));
    }

    void stoppedSubmitterRowAddsNoFinding() {
        RunChecks checks;
        checks.header = [](AnalysisRun& run) { run.progress().stopRow(kRowSUBM); };
        auto run = runToEnd(QStringList{"0 HEAD", "1 GEDC", "2 VERS 5.5", "0 TRLR"}, checks);
        QCOMPARE(messagesFrom(*run, {"E320", "E323"}), QStringList{kNoProgram});
        QVERIFY(run->readyFlag(kRowSUBM).load());
        // AnalyseReady counts errors; the one message left, E320, is a note, so the count stays 0.
        QCOMPARE(run->AnalyseReady.load(), 0);
    }
};

KVR_TEST(HeaderPresenceTest)
#include "HeaderPresenceTest.moc"
