/*
 * Drives the error reporter Fehlerbehandlung with a fixture that supplies the clock, the log
 * file's folder and a record of clipboard, window, mail and quit actions. A normal report adds
 * three entries to the shared log, queues a text for display, copies it to the clipboard and has
 * the log written to a file; a repeated report gets only the log entries. If a step of the report
 * itself throws, a second path queues a failure text, opens a mail link and asks to quit. Log and
 * queue are process-wide, so tests that count entries create a fixture before they report
 * anything.
 */
#include "KvrTest.h"
#include "ReportFixture.h"

#include "core/ErrorKinds.h"
#include "core/Exceptions.h"
#include "core/FlowLog.h"
#include "core/Notice.h"
#include "core/ReportBuffers.h"
#include "core/TextHelpers.h"

#include <QFile>
#include <QScopeGuard>
#include <QUrlQuery>

#include <atomic>
#include <new>
#include <thread>
#include <typeinfo>

using namespace kvr;
using VariablenUndMethoden::Fehlerbehandlung;

namespace {

QStringList logEntries() {
    // The copy is made while the mutex is held and returned after that, so the comparisons don't
    // block threads that are still reporting.
    std::lock_guard lock(kvr::reportBuffers().reportMutex);
    return kvr::reportBuffers().Ablaufprotokoll;
}

QStringList queuedTexts() {
    std::lock_guard lock(kvr::reportBuffers().reportMutex);
    return kvr::reportBuffers().FehlerMeldungen;
}

QString readFile(const QString& path) {
    QFile file(path);
    // A missing file and an empty one both read as an empty string. Tests that need to tell them
    // apart use QFile::exists.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Builds the expected text for a label of one line. Label A with NilObjectException gives "Fehler
// in der Routine >A", a line end and "(Fehlermeldung: NilObjectException)". The > has no
// counterpart here; labelWithLineEnd covers the case that has one.
QString reportText(const QString& label, const QString& name) {
    return QStringLiteral("Fehler in der Routine >") + label + EndOfLine() +
           QStringLiteral("(Fehlermeldung: ") + name + QLatin1Char(')');
}

const QString kPositionText = QStringLiteral(" an Position 5 in der Fehlerbehandlung! Bitte "
                                             "unbedingt die Nummer des Fehlers an den Entwickler "
                                             "melden!");

} // namespace

class ErrorReportTest : public QObject {
    Q_OBJECT
private slots:
    void entriesTextAndClipboard() {
        test::ReportFixture fixture;
        *fixture.now = 1250;
        Fehlerbehandlung(QStringLiteral("no object"), QStringLiteral("Window1/Oeffnen"),
                         std::make_exception_ptr(NilObjectException()));

        const QString text =
            reportText(QStringLiteral("Window1/Oeffnen"), QStringLiteral("NilObjectException"));
        // The leading number is the clock minus the time mark. The first entry shows 1250 - 0 and
        // moves the mark to 1250, so the second shows 0. The third entry is the report text itself
        // and carries no number.
        const QStringList expectedLog{QStringLiteral("1250*** Fehlerbehandlung (") +
                                          platformName() + QStringLiteral(") *** no object"),
                                      QStringLiteral("0NilObjectException in: Window1/Oeffnen"),
                                      text};
        QCOMPARE(logEntries(), expectedLog);
        QCOMPARE(kvr::reportBuffers().LetzteProtokollTicks, qint64(1250));
        QCOMPARE(queuedTexts(), QStringList{text});
        const QString eol = EndOfLine();
        // The clipboard text is framed by lines of ### and has its own heading, so it differs from
        // the queued text.
        QCOMPARE(fixture.record->clipboard,
                 QStringList{QStringLiteral("###") + eol + QStringLiteral("Fehlermeldung: ") + eol +
                             text + eol + QStringLiteral("###")});
        QCOMPARE(fixture.record->hideCalls, 1);

        const QStringList lines = readFile(fixture.logFilePath()).split(eol);
        QCOMPARE(lines.size(), 6 + 4 + 1); // header, entries (the third has two lines), final end
        QCOMPARE(lines[0], test::reportTexts()[42]);
        QCOMPARE(lines[1], test::reportTexts()[43]);
        QVERIFY(lines[2].startsWith(QStringLiteral("Datum: ")));
        QVERIFY(lines[2].contains(QStringLiteral("; Uhrzeit: ")));
        QCOMPARE(lines[3], QStringLiteral("Betriebssystem: ") + operatingSystemText());
        QVERIFY(lines[4].startsWith(QStringLiteral("Kalvora, Build-Version: ")));
        QVERIFY(lines[4].contains(QStringLiteral("   ")));
        // The blank line closes the header, which is why entries start at index 6 here and in the
        // later tests.
        QCOMPARE(lines[5], QString());
        QCOMPARE(lines.mid(6, 4).join(eol), expectedLog.join(eol));
        QCOMPARE(lines.last(), QString());
    }

    void labelWithLineEnd() {
        test::ReportFixture fixture;
        const QString eol = EndOfLine();
        // A label with a line end gets a < after its first line only. No exception is passed,
        // which yields the name "unkown error"; that spelling is part of the expected text.
        Fehlerbehandlung(QString(), QStringLiteral("A") + eol + QStringLiteral("B"));
        QCOMPARE(queuedTexts(), QStringList{QStringLiteral("Fehler in der Routine >A<") + eol +
                                            QStringLiteral("B") + eol +
                                            QStringLiteral("(Fehlermeldung: unkown error)")});
    }

    void fileFailureShowsItsReason() {
        test::ReportFixture fixture;
        const QString reason = QStringLiteral("No space left on device: /data/family.ged");
        // For an IOException the report shows its message, where NilObjectException shows just its
        // type name. The user thus learns which file failed and why.
        Fehlerbehandlung(reason, QStringLiteral("A"), std::make_exception_ptr(IOException(reason)));
        QCOMPARE(queuedTexts(),
                 QStringList{QStringLiteral("Fehler in der Routine >A") + EndOfLine() +
                             QStringLiteral("(Fehlermeldung: ") + reason + QLatin1Char(')')});
    }

    void naming() {
        struct Case {
            std::exception_ptr error;
            const char* name;
        };
        // Some standard exceptions share a name with a kvr type: std::bad_cast, std::out_of_range
        // and std::bad_alloc are reported as IllegalCastException, OutOfBoundsException and
        // OutOfMemoryException. A null pointer, a std::runtime_error, a thrown int and a bare
        // RuntimeException fall back to "unkown error".
        const Case cases[] = {
            {nullptr, "unkown error"},
            {std::make_exception_ptr(std::runtime_error("x")), "unkown error"},
            {std::make_exception_ptr(42), "unkown error"},
            {std::make_exception_ptr(RuntimeException()), "unkown error"},
            {std::make_exception_ptr(TypeMismatchException()), "TypeMismatchException"},
            {std::make_exception_ptr(NilObjectException()), "NilObjectException"},
            {std::make_exception_ptr(IllegalCastException()), "IllegalCastException"},
            {std::make_exception_ptr(std::bad_cast()), "IllegalCastException"},
            {std::make_exception_ptr(KeyNotFoundException()), "KeyNotFoundException"},
            {std::make_exception_ptr(OutOfBoundsException()), "OutOfBoundsException"},
            {std::make_exception_ptr(std::out_of_range("x")), "OutOfBoundsException"},
            {std::make_exception_ptr(OutOfMemoryException()), "OutOfMemoryException"},
            {std::make_exception_ptr(std::bad_alloc()), "OutOfMemoryException"},
            {std::make_exception_ptr(RegExException()), "RegExException"},
            {std::make_exception_ptr(RegExSearchPatternException()), "RegExSearchPatternException"},
            {std::make_exception_ptr(ShellNotRunningException()), "ShellNotRunningException"},
            {std::make_exception_ptr(StackOverflowException()), "StackOverflowException"},
            {std::make_exception_ptr(UnsupportedFormatException()), "UnsupportedFormatException"},
            {std::make_exception_ptr(FunctionNotFoundException()), "FunctionNotFoundException"},
            {std::make_exception_ptr(InvalidParentException()), "InvalidParentException"},
            {std::make_exception_ptr(KeychainException()), "KeychainException"},
            {std::make_exception_ptr(RegistryAccessErrorException()),
             "RegistryAccessErrorException"},
            {std::make_exception_ptr(ServiceNotAvailableException()),
             "ServiceNotAvailableException"},
            {std::make_exception_ptr(ShellNotAvailableException()), "ShellNotAvailableException"},
            {std::make_exception_ptr(SpotlightException()), "SpotlightException"},
            {std::make_exception_ptr(ThreadAlreadyRunningException()),
             "ThreadAlreadyRunningException"},
        };
        for (const Case& c : cases)
            QCOMPARE(errorKindName(c.error), QLatin1String(c.name));

        // failureCodeName is coarser than errorKindName and adds a number.
        // RegExSearchPatternException is reported as its more general RegExException.
        QCOMPARE(failureCodeName(std::make_exception_ptr(RegExSearchPatternException()), "X"),
                 QStringLiteral("RegExException (7)"));
        QCOMPARE(failureCodeName(std::make_exception_ptr(UnsupportedFormatException()), "X"),
                 QStringLiteral("UnsupportedFormatException (12)"));
        // KeychainException has a name in the table above but no code of its own here, so the
        // caller's fallback text is used with 13.
        QCOMPARE(failureCodeName(std::make_exception_ptr(KeychainException()), "X"),
                 QStringLiteral("X (13)"));
        QCOMPARE(failureCodeName(std::make_exception_ptr(std::bad_alloc()), "X"),
                 QStringLiteral("OutOfMemoryException (6)"));
    }

    // Each step is "label" or "label@ticks since the previous report"; shown holds one digit
    // per report: 1 when it reached the clipboard and the queue.
    void repeatSuppression_data() {
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<QString>("shown");
        QTest::newRow("A, A fast") << QStringList{"A", "A@10"} << "10";
        // A repeat directly after the same report stays hidden even after 36000 ticks, ten minutes
        // at 60 ticks a second.
        QTest::newRow("A, A ten minutes later") << QStringList{"A", "A@36000"} << "10";
        QTest::newRow("A, B, A fast") << QStringList{"A", "B@10", "A@10"} << "110";
        QTest::newRow("A, B, A after 300 ticks") << QStringList{"A", "B@10", "A@300"} << "111";
        // The 300 ticks count from the previous report, not from the first A. Here the first A is
        // already 10 + 299 = 309 ticks old and its repeat is still hidden; one tick more, in the
        // row above, and it is shown.
        QTest::newRow("A, B, A after 299 ticks") << QStringList{"A", "B@10", "A@299"} << "110";
        // Six reports are remembered. G is the seventh and pushes A out, so A counts as new; in
        // the next row A is still among the six and stays hidden.
        QTest::newRow("seven, then the first")
            << QStringList{"A", "B", "C", "D", "E", "F", "G", "A"} << "11111111";
        QTest::newRow("six, then the first")
            << QStringList{"A", "B", "C", "D", "E", "F", "A"} << "1111110";
        QTest::newRow("case ignored") << QStringList{"A", "a@10"} << "10";
    }
    void repeatSuppression() {
        QFETCH(QStringList, reports);
        QFETCH(QString, shown);
        test::ReportFixture fixture;
        QStringList expectedQueue;
        for (qsizetype i = 0; i < reports.size(); ++i) {
            // A step without @ is all label, and the clock then moves by one tick. With "A@300"
            // the label is A and the clock moves by 300.
            const QString label = reports[i].section(QLatin1Char('@'), 0, 0);
            *fixture.now += reports[i].contains(QLatin1Char('@'))
                                ? reports[i].section(QLatin1Char('@'), 1).toLongLong()
                                : 1;
            // The message differs on every report: it is not part of the report text.
            Fehlerbehandlung(QString::number(i), label,
                             std::make_exception_ptr(OutOfBoundsException()));
            if (shown[i] == QLatin1Char('1'))
                expectedQueue.append(reportText(label, QStringLiteral("OutOfBoundsException")));
        }
        QCOMPARE(queuedTexts(), expectedQueue);
        QCOMPARE(fixture.record->clipboard.size(), expectedQueue.size());
        // Suppression affects only queue and clipboard; a hidden report still writes its three log
        // entries.
        QCOMPARE(logEntries().size(), 3 * reports.size());
        QVERIFY(kvr::reportBuffers().LetzteFehler.size() <= 6);
    }

    void failurePath_data() {
        // The position is the step at which the probe throws, and entriesBefore counts the log
        // entries made by then. The clipboard column says whether the failure text can be copied,
        // and shownFirst whether the normal report text was already queued.
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("entriesBefore");
        QTest::addColumn<bool>("clipboard");
        QTest::addColumn<bool>("shownFirst");
        QTest::newRow("clipboard not yet open") << 0 << 0 << false << false;
        QTest::newRow("naming") << 1 << 1 << true << false;
        QTest::newRow("repeat test") << 5 << 3 << true << false;
        QTest::newRow("last step") << 7 << 3 << true << true;
    }
    void failurePath() {
        QFETCH(int, position);
        QFETCH(int, entriesBefore);
        QFETCH(bool, clipboard);
        QFETCH(bool, shownFirst);
        test::ReportFixture fixture;
        // The probe is called with the number of each step, so throwing at one number lets the
        // real report run up to exactly that point.
        setReportStepProbe([position](int step) {
            if (step == position)
                throw OutOfBoundsException();
        });
        // Stands for the text of a previous report. It has to survive a report that fails before
        // showing anything; only at step 7 does the new text replace it.
        kvr::reportBuffers().LetzterFehler = QStringLiteral("earlier");
        Fehlerbehandlung(QStringLiteral("m"), QStringLiteral("Window1/Oeffnen"),
                         std::make_exception_ptr(NilObjectException()));

        // The step number goes in place of <VAR1>, so the message names the step that failed.
        const QString positionText = Replace(test::reportTexts()[522], u"<VAR1>", Str(position));
        const QString failure =
            QStringLiteral("*** OutOfBoundsException (5)") + positionText + QStringLiteral(" ***");
        const QStringList log = logEntries();
        // The failure path adds one entry to those already written and takes none away.
        QCOMPARE(log.size(), entriesBefore + 1);
        QCOMPARE(log.last(), failure);
        // A text the report had decided to show before it failed is queued first.
        const QString text =
            reportText(QStringLiteral("Window1/Oeffnen"), QStringLiteral("NilObjectException"));
        const QStringList shown = shownFirst ? QStringList{text} : QStringList();
        QCOMPARE(queuedTexts(), shown + QStringList{failure});
        // At step 7 the clipboard gets the report text and then the failure text, two in all. At
        // steps 1 and 5 it gets only the failure text, at step 0 nothing.
        QCOMPARE(fixture.record->clipboard.size(), shown.size() + (clipboard ? 1 : 0));
        if (clipboard)
            QCOMPARE(fixture.record->clipboard.last(), failure);
        QCOMPARE(kvr::reportBuffers().LetzterFehler, shownFirst ? text : QStringLiteral("earlier"));
        QCOMPARE(fixture.record->quitCalls, 1);

        // The file shows the log without the failure entry.
        const QString file = readFile(fixture.logFilePath());
        QCOMPARE(file.contains(QStringLiteral("OutOfBoundsException (5)")), false);
        // When step 0 fails there is no entry yet and nothing readable in the file. From step 1 on
        // the failure path still writes the log.
        QCOMPARE(!file.isEmpty(), position >= 1);

        QCOMPARE(fixture.record->links.size(), 1);
        const QUrl link = fixture.record->links.first();
        QCOMPARE(link.scheme(), QStringLiteral("mailto"));
        QCOMPARE(link.path(), QStringLiteral(KVR_SUPPORT_ADDRESS));
        // The query is split into fields before decoding, so a second field or a badly escaped
        // subject would show up here.
        const auto items = QUrlQuery(link).queryItems(QUrl::FullyDecoded);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().first, QStringLiteral("subject"));
        QCOMPARE(items.first().second, QStringLiteral("OutOfBoundsException (5)") + positionText);
    }

    void failureOfAnUnlistedKind() {
        test::ReportFixture fixture;
        // An exception without a code of its own gets the fallback "unbekannter Fehler (13)". The
        // failed step is still named, here 4.
        setReportStepProbe([](int step) {
            if (step == 4)
                throw std::runtime_error("x");
        });
        Fehlerbehandlung(QString(), QStringLiteral("L"));
        // If nothing was queued, value(0) gives an empty string, so the test fails properly where
        // an index would go out of range.
        QVERIFY(queuedTexts().value(0).startsWith(
            QStringLiteral("*** unbekannter Fehler (13) an Position 4 ")));
    }

    void mailSubjectCannotAddFields() {
        // Unescaped, the & would start a cc field and the # would cut off the rest as a fragment.
        // All of it has to come back as one subject.
        const QUrl link = supportMailLink(QStringLiteral("X (5)&cc=other@example.org#y+z ?"));
        const auto items = QUrlQuery(link).queryItems(QUrl::FullyDecoded);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().second, QStringLiteral("X (5)&cc=other@example.org#y+z ?"));
        QVERIFY(link.fragment().isEmpty());
    }

    void logKeepsAtMost1001Entries_data() {
        QTest::addColumn<int>("earlier");
        QTest::addColumn<int>("kept");
        // A report adds three entries: 998 + 3 is exactly the limit of 1001, while 999 + 3 is one
        // too many.
        QTest::newRow("1001 after the report") << 998 << 1001;
        QTest::newRow("1002 after the report") << 999 << 1001;
    }
    void logKeepsAtMost1001Entries() {
        QFETCH(int, earlier);
        QFETCH(int, kept);
        test::ReportFixture fixture;
        for (int i = 0; i < earlier; ++i)
            appendFlowLog(QStringLiteral(" entry %1").arg(i));
        Fehlerbehandlung(QString(), QStringLiteral("L"));
        const QStringList log = logEntries();
        QCOMPARE(log.size(), kept);
        const int dropped = earlier + 3 - kept;
        // The oldest entries go first. With 999 earlier ones, 999 + 3 - 1001 = 1 is dropped, so
        // the log begins with entry 1. The 1000 in front is the tick number, not part of the
        // entry's own text.
        QCOMPARE(log.first(), QStringLiteral("1000 entry %1").arg(dropped));
        const QStringList lines = readFile(fixture.logFilePath()).split(EndOfLine());
        QCOMPARE(lines[6], log.first());
        // Six header lines, the entries, one extra line because the report text spans two, and the
        // empty piece after the final line end.
        QCOMPARE(lines.size(), 6 + kept + 1 + 1);
    }

    void reportsWithinTheIntervalAreWrittenTogether_data() {
        QTest::addColumn<qint64>("ticksBetween");
        QTest::addColumn<bool>("writtenAtOnce");
        QTest::newRow("same tick") << qint64(0) << false;
        // The interval is half open: one tick short of kFlowLogBatchTicks the second report still
        // waits, and at exactly that distance it is written at once.
        QTest::newRow("just before the interval ends") << kFlowLogBatchTicks - 1 << false;
        QTest::newRow("one interval later") << kFlowLogBatchTicks << true;
    }
    void reportsWithinTheIntervalAreWrittenTogether() {
        QFETCH(qint64, ticksBetween);
        QFETCH(bool, writtenAtOnce);
        test::ReportFixture fixture;
        Fehlerbehandlung(QString(), QStringLiteral("First"));
        *fixture.now += ticksBetween;
        Fehlerbehandlung(QString(), QStringLiteral("Second"));
        const QString second = reportText(QStringLiteral("Second"), QStringLiteral("unkown error"));
        // The first report goes to the file immediately; only a later one within the interval is
        // held back.
        QVERIFY(readFile(fixture.logFilePath()).contains(QStringLiteral("Routine >First")));
        QCOMPARE(readFile(fixture.logFilePath()).contains(second), writtenAtOnce);
        flushFlowLog();
        const QStringList lines = readFile(fixture.logFilePath()).split(EndOfLine());
        // Removes six header lines and the empty last piece. The log is joined and split again
        // because a single entry can contain a line end.
        QCOMPARE(lines.mid(6, lines.size() - 7), logEntries().join(EndOfLine()).split(EndOfLine()));
    }

    void waitingEntriesReachTheDiskWithoutAnotherReport() {
        test::ReportFixture fixture;
        Fehlerbehandlung(QString(), QStringLiteral("First"));
        Fehlerbehandlung(QString(), QStringLiteral("Second"));
        // The clock stands still and flushFlowLog isn't called, so the waiting entries have to
        // reach the file through a delayed write of their own. That is why this check waits and
        // doesn't read just once.
        KVR_TRY_VERIFY(readFile(fixture.logFilePath()).contains(QStringLiteral("Routine >Second")));
    }

    // A burst of reports goes to the disk in one write after the first; every report arrives.
    void burstOfReportsAllArriveInTheLog() {
        test::ReportFixture fixture;
        constexpr int reports = 200;
        // The full stop ends the number: without it, a search for "Burst 1" would also find "Burst
        // 10" and "Burst 100".
        for (int i = 0; i < reports; ++i)
            Fehlerbehandlung(QString(), QStringLiteral("Burst %1.").arg(i));
        const QString first = readFile(fixture.logFilePath());
        QVERIFY(first.contains(QStringLiteral("Routine >Burst 0.")));
        // Shows that the burst is really held back. If each report were written at once, the
        // checks below would still pass.
        QVERIFY(!first.contains(QStringLiteral("Routine >Burst 1.")));
        KVR_TRY_VERIFY(readFile(fixture.logFilePath())
                           .contains(QStringLiteral("Routine >Burst %1.").arg(reports - 1)));
        const QString file = readFile(fixture.logFilePath());
        for (int i = 0; i < reports; ++i)
            QVERIFY(file.contains(QStringLiteral("Routine >Burst %1.").arg(i)));
    }

    void failurePathWritesTheWaitingEntries() {
        test::ReportFixture fixture;
        Fehlerbehandlung(QString(), QStringLiteral("First"));
        // The second report falls within the interval of the first and then fails at step 5. Its
        // entries would normally wait, but the failure path leads to a quit request, so they have
        // to be in the file when the call returns.
        setReportStepProbe([](int step) {
            if (step == 5)
                throw OutOfBoundsException();
        });
        Fehlerbehandlung(QString(), QStringLiteral("Second"));
        const QString file = readFile(fixture.logFilePath());
        QVERIFY(file.contains(QStringLiteral("Routine >Second")));
        // The failure entry is added after the file has been written, so the file must not contain
        // it.
        QVERIFY(!file.contains(QStringLiteral("OutOfBoundsException (5)")));
    }

    void noDesktopFolder() {
        test::ReportFixture fixture;
        QVERIFY(QDir(fixture.desktopPath()).removeRecursively());
        // Well above the limit of 1001. Without the desktop folder the log isn't trimmed, so 1500
        // + 3 entries remain and nothing is lost that no file has received.
        for (int i = 0; i < 1500; ++i)
            appendFlowLog(QStringLiteral(" e"));
        Fehlerbehandlung(QString(), QStringLiteral("L"));
        QCOMPARE(logEntries().size(), 1503);
        QVERIFY(!QFile::exists(fixture.logFilePath()));
        // A log that can't be saved doesn't stop the report from being shown.
        QCOMPARE(queuedTexts().size(), 1);
    }

    void existingFileIsReplaced() {
        test::ReportFixture fixture;
        {
            // The block closes the old file before the report writes to the same path.
            QFile old(fixture.logFilePath());
            QVERIFY(old.open(QIODevice::WriteOnly));
            // Much longer than the new log, so overwriting only the front would leave x characters
            // behind it.
            old.write(QByteArray(100000, 'x'));
        }
        Fehlerbehandlung(QString(), QStringLiteral("L"));
        const QString file = readFile(fixture.logFilePath());
        QVERIFY(file.startsWith(test::reportTexts()[42]));
        // Looks for eleven x in a row, since a single x may well occur in ordinary log text.
        QVERIFY(!file.contains(QLatin1Char('x') + QString(10, QLatin1Char('x'))));
    }

    void timeMark() {
        test::ReportFixture fixture;
        *fixture.now = 500;
        // The second argument sets the time mark to the present tick after the entry is made.
        // Entries without it leave the mark alone, so the next two show 520 - 500 = 20 and 530 -
        // 500 = 30, not 10.
        appendFlowLog(QStringLiteral(" start"), true);
        *fixture.now = 520;
        appendFlowLog(QStringLiteral(" kept mark"));
        *fixture.now = 530;
        appendFlowLog(QStringLiteral(" still"));
        QCOMPARE(logEntries(),
                 (QStringList{QStringLiteral("500 start"), QStringLiteral("20 kept mark"),
                              QStringLiteral("30 still")}));
    }

    void windowsComeBackWhenTheQueueIsDrained() {
        test::ReportFixture fixture;
        Fehlerbehandlung(QString(), QStringLiteral("A"));
        *fixture.now += 1;
        Fehlerbehandlung(QString(), QStringLiteral("B"));
        // Reading the next text doesn't remove it; dropShownErrorText does, once the text has been
        // shown.
        QCOMPARE(nextQueuedErrorText(), std::optional(reportText("A", "unkown error")));
        dropShownErrorText();
        // The windows stay hidden while B is still waiting and come back only when the last text
        // is dropped.
        QCOMPARE(fixture.record->showCalls, 0);
        QCOMPARE(nextQueuedErrorText(), std::optional(reportText("B", "unkown error")));
        dropShownErrorText();
        QCOMPARE(fixture.record->showCalls, 1);
        QCOMPARE(nextQueuedErrorText(), std::nullopt);
    }

    void reportsFromManyThreads() {
        test::ReportFixture fixture;
        constexpr int threads = 4;
        constexpr int perThread = 10;
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([t] {
                // Each label is unique, as in T2/7, so no report is hidden as a repeat and the
                // totals can be exact.
                for (int i = 0; i < perThread; ++i)
                    Fehlerbehandlung(QString(), QStringLiteral("T%1/%2").arg(t).arg(i),
                                     std::make_exception_ptr(NilObjectException()));
            });
        for (auto& worker : workers)
            worker.join();
        // The GUI steps of worker reports arrive as queued calls.
        KVR_TRY_COMPARE(queuedTexts().size(), threads * perThread);
        QCOMPARE(logEntries().size(), 3 * threads * perThread);
        QCOMPARE(fixture.record->clipboard.size(), threads * perThread);
        const QStringList queued = queuedTexts();
        const QSet<QString> unique(queued.begin(), queued.end());
        // The size alone would miss one text queued twice while another got lost; the set of
        // distinct texts catches that.
        QCOMPARE(unique.size(), threads * perThread);
    }

    void trimTimeoutShowsANotice() {
        test::ReportFixture fixture;
        QStringList notices;
        VariablenUndMethoden::setNoticeHandler(
            [&notices](const QString& text) { notices.append(text); });
        // The handler holds a reference to the local list, and a failing QCOMPARE leaves the
        // function early. The guard removes the handler in either case.
        const auto noHandler = qScopeGuard([] { VariablenUndMethoden::setNoticeHandler({}); });
        for (int i = 0; i < 3000; ++i)
            appendFlowLog(QStringLiteral(" e"));
        // Every reading of the clock is 200 ticks after the one before.
        setTickClock([n = fixture.now] { return *n += 200; });
        Fehlerbehandlung(QString(), QStringLiteral("L"));
        QCOMPARE(notices, QStringList{QStringLiteral("Timeout in Fehlerprotokoll")});
        // The timeout is announced, yet trimming is finished: of 3000 + 3 entries, 1001 remain.
        QCOMPARE(logEntries().size(), 1001);
        QCOMPARE(queuedTexts().size(), 1);
    }

    void failingNoticeIsReported() {
        test::ReportFixture fixture;
        VariablenUndMethoden::setNoticeHandler(
            [](const QString&) { throw NilObjectException(QStringLiteral("no application")); });
        const auto noHandler = qScopeGuard([] { VariablenUndMethoden::setNoticeHandler({}); });
        // The handler's exception must not leave Hinweis. It is reported like any other error,
        // with Hinweis as the routine, and the second log entry shows that.
        VariablenUndMethoden::Hinweis(QStringLiteral("x"));
        QCOMPARE(logEntries().value(1),
                 QStringLiteral("0NilObjectException in: VariablenUndMethoden/Hinweis"));
    }

    void guardedReportsAndGoesOn() {
        test::ReportFixture fixture;
        QVERIFY(guarded(QStringLiteral("Sub/Routine"), [] {}));
        QVERIFY(!guarded(QStringLiteral("Sub/Routine"),
                         [] { throw KeyNotFoundException(QStringLiteral("no key")); }));
        const QStringList log = logEntries();
        // guarded returns true when the function finishes and logs nothing for it. The three
        // entries all come from the second call, which returns false after reporting the
        // exception.
        QCOMPARE(log.size(), 3);
        // The exception's own message is what guarded passes on as the report's message, so it
        // ends the first entry.
        QVERIFY(log[0].endsWith(QStringLiteral("*** no key")));
        QCOMPARE(log[1], QStringLiteral("0KeyNotFoundException in: Sub/Routine"));
    }
};

KVR_TEST(ErrorReportTest)
#include "ErrorReportTest.moc"
