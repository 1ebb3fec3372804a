#include "KvrTest.h"
#include "TestFiles.h"

#include "core/RoomHold.h"
#include "gedcom/Document.h"
#include "search/AllHits.h"
#include "search/LineReplacement.h"
#include "search/LineScan.h"
#include "search/ScanProgress.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>

#include <functional>
#include <new>

// Lines on which the engine stops at its backtracking limit: line 8 holds 40 "a", line 9 is a
// note of 30 words before ", Quelle:". Such a line is not decided, never one without a match.

namespace {

QStringList fixtureLines() {
    return QString::fromUtf8(
               kvr::test::readBytes(kvr::test::dataPath(u"search/engine-gives-up.ged"_qs)))
        .split(u'\n', Qt::SkipEmptyParts);
}

const QString kNestedRuns = QStringLiteral("(a+)+b|Hans");
const QString kNestedWords = QStringLiteral("(\\w+\\s?)+:");

QRegularExpression findPatternOf(const QString& pattern) {
    const QRegularExpression expression(pattern);
    expression.optimize();
    return expression;
}

} // namespace

class UndecidedLinesTest : public QObject {
    Q_OBJECT
    kvr::Document document;

private Q_SLOTS:
    void initTestCase() {
        const QStringList lines = fixtureLines();
        QCOMPARE(lines.size(), 13);
        document.setLines(lines);
    }

    // Each find-next from line 0 on: "line:start:length" for a hit, "line?" where the scan
    // stopped undecided, until no line is left.
    void findNextStopsAtTheLine_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("stops");
        QTest::newRow("40 a after a hit") << kNestedRuns << "7:7:4 8?";
        QTest::newRow("30 words") << kNestedWords << "9?";
        QTest::newRow("decided everywhere") << "Berg/"
                                            << "7:13:5 11:13:5";
    }
    void findNextStopsAtTheLine() {
        QFETCH(QString, pattern);
        QFETCH(QString, stops);
        const QRegularExpression expression = findPatternOf(pattern);
        QStringList seen;
        for (kvr::LineHit hit = kvr::findPattern(document, 0, expression); hit.found();
             hit = kvr::findPattern(document, hit.line + 1, expression))
            seen.append(
                hit.decided
                    ? QStringLiteral("%1:%2:%3").arg(hit.line).arg(hit.start).arg(hit.length)
                    : QStringLiteral("%1?").arg(hit.line));
        QCOMPARE(seen.join(u' '), stops);
    }

    void showAllCountsTheLines_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QList<qint64>>("hits");
        QTest::addColumn<qint64>("undecided");
        QTest::addColumn<qint64>("first");
        QTest::newRow("40 a") << kNestedRuns << QList<qint64>{7} << 1LL << 8LL;
        QTest::newRow("30 words") << kNestedWords << QList<qint64>() << 1LL << 9LL;
        QTest::newRow("either") << kNestedRuns + u'|' + kNestedWords << QList<qint64>{7} << 2LL
                                << 8LL;
        QTest::newRow("decided everywhere") << "^1 NAME" << QList<qint64>{7, 11} << 0LL << -1LL;
    }
    void showAllCountsTheLines() {
        QFETCH(QString, pattern);
        QFETCH(QList<qint64>, hits);
        QFETCH(qint64, undecided);
        QFETCH(qint64, first);
        const kvr::PatternHits found = kvr::linesMatching(document.lines(), findPatternOf(pattern));
        QCOMPARE(found.lines, hits);
        QCOMPARE(found.undecided.count, undecided);
        QCOMPARE(found.undecided.first, first);
        QVERIFY(!found.partial());
    }

    // Show-all gives up at as many undecided lines as it is to bear, and ends at once when it is
    // asked to stop; what it found before stays, and the result says where it ended.
    void showAllEndsEarly_data() {
        QTest::addColumn<qint64>("giveUpAfter");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<QList<qint64>>("hits");
        QTest::addColumn<qint64>("stoppedAt");
        QTest::addColumn<bool>("gaveUp");
        QTest::newRow("gives up at the second") << 2LL << false << QList<qint64>{7} << 10LL << true;
        QTest::newRow("bears both") << 3LL << false << QList<qint64>{7} << -1LL << false;
        QTest::newRow("stopped") << 3LL << true << QList<qint64>() << 0LL << false;
    }
    void showAllEndsEarly() {
        QFETCH(qint64, giveUpAfter);
        QFETCH(bool, stop);
        QFETCH(QList<qint64>, hits);
        QFETCH(qint64, stoppedAt);
        QFETCH(bool, gaveUp);
        kvr::ScanProgress progress;
        progress.stop = stop;
        const kvr::PatternHits found =
            kvr::linesMatching(document.lines(), findPatternOf(kNestedRuns + u'|' + kNestedWords),
                               &progress, giveUpAfter);
        QCOMPARE(found.lines, hits);
        QCOMPARE(found.stoppedAt, stoppedAt);
        QCOMPARE(found.partial(), stoppedAt >= 0);
        QCOMPARE(found.gaveUp, gaveUp);
        QCOMPARE(progress.scanned.load(), stoppedAt >= 0 ? stoppedAt - int(gaveUp) : 12);
    }

    // Replace-all cannot be undone: it stops at the first undecided line and changes none; asked
    // to stop, it changes none either.
    void replaceAllChangesNothing_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("with");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<qint64>("undecided");
        QTest::addColumn<int>("changed");
        QTest::newRow("40 a") << kNestedRuns << "Johann" << false << 8LL << 0;
        QTest::newRow("30 words") << kNestedWords << "" << false << 9LL << 0;
        QTest::newRow("either") << kNestedRuns + u'|' + kNestedWords << "X" << false << 8LL << 0;
        QTest::newRow("decided everywhere") << "Hans"
                                            << "Johann" << false << -1LL << 1;
        QTest::newRow("stopped") << "Hans"
                                 << "Johann" << true << -1LL << 0;
    }
    void replaceAllChangesNothing() {
        QFETCH(QString, pattern);
        QFETCH(QString, with);
        QFETCH(bool, stop);
        QFETCH(qint64, undecided);
        QFETCH(int, changed);
        kvr::Document edited;
        edited.setLines(fixtureLines());
        QSignalSpy edits(&edited, &kvr::Document::linesReplaced);
        kvr::ScanProgress progress;
        progress.stop = stop;
        const kvr::Replacement replacement = kvr::replacePattern(
            edited.lines(), kvr::replacementPattern(pattern, false), with, &progress);
        QCOMPARE(replacement.undecided, undecided);
        QCOMPARE(replacement.stopped, stop);
        QCOMPARE(replacement.changed(), changed);
        // No line after the undecided one is searched.
        QCOMPARE(progress.scanned.load(), undecided >= 0 ? undecided : stop ? 1 : 12);
        kvr::applyReplacement(edited, replacement);
        QCOMPARE(edits.count(), changed > 0 ? 1 : 0);
        QCOMPARE(edited.ContentsChanged(), changed > 0);
        if (changed == 0)
            QCOMPARE(edited.lines(), fixtureLines());
    }

    // A line is undecided also when the engine gives up after a match on it, so that no line
    // is replaced only up to where the engine stopped.
    void replacedLineOrNothing_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("result");
        const QString runs(40, u'a');
        QTest::newRow("gives up at the start") << runs << kNestedRuns << "undecided";
        QTest::newRow("gives up after a match") << u"Hans "_qs + runs << kNestedRuns << "undecided";
        QTest::newRow("gives up after an empty match") << runs << "|(a+)+b"
                                                       << "undecided";
        QTest::newRow("decided") << u"Hans aab"_qs << kNestedRuns << "[] []";
    }
    void replacedLineOrNothing() {
        QFETCH(QString, line);
        QFETCH(QString, pattern);
        QFETCH(QString, result);
        const std::optional<QString> replaced =
            kvr::replaceMatches(line, kvr::replacementPattern(pattern, false), u"[]");
        QCOMPARE(replaced.value_or(u"undecided"_qs), result);
    }

    // The walk over a line's matches gives the matches of a global match, empty ones included.
    void matchesAsAGlobalMatchGivesThem_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("pattern");
        const QString pair = QString(QChar(0xD83D)) + QChar(0xDE00);
        QTest::newRow("lazy") << "aa"
                              << "a*?";
        QTest::newRow("empty first") << "ab"
                                     << "|a";
        QTest::newRow("empty at each end") << "x ax"
                                           << "x*";
        QTest::newRow("word bounds") << "1 NAME Anna"
                                     << "\\b";
        QTest::newRow("look-ahead or letter") << "aab"
                                              << "(?=a)|a";
        QTest::newRow("over a pair") << u"a"_qs + pair + u'b' << "b*";
        QTest::newRow("line end") << "ab"
                                  << "$";
    }
    void matchesAsAGlobalMatchGivesThem() {
        QFETCH(QString, line);
        QFETCH(QString, pattern);
        const kvr::ReplacementPattern compiled = kvr::replacementPattern(pattern, false);
        QString expected;
        qsizetype from = 0;
        QRegularExpressionMatchIterator matches = compiled.pattern.globalMatch(line);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            expected += line.mid(from, match.capturedStart() - from) + u"[]"_qs;
            from = match.capturedEnd();
        }
        expected += line.mid(from);
        QCOMPARE(kvr::replaceMatches(line, compiled, u"[]").value_or(u"undecided"_qs), expected);
    }
    // The engine says alike that it ran out of steps or of memory. Where the room a match may
    // take cannot be had, a line it could not decide is a shortage, not one it gave up on:
    // find-next, show-all and replace-all end by it and decide nothing.
    void engineShortOfMemoryIsAShortage_data() {
        QTest::addColumn<QString>("job");
        QTest::addColumn<bool>("roomToBeHad");
        for (const QString& job : {u"find-next"_qs, u"show-all"_qs, u"replace-all"_qs}) {
            QTest::addRow("%s, room to be had", qPrintable(job)) << job << true;
            QTest::addRow("%s, no room", qPrintable(job)) << job << false;
        }
    }
    void engineShortOfMemoryIsAShortage() {
        QFETCH(QString, job);
        QFETCH(bool, roomToBeHad);
        if (!roomToBeHad)
            kvr::setRoomHoldProbe([](std::size_t) { throw std::bad_alloc(); });
        const auto noProbe = qScopeGuard([] { kvr::setRoomHoldProbe(nullptr); });
        // Whether the job found the undecided line it ends at (line 8).
        const std::function<bool()> run = [&] {
            if (job == u"find-next") {
                const kvr::LineHit hit = kvr::findPattern(document, 8, findPatternOf(kNestedRuns));
                return hit.line == 8 && !hit.decided;
            }
            if (job == u"show-all")
                return kvr::linesMatching(document.lines(), findPatternOf(kNestedRuns))
                           .undecided.first == 8;
            return kvr::replacePattern(document.lines(),
                                       kvr::replacementPattern(kNestedRuns, false), u"x")
                       .undecided == 8;
        };
        if (roomToBeHad)
            QVERIFY(run());
        else
            QVERIFY_THROWS_EXCEPTION(std::bad_alloc, run());
    }
};

KVR_TEST(UndecidedLinesTest)
#include "UndecidedLinesTest.moc"
