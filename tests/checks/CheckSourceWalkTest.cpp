/*
 * Puts the source citation, repository citation, source record and repository record checks
 * through failing sub-checks, thrown exceptions, stopped runs and malformed lines. Each test takes
 * a fixture from its _data function, builds a harness around it, sets the switches of the failing
 * checker before the run and compares the gathered messages with the expected list. A message
 * reads number[value]@line, the line counted from 1, while the checks and the at switch count from
 * 0. The recurring pattern is a late duplicate or unknown tag whose message would betray a walk
 * that went on too long.
 */
#include "CheckHarness.h"
#include "FailingSubCheck.h"
#include "KvrTest.h"
#include "RunLog.h"

#include "core/Folders.h"
#include "LineFormReading.h"

#include <QDir>
#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

namespace {

/// Runs the check named check on the first line; a record check gives -1.
qint64 runCheck(FailingSubCheck& c, const QString& check) {
    // The citations start at level 1 and the records at level 0, so the first line of a fixture
    // must carry the level that its check is called with.
    if (check == u"citation")
        return c.CheckSourceCitationStructure(1, 0, kContext, true);
    if (check == u"repository citation")
        return c.CheckSourceRepositoryCitation(1, 0, kContext);
    if (check == u"source")
        c.CheckSourceRecord(0, 0, kContext);
    else if (check == u"repository")
        c.CheckRepositoryRecord(0, 0, kContext);
    // A name that matches none of the branches also ends here, with no check run and no message
    // made.
    return -1;
}

} // namespace

class CheckSourceWalkTest : public QObject {
    Q_OBJECT
private slots:
    void failedSubCheckEndsTheCaller_data() {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("expectedWithoutFailure");
        QTest::addColumn<QStringList>("expected");
        // The order of the streamed values must follow the order of the addColumn calls, since
        // QTest matches them by position and type.
        const auto row = [](const char* name, const char* check, const char* failing,
                            const char* fixture, const QStringList& withoutFailure,
                            const QStringList& expected) {
            QTest::newRow(name) << check << failing << fixture << withoutFailure << expected;
        };
        row("citation, fallback", "citation", "fallback",
            "1 SOUR @S1@\n2 ZZZZ\n2 PAGE a\n2 PAGE b\n1 NAME", {"195[ZZZZ]@2", "254[PAGE]@4"}, {});
        row("citation, messages before the failure stay", "citation", "note",
            "1 SOUR @S1@\n2 PAGE a\n2 PAGE b\n2 NOTE x\n2 QUAY 1\n2 QUAY 2",
            {"254[PAGE]@3", "254[QUAY]@6"}, {"254[PAGE]@3"});
        row("citation, link", "citation", "link", "1 SOUR @S1@\n2 OBJE @O1@\n2 PAGE a\n2 PAGE b",
            {"254[PAGE]@4"}, {});
        row("citation, leaf below DATA TEXT", "citation", "leaf",
            "1 SOUR @S1@\n2 DATA\n3 TEXT a\n4 CONT b\n3 DATE x", {"512[]@5"}, {});
        row("citation, fallback below EVEN", "citation", "fallback",
            "1 SOUR @S1@\n2 EVEN\n3 ZZZZ\n2 EVEN", {"195[ZZZZ]@3", "254[EVEN]@4"}, {});
        row("citation, leaf of a description", "citation", "leaf",
            "1 SOUR t\n2 CONT a\n2 QUAY 1\n2 QUAY 2", {"255[]@4"}, {});
        row("repository citation, note", "repository citation", "note",
            "1 REPO @R1@\n2 NOTE a\n2 CALN 1\n3 MEDI Buch", {"508[Buch]@4"}, {});
        row("repository citation, fallback below CALN", "repository citation", "fallback",
            "1 REPO @R1@\n2 CALN 1\n3 ZZZZ\n3 MEDI Buch", {"195[ZZZZ]@3", "508[Buch]@4"}, {});
        row("source record, repository citation", "source", "repository citation",
            "0 @S1@ SOUR\n1 AUTH a\n1 REPO @R1@\n1 AUTH b\n0 TRLR", {"261[AUTH]@4"}, {});
        row("source record, change date", "source", "change",
            "0 @S1@ SOUR\n1 CHAN\n2 DATE 1 JAN 2000\n1 TITL a\n1 TITL b", {"261[TITL]@5"}, {});
        row("source record, note below DATA", "source", "note",
            "0 @S1@ SOUR\n1 DATA\n2 NOTE a\n2 AGNC a\n2 AGNC b", {"260[]@5"}, {});
        row("source record, link", "source", "link", "0 @S1@ SOUR\n1 OBJE @O1@\n1 ABBR a\n1 ABBR b",
            {"261[ABBR]@4"}, {});
        row("source record, fallback below EVEN", "source", "fallback",
            "0 @S1@ SOUR\n1 DATA\n2 EVEN\n3 ZZZZ\n3 DATE a\n1 RIN 1\n1 RIN 2",
            {"195[ZZZZ]@4", "516[]@5", "261[RIN]@7"}, {});
        row("source record, leaf below TEXT", "source", "leaf",
            "0 @S1@ SOUR\n1 TEXT a\n2 CONC b\n1 TEXT c", {"261[TEXT]@4"}, {});
        row("source record, fallback below REFN", "source", "fallback",
            "0 @S1@ SOUR\n1 REFN 1\n2 ZZZZ\n2 TYPE a\n2 TYPE b", {"195[ZZZZ]@3", "262[]@5"}, {});
        row("repository record, note: no closing tests", "repository", "note",
            "0 @R1@ REPO\n1 PHON 1\n1 NOTE x\n1 NAME a\n1 NAME b\n0 TRLR",
            {"240[NAME]@5", "536[PHON]@6"}, {});
        row("repository record, change date before NAME", "repository", "change",
            "0 @R1@ REPO\n1 CHAN\n2 DATE 1 JAN 2000\n1 NAME a\n0 TRLR", {}, {});
        row("repository record, address", "repository", "address",
            "0 @R1@ REPO\n1 ADDR\n1 PHON 1\n0 TRLR", {"536[PHON]@4", "283[]@1"}, {});
        row("repository record, fallback below REFN", "repository", "fallback",
            "0 @R1@ REPO\n1 REFN 1\n2 ZZZZ\n1 NAME a\n1 NAME b", {"195[ZZZZ]@3", "240[NAME]@5"},
            {});
    }
    void failedSubCheckEndsTheCaller() {
        QFETCH(QString, check);
        QFETCH(QString, failing);
        QFETCH(QString, fixture);
        QFETCH(QStringList, expectedWithoutFailure);
        QFETCH(QStringList, expected);
        {
            // The control run has its own harness, so its messages cannot mix with those of the
            // second run. It proves that the fixture would give the later messages if nothing
            // failed.
            CheckHarness<FailingSubCheck> h(fixture);
            QVERIFY(runCheck(h.checker, check) != 0);
            QCOMPARE(h.compact(), expectedWithoutFailure);
        }
        CheckHarness<FailingSubCheck> h(fixture);
        // With at left at -1, the named sub-check fails wherever it is called, so the first call
        // in the fixture decides where the walk ends.
        h.checker.failing = failing;
        const qint64 result = runCheck(h.checker, check);
        // A failed citation gives 0; a record check has no result, and runCheck gives -1 for it.
        QVERIFY(result == 0 || result == -1);
        QCOMPARE(h.compact(), expected);
    }

    // A sub-check that throws at a chosen line: the check that called it reports under its own
    // label and gives 0, and every check above it ends in turn.
    void exceptionGoesToTheErrorReport_data() {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("throwing");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("citation") << "citation"
                                  << "fallback" << 3
                                  << "1 SOUR @S1\n2 PAGE a\n2 PAGE b\n2 ZZZZ\n2 PAGE c"
                                  << "GEDCOMStrukturen/CheckSourceCitationStructure"
                                  << QStringList{"253[]@1", "254[PAGE]@3"};
        QTest::newRow("repository citation inside the source record")
            << "source"
            << "note" << 4 << "0 @S1@ SOUR\n1 DATA x\n1 REPO @R1\n2 CALN 1\n2 NOTE a\n1 DATA"
            << "GEDCOMStrukturen/CheckSourceRepositoryCitation"
            << QStringList{"256[]@2", "263[]@3"};
        QTest::newRow("source record")
            << "source"
            << "fallback" << 2 << "0 @S1@ SOUR\n1 DATA x\n1 ZZZZ\n1 DATA"
            << "GEDCOMStrukturen/CheckSourceRecord" << QStringList{"256[]@2"};
        QTest::newRow("repository record: no closing tests")
            << "repository"
            << "fallback" << 2 << "0 @R1@ REPO\n1 PHON 1\n1 ZZZZ\n0 TRLR"
            << "GEDCOMStrukturen/CheckRepositoryRecord" << QStringList{};
    }
    void exceptionGoesToTheErrorReport() {
        QFETCH(QString, check);
        QFETCH(QString, throwing);
        QFETCH(int, at);
        QFETCH(QString, fixture);
        QFETCH(QString, label);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        // The root must point to the temporary directory before the check runs, because the error
        // report that logHolds searches is written during the run.
        Folders::setRoot(dir.path());
        CheckHarness<FailingSubCheck> h(fixture);
        h.checker.failing = throwing;
        h.checker.at = at;
        h.checker.throws = true;
        const qint64 result = runCheck(h.checker, check);
        QVERIFY(result == 0 || result == -1);
        QCOMPARE(h.compact(), expected);
        QVERIFY(logHolds(label));
        // The root is reset while dir still exists, since the destructor of QTemporaryDir removes
        // the directory at the end of the scope.
        Folders::setRoot(QString());
    }

    void stoppedRunEndsTheCheck_data() {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("expectedWhenStoppedMidway");
        QTest::newRow("citation") << "citation"
                                  << "1 SOUR @S1@\n2 ZZZZ\n2 PAGE\n2 PAGE"
                                  << QStringList{"195[ZZZZ]@2"};
        QTest::newRow("repository citation")
            << "repository citation"
            << "1 REPO @R1@\n2 CALN\n3 ZZZZ\n3 MEDI x" << QStringList{"195[ZZZZ]@3"};
        QTest::newRow("source record: below EVEN")
            << "source"
            << "0 @S1@ SOUR\n1 DATA\n2 EVEN\n3 ZZZZ\n3 DATE x\n1 AUTH\n1 AUTH"
            << QStringList{"195[ZZZZ]@4"};
        QTest::newRow("repository record: no closing tests")
            << "repository"
            << "0 @R1@ REPO\n1 PHON 1\n1 ZZZZ\n1 NAME a\n1 NAME b\n0 TRLR"
            << QStringList{"195[ZZZZ]@3"};
    }
    void stoppedRunEndsTheCheck() {
        QFETCH(QString, check);
        QFETCH(QString, fixture);
        QFETCH(QStringList, expectedWhenStoppedMidway);
        // A stopped check may answer as if the lines had run out, which means an index at or past
        // their count: 4 or more for a fixture of four lines.
        const qint64 past = fixtureLines(fixture).size();
        {
            std::stop_source source;
            // The stop is requested before the harness exists, so the check must not judge even
            // its first line and no message may appear.
            source.request_stop();
            CheckHarness<FailingSubCheck> h(fixture, {true, 0}, source.get_token());
            const qint64 result = runCheck(h.checker, check);
            QVERIFY(result == -1 || result >= past);
            QCOMPARE(h.compact(), QStringList{});
        }
        std::stop_source source;
        CheckHarness<FailingSubCheck> h(fixture, {true, 0}, source.get_token());
        // The stop comes only after the fallback has finished, so the message for ZZZZ is complete
        // and stays, and the next line is the first one not to be checked.
        h.checker.stopAfterFallback = &source;
        const qint64 result = runCheck(h.checker, check);
        QVERIFY(result == -1 || result >= past);
        QCOMPARE(h.compact(), expectedWhenStoppedMidway);
    }

    void malformedFilesEnd_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("file");
        for (const QString& name : QDir(corpusPath("malformed")).entryList({"*.ged"}))
            QTest::newRow(qPrintable(name)) << "malformed/" + name;
        // The text mixes empty lines, a lone level, trailing blanks, negative, fractional and
        // oversized levels, leading blanks and a tab. The NUL is added as a QChar because inside
        // the literal it would end the string, and 0xDC80 is half of a surrogate pair standing
        // alone.
        QTest::newRow("bad lines")
            << QString("0 @S1@ SOUR\n1 DATA  \n2 EVEN\n3 DATE\n1\n\nabc\n") + QChar(0) +
                   "\n1 REPO " + QChar(0xDC80) +
                   "\n2 CALN\n3 MEDI\n-5 SOUR x\n99999999999999999999 SOUR @S1\n1.9 REPO @R\n"
                   "2 TIME\n 1 NOTE\n\t2 CONT\n1 _UID\n0 @R1@ REPO\n1 REFN\n2 TYPE\n2 TYPE\n1 ADDR";
    }
    void malformedFilesEnd() {
        // The column holds either a corpus path or the lines themselves; the prefix malformed/
        // tells which.
        QFETCH(QString, file);
        const QStringList lines =
            file.startsWith(u"malformed/") ? corpusLines(file) : fixtureLines(file);
        QVERIFY(!lines.isEmpty());
        // The loop gives the option pairs {false, 0} and {true, 1}, so the whole file is walked
        // once under each.
        for (const int release : {0, 1}) {
            CheckHarness h(lines, {release == 1, release});
            auto& c = h.checker;
            const qint64 past = lines.size();
            // Each line serves as a starting point, whatever its tag, so the checks also meet
            // lines they would not be called for in a normal walk.
            for (qint64 i = 0; i < past; ++i) {
                const qint64 level = kvr::test::levelOfLine(lines[i]);
                const qint64 results[] = {
                    c.CheckSourceCitationStructure(level, i, kContext, true),
                    c.CheckSourceCitationStructure(level, i, kContext, false),
                    c.CheckSourceRepositoryCitation(level, i, kContext),
                };
                for (qint64 r : results) {
                    // A result before i would send a caller back to lines it has already read. As
                    // a caught exception gives 0, this also exposes one for any i above 0.
                    QVERIFY2(r >= i, qPrintable(QString("line %1 gave %2").arg(i).arg(r)));
                    // The result may lie a little beyond the end, because nested walks can each
                    // step past it; for 10 lines the limit is 14.
                    QVERIFY(r <= past + 4);
                }
                // The record checks give no result to compare; what counts is that they return for
                // any starting line.
                c.CheckSourceRecord(level, i, kContext);
                c.CheckRepositoryRecord(level, i, kContext);
            }
        }
    }
};

KVR_TEST(CheckSourceWalkTest)
#include "CheckSourceWalkTest.moc"
