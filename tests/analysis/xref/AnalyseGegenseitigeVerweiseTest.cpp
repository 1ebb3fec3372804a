/*
 * Tests the check that GEDCOM pointers lead to a declared record, that sources are used, and that
 * individuals and families name each other in both directions. The tests feed short texts, a
 * generated large file and corpus files to the analysis and compare the whole ordered message
 * list, then often the progress row and the ready flag. Expected lists are joined in the order of
 * the stages: repeated identifiers, pointers, unused records, individuals, families. A probe,
 * which has to be set before execute(), is called with a step and a number, so a test can read
 * progress, stop the work or throw at one exact spot.
 */
#include "CrossReferenceFixture.h"
#include "KvrTest.h"

#include "analysis/run/ThreadRows.h"
#include "core/Folders.h"
#include "core/ReportBuffers.h"
#include "core/TextHelpers.h"
#include "i18n/GermanTexts.h"

#include <QTemporaryDir>

#include <stdexcept>

using namespace kvr;
using namespace kvr::test;

using Step = AnalyseGegenseitigeVerweise::Step;
// The data tables below keep Step values in test columns, which go through Qt's meta-type system.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(AnalyseGegenseitigeVerweise::Step)

namespace {

constexpr int kRow = kRowGegenseitigeVerweise;

/// Two individuals and two families, each link missing one way, two pointers to nothing and
/// two unused sources: every stage of the thread has two messages.
QStringList stagedFile() {
    return gedcomFile({"0 @I1@ INDI", "1 FAMC @F1@", "1 SOUR @S9@", "0 @I2@ INDI", "1 FAMC @F2@",
                       "1 SOUR @S8@", "0 @F1@ FAM", "1 CHIL @I2@", "0 @F2@ FAM", "1 CHIL @I1@",
                       "0 @S1@ SOUR", "1 TITL a", "0 @S2@ SOUR", "1 TITL b"});
}

// The individuals cite @S9@ and @S8@, but only @S1@ and @S2@ are declared. That gives two dangling
// pointers here and two uncited sources in the next list.
const QStringList kPointerMessages{errorAt(290, 4, "E282 @S9@"), errorAt(290, 7, "E282 @S8@")};
const QStringList kUnusedMessages{noteAt(290, 12, "E244 @S1@"), noteAt(290, 14, "E244 @S2@")};
// @I1@ names @F1@, which lists only @I2@, and @I2@ names @F2@, which lists only @I1@. The message
// stands on the FAMC line.
const QStringList kIndividualMessages{errorAt(289, 3, "E365 @I1@ @F1@"),
                                      errorAt(289, 6, "E365 @I2@ @F2@")};
// The same crossed links seen from the family: @F1@ lists @I2@, whose FAMC is @F2@. The message
// stands on the CHIL line.
const QStringList kFamilyMessages{errorAt(289, 9, "E363 @F1@ @I2@"),
                                  errorAt(289, 11, "E363 @F2@ @I1@")};

/// The flow-log entries written since a position that hold text.
QStringList flowLogFrom(qsizetype from, const QString& text) {
    // The log is shared, so it is read under its mutex and matching entries are copied out. The
    // starting position comes from flowLogSize() before the run, which keeps entries of earlier
    // tests out of the result.
    auto& state = kvr::reportBuffers();
    std::lock_guard lock(state.reportMutex);
    QStringList found;
    for (qsizetype k = from; k < state.Ablaufprotokoll.size(); ++k)
        if (state.Ablaufprotokoll.at(k).contains(text))
            found.append(state.Ablaufprotokoll.at(k));
    return found;
}

qsizetype flowLogSize() {
    auto& state = kvr::reportBuffers();
    std::lock_guard lock(state.reportMutex);
    return state.Ablaufprotokoll.size();
}

/// A file large enough to be checked in parts: 80 000 individuals, two to a family, all citing
/// one source declared halfway and again at the end. Every 5 003rd individual names the next
/// family instead of its own, cites a missing source and is followed by an unused source.
struct PartedFile {
    // The complete text, ready for CrossReferenceRun.
    QStringList lines;
    // The messages in stage order, not in line order.
    QStringList expected;
};

// Builds the text and its expected messages side by side, one list per stage, so that each message
// gets its line number at the moment its line is written.
PartedFile partedFile() {
    constexpr qsizetype kIndividuals = 80000;
    constexpr qsizetype kFaultEvery = 5003;
    PartedFile file;
    QStringList body;
    QStringList pointers;
    QStringList unused;
    QStringList individuals;
    QStringList families;
    // Gives the number of the line appended next, so it has to be called before that line is
    // added. With an empty body it gives 2, as one line precedes the body.
    const auto lineNumber = [&body] { return body.size() + 2; };
    for (qsizetype k = 0; k < kIndividuals; ++k) {
        // The first 40 000 individuals cite @S1@ before its declaration and the rest after it. No
        // message is expected for either half, so a pointer must be resolved against identifiers
        // from the whole file.
        if (k == kIndividuals / 2)
            body << QStringLiteral("0 @S1@ SOUR") << QStringLiteral("1 TITL a");
        // True for 7, 5010, 10013 and so on up to 75052, sixteen individuals in all. They lie far
        // apart, so the findings are spread over the file.
        const bool fault = k % kFaultEvery == 7;
        // Every other fault names a family that does not exist: one finding, the pointer's.
        const bool missing = fault && (k / kFaultEvery) % 2 == 1;
        // Individual 7 belongs to @F3@ but names @F4@, which exists and lists 8 and 9. Individual
        // 5010 has 5010 / 5003 = 1, an odd number, and so names @G5010@, which is never declared.
        const QString family = missing ? QStringLiteral("@G%1@").arg(k)
                                       : QStringLiteral("@F%1@").arg(k / 2 + (fault ? 1 : 0));
        const QString individual = QStringLiteral("@I%1@").arg(k);
        body << QStringLiteral("0 %1 INDI").arg(individual);
        if (missing)
            pointers << errorAt(290, lineNumber(), QStringLiteral("E282 %1").arg(family));
        else if (fault)
            individuals << errorAt(289, lineNumber(),
                                   QStringLiteral("E365 %1 %2").arg(individual, family));
        body << QStringLiteral("1 FAMC %1").arg(family);
        if (fault)
            pointers << errorAt(290, lineNumber(), "E282 @S9@");
        body << (fault ? QStringLiteral("1 SOUR @S9@") : QStringLiteral("1 SOUR @S1@"));
        if (fault) {
            const QString source = QStringLiteral("@X%1@").arg(k);
            unused << noteAt(290, lineNumber(), QStringLiteral("E244 %1").arg(source));
            body << QStringLiteral("0 %1 SOUR").arg(source) << QStringLiteral("1 TITL b");
        }
    }
    for (qsizetype f = 0; f < kIndividuals / 2; ++f) {
        body << QStringLiteral("0 @F%1@ FAM").arg(f);
        for (const qsizetype child : {2 * f, 2 * f + 1}) {
            // The true family still lists the child in both kinds of fault, so each faulty child
            // gives an E363 here: @F3@ for 7 and @F2505@ for 5010.
            if (child % kFaultEvery == 7)
                families << errorAt(289, lineNumber(),
                                    QStringLiteral("E363 @F%1@ @I%2@").arg(f).arg(child));
            body << QStringLiteral("1 CHIL @I%1@").arg(child);
        }
    }
    // The second declaration of @S1@ is the last record but its message is expected first, because
    // repeated identifiers are found in the pass that runs ahead of the others.
    const QStringList repeated{errorAt(290, lineNumber(), "E529")};
    body << QStringLiteral("0 @S1@ SOUR") << QStringLiteral("1 TITL c");
    file.lines = gedcomFile(body);
    file.expected = repeated + pointers + unused + individuals + families;
    return file;
}

QString joinedLines(const QStringList& lines) {
    // The last line gets a line end too, so the result can be compared with the tail of a log
    // entry that closes with one.
    QString joined;
    for (const QString& line : lines)
        joined += line + EndOfLine();
    return joined;
}

} // namespace

class AnalyseGegenseitigeVerweiseTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    // Qt Test calls this once before the first test, so no test runs with another root. The
    // temporary folder lives as long as the test object.
    void initTestCase() { Folders::setRoot(folders.path()); }

    void everyStageInOrder() {
        CrossReferenceRun checked(stagedFile());
        QCOMPARE(checked.execute(),
                 kPointerMessages + kUnusedMessages + kIndividualMessages + kFamilyMessages);
        QVERIFY(checked.run->readyFlag(kRowGegenseitigeVerweise).load());
        QVERIFY(!checked.run->progress().PB[kRow].load());
    }

    void noIndividualsOrFamilies() {
        CrossReferenceRun checked(gedcomFile({"0 @S1@ SOUR", "1 TITL a"}));
        QCOMPARE(checked.execute(), QStringList{noteAt(290, 2, "E244 @S1@")});
        // The end step reports 0 of 0, stored as 1 of 1, and clears the row.
        QCOMPARE(checked.run->progress().Value[kRow].load(), 1);
        QCOMPARE(checked.run->progress().Maximum[kRow].load(), 1);
        QVERIFY(!checked.run->progress().PB[kRow].load());
        QVERIFY(checked.run->readyFlag(kRowGegenseitigeVerweise).load());
    }

    void familiesCountAgainstTheIndividuals() {
        // Three individuals, one family: the families' pass shows its records against 3.
        CrossReferenceRun checked(
            gedcomFile({"0 @I1@ INDI", "0 @I2@ INDI", "0 @I3@ INDI", "0 @F1@ FAM", "1 CHIL @I1@"}));
        // Collects the row's maximum at each record line of both passes. Five equal entries show
        // that the single family does not change the scale to 1.
        QList<qint64> maxima;
        checked.thread.probe = [&](Step at, qint64) {
            if (at == Step::RecordLine)
                maxima.append(checked.run->progress().Maximum[kRow].load());
        };
        checked.execute();
        QCOMPARE(maxima, (QList<qint64>{3, 3, 3, 3, 3}));
        // The row ends full at 3, although the last pass had only one family to count.
        QCOMPARE(checked.run->progress().Value[kRow].load(), 3);
    }

    void rowStopped_data() {
        QTest::addColumn<Step>("at");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("pointer pass")
            << Step::SecondPassLine << qint64(5) << QStringList{kPointerMessages.first()};
        // @S1@ is already reported at this entry and @S2@ is not.
        QTest::newRow("unused-record pass")
            << Step::IndexEntry << qint64(5) << kPointerMessages + kUnusedMessages.first(1);
        // Individuals are counted from 0, so number 1 is the second one: @I1@ has been checked,
        // @I2@ has not, and the families' pass adds nothing.
        QTest::newRow("individuals' pass")
            << Step::Individual << qint64(1)
            << kPointerMessages + kUnusedMessages + kIndividualMessages.first(1);
        QTest::newRow("families' pass")
            << Step::Family << qint64(1)
            << kPointerMessages + kUnusedMessages + kIndividualMessages + kFamilyMessages.first(1);
    }
    void rowStopped() {
        QFETCH(Step, at);
        QFETCH(qint64, number);
        QFETCH(QStringList, expected);
        CrossReferenceRun checked(stagedFile());
        checked.thread.probe = [&](Step step, qint64 n) {
            if (step == at && n == number)
                checked.run->progress().stopRow(kRow);
        };
        // Stopping the row gives up the rest of the current pass and the passes after it, but the
        // thread still ends normally: the row is cleared and the ready flag is set. runStopped()
        // shows the opposite outcome for the whole run.
        QCOMPARE(checked.execute(), expected);
        QVERIFY(!checked.run->progress().PB[kRow].load());
        QVERIFY(checked.run->readyFlag(kRowGegenseitigeVerweise).load());
    }

    void runStopped_data() {
        QTest::addColumn<Step>("at");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("identifier pass") << Step::FirstPassLine << qint64(1) << QStringList{};
        QTest::newRow("individuals' pass")
            << Step::Individual << qint64(1)
            << kPointerMessages + kUnusedMessages + kIndividualMessages.first(1);
        // The stop takes effect before the link of the first individual is reported, so no E365 is
        // expected.
        QTest::newRow("a record's lines")
            << Step::RecordLine << qint64(2) << kPointerMessages + kUnusedMessages;
    }
    void runStopped() {
        QFETCH(Step, at);
        QFETCH(qint64, number);
        QFETCH(QStringList, expected);
        CrossReferenceRun checked(stagedFile());
        int linesAfterStop = 0;
        checked.thread.probe = [&](Step step, qint64 n) {
            const bool line = step == Step::FirstPassLine || step == Step::SecondPassLine ||
                              step == Step::RecordLine;
            // Tested before the stop below is made, so the call that stops the run does not count
            // itself. Only line steps count, as these are the loops that must notice the stop.
            if (line && checked.run->stopped())
                ++linesAfterStop;
            if (step == at && n == number)
                checked.run->stop();
        };
        QCOMPARE(checked.execute(), expected);
        // The thread ends at its next step, sets no ready flag and reports no end.
        QVERIFY(linesAfterStop <= 1);
        QVERIFY(!checked.run->readyFlag(kRowGegenseitigeVerweise).load());
        QVERIFY(checked.run->progress().PB[kRow].load());
    }

    void findingsAcrossParts() {
        // Each stage runs in parts here; the findings come as one pass over the file makes them.
        const PartedFile file = partedFile();
        CrossReferenceRun checked(file.lines);
        // Comparing the whole list checks order as well as content: findings from different parts
        // must not be mixed, lost or doubled.
        QCOMPARE(checked.execute(), file.expected);
        QVERIFY(!checked.run->progress().PB[kRow].load());
    }

    void failureInTheFamiliesPass() {
        CrossReferenceRun checked(stagedFile());
        bool families = false;
        checked.thread.probe = [&](Step step, qint64) {
            // Record lines are walked in the individuals' pass too, so the step alone does not
            // tell the passes apart. The flag stays set from the first family on, and the next
            // record line throws.
            families = families || step == Step::Family;
            if (families && step == Step::RecordLine)
                throw std::runtime_error("walk");
        };
        const qsizetype logged = flowLogSize();
        QCOMPARE(checked.execute(), kPointerMessages + kUnusedMessages + kIndividualMessages);
        // The label records the state at the failure: i=0 and @F1@ are the first family, while s1
        // still holds the last message of the individuals' pass.
        const QString label = joinedLines(
            {"AnalyseGegenseitigeVerweise/Run, Fehlerposition=7", "i=0", "zi=8", "zf=9", "bis=2",
             "Zeile=", "s=0 @F1@ FAM", "sf=", "PruefeINDI=@F1@", "s1=E365 @I2@ @F2@",
             "ubound(IVerweis)=-1", "ubound(FAM)=-1", "ubound(INDI)=-1"});
        const QStringList reports = flowLogFrom(logged, QStringLiteral("Fehlerposition="));
        QVERIFY(!reports.isEmpty());
        // Only the end of the entry is compared, so text in front of the label does not matter.
        QVERIFY2(reports.first().endsWith(label), qPrintable(reports.first()));
        // The end step still runs: the row ends and the ready flag is set.
        QVERIFY(!checked.run->progress().PB[kRow].load());
        QVERIFY(checked.run->readyFlag(kRowGegenseitigeVerweise).load());
    }

    void failurePositions_data() {
        QTest::addColumn<Step>("at");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("firstLine");
        // In these rows positions 0, 2 and 4 are reached in the individuals' pass, 6 and 10 in the
        // families' pass.
        QTest::newRow("before the first record")
            << Step::Individual << qint64(0) << "AnalyseGegenseitigeVerweise/Run, Fehlerposition=0";
        QTest::newRow("walking an individual")
            << Step::RecordLine << qint64(2) << "AnalyseGegenseitigeVerweise/Run, Fehlerposition=2";
        QTest::newRow("after a FAMC line")
            << Step::RecordLine << qint64(3) << "AnalyseGegenseitigeVerweise/Run, Fehlerposition=4";
        QTest::newRow("at the first family")
            << Step::Family << qint64(0) << "AnalyseGegenseitigeVerweise/Run, Fehlerposition=6";
        QTest::newRow("after a CHIL line") << Step::RecordLine << qint64(9)
                                           << "AnalyseGegenseitigeVerweise/Run, Fehlerposition=10";
    }
    void failurePositions() {
        QFETCH(Step, at);
        QFETCH(qint64, number);
        QFETCH(QString, firstLine);
        CrossReferenceRun checked(stagedFile());
        checked.thread.probe = [&](Step step, qint64 n) {
            if (step == at && n == number)
                throw std::runtime_error("probe");
        };
        checked.execute();
        // The line end closes the number, so that an expected position 2 could not match a label
        // with 20.
        QVERIFY(checked.thread.errorLabel().startsWith(firstLine + EndOfLine()));
        QVERIFY(checked.run->readyFlag(kRowGegenseitigeVerweise).load());
    }

    void failureInTheIdentifierPass() {
        // The method reports under its own label and returns; the passes follow.
        CrossReferenceRun checked(stagedFile());
        checked.thread.probe = [](Step step, qint64 n) {
            if (step == Step::FirstPassLine && n == 3)
                throw std::runtime_error("first pass");
        };
        const qsizetype logged = flowLogSize();
        // Neither pointer nor unused-record messages come, as the identifier pass broke off, while
        // both link passes deliver all their findings.
        QCOMPARE(checked.execute(), kIndividualMessages + kFamilyMessages);
        QVERIFY(!flowLogFrom(logged, QStringLiteral("AnalyseGegenseitigeVerweise/VerweisAnalyse"))
                     .isEmpty());
        // The label with a position belongs to the thread's own failure report, which must not
        // appear when the method has dealt with the exception itself.
        QVERIFY(flowLogFrom(logged, QStringLiteral("Fehlerposition=")).isEmpty());
        QVERIFY(checked.run->readyFlag(kRowGegenseitigeVerweise).load());
    }

    void corpusFilesInAFullRun_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("duplicate identifiers")
            << "malformed/duplicate-xref.ged"
            << QStringList{errorAt(290, 8, "E529"), errorAt(290, 11, "E529"),
                           errorAt(290, 16, "E529"), noteAt(290, 14, "E244 @F1@"),
                           errorAt(289, 17, "E364 @F1@ @I1@")};
        QTest::newRow("pointer to a missing family as child")
            << "malformed/invalid-xref.ged" << QStringList{errorAt(290, 6, "E282 @F999@")};
        QTest::newRow("pointer to a missing family as spouse")
            << "malformed/missing-xref.ged" << QStringList{errorAt(290, 6, "E282 @F999@")};
        QTest::newRow("circular links")
            << "malformed/circular-reference.ged"
            << QStringList{errorAt(289, 8, "E365 @I1@ @F1@"), errorAt(289, 21, "E364 @F1@ @I1@"),
                           errorAt(289, 25, "E364 @F2@ @I3@"), errorAt(289, 29, "E364 @F3@ @I2@"),
                           errorAt(289, 31, "E363 @F3@ @I1@")};
        // None of the three message kinds compared below is expected here.
        QTest::newRow("unterminated identifier")
            << "malformed/unterminated-xref.ged" << QStringList{};
        QTest::newRow("identifier case and a blank in an identifier")
            << "edge-cases/xref-case.ged"
            << QStringList{errorAt(290, 11, "E282 @NoTe ref@"), errorAt(290, 13, "E493 @NoTe"),
                           noteAt(290, 13, "E244 @NoTe")};
        QTest::newRow("links between many families")
            << "edge-cases/relationships-complex.ged" << QStringList{errorAt(546, 17, "E576 SUBM")};
        QTest::newRow("a large file")
            << "gedcom-5.5/pres2020.ged"
            << QStringList{errorAt(546, 47269, "E567"),      errorAt(546, 47367, "E567"),
                           errorAt(546, 47401, "E567"),      errorAt(546, 47405, "E567"),
                           noteAt(290, 47483, "E244 @S7@"),  noteAt(290, 47639, "E244 @S23@"),
                           noteAt(290, 47913, "E244 @S49@"), noteAt(290, 48104, "E244 @S67@"),
                           noteAt(290, 48117, "E244 @S68@"), noteAt(290, 48134, "E244 @S69@"),
                           noteAt(290, 48970, "E244 @M97@"), noteAt(290, 48976, "E244 @M98@")};
    }
    void corpusFilesInAFullRun() {
        QFETCH(QString, file);
        QFETCH(QStringList, expected);
        RunInput input = corpusInput(file);
        // The texts have to be in the input before runToEnd() uses it, since the expected messages
        // are written in their wording.
        input.LanguageStrings = crossReferenceTexts();
        auto run = runToEnd(input);
        // The list picks the kinds to compare and does not set their order: the large file expects
        // its E546 messages ahead of the E290 ones.
        QCOMPARE(messagesFrom(*run, {"E290", "E289", "E546"}), expected);
        const QList<Message> entries = run->Meldung().entriesFrom(0);
        QCOMPARE(entries.last().kind, MessageKind::Closing);
        // Counts errors of every kind, not just the three compared above, because AnalyseReady is
        // expected to equal the total for the whole run. Notes such as E244 do not count.
        qsizetype errors = 0;
        for (const Message& entry : entries)
            errors += entry.severity == Severity::Error ? 1 : 0;
        QCOMPARE(run->AnalyseReady.load(), errors);
        QVERIFY(run->readyFlag(kRowGegenseitigeVerweise).load());
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in a source file
// and not in a header.
KVR_TEST(AnalyseGegenseitigeVerweiseTest)
#include "AnalyseGegenseitigeVerweiseTest.moc"
