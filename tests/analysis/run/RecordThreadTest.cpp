/*
 * Checks how record lines are recognised by type and how each record is handed to the check for
 * its type, with level, line index and a context that becomes the source of its messages. Most
 * tests wrap records in a small header and trailer, put recording or reporting functions into the
 * run's checks and compare what these received or reported once the run has ended. Others use the
 * standard checks or a member function of a checker class. The rest covers location records by
 * release, notes without text, the progress scale and a row that is stopped midway.
 */
#include "KvrTest.h"
#include "RunFixture.h"

#include "analysis/run/RecordLines.h"
#include "analysis/run/RecordThread.h"
#include "analysis/run/ThreadRows.h"
#include "checks/GEDCOMStrukturen.h"
#include "core/Folders.h"

#include <QTemporaryDir>

#include <mutex>

using namespace kvr;
using namespace kvr::test;

// Makes the optional type known to Qt's meta-type system, which addColumn and QFETCH need for a
// column of this type. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<kvr::RecordType>)

namespace {

/// The calls the record checks of a run received, as "index context" per type.
struct CallLog {
    // Guards calls, because checks for different record types may run on different threads at the
    // same time.
    std::mutex mutex;
    QMap<int, QStringList> calls;

    // Fills one slot per record type with a factory: it is given the run and returns the function
    // called for each record. Both lambdas keep a pointer to this log, so the log has to outlive
    // the run.
    RunChecks checks() {
        RunChecks checks;
        for (int t = 0; t < kRecordTypeCount; ++t)
            checks.records[t] = [this, t](AnalysisRun&) {
                return [this, t](qint64 level, qint64 index, const QString& context) {
                    std::lock_guard lock(mutex);
                    // Level first, then the line index counted from 0, then the context, as in "0
                    // 3 E374@F1@".
                    calls[t].append(QStringLiteral("%1 %2 %3").arg(level).arg(index).arg(context));
                };
            };
        return checks;
    }
    // Takes the lock as the writers do; a type that was never called gives an empty list.
    QStringList of(RecordType type) {
        std::lock_guard lock(mutex);
        return calls.value(int(type));
    }
};

QStringList withRecords(const QStringList& records) {
    QStringList lines{"0 HEAD", "1 SOUR P", "1 SUBM @U1@"};
    lines += records;
    lines.append(QStringLiteral("0 TRLR"));
    return lines;
}

} // namespace

class RecordThreadTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    void initTestCase() { Folders::setRoot(folders.path()); }

    // A record line needs level 0, a cross-reference as its second field and a known type as its
    // third. The level is read as a number, so 00 and +0 are level 0 while 01 is not, and the type
    // has to match as a whole word, in either case.
    void recordLineTest_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<std::optional<RecordType>>("type");
        const std::optional<RecordType> none;
        QTest::newRow("family") << "0 @F1@ FAM" << std::optional(RecordType::FAM);
        QTest::newRow("lower case type") << "0 @F1@ fam" << std::optional(RecordType::FAM);
        QTest::newRow("text after the type") << "0 @F1@ FAM x" << std::optional(RecordType::FAM);
        QTest::newRow("no cross-reference") << "0 FAM" << none;
        // The second blank leaves an empty field where the cross-reference should be, so the line
        // is no record.
        QTest::newRow("two blanks") << "0  @F1@ FAM" << none;
        QTest::newRow("level 1") << "1 @F1@ FAM" << none;
        QTest::newRow("level 00") << "00 @F1@ FAM" << std::optional(RecordType::FAM);
        QTest::newRow("level +0") << "+0 @F1@ FAM" << std::optional(RecordType::FAM);
        QTest::newRow("level 01") << "01 @F1@ FAM" << none;
        QTest::newRow("0.5 stands for level 0") << "0.5 @F1@ FAM" << std::optional(RecordType::FAM);
        QTest::newRow("O stands for level 0") << "O @F1@ FAM" << std::optional(RecordType::FAM);
        QTest::newRow("type inside a longer one") << "0 @F1@ DIFAM" << none;
        QTest::newRow("longer type") << "0 @F1@ FAMILY" << none;
        QTest::newRow("location") << "0 @L1@ _loc" << std::optional(RecordType::LOC);
        // The third field alone decides; FAM after it is the note's text.
        QTest::newRow("note with text") << "0 @N1@ NOTE FAM" << std::optional(RecordType::NOTE);
        QTest::newRow("header") << "0 HEAD" << none;
        QTest::newRow("level alone") << "0" << none;
    }
    void recordLineTest() {
        QFETCH(QString, line);
        QFETCH(std::optional<RecordType>, type);
        // The outline is built from this single line, so index 0 is the line under test.
        QCOMPARE(recordLineType(*LineOutline::of(LineStore({line})), 0), type);
    }

    void contextsAndCalls() {
        CallLog log;
        auto run = runToEnd(
            withRecords({"0 @F1@ FAM", "1 HUSB @I1@", "0 @I1@ INDI", "0 @R1@ REPO", "0 @R1 REPO",
                         "0 @S1@ SOUR", "0 @U1@ SUBM", "0 @B1@ SUBN", "0 @M1@ OBJE",
                         "0 @N1@ NOTE text", "0 @F2@ fam", "0 TRLR", "0 @F3@ FAM"}),
            log.checks());
        // Records after the trailer are handed on too.
        QCOMPARE(log.of(RecordType::FAM),
                 (QStringList{"0 3 E374@F1@", "0 13 E374@F2@", "0 15 E374@F3@"}));
        QCOMPARE(log.of(RecordType::INDI), QStringList{"0 5 E373@I1@"});
        // A cross-reference without its closing sign still makes a record, and the context keeps
        // it in that form.
        QCOMPARE(log.of(RecordType::REPO), (QStringList{"0 6 E371@R1@", "0 7 E371@R1"}));
        QCOMPARE(log.of(RecordType::SOUR), QStringList{"0 8 E370@S1@"});
        QCOMPARE(log.of(RecordType::SUBM), QStringList{"0 9 E367@U1@"});
        QCOMPARE(log.of(RecordType::SUBN), QStringList{"0 10 E369@B1@"});
        QCOMPARE(log.of(RecordType::OBJE), QStringList{"0 11 E372@M1@"});
        QCOMPARE(log.of(RecordType::NOTE), QStringList{"0 12 E366@N1@"});
        // Besides the cross-reference thread's findings, the one error is the line check's on
        // the unenclosed identifier of "0 @R1 REPO".
        QCOMPARE(run->AnalyseReady.load(), crossReferenceErrors(*run) + 1);
    }

    void locationRecordsByRelease_data() {
        QTest::addColumn<int>("release");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("no release")
            << 0 << QStringList{}
            << QStringList{"E530|#|Hinweis|#|(Zeile 4) E531", "E530|#|Hinweis|#|(Zeile 6) E531"};
        QTest::newRow("release 1")
            << 1 << QStringList{"0 3 E368@L1@", "0 5 E368@L2@"} << QStringList{};
        QTest::newRow("release 2")
            << 2 << QStringList{"0 3 E368@L1@", "0 5 E368@L2@"} << QStringList{};
    }
    void locationRecordsByRelease() {
        QFETCH(int, release);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, notes);
        CallLog log;
        RunInput input;
        input.lines = withRecords({"0 @L1@ _LOC", "1 NAME x", "0 @L2@ _LOC"});
        input.GEDCOM_L_Release = release;
        auto run = runToEnd(input, log.checks());
        QCOMPARE(log.of(RecordType::LOC), calls);
        QCOMPARE(messagesFrom(*run, {"E530"}), notes);
        // The E530 messages are notes and are not counted, so only the cross-reference errors are
        // left in all three rows.
        QCOMPARE(run->AnalyseReady.load(), crossReferenceErrors(*run));
    }

    void standardLocationCheck_data() {
        QTest::addColumn<int>("release");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no release")
            << 0
            << QStringList{"E530|#|Hinweis|#|(Zeile 4) E531", "E530|#|Hinweis|#|(Zeile 7) E531"};
        QTest::newRow("release 1") << 1
                                   << QStringList{"E368@L1@|#|Fehler|#|(Zeile 6) E149",
                                                  "E368@L1@|#|Fehler|#|(Zeile 4) E150"};
    }
    void standardLocationCheck() {
        // The standard checks of a run check every location record with its own context.
        QFETCH(int, release);
        QFETCH(QStringList, expected);
        RunInput input;
        input.lines =
            withRecords({"0 @L1@ _LOC", "1 _GOV a", "1 _GOV b", "0 @L2@ _LOC", "1 NAME x"});
        input.GEDCOM_L_Release = release;
        auto run = runToEnd(input, RunChecks::standard());
        QCOMPARE(messagesFrom(*run, {"E530", "E368@L1@", "E368@L2@"}), expected);
    }

    // Only text on the NOTE line itself spares the record the error: text on a CONT line does not
    // count, nor do the letters NOTE inside the cross-reference. In "NOTE NOTE" the second word is
    // text.
    void noteRecordText_data() {
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<bool>("error");
        QTest::newRow("tag alone") << QStringList{"0 @N1@ NOTE"} << true;
        QTest::newRow("blanks after the tag") << QStringList{"0 @N1@ NOTE   "} << true;
        QTest::newRow("text after the tag") << QStringList{"0 @N1@ NOTE text"} << false;
        QTest::newRow("reference holding NOTE") << QStringList{"0 @NOTE1@ NOTE"} << true;
        QTest::newRow("text NOTE") << QStringList{"0 @N1@ NOTE NOTE"} << false;
        QTest::newRow("text only on CONT") << QStringList{"0 @N1@ NOTE", "1 CONT text"} << true;
        QTest::newRow("lower-case type") << QStringList{"0 @N1@ note"} << true;
    }
    void noteRecordText() {
        QFETCH(QStringList, record);
        QFETCH(bool, error);
        RunChecks checks;
        // The record check's own message comes before the note-text error.
        checks.records[int(RecordType::NOTE)] = [](AnalysisRun& run) {
            return [&run](qint64, qint64 index, const QString& context) {
                run.Meldung().MeldungHinzu(context, Severity::Note, index + 1, "checked");
            };
        };
        auto run = runToEnd(withRecords(record), checks);
        // The record's findings, the note-text error too, carry the record's one title.
        const QString context = record.first().contains(QStringLiteral("NOTE1"))
                                    ? QStringLiteral("E366@NOTE1@")
                                    : QStringLiteral("E366@N1@");
        QStringList expected{context + QStringLiteral("|#|Hinweis|#|(Zeile 4) checked")};
        if (error)
            expected.append(context + QStringLiteral("|#|Fehler|#|(Zeile 4) E575"));
        QCOMPARE(messagesFrom(*run, {"E366@N1@", "E366@NOTE1@"}), expected);
        // The "checked" message is a note, so the missing text adds the only error besides those
        // of the cross-references.
        QCOMPARE(run->AnalyseReady.load(), (error ? 1 : 0) + crossReferenceErrors(*run));
    }

    void progressScaleOfRecordRows() {
        // 30001 lines: divisor 10, maximum 3000; the record at line index 15 shows as 1.
        QStringList lines = withRecords({});
        // The trailer comes off so that lines can be added before it. Filling up to 15 lines gives
        // the family record index 15, shown as 15 / 10 = 1; filling up to 30000 and adding a
        // trailer gives 30001 lines.
        lines.removeLast();
        while (lines.size() < 15)
            lines.append(QStringLiteral("1 NOTE x"));
        lines.append(QStringLiteral("0 @F1@ FAM"));
        while (lines.size() < 30000)
            lines.append(QStringLiteral("1 NOTE x"));
        lines.append(QStringLiteral("0 TRLR"));
        // Shared, because the check that fills the list is a copy held by the run's checks; it is
        // read only after the run has ended.
        auto seen = std::make_shared<QList<qint64>>();
        RunChecks checks;
        checks.records[int(RecordType::FAM)] = [seen](AnalysisRun& run) {
            return [seen, &run](qint64, qint64, const QString&) {
                seen->append(run.progress().Value[kRowFamRecords].load());
                seen->append(run.progress().Maximum[kRowFamRecords].load());
            };
        };
        auto run = runToEnd(lines, checks);
        QCOMPARE(*seen, (QList<qint64>{1, 3000}));
        // The row closes at its maximum, although its only record lies near the start of the file.
        QCOMPARE(run->progress().Value[kRowFamRecords].load(), 3000);
        QVERIFY(!run->progress().PB[kRowFamRecords].load());
    }

    void rowStoppedHalfway() {
        CallLog log;
        RunChecks checks = log.checks();
        // The logging factory is copied out before its slot is overwritten, so the new one can
        // call it.
        auto inner = checks.records[int(RecordType::INDI)];
        checks.records[int(RecordType::INDI)] = [inner](AnalysisRun& run) {
            auto check = inner(run);
            return [check, &run](qint64 level, qint64 index, const QString& context) {
                // Logs before stopping the row, so the first record is in the log and the two
                // after it must not be.
                check(level, index, context);
                run.progress().stopRow(kRowIndividualRecords);
            };
        };
        auto run = runToEnd(withRecords({"0 @I1@ INDI", "0 @I2@ INDI", "0 @I3@ INDI"}), checks);
        QCOMPARE(log.of(RecordType::INDI), QStringList{"0 3 E373@I1@"});
        QVERIFY(run->readyFlag(kRowIndividualRecords).load());
        // The file has 3 + 3 + 1 = 7 lines, so 6 is the last index: a stopped row is still closed
        // at its end value.
        QCOMPARE(run->progress().Value[kRowIndividualRecords].load(), 6);
        QVERIFY(messagesOf(*run).last().contains(QStringLiteral("abgeschlossen")));
    }

    void checkerBoundToTheRun() {
        // A member of a checker the thread owns reports into the run's list with its context.
        RunChecks checks;
        checks.records[int(RecordType::NOTE)] =
            RunChecks::memberCheck(&GEDCOMStrukturen::CheckNoteStructure);
        RunInput input;
        // The note has text, so the missing-text error stays away and the one finding, for @X,
        // comes from the member function.
        input.lines = withRecords({"0 @N1@ NOTE @X"});
        auto run = runToEnd(input, checks);
        QCOMPARE(messagesFrom(*run, {"E366@N1@"}),
                 QStringList{"E366@N1@|#|Fehler|#|(Zeile 4) E246"});
    }
};

KVR_TEST(RecordThreadTest)
#include "RecordThreadTest.moc"
