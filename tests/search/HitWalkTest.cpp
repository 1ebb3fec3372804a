#include "KvrTest.h"

#include "search/HitWalk.h"

#include <QHash>
#include <QList>

namespace {

/// Shown rows by their lines, and the lines that expanding a row's line inserts below it.
struct FakeTree {
    QList<qint64> rows;
    QHash<qint64, QList<qint64>> children;
    QList<qint64> expanded;

    kvr::WalkRows walkRows() {
        // The callbacks capture this, so the tree must outlive the WalkRows built from it and must
        // not be moved meanwhile.
        return {[this] { return qint64(rows.size()); }, [this](qint64 row) { return rows.at(row); },
                [this](qint64 row) {
                    const qint64 line = rows.at(row);
                    // Opening a row twice would insert its children again and shift the rows
                    // below.
                    if (expanded.contains(line))
                        return;
                    expanded.append(line);
                    const QList<qint64> below = children.value(line);
                    for (qsizetype k = 0; k < below.size(); ++k)
                        rows.insert(row + 1 + k, below.at(k));
                }};
    }
};

QString joined(const QList<qint64>& lines) {
    QStringList out;
    for (qint64 line : lines)
        out.append(QString::number(line));
    return out.join(u' ');
}

} // namespace

class HitWalkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void walkOpensTheFoldersOnTheWay_data() {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("line");
        QTest::addColumn<qint64>("foundLine");
        QTest::addColumn<QString>("opened");
        // Records at 0, 10, 20 and 22; 10 holds 11 and the structure 15 with 16 and 17, 20
        // holds 21 only, 22 holds 23.
        QTest::newRow("nested, from the record's row") << 1LL << 16LL << 16LL << "10 15";
        QTest::newRow("from a row after the record") << 2LL << 11LL << 11LL << "10";
        QTest::newRow("next row holds the line after") << 2LL << 21LL << 21LL << "20";
        QTest::newRow("inside the last row") << 3LL << 23LL << 23LL << "22";
        QTest::newRow("shown already") << 0LL << 0LL << 0LL << "";
        QTest::newRow("no row for the line") << 0LL << 5LL << -1LL << "0";
        QTest::newRow("past the last row") << 3LL << 25LL << -1LL << "22 23";
        QTest::newRow("start outside the rows") << -1LL << 5LL << -1LL << "";
    }
    void walkOpensTheFoldersOnTheWay() {
        QFETCH(qint64, start);
        QFETCH(qint64, line);
        QFETCH(qint64, foundLine);
        QFETCH(QString, opened);
        FakeTree tree{
            {0, 10, 20, 22}, {{10, {11, 15}}, {15, {16, 17}}, {20, {21}}, {22, {23}}}, {}};
        const qint64 row = kvr::walkToLine(tree.walkRows(), start, line);
        // The row is an index into the list as it stands after the walk, with the inserted rows
        // counted.
        QCOMPARE(row < 0 ? -1 : tree.rows.at(row), foundLine);
        QCOMPARE(joined(tree.expanded), opened);
    }
};

KVR_TEST(HitWalkTest)
#include "HitWalkTest.moc"
