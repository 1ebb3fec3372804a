/*
 * Tests the note, change date and fallback checks at the level of single structures, where the
 * returned index matters as much as the messages. A check that succeeds gives the index of the
 * last line it consumed, a failed one gives 0, and a stopped one answers at or past the end of the
 * lines. Separate checker classes supply the disturbance: a sub-check that fails, a fallback that
 * throws, or a fallback that stops the run. The remaining tests cover oversized levels, the German
 * message texts and malformed files.
 */
#include "CheckHarness.h"
#include "FailingSubCheck.h"
#include "KvrTest.h"
#include "RunLog.h"

#include "core/Folders.h"
#include "i18n/GermanTexts.h"
#include "LineFormReading.h"

#include <QDir>
#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

namespace {

/// Runs the structure check named check on the first line of a harness.
template <typename Checker>
qint64 runCheck(CheckHarness<Checker>& h, const QString& check, qint64 index = 0) {
    // The level stays 1 whatever index is passed, so each fixture begins with a level 1 line.
    const qint64 level = 1;
    if (check == u"note")
        return h.checker.CheckNoteStructure(level, index, kContext);
    if (check == u"chan")
        return h.checker.CheckChangeDateStructure(level, index, kContext);
    if (check == u"fallback")
        return h.checker.CheckForIndividualTag(level, index, kContext);
    // No row expects -100, so a misspelt check name fails the comparison of the result instead of
    // passing unnoticed.
    return -100;
}

} // namespace

class CheckWalkTest : public QObject {
    Q_OBJECT
private slots:
    void failedSubCheckEndsTheCaller_data() {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("expected");

        const QString note = "1 NOTE t\n2 ZZZZ\n2 CONC a\n3 X\n1 NAME";
        QTest::newRow("note, nothing fails")
            << "note"
            << "" << true << note << 3 << QStringList{"195[ZZZZ]@2", "561[CONC]@3"};
        QTest::newRow("note, fallback fails") << "note"
                                              << "fallback" << true << note << 0 << QStringList{};
        QTest::newRow("note, leaf fails")
            << "note"
            << "leaf" << true << "1 NOTE t\n2 CONT a\n2 ZZZZ\n1 NAME" << 0 << QStringList{};
        QTest::newRow("note, citation fails in 5.5")
            << "note"
            << "citation" << false << "1 NOTE t\n2 SOUR @S1@\n2 ZZZZ\n1 NAME" << 0 << QStringList{};
        QTest::newRow("note, messages before the failure stay")
            << "note"
            << "fallback" << true << "1 NOTE @N1\n2 ZZZZ" << 0 << QStringList{"246[]@1"};

        const QString chan = "1 CHAN\n2 NOTE a\n2 DATE 5 MAR 1899\n1 NAME";
        QTest::newRow("change, nothing fails") << "chan"
                                               << "" << true << chan << 2 << QStringList{"160[]@3"};
        QTest::newRow("change, note fails: no closing rule")
            << "chan"
            << "note" << true << chan << 0 << QStringList{};
        QTest::newRow("change, fallback below the date fails")
            << "chan"
            << "fallback" << true << "1 CHAN\n2 DATE 5 MAR 2021\n3 ZZZZ\n2 DATE 5 MAR 1899\n1 NAME"
            << 0 << QStringList{};
        QTest::newRow("change, fallback fails before any date")
            << "chan"
            << "fallback" << true << "1 CHAN\n2 ZZZZ\n2 DATE x\n1 NAME" << 0 << QStringList{};
    }
    void failedSubCheckEndsTheCaller() {
        QFETCH(QString, check);
        QFETCH(QString, failing);
        QFETCH(bool, gedcom551);
        QFETCH(QString, fixture);
        QFETCH(int, result);
        QFETCH(QStringList, expected);
        CheckHarness<FailingSubCheck> h(fixture, {gedcom551, 0});
        // An empty name matches no sub-check, so the rows called "nothing fails" run the ordinary
        // checks.
        h.checker.failing = failing;
        // The column is an int, so the cast gives both sides of the comparison the type qint64.
        QCOMPARE(runCheck(h, check), qint64(result));
        QCOMPARE(h.compact(), expected);
    }

    void stoppedRunEndsLikeTheEndOfTheLines_data() {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("expectedWhenStoppedMidway");

        QTest::newRow("note") << "note"
                              << "1 NOTE @N1\n2 ZZZZ\n2 YYYY\n2 CONT a\n3 X\n1 NAME" << 6
                              << QStringList{"246[]@1", "195[ZZZZ]@2"};
        QTest::newRow("change date")
            << "chan"
            << "1 CHAN\n2 ZZZZ\n2 YYYY\n1 NAME" << 4 << QStringList{"195[ZZZZ]@2"};
        QTest::newRow("fallback") << "fallback"
                                  << "1 ZZZZ\n2 A\n2 B\n1 NAME" << 4 << QStringList{"195[ZZZZ]@1"};
    }
    void stoppedRunEndsLikeTheEndOfTheLines() {
        QFETCH(QString, check);
        QFETCH(QString, fixture);
        QFETCH(int, result);
        QFETCH(QStringList, expectedWhenStoppedMidway);
        {
            std::stop_source source;
            // The stop precedes the first line, so only the lower bound of the result is fixed and
            // the list of messages must be empty.
            source.request_stop();
            CheckHarness h(fixture, {true, 0}, source.get_token());
            const qint64 end = runCheck(h, check);
            QVERIFY(end >= result);
            QCOMPARE(h.compact(), QStringList{});
        }
        // The fallback is the check under test here, and StoppingFallback stops the run only after
        // it has finished, so there is no midway point to observe.
        if (check == u"fallback")
            return;
        std::stop_source source;
        CheckHarness<StoppingFallback> h(fixture, {true, 0}, source.get_token());
        // The checker uses this pointer at its first fallback without testing it, so it must be
        // set before the run.
        h.checker.source = &source;
        QCOMPARE(runCheck(h, check), qint64(result));
        QCOMPARE(h.compact(), expectedWhenStoppedMidway);
    }

    void failureGoesToTheErrorReport_data() {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("note") << "note"
                              << "1 NOTE @N1\n2 ZZZZ"
                              << "GEDCOMStrukturen/CheckNoteStructure" << QStringList{"246[]@1"};
        QTest::newRow("change date")
            << "chan"
            << "1 CHAN\n2 DATE 1 JAN 1800\n2 ZZZZ"
            << "GEDCOMStrukturen/CheckChangeDateStructure" << QStringList{"160[]@2"};
    }
    void failureGoesToTheErrorReport() {
        QFETCH(QString, check);
        QFETCH(QString, fixture);
        QFETCH(QString, label);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        Folders::setRoot(dir.path());
        CheckHarness<ThrowingFallback> h(fixture);
        // The exception must not leave the check: it is caught there, logged under the label of
        // that check and turned into the result 0.
        QCOMPARE(runCheck(h, check), qint64(0));
        QCOMPARE(h.compact(), expected);
        QVERIFY(logHolds(label));
        Folders::setRoot(QString());
    }

    void saturatedLevelMatchesNothing() {
        // Twenty nines exceed the largest qint64, which has 19 digits, so the level cannot be held
        // as written. Calling the checks with kMaxLevel would reveal a reader that clamped the
        // number and took it for a real level.
        CheckHarness h(QStringLiteral("99999999999999999999 NOTE t\n99999999999999999999 CONT a"));
        QCOMPARE(readLineForm(QStringView(u"99999999999999999999 NOTE")).kind, LineKind::Text);
        // A saturated level is no level: both lines are text, which the walk passes over, the
        // first line too, and no structure matches them.
        QCOMPARE(h.checker.CheckNoteStructure(kMaxLevel, 0, kContext), qint64(0));
        QCOMPARE(h.checker.CheckChangeDateStructure(kMaxLevel, 0, kContext), qint64(0));
        QCOMPARE(h.checker.CheckForIndividualTag(kMaxLevel, 0, kContext), qint64(0));
        QCOMPARE(h.compact(), QStringList());
    }

    void germanTexts() {
        // The list is created with kTextTableSize empty entries, so the texts can be written to
        // their places by index.
        QStringList table(kTextTableSize);
        i18n::writeGermanTexts(table);
        auto sink = std::make_shared<MessageSink>(std::make_shared<const QStringList>(table));
        GEDCOMStrukturen checker(fixtureLines("0 @I1@ INDI\n1 NOTE @N1\n2 DATE 1900\n1 NOTE a\n"
                                              "2 CONT b\n3 X\n1 _UID 0"),
                                 {true, 0}, sink);
        QCOMPARE(checker.CheckNoteStructure(1, 1, QStringLiteral("INDI @I1@")), qint64(2));
        QCOMPARE(checker.CheckNoteStructure(1, 3, QStringLiteral("INDI @I1@")), qint64(5));
        // Index 6 becomes "Zeile 7" in the message; the checks count from 0 and the texts from 1.
        checker.UIDCheck(QStringLiteral("0"), 6);
        // All three calls write to the one sink, so the list also fixes the order of the messages
        // and the |#| separators between context, kind and text.
        QCOMPARE(sink->fetchFrom(0),
                 QStringList({
                     "INDI @I1@|#|Fehler|#|(Zeile 2) Für den NOTE-Record fehlt ein "
                     "abschließendes @.",
                     "INDI @I1@|#|Fehler|#|(Zeile 3) Das Kennzeichen 'DATE' ist an dieser "
                     "Stelle unzulässig.",
                     "INDI @I1@|#|Fehler|#|(Zeile 5) Das Kennzeichen CONT erlaubt keine "
                     "Unterstruktur.",
                     "_UID|#|Hinweis|#|(Zeile 7) Die _UID ist nicht 36 Zeichen lang.",
                 }));
    }

    void malformedFilesEnd_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("file");
        for (const QString& name : QDir(corpusPath("malformed")).entryList({"*.ged"}))
            QTest::newRow(qPrintable(name)) << "malformed/" + name;
        // The NUL and the lone surrogate half are added as QChar values, since neither can be
        // written as ordinary text in the literal.
        QTest::newRow("bad lines")
            << QString("0 HEAD\n1\n\nabc\n") + QChar(0) + "\n1 NOTE " + QChar(0xDC80) +
                   "\n-5 NOTE x\n99999999999999999999 CHAN\n1.9 DATE 1 JAN 2000\n2 TIME\n 1 "
                   "NOTE\n\t2 CONT";
    }
    void malformedFilesEnd() {
        QFETCH(QString, file);
        const QStringList lines =
            file.startsWith(u"malformed/") ? corpusLines(file) : fixtureLines(file);
        QVERIFY(!lines.isEmpty());
        CheckHarness h(lines);
        auto& c = h.checker;
        const qint64 past = lines.size();
        for (qint64 i = 0; i < past; ++i) {
            // Level and tag come from the line itself, so each check is called as if the line
            // really opened its structure, even when the tag belongs to another one.
            const qint64 level = kvr::test::levelOfLine(lines[i]);
            const QString tag = kvr::test::tagOfLine(lines[i]).toString();
            const qint64 results[] = {
                c.CheckForIndividualTag(level, i, kContext),
                c.CheckNoSubStructure(kContext, level, tag, i),
                c.CheckNoteStructure(level, i, kContext),
                c.CheckChangeDateStructure(level, i, kContext),
                c.CheckSourceCitationStructure(level, i, kContext, true),
            };
            for (qint64 r : results) {
                // The index must not go backwards, or a calling walk could repeat lines forever.
                // The 0 of a caught exception also fails here for any line but the first.
                QVERIFY2(r >= i, qPrintable(QString("line %1 gave %2").arg(i).arg(r)));
                // Nested walks may end beyond the last line, but by no more than 3: for 10 lines,
                // 13 is still accepted.
                QVERIFY(r <= past + 3);
            }
        }
    }
};

KVR_TEST(CheckWalkTest)
#include "CheckWalkTest.moc"
