/*
 * Drives the note and multimedia checks through sub-checks that fail, throw or stop the run, and
 * through long and malformed input, to see how each walk ends. A row names a check, which runCheck
 * starts on the first line of the fixture under the settings from settingsOf. The fields of
 * FailingSubCheck say which sub-check misbehaves and how, so they are set before the check runs.
 * The messages collect in the sink of the harness and are compared in compact form.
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
    // The links are level 1 structures and the records level 0, which has to fit the first line of
    // the fixture. An unknown name also gives -1.
    if (check == u"link")
        return c.CheckMultimediaRecord_5_5(1, 0, kContext);
    if (check == u"multimedia link")
        return c.CheckMultimediaLink(1, 0, kContext);
    if (check == u"note")
        c.CheckNoteRecord(0, 0, kContext);
    else if (check == u"media")
        c.CheckObjeRecord(0, 0, kContext);
    else if (check == u"media 5.5")
        c.CheckObjeRecord_5_5(0, 0, kContext);
    return -1;
}

CheckSettings settingsOf(const QString& check) {
    // The first setting selects 5.5.1: the note and media checks run under it, the other names
    // under 5.5.
    return {check == u"note" || check == u"media", 0};
}

} // namespace

class CheckMediaWalkTest : public QObject {
    Q_OBJECT
private slots:
    // A sub-check that fails ends the calling check at once, without its closing messages.
    void failedSubCheckEndsTheCaller_data() {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("expectedWithoutFailure");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, const char* check, const char* failing,
                            const char* fixture, const QStringList& withoutFailure,
                            const QStringList& expected) {
            QTest::newRow(name) << check << failing << fixture << withoutFailure << expected;
        };
        row("note record, change date", "note", "change",
            "0 @N1@ NOTE\n1 CHAN\n1 RIN 1\n1 RIN 2\n0 TRLR", {"163[]@2", "245[]@4"}, {});
        row("note record, leaf", "note", "leaf", "0 @N1@ NOTE\n1 CONT a\n1 RIN 1\n1 RIN 2",
            {"245[]@4"}, {});
        row("note record, citation", "note", "citation",
            "0 @N1@ NOTE\n1 RIN 1\n1 SOUR @S1@\n1 RIN 2", {"245[]@4"}, {});
        row("note record, fallback below REFN", "note", "fallback",
            "0 @N1@ NOTE\n1 REFN 1\n2 ZZZZ\n1 RIN 1\n1 RIN 2", {"195[ZZZZ]@3", "245[]@5"}, {});
        row("note record, fallback below RIN", "note", "fallback",
            "0 @N1@ NOTE\n1 RIN 1\n2 ZZZZ\n1 RIN 2", {"195[ZZZZ]@3", "245[]@4"}, {});
        row("5.5.1 record, note: no 275", "media", "note", "0 @O1@ OBJE\n1 NOTE a\n1 ZZZZ\n0 TRLR",
            {"195[ZZZZ]@3", "275[]@1"}, {});
        row("5.5.1 record, fallback in FILE: no 274", "media", "fallback",
            "0 @O1@ OBJE\n1 FILE a\n2 ZZZZ\n0 TRLR", {"195[ZZZZ]@3", "274[]@2"}, {});
        row("5.5.1 record, fallback below REFN", "media", "fallback",
            "0 @O1@ OBJE\n1 FILE a\n2 FORM b\n1 REFN\n2 ZZZZ\n1 CHAN\n2 DATE x",
            {"195[ZZZZ]@5", "160[]@7"}, {});
        row("5.5.1 record, citation", "media", "citation", "0 @O1@ OBJE\n1 SOUR @S1@\n0 TRLR",
            {"275[]@1"}, {});
        // The 5.5 record check puts its closing messages on the last line of the record, here 3:
        // 327 for a missing BLOB and 494 for a missing FORM.
        row("5.5 record, change date: no 327 and 494", "media 5.5", "change",
            "0 @O1@ OBJE\n1 CHAN\n2 DATE 1 JAN 2000\n0 TRLR", {"327[]@3", "494[]@3"}, {});
        row("5.5 record, leaf in the BLOB", "media 5.5", "leaf",
            "0 @O1@ OBJE\n1 BLOB\n2 CONT a\n1 FORM a\n1 FORM b", {"328[]@5"}, {});
        row("5.5 record, note", "media 5.5", "note", "0 @O1@ OBJE\n1 NOTE a\n1 FORM b", {"327[]@3"},
            {});
        row("5.5 link, note: no 494 and 495", "link", "note", "1 OBJE\n2 NOTE a\n1 NAME",
            {"494[]@2", "495[]@2"}, {});
        row("5.5 link, fallback", "link", "fallback", "1 OBJE\n2 ZZZZ\n2 FORM a\n2 FORM b",
            {"493[ZZZZ]@2", "328[]@4", "495[]@4"}, {});
        // Here the failure has to come back through CheckMultimediaLink, which may not add 495 to
        // it.
        row("multimedia link passes the failure on", "multimedia link", "embedded",
            "1 OBJE\n2 FORM a\n1 NAME", {"495[]@2"}, {});
    }
    void failedSubCheckEndsTheCaller() {
        QFETCH(QString, check);
        QFETCH(QString, failing);
        QFETCH(QString, fixture);
        QFETCH(QStringList, expectedWithoutFailure);
        QFETCH(QStringList, expected);
        {
            // The first run has no failure set. It proves that the fixture gives messages, so the
            // empty list of the second run is due to the failure alone.
            CheckHarness<FailingSubCheck> h(fixture, settingsOf(check));
            QVERIFY(runCheck(h.checker, check) != 0);
            QCOMPARE(h.compact(), expectedWithoutFailure);
        }
        CheckHarness<FailingSubCheck> h(fixture, settingsOf(check));
        h.checker.failing = failing;
        const qint64 result = runCheck(h.checker, check);
        QVERIFY(result == 0 || result == -1);
        QCOMPARE(h.compact(), expected);
    }

    void exceptionGoesToTheErrorReport_data() {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("note record")
            << "note"
            << "0 @N1@ NOTE\n1 RIN 1\n1 RIN 2\n1 ZZZZ\n1 RIN 3"
            << "GEDCOMStrukturen/CheckNoteRecord" << QStringList{"245[]@3"};
        QTest::newRow("5.5.1 record: no 275")
            << "media"
            << "0 @O1@ OBJE\n1 CHAN\n1 CHAN\n1 ZZZZ\n0 TRLR"
            << "GEDCOMStrukturen/CheckObjeRecord"
            << QStringList{"163[]@2",
                           "Im <MULTIMEDIA_RECORD> ist die Angabe CHAN nur einmal zulässig.@3",
                           "163[]@3"};
        QTest::newRow("5.5 record: no 327 and 494")
            << "media 5.5"
            << "0 @O1@ OBJE\n1 FORM a\n1 FORM b\n1 ZZZZ\n0 TRLR"
            << "GEDCOMStrukturen/CheckObjeRecord_5_5" << QStringList{"328[]@3"};
        QTest::newRow("5.5 link: no 494 and 495")
            << "link"
            << "1 OBJE\n2 TITL a\n2 TITL b\n2 ZZZZ\n1 NAME"
            << "GEDCOMStrukturen/CheckMultimediaRecord_5_5" << QStringList{"583[TITL]@3"};
    }
    void exceptionGoesToTheErrorReport() {
        QFETCH(QString, check);
        QFETCH(QString, fixture);
        QFETCH(QString, label);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        // The root is redirected before the check runs, so that the error report goes to the
        // temporary folder.
        Folders::setRoot(dir.path());
        CheckHarness<FailingSubCheck> h(fixture, settingsOf(check));
        h.checker.failing = QStringLiteral("fallback");
        // Index 3 is the ZZZZ line, the fourth, in each of the four fixtures; a fixture with lines
        // added before it needs another value.
        h.checker.at = 3;
        h.checker.throws = true;
        const qint64 result = runCheck(h.checker, check);
        QVERIFY(result == 0 || result == -1);
        QCOMPARE(h.compact(), expected);
        QVERIFY(logHolds(label));
        Folders::setRoot(QString());
    }

    // A stop before the walk gives no message; a stop during it ends the walk where it is.
    void stoppedRunEndsTheCheck_data() {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("expectedWhenStoppedMidway");
        QTest::newRow("note record")
            << "note"
            << "0 @N1@ NOTE\n1 ZZZZ\n1 RIN 1\n1 RIN 2" << QStringList{"195[ZZZZ]@2"};
        QTest::newRow("5.5.1 record: no 275")
            << "media"
            << "0 @O1@ OBJE\n1 ZZZZ\n1 RIN 1\n0 TRLR" << QStringList{"195[ZZZZ]@2"};
        QTest::newRow("5.5.1 record, in the FILE lines")
            << "media"
            << "0 @O1@ OBJE\n1 FILE a\n2 ZZZZ\n2 TITL\n1 CHAN\n1 CHAN"
            << QStringList{"195[ZZZZ]@3"};
        QTest::newRow("5.5 record")
            << "media 5.5"
            << "0 @O1@ OBJE\n1 ZZZZ\n1 FORM a\n1 FORM b\n0 TRLR" << QStringList{"493[ZZZZ]@2"};
        QTest::newRow("5.5 link") << "link"
                                  << "1 OBJE\n2 ZZZZ\n2 TITL a\n2 TITL b\n1 NAME"
                                  << QStringList{"493[ZZZZ]@2"};
    }
    void stoppedRunEndsTheCheck() {
        QFETCH(QString, check);
        QFETCH(QString, fixture);
        QFETCH(QStringList, expectedWhenStoppedMidway);
        {
            std::stop_source source;
            // The stop is requested before the harness exists, so not even the ZZZZ line is
            // reported.
            source.request_stop();
            CheckHarness<FailingSubCheck> h(fixture, settingsOf(check), source.get_token());
            runCheck(h.checker, check);
            QCOMPARE(h.compact(), QStringList{});
        }
        std::stop_source source;
        CheckHarness<FailingSubCheck> h(fixture, settingsOf(check), source.get_token());
        // The fallback still reports ZZZZ and then requests the stop. The checker holds a pointer
        // to source, so source is declared first and outlives it.
        h.checker.stopAfterFallback = &source;
        runCheck(h.checker, check);
        QCOMPARE(h.compact(), expectedWhenStoppedMidway);
    }

    // A BLOB of many lines is walked once, to its end.
    void longBlob() {
        QStringList lines{"0 @O1@ OBJE", "1 FORM a", "1 BLOB"};
        for (int i = 0; i < 100000; ++i)
            lines.append(QStringLiteral("2 CONT .HM.......k.1..F.jwA.Dzzzzw"));
        lines.append(QStringLiteral("1 FORM b"));
        CheckHarness h(lines, {false, 0});
        h.checker.CheckObjeRecord_5_5(0, 0, kContext);
        QCOMPARE(h.compact(), QStringList{"328[]@100004"});
    }

    void malformedFilesEnd_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("file");
        for (const QString& name : QDir(corpusPath("malformed")).entryList({"*.ged"}))
            QTest::newRow(qPrintable(name)) << "malformed/" + name;
        // Besides wrong levels and tags these lines hold a NUL and a lone surrogate, added as
        // QChar because a C string would end at the NUL. The row holds the text itself, told from
        // a file name by the missing "malformed/".
        QTest::newRow("bad lines")
            << QString("0 @O1@ OBJE\n1 BLOB\n2 CONT\n\nabc\n") + QChar(0) + "\n1 OBJE " +
                   QChar(0xDC80) +
                   "\n1 FILE\n3 FORM\n-5 OBJE x\n99999999999999999999 OBJE @O1\n1.9 REFN\n"
                   "2 TYPE\n2 TYPE\n 1 NOTE\n\t2 CONT\n1 _UID\n0 @N1@ NOTE\n1 RIN\n1 RIN\n2 RIN";
    }
    void malformedFilesEnd() {
        QFETCH(QString, file);
        const QStringList lines =
            file.startsWith(u"malformed/") ? corpusLines(file) : fixtureLines(file);
        QVERIFY(!lines.isEmpty());
        for (const int release : {0, 1}) {
            // This pairs 5.5 with release 0 and 5.5.1 with release 1.
            CheckHarness h(lines, {release == 1, release});
            auto& c = h.checker;
            const qint64 past = lines.size();
            for (qint64 i = 0; i < past; ++i) {
                const qint64 level = kvr::test::levelOfLine(lines[i]);
                const qint64 r = c.CheckMultimediaRecord_5_5(level, i, kContext);
                // An answer below i would send a caller back to lines already walked, and one at
                // past is no valid index.
                QVERIFY2(r >= i, qPrintable(QString("line %1 gave %2").arg(i).arg(r)));
                QVERIFY(r < past);
                // The record checks return nothing, so the test for them is that they end.
                c.CheckNoteRecord(level, i, kContext);
                c.CheckObjeRecord(level, i, kContext);
                c.CheckObjeRecord_5_5(level, i, kContext);
            }
        }
    }
};

KVR_TEST(CheckMediaWalkTest)
#include "CheckMediaWalkTest.moc"
