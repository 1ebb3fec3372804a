/*
 * Checks how a very long line is shortened, once for display and once as a window for editing
 * around a position. Both are bounded by kShownLineLength and must not cut a surrogate pair in
 * two. The test lines are made of x, with one pair placed exactly where a plain cut would fall.
 */
#include "KvrTest.h"

#include "core/ShownLine.h"

using kvr::kShownLineLength;

namespace {

/// A line of length units of x, with a surrogate pair whose high half stands at pairAt (none
/// when negative).
QString lineOf(qsizetype length, qsizetype pairAt = -1) {
    QString line(length, u'x');
    if (pairAt >= 0) {
        // Both halves are written, so pairAt + 1 must still lie inside the line.
        line[pairAt] = QChar(0xD834);
        line[pairAt + 1] = QChar(0xDD1E);
    }
    return line;
}

} // namespace

class ShownLineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void longLinesAreCutForDisplay_data() {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<qsizetype>("pairAt");
        QTest::addColumn<qsizetype>("kept");
        QTest::newRow("short line whole") << qsizetype(10) << qsizetype(-1) << qsizetype(10);
        QTest::newRow("at the bound whole")
            << kShownLineLength << qsizetype(-1) << kShownLineLength;
        QTest::newRow("2 MB cut") << qsizetype(2 << 20) << qsizetype(-1) << kShownLineLength;
        // The high half is the last unit within the bound and the low half the first beyond it.
        // The cut moves back by one, and kShownLineLength - 1 units stay.
        QTest::newRow("pair across the cut kept whole or not at all")
            << qsizetype(2 << 20) << kShownLineLength - 1 << kShownLineLength - 1;
    }
    void longLinesAreCutForDisplay() {
        QFETCH(qsizetype, length);
        QFETCH(qsizetype, pairAt);
        QFETCH(qsizetype, kept);
        const QString line = lineOf(length, pairAt);
        const QString shown = kvr::shownLine(line);
        if (kept == length) {
            QCOMPARE(shown, line);
            return;
        }
        // The ellipsis comes on top of the units kept, so a shortened line may be one unit longer
        // than the bound.
        QCOMPARE(shown.size(), kept + 1);
        QCOMPARE(shown.back(), QChar(0x2026));
        QCOMPARE(shown.chopped(1), line.left(kept));
    }

    void editorWindowHoldsThePosition_data() {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<qsizetype>("around");
        QTest::addColumn<qsizetype>("pairAt");
        QTest::addColumn<qsizetype>("start");
        QTest::addColumn<qsizetype>("windowLength");
        // The window normally begins a quarter of its length before the position.
        const qsizetype quarter = kShownLineLength / 4;
        QTest::newRow("short line whole")
            << qsizetype(30) << qsizetype(20) << qsizetype(-1) << qsizetype(0) << qsizetype(30);
        QTest::newRow("long line from its start")
            << qsizetype(1 << 20) << qsizetype(0) << qsizetype(-1) << qsizetype(0)
            << kShownLineLength;
        QTest::newRow("a quarter before the position")
            << qsizetype(1 << 20) << qsizetype(500000) << qsizetype(-1) << 500000 - quarter
            << kShownLineLength;
        // Here the line has 1048576 units and the position is 1048573. A start a quarter before it
        // would reach past the end, so the window is moved back to finish with the line and keeps
        // its full length.
        QTest::newRow("near the end keeps the end in sight")
            << qsizetype(1 << 20) << qsizetype((1 << 20) - 3) << qsizetype(-1)
            << (1 << 20) - kShownLineLength << kShownLineLength;
        // A quarter before the position is 500000, the low half of the pair at 499999. The start
        // steps back to 499999 to take in both halves, with the length unchanged.
        QTest::newRow("start before a split pair")
            << qsizetype(1 << 20) << 500000 + quarter << qsizetype(499999) << qsizetype(499999)
            << kShownLineLength;
        // The end would fall between the halves, so the window gives up one unit instead of
        // growing past the bound.
        QTest::newRow("end before a split pair")
            << qsizetype(1 << 20) << qsizetype(0) << kShownLineLength - 1 << qsizetype(0)
            << kShownLineLength - 1;
    }
    void editorWindowHoldsThePosition() {
        QFETCH(qsizetype, length);
        QFETCH(qsizetype, around);
        QFETCH(qsizetype, pairAt);
        QFETCH(qsizetype, start);
        QFETCH(qsizetype, windowLength);
        const kvr::LineWindow window = kvr::editedWindow(lineOf(length, pairAt), around);
        QCOMPARE(window.start, start);
        QCOMPARE(window.length, windowLength);
        // The end is exclusive: a position equal to start + length would lie outside.
        QVERIFY(window.start <= around && around < window.start + window.length);
    }
};

KVR_TEST(ShownLineTest)
#include "ShownLineTest.moc"
