/*
 * Runs the family, submission and submitter record checks on small fixtures and on corpus files.
 * The fixtures show that a sub-check which fails, throws or consumes nothing ends the record, and
 * that a stop does the same before the next line. The corpus tests first find the level 0 lines of
 * a record type with recordLines and then start the check at each of them. As the record checks
 * return nothing that is used here, the messages are the only evidence of how far a walk came.
 */
#include "CheckHarness.h"
#include "FailingSubCheck.h"
#include "KvrTest.h"
#include "LineFormReading.h"

#include <QDir>
#include <QDirIterator>

using namespace kvr;
using namespace kvr::test;

namespace {

// The record must open on the first line of the fixture. Any name other than FAM and SUBN runs the
// submitter check.
void runRecord(GEDCOMStrukturen& c, QStringView record) {
    if (record == u"FAM")
        c.CheckFamRecord(0, 0, kContext);
    else if (record == u"SUBN")
        c.CheckSubmissionRecord(0, 0, kContext);
    else
        c.CheckSubmitterRecord(0, 0, kContext);
}

/// The index of every level-0 line of lines whose third field is type.
QList<qint64> recordLines(const QStringList& lines, QStringView type) {
    QList<qint64> out;
    // The level alone does not suffice: the line must also begin with the digit 0, which leaves
    // out lines with leading blanks. In "0 @F1@ FAM" the fields 0, 1 and 2 are the level, the
    // pointer and the type; a doubled blank would shift them.
    for (qint64 i = 0; i < lines.size(); ++i)
        if (kvr::test::levelOfLine(lines[i]) == 0 && lines[i].startsWith(u'0') &&
            lines[i].section(u' ', 2, 2).compare(type, Qt::CaseInsensitive) == 0)
            out.append(i);
    return out;
}

} // namespace

class FamilyAndSubmitterWalkTest : public QObject {
    Q_OBJECT

private slots:
    // A sub-check that fails (or answers before the line it was called for) ends the record
    // check at once: the lines after it get no message and no walk starts again at line 1.
    void failedSubCheck_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("throws");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, const char* record, const char* fixture,
                            const char* failing, int at, bool throws, const QStringList& expected) {
            QTest::newRow(name) << record << fixture << failing << at << throws << expected;
        };
        // The at values below are indexes into this text: 1 is HUSB, 2 MARR, 4 AGE, 5 DATE, 6
        // SLGS, 7 NOTE, 8 STAT, 9 the nested ZZZZ, 10 _STAT, 11 PLAC and 12 the last ZZZZ. A new
        // line in the middle moves them all.
        const char* family = "0 @F1@ FAM\n1 HUSB @I1@\n1 MARR\n2 HUSB\n3 AGE x\n2 DATE 1 JAN "
                             "1900\n1 SLGS\n2 NOTE n\n2 STAT s\n3 ZZZZ\n1 _STAT a\n2 PLAC p\n"
                             "1 ZZZZ\n0 TRLR";
        row("FAM: leaf", "FAM", family, "leaf", 1, false, {});
        row("FAM: family event", "FAM", family, "event", 2, false, {});
        row("FAM: detail", "FAM", family, "detail", 5, false, {"168[]    (x)@5"});
        // The detail answers 4 when called for 5. The same list as in the row above shows that
        // this counts as a failure; a walk that took it as progress would report AGE again or
        // never end.
        row("FAM: detail that consumes nothing", "FAM", family, "unconsumed", 5, false,
            {"168[]    (x)@5"});
        row("FAM: detail throws", "FAM", family, "detail", 5, true, {"168[]    (x)@5"});
        row("FAM: fallback below HUSB", "FAM",
            "0 @F1@ FAM\n1 MARR\n2 HUSB\n3 NOTE n\n2 DATE junk\n1 ZZZZ\n0 TRLR", "fallback", 3,
            false, {});
        row("FAM: note in SLGS", "FAM", family, "note", 7, false, {"168[]    (x)@5"});
        row("FAM: fallback in the STAT walk", "FAM", family, "fallback", 9, false,
            {"168[]    (x)@5"});
        row("FAM: family status", "FAM", family, "status", 10, false,
            {"168[]    (x)@5", "195[ZZZZ]@10", "383[ZZZZ]@10"});
        row("FAM: place in the status", "FAM", family, "place", 11, false,
            {"168[]    (x)@5", "195[ZZZZ]@10", "383[ZZZZ]@10"});
        row("FAM: nothing fails", "FAM", family, "", -1, false,
            {"168[]    (x)@5", "195[ZZZZ]@10", "383[ZZZZ]@10", "195[ZZZZ]@13"});
        row("SUBN: note", "SUBN", "0 @B1@ SUBN\n1 NOTE a\n1 RIN 1\n1 RIN 2\n0 TRLR", "note", 1,
            false, {});
        row("SUBN: fallback", "SUBN", "0 @B1@ SUBN\n1 ZZZZ\n1 RIN 1\n1 RIN 2\n0 TRLR", "fallback",
            1, false, {});
        row("SUBM: address, no closing checks", "SUBM",
            "0 @U1@ SUBM\n1 PHON 1\n1 ADDR x\n1 PHON 2\n0 TRLR", "address", 2, false, {});
        // A thrown exception must leave the same picture as the returned 0 in the row above.
        row("SUBM: address throws", "SUBM", "0 @U1@ SUBM\n1 PHON 1\n1 ADDR x\n1 PHON 2\n0 TRLR",
            "address", 2, true, {});
        row("SUBM: nothing fails", "SUBM", "0 @U1@ SUBM\n1 PHON 1\n1 ADDR x\n1 PHON 2\n0 TRLR", "",
            -1, false, {"284[]@1"});
    }
    void failedSubCheck() {
        QFETCH(QString, record);
        QFETCH(QString, fixture);
        QFETCH(QString, failing);
        QFETCH(int, at);
        QFETCH(bool, throws);
        QFETCH(QStringList, expected);
        CheckHarness<FailingSubCheck> h(fixture, {true, 1});
        // All three switches belong to the checker and are read at each sub-check, so they are set
        // before the record runs.
        h.checker.failing = failing;
        h.checker.at = at;
        h.checker.throws = throws;
        runRecord(h.checker, record);
        QCOMPARE(h.compact(), expected);
    }

    // A stop ends the record walks before their next line; the submitter record then skips
    // its closing checks.
    void stop_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("FAM") << "FAM"
                             << "0 @F1@ FAM\n1 ZZZZ\n1 YYYY\n0 TRLR" << QStringList{"195[ZZZZ]@2"};
        QTest::newRow("SUBN") << "SUBN"
                              << "0 @B1@ SUBN\n1 ZZZZ\n1 YYYY\n0 TRLR"
                              << QStringList{"195[ZZZZ]@2"};
        QTest::newRow("SUBM") << "SUBM"
                              << "0 @U1@ SUBM\n1 PHON 1\n1 ZZZZ\n1 YYYY\n0 TRLR"
                              << QStringList{"195[ZZZZ]@3"};
    }
    void stop() {
        QFETCH(QString, record);
        QFETCH(QString, fixture);
        QFETCH(QStringList, expected);
        std::stop_source source;
        CheckHarness<FailingSubCheck> h(fixture, {true, 0}, source.get_token());
        h.checker.stopAfterFallback = &source;
        runRecord(h.checker, record);
        QCOMPARE(h.compact(), expected);
    }

    // The submission and submitter records of a 5.5 torture file and the family and
    // submitter records of a 5.5.1 file, with their messages.
    void corpusRecords_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("expected");
        const QString torture = QStringLiteral("gedcom-5.5/torture-test/TGC551LF.ged");
        const QString comprehensive = QStringLiteral("gedcom-5.5.1/comprehensive.ged");
        QTest::newRow("torture SUBN") << torture << false << "SUBN" << QStringList();
        QTest::newRow("torture SUBM") << torture << false << "SUBM" << QStringList();
        QTest::newRow("comprehensive FAM") << comprehensive << true << "FAM" << QStringList();
        QTest::newRow("comprehensive SUBM") << comprehensive << true << "SUBM" << QStringList();
        QTest::newRow("comprehensive SUBM in 5.5")
            << comprehensive << false << "SUBM"
            << QStringList{"493[EMAIL]@41", "493[FAX]@42", "493[WWW]@43"};
    }
    void corpusRecords() {
        QFETCH(QString, file);
        QFETCH(bool, gedcom551);
        QFETCH(QString, record);
        QFETCH(QStringList, expected);
        const QStringList lines = corpusLines(file);
        const QList<qint64> records = recordLines(lines, record);
        // Most rows expect no messages, so a file in which no record was found would pass
        // unnoticed without this test.
        QVERIFY(!records.isEmpty());
        // One harness serves all records of the file, so their messages collect in one list in
        // file order.
        CheckHarness h(lines, {gedcom551, 0});
        for (const qint64 index : records) {
            if (record == u"FAM")
                h.checker.CheckFamRecord(0, index, kContext);
            else if (record == u"SUBN")
                h.checker.CheckSubmissionRecord(0, index, kContext);
            else
                h.checker.CheckSubmitterRecord(0, index, kContext);
        }
        QCOMPARE(h.compact(), expected);
    }

    // Every FAM, SUBN and SUBM record of every corpus file ends, and no message names a line
    // beyond the file.
    void corpusRecordsEnd() {
        KVR_REQUIRE_CORPUS();
        QDirIterator files(corpusPath(""), {"*.ged"}, QDir::Files, QDirIterator::Subdirectories);
        int checked = 0;
        while (files.hasNext()) {
            const QString path = files.next();
            // corpusLines takes a path relative to the corpus, while the iterator gives the path
            // with the corpus directory in front.
            const QString relative = QDir(corpusPath("")).relativeFilePath(path);
            const QStringList lines = corpusLines(relative);
            for (const bool gedcom551 : {false, true}) {
                // The option pairs are {false, 0} and {true, 2}. A new harness for each keeps the
                // messages of the two runs apart.
                CheckHarness h(lines, {gedcom551, gedcom551 ? 2 : 0});
                for (const QString type : {"FAM", "SUBN", "SUBM"})
                    for (const qint64 index : recordLines(lines, type)) {
                        if (type == u"FAM")
                            h.checker.CheckFamRecord(0, index, kContext);
                        else if (type == u"SUBN")
                            h.checker.CheckSubmissionRecord(0, index, kContext);
                        else
                            h.checker.CheckSubmitterRecord(0, index, kContext);
                        ++checked;
                    }
                for (const QString& message : h.compact()) {
                    // The line number follows the last @. Counting from the end matters because
                    // the value in brackets may contain an @ itself. Text that is no number
                    // becomes 0 and fails the lower bound.
                    const qint64 line = message.section(u'@', -1).toLongLong();
                    QVERIFY2(line >= 1 && line <= lines.size(), qPrintable(relative + message));
                }
            }
        }
        // Without this, a corpus in which no record is recognized would pass without a single
        // check having run.
        QVERIFY(checked > 0);
    }
};

KVR_TEST(FamilyAndSubmitterWalkTest)
#include "FamilyAndSubmitterWalkTest.moc"
