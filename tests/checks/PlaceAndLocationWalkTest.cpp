/*
 * Tests how the place check and the location record check walk the lines below their start line
 * when something ends the walk early. The rows name the check and the lines below it; fixtureOf
 * puts the start lines in front and runCheck calls the check. The same walk is run with a
 * sub-check that reports failure, with one that throws, with a stop requested before or during the
 * walk, and over malformed lines. In each case the messages show how far the walk got.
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

const QString kPlaceStart = QStringLiteral("1 BIRT\n2 PLAC x");
const QString kRecordStart = QStringLiteral("0 @L1@ _LOC");

/// Runs the place check on line 2 of a fixture below kPlaceStart, or the location record
/// check on line 1 of a fixture below kRecordStart; the location record has no result (-1).
template <typename Checker> qint64 runCheck(CheckHarness<Checker>& h, const QString& check) {
    // The arguments are the level of the start line and its index from zero: "2 PLAC x" has level
    // 2 and index 1.
    if (check == u"place")
        return h.checker.CheckPlaceStructure(2, 1, kContext);
    h.checker.Check_LOCRecord(0, 0, kContext);
    return -1;
}

QString fixtureOf(const QString& check, const QString& below) {
    return (check == u"place" ? kPlaceStart : kRecordStart) + below;
}

} // namespace

class PlaceAndLocationWalkTest : public QObject {
    Q_OBJECT
private slots:
    void failedSubCheckEndsTheCaller_data() {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<QString>("below");
        QTest::addColumn<QStringList>("expectedWithoutFailure");
        QTest::addColumn<QStringList>("expected");
        // Takes the texts as plain C strings, which the test data stores as QString, and keeps the
        // two expected lists side by side: first the run in which nothing fails, then the run with
        // the failing sub-check.
        const auto row = [](const char* name, const char* check, const char* failing,
                            bool gedcom551, const char* below, const QStringList& withoutFailure,
                            const QStringList& expected) {
            QTest::newRow(name) << check << failing << gedcom551 << below << withoutFailure
                                << expected;
        };
        row("place, fallback at the place's level", "place", "fallback", true,
            "\n3 FONE a\n3 ZZZZ\n3 FONE b", {"278[]@2", "195[ZZZZ]@4", "278[]@2"}, {"278[]@2"});
        // Here the failure lies inside the group. The 278 of the FONE group follows the 195 of its
        // inner line, so a failure at ZZZZ leaves neither of them, and ROMN is not reached.
        row("place, fallback inside a FONE group", "place", "fallback", true,
            "\n3 FONE a\n4 ZZZZ\n3 ROMN r", {"195[ZZZZ]@4", "278[]@2", "279[]@2"}, {});
        row("place, fallback inside a MAP group", "place", "fallback", true,
            "\n3 MAP\n4 ZZZZ\n3 FONE f", {"195[ZZZZ]@4", "280[]@2", "281[]@2", "278[]@2"}, {});
        row("place, fallback inside a _POST group", "place", "fallback", true,
            "\n3 _POST 1\n4 ZZZZ\n3 _GOV\n3 _GOV", {"195[ZZZZ]@4", "544[]@6"}, {});
        row("place, note", "place", "note", true, "\n3 NOTE x\n3 FONE a", {"278[]@2"}, {});
        row("place, citation in 5.5", "place", "citation", false, "\n3 SOUR @S1@\n3 NOTE @N",
            {"246[]@4"}, {});

        // The two _GOV lines serve as a tail: a walk that reaches them reports the second one with
        // 149. The 150 at the record line comes at the end when the record has no NAME. If both
        // are missing, the failure ended the whole record check and not just the inner group.
        row("location, event detail", "location", "detail", true,
            "\n1 EVEN\n2 TYPE a\n1 _GOV\n1 _GOV", {"149[_GOV]@5", "150[]@1"}, {});
        row("location, fallback inside a TYPE group", "location", "fallback", true,
            "\n1 TYPE t\n2 ZZZZ\n1 _GOV\n1 _GOV", {"195[ZZZZ]@3", "149[_GOV]@5", "150[]@1"}, {});
        row("location, fallback inside an ABBR group", "location", "fallback", true,
            "\n1 NAME n\n2 ABBR a\n3 ZZZZ\n1 _GOV\n1 _GOV", {"195[ZZZZ]@4", "149[_GOV]@6"}, {});
        row("location, fallback inside a _LOC link", "location", "fallback", true,
            "\n1 _LOC @L2@\n2 ZZZZ\n1 _GOV\n1 _GOV",
            {"195[ZZZZ]@3", "271[]@3", "149[_GOV]@5", "150[]@1"}, {});
        row("location, fallback inside a MAP group", "location", "fallback", true,
            "\n1 MAP\n2 ZZZZ\n1 _GOV\n1 _GOV",
            {"195[ZZZZ]@3", "285[]@1", "286[]@1", "149[_GOV]@5", "150[]@1"}, {});
        row("location, multimedia link", "location", "link", true, "\n1 OBJE @O1@\n1 _GOV\n1 _GOV",
            {"149[_GOV]@4", "150[]@1"}, {});
        row("location, change date", "location", "change", true,
            "\n1 CHAN\n2 DATE 1 JAN 2000\n1 _GOV\n1 _GOV", {"149[_GOV]@5", "150[]@1"}, {});
        row("location, record citation", "location", "citation", true,
            "\n1 SOUR @S1@\n1 _GOV\n1 _GOV", {"149[_GOV]@4", "150[]@1"}, {});
        row("location, messages before the failure stay", "location", "fallback", true,
            "\n1 _GOV\n1 _GOV\n1 ZZZZ\n1 NAME n", {"149[_GOV]@3", "195[ZZZZ]@4"}, {"149[_GOV]@3"});
    }
    void failedSubCheckEndsTheCaller() {
        QFETCH(QString, check);
        QFETCH(QString, failing);
        QFETCH(bool, gedcom551);
        QFETCH(QString, below);
        QFETCH(QStringList, expectedWithoutFailure);
        QFETCH(QStringList, expected);
        const QString fixture = fixtureOf(check, below);
        {
            // The ordinary checker runs first on the same fixture. This shows that the messages
            // missing later are really due to the failure and not to a fixture that gives none.
            CheckHarness h(fixture, {gedcom551, 1});
            QVERIFY(runCheck(h, check) != 0);
            QCOMPARE(h.compact(), expectedWithoutFailure);
        }
        CheckHarness<FailingSubCheck> h(fixture, {gedcom551, 1});
        h.checker.failing = failing;
        const qint64 result = runCheck(h, check);
        // A failed place check returns 0. The location record has no result and runCheck gives -1
        // for it, so only its messages can be compared.
        QVERIFY(result == 0 || check != u"place");
        QCOMPARE(h.compact(), expected);
    }

    void failureGoesToTheErrorReport_data() {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("below");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("expected");
        // The label is the text the log must hold. It names the outer check even where the
        // throwing line lies deeper, as in the rows with MAP and _DMGD.
        QTest::newRow("place") << "place"
                               << "\n3 FONE a\n3 ZZZZ"
                               << "GEDCOMStrukturen/CheckPlaceStructure" << QStringList{"278[]@2"};
        QTest::newRow("map inside a place")
            << "place"
            << "\n3 MAP\n4 LATI N1\n4 ZZZZ"
            << "GEDCOMStrukturen/CheckPlaceStructure" << QStringList{};
        QTest::newRow("location record")
            << "location"
            << "\n1 _GOV\n1 _GOV\n1 ZZZZ"
            << "GEDCOMStrukturen/Check_LOCRecord" << QStringList{"149[_GOV]@3"};
        QTest::newRow("_DMGD inside a location record")
            << "location"
            << "\n1 _DMGD 1\n2 ZZZZ"
            << "GEDCOMStrukturen/Check_LOCRecord" << QStringList{};
    }
    void failureGoesToTheErrorReport() {
        QFETCH(QString, check);
        QFETCH(QString, below);
        QFETCH(QString, label);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        // The root is set before the walk because the failure is reported during it and the log is
        // searched afterwards. It is reached through a static call and so outlives the harness,
        // which is why the test sets it again at the end.
        Folders::setRoot(dir.path());
        CheckHarness<ThrowingFallback> h(fixtureOf(check, below), {true, 1});
        // Covers both checks: a failed place gives 0 and the location record the fixed -1.
        QVERIFY(runCheck(h, check) <= 0);
        QCOMPARE(h.compact(), expected);
        QVERIFY(logHolds(label));
        Folders::setRoot(QString());
    }

    void stoppedRunAddsNothing_data() {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("below");
        QTest::newRow("place") << "place"
                               << "\n3 FONE a\n3 MAP\n4 LATI x\n3 _GOV\n3 _GOV";
        QTest::newRow("location") << "location"
                                  << "\n1 _GOV\n1 _GOV\n1 _LOC x\n1 MAP";
    }
    void stoppedRunAddsNothing() {
        QFETCH(QString, check);
        QFETCH(QString, below);
        std::stop_source source;
        // The stop is requested before the harness receives the token, so the checker sees it from
        // its first look on.
        source.request_stop();
        CheckHarness h(fixtureOf(check, below), {true, 1}, source.get_token());
        runCheck(h, check);
        QCOMPARE(h.compact(), QStringList{});
    }

    void stopDuringTheWalk_data() {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("below");
        QTest::newRow("place") << "place"
                               << "\n3 ZZZZ\n3 FONE a\n3 MAP";
        QTest::newRow("location without NAME") << "location"
                                               << "\n1 ZZZZ\n1 _GOV\n1 _GOV\n0 TRLR";
        // This fixture holds no ZZZZ, while the test accepts only messages that begin with
        // "195[ZZZZ]", so the list has to stay empty.
        QTest::newRow("location, stop inside a _LOC link")
            << "location"
            << "\n1 _LOC @L2@\n2 _X\n2 TYPE BAD\n1 _GOV\n1 _GOV";
    }
    void stopDuringTheWalk() {
        // A stop after the first fallback: its own message stays, nothing follows (no closing
        // message of a group, no 150).
        QFETCH(QString, check);
        QFETCH(QString, below);
        std::stop_source source;
        CheckHarness<StoppingFallback> h(fixtureOf(check, below), {true, 1}, source.get_token());
        // The checker holds only a pointer to the source whose token the harness received. It must
        // be set before the walk, and the source is declared before the harness so that it is
        // destroyed after it.
        h.checker.source = &source;
        runCheck(h, check);
        const QStringList messages = h.compact();
        QVERIFY(messages.size() <= 1);
        for (const QString& message : messages)
            QVERIFY2(message.startsWith(u"195[ZZZZ]"), qPrintable(message));
    }

    void malformedFilesEnd_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<int>("release");
        // Each malformed file is run with two settings, so that both values of gedcom551 and both
        // releases occur.
        for (const QString& name : QDir(corpusPath("malformed")).entryList({"*.ged"})) {
            QTest::newRow(qPrintable(name + ", 5.5.1 R1")) << "malformed/" + name << true << 1;
            QTest::newRow(qPrintable(name + ", 5.5 R2")) << "malformed/" + name << false << 2;
        }
        // Gathers lines that break the form in different ways: without tag or level, empty, with a
        // NUL or a lone surrogate, with a negative level, a fraction or a level beyond 64 bits.
        // The characters that a literal cannot hold well are appended as QChar.
        const QString bad = QString("0 @L1@ _LOC\n1\n\nabc\n") + QChar(0) + "\n1 MAP " +
                            QChar(0xDC80) + "\n2 LATI\n-5 PLAC x\n99999999999999999999 _LOC\n" +
                            "1.9 _DMGD\n2 TYPE\n 1 MAP\n\t2 LONG\n2 FONE\n3 TYPE\n1 PLAC\n2 MAP\n" +
                            "3 LATI N99999999999999999999999.1234567\n1 _LOC";
        QTest::newRow("bad lines, 5.5.1 R2") << bad << true << 2;
        QTest::newRow("bad lines, 5.5 R1") << bad << false << 1;
    }
    void malformedFilesEnd() {
        QFETCH(QString, file);
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        // The file column holds either a corpus path or the fixture text itself; the prefix
        // decides which.
        const QStringList lines =
            file.startsWith(u"malformed/") ? corpusLines(file) : fixtureLines(file);
        QVERIFY(!lines.isEmpty());
        CheckHarness h(lines, {gedcom551, release});
        auto& c = h.checker;
        const qint64 past = lines.size();
        // Both checks are started on each line with that line's own level, whether or not it is a
        // PLAC or _LOC line. The place result may not lie before its start or beyond past + 1:
        // with 20 lines, a start at index 7 must give 7 to 21.
        for (qint64 i = 0; i < past; ++i) {
            const qint64 level = kvr::test::levelOfLine(lines[i]);
            const qint64 place = c.CheckPlaceStructure(level, i, kContext);
            QVERIFY2(place >= i, qPrintable(QString("line %1 gave %2").arg(i).arg(place)));
            QVERIFY(place <= past + 1);
            c.Check_LOCRecord(level, i, kContext);
        }
        for (const QString& message : h.messages()) {
            // The line number is taken behind the last "@", since the text may contain that sign
            // itself. Where no number follows, toLongLong gives 0 and the range test fails.
            const qint64 line = compactMessage(message).section(u'@', -1).toLongLong();
            QVERIFY2(line >= 1 && line <= past, qPrintable(message));
        }
    }
};

KVR_TEST(PlaceAndLocationWalkTest)
#include "PlaceAndLocationWalkTest.moc"
