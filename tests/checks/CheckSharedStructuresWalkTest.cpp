/*
 * Runs the address, association, multimedia link and event detail checks under failing sub-checks,
 * exceptions, an early stop and malformed lines. Each check returns a number that is 0 after a
 * failure; runCheck passes it on, so the tests can tell a finished walk from one broken off.
 * Messages given before the break stay in the sink and are compared in compact form.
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

/// Runs the structure check named check on the first line of a harness.
template <typename Checker> qint64 runCheck(CheckHarness<Checker>& h, const QString& check) {
    if (check == u"address")
        return h.checker.CheckAdressStructure(1, 0, kContext);
    if (check == u"association")
        return h.checker.CheckAssociationStructure(1, 0, kContext);
    if (check == u"link")
        return h.checker.CheckMultimediaLink(1, 0, kContext);
    // The detail check starts at index 1, the line below the FACT line, and gets that line's tag
    // as an argument.
    if (check == u"detail")
        return h.checker.CheckEventDetail(1, 1, kContext, true, false, QStringLiteral("FACT"));
    // No test accepts -100, so an unknown name fails at once.
    return -100;
}

} // namespace

class CheckSharedStructuresWalkTest : public QObject {
    Q_OBJECT
private slots:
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
        row("address, leaf", "address", "leaf", "1 ADDR\n2 CONT a\n2 CITY b\n2 CITY c",
            {"252[CITY]@4"}, {});
        row("address, fallback", "address", "fallback", "1 ADDR\n2 CITY b\n2 ZZZZ\n2 CITY c",
            {"195[ZZZZ]@3", "252[CITY]@4"}, {});
        row("association, note", "association", "note", "1 ASSO @I1@\n2 NOTE x\n1 NAME",
            {"158[]@1"}, {});
        row("association, citation", "association", "citation", "1 ASSO @I1@\n2 SOUR @S1@\n1 NAME",
            {"158[]@1"}, {});
        row("association, fallback below RELA", "association", "fallback",
            "1 ASSO @I1@\n2 RELA a\n3 X\n2 RELA b", {"195[X]@3", "157[]@4"}, {});
        row("association, fallback", "association", "fallback", "1 ASSO @I1@\n2 ZZZZ\n1 NAME",
            {"195[ZZZZ]@2", "158[]@1"}, {});
        row("link, fallback at the top", "link", "fallback", "1 OBJE\n2 ZZZZ\n1 NAME",
            {"195[ZZZZ]@2", "273[]@1"}, {});
        row("link, fallback below FILE", "link", "fallback",
            "1 OBJE\n2 FILE a\n3 ZZZZ\n2 TITL a\n2 TITL b",
            {"195[ZZZZ]@3", "272[]@1", "583[TITL]@5"}, {});
        row("link, fallback below FORM", "link", "fallback",
            "1 OBJE\n2 FILE a\n3 FORM b\n4 ZZZZ\n4 MEDI x", {"195[ZZZZ]@4", "508[x]@5"}, {});
        row("detail, messages before the failure stay", "detail", "fallback",
            "1 FACT x\n2 TYPE a\n2 TYPE b\n2 ZZZZ\n2 PHON 1",
            {"169[]@3", "195[ZZZZ]@4", "536[PHON]@5"}, {"169[]@3"});
    }
    void failedSubCheckEndsTheCaller() {
        QFETCH(QString, check);
        QFETCH(QString, failing);
        QFETCH(QString, fixture);
        QFETCH(QStringList, expectedWithoutFailure);
        QFETCH(QStringList, expected);
        {
            // Without a template argument the harness uses GEDCOMStrukturen, the plain checker.
            // This run shows that the fixture gives messages and that success answers above 0.
            CheckHarness h(fixture, {true, 0});
            QVERIFY(runCheck(h, check) > 0);
            QCOMPARE(h.compact(), expectedWithoutFailure);
        }
        CheckHarness<FailingSubCheck> h(fixture, {true, 0});
        h.checker.failing = failing;
        QCOMPARE(runCheck(h, check), qint64(0));
        QCOMPARE(h.compact(), expected);
    }

    void failureGoesToTheErrorReport_data() {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("address") << "address"
                                 << "1 ADDR\n2 CITY a\n2 CITY b\n2 ZZZZ"
                                 << "GEDCOMStrukturen/CheckAdressStructure"
                                 << QStringList{"252[CITY]@3"};
        QTest::newRow("association")
            << "association"
            << "1 ASSO @I1@\n2 ZZZZ"
            << "GEDCOMStrukturen/CheckAssociationStructure" << QStringList{};
        // The lines of FILE end before ZZZZ throws, so 272 is already given and stays.
        QTest::newRow("link") << "link"
                              << "1 OBJE\n2 FILE a\n2 ZZZZ"
                              << "GEDCOMStrukturen/CheckMultimediaLink" << QStringList{"272[]@1"};
    }
    void failureGoesToTheErrorReport() {
        QFETCH(QString, check);
        QFETCH(QString, fixture);
        QFETCH(QString, label);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        // The temporary folder takes the error report, and the empty root at the end undoes the
        // change for later tests.
        Folders::setRoot(dir.path());
        CheckHarness<ThrowingFallback> h(fixture);
        QCOMPARE(runCheck(h, check), qint64(0));
        QCOMPARE(h.compact(), expected);
        QVERIFY(logHolds(label));
        Folders::setRoot(QString());
    }

    void stoppedRunAddsNothing_data() {
        // Without the stop the fixtures would give messages, such as 252 for the second CITY and
        // 158 for the missing RELA.
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("fixture");
        QTest::newRow("address") << "address"
                                 << "1 ADDR\n2 CITY a\n2 CITY b\n2 ZZZZ";
        QTest::newRow("association") << "association"
                                     << "1 ASSO @I1@\n2 ZZZZ\n1 NAME";
        QTest::newRow("pointer link") << "link"
                                      << "1 OBJE @O1\n2 _PRIM N";
        QTest::newRow("embedded link") << "link"
                                       << "1 OBJE\n2 FILE a\n3 FORM b\n4 MEDI x";
    }
    void stoppedRunAddsNothing() {
        QFETCH(QString, check);
        QFETCH(QString, fixture);
        std::stop_source source;
        source.request_stop();
        CheckHarness h(fixture, {true, 0}, source.get_token());
        QVERIFY(runCheck(h, check) >= 0);
        QCOMPARE(h.compact(), QStringList{});
    }

    void malformedFilesEnd_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<int>("release");
        // Each file gets two rows, 5.5.1 with release 0 and 5.5 with release 1; the suffix keeps
        // the row names apart.
        for (const QString& name : QDir(corpusPath("malformed")).entryList({"*.ged"})) {
            QTest::newRow(qPrintable(name + ", 5.5.1")) << "malformed/" + name << true << 0;
            QTest::newRow(qPrintable(name + ", 5.5 R1")) << "malformed/" + name << false << 1;
        }
        const QString bad = QString("0 HEAD\n1\n\nabc\n") + QChar(0) + "\n1 OBJE " + QChar(0xDC80) +
                            "\n-5 ADDR x\n99999999999999999999 ASSO\n1.9 DATE 1 "
                            "JAN 2000\n2 TIME\n 1 FAMC\n\t2 ADOP\n2 HUSB\n3 AGE";
        QTest::newRow("bad lines, 5.5.1 R2") << bad << true << 2;
        QTest::newRow("bad lines, 5.5") << bad << false << 0;
    }
    void malformedFilesEnd() {
        QFETCH(QString, file);
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        const QStringList lines =
            file.startsWith(u"malformed/") ? corpusLines(file) : fixtureLines(file);
        QVERIFY(!lines.isEmpty());
        CheckHarness h(lines, {gedcom551, release});
        auto& c = h.checker;
        const qint64 past = lines.size();
        for (qint64 i = 0; i < past; ++i) {
            const qint64 level = kvr::test::levelOfLine(lines[i]);
            // The detail check starts one line further on, so for the last line it starts at past,
            // where no line is left. Each of its two flags is tried both ways.
            const qint64 results[] = {
                c.CheckAdressStructure(level, i, kContext),
                c.CheckAssociationStructure(level, i, kContext),
                c.CheckMultimediaLink(level, i, kContext),
                c.CheckEventDetail(level, i + 1, kContext, true, false, QStringLiteral("ADOP")),
                c.CheckEventDetail(level, i + 1, kContext, false, true, QStringLiteral("FACT")),
            };
            for (qint64 r : results) {
                QVERIFY2(r >= i, qPrintable(QString("line %1 gave %2").arg(i).arg(r)));
                // The upper bound is wide: an answer may lie beyond the last index, so passing
                // here does not make it usable as an index.
                QVERIFY(r <= past + 3);
            }
        }
        for (const QString& message : h.messages()) {
            // The line number follows the last at sign, since a value may hold others:
            // "181[@I1@]@5" gives 5. A part that is no number reads as 0 and fails the range.
            const qint64 line = compactMessage(message).section(u'@', -1).toLongLong();
            QVERIFY2(line >= 1 && line <= past, qPrintable(message));
        }
    }
};

KVR_TEST(CheckSharedStructuresWalkTest)
#include "CheckSharedStructuresWalkTest.moc"
