#include "KvrTest.h"

#include "app/mainlist/TreeRows.h"
#include "gedcom/LineOutline.h"

using namespace kvr;

namespace {

QStringList linesOf(const QString& text) {
    return text.split(u'\n');
}

/// Rows as "line/indent" with "f" for a closed folder and "+" for an open one.
QString rowsText(const QList<TreeRow>& rows) {
    QStringList out;
    for (const TreeRow& row : rows)
        out.append(QString::number(row.line) + u'/' + QString::number(row.indent) +
                   QLatin1String(row.folder ? (row.expanded ? "+" : "f") : ""));
    return out.join(u' ');
}

QString rowsText(const TreeRows& rows) {
    QList<TreeRow> list;
    for (qsizetype r = 0; r < rows.count(); ++r)
        list.append(rows.at(r));
    return rowsText(list);
}

/// Top-level rows of lines the way the index pass makes them: a folder per level-0 line.
TreeRows topRows(const QStringList& lines) {
    const std::shared_ptr<const LineOutline> outline = LineOutline::of(lines);
    QList<TopRow> top;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == 0 || rowLevel(*outline, i) == 0)
            top.append(TopRow{i, true});
    }
    TreeRows rows;
    rows.reset(*outline, top);
    return rows;
}

/// Opens row as the window does: marks it and puts the walk's block below it.
qint64 openRow(TreeRows& rows, const QStringList& lines, qsizetype row,
               const ModifierProbe& probe = {}) {
    const std::shared_ptr<const LineOutline> outline = LineOutline::of(lines);
    rows.setExpanded(row, true);
    QList<TreeRow> block;
    const qint64 result = rows.walkBelow(*outline, row, probe, block);
    rows.insertBelow(*outline, row, block);
    return result;
}

const QString kPerson = QStringLiteral("0 HEAD\n0 @I1@ INDI\n1 NAME Given /Surname/\n2 GIVN "
                                       "Given\n2 SURN Surname\n1 SEX M\n0 TRLR");

} // namespace

class TreeWalkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void walk_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<qint64>("result");
        QTest::newRow("folder and plain child") << kPerson << 1 << false << "2/1f 5/1" << 5LL;
        QTest::newRow("shift opens every folder")
            << kPerson << 1 << true << "2/1+ 3/2 4/2 5/1" << 5LL;
        QTest::newRow("one-line record")
            << "0 HEAD\n0 @I1@ INDI\n0 TRLR" << 1 << false << "" << 1LL;
        QTest::newRow("level jump is a child at the next indentation")
            << "0 @I1@ INDI\n2 DATE 1900\n3 TIME 12:00\n1 SEX M\n0 TRLR" << 0 << false << "1/1f 3/1"
            << 3LL;
        QTest::newRow("shift below a level jump")
            << "0 @I1@ INDI\n2 DATE 1900\n3 TIME 12:00\n1 SEX M\n0 TRLR" << 0 << true
            << "1/1+ 2/3 3/1" << 3LL;
        // A line without a level number is a text below the line above it and ends no block.
        QTest::newRow("a line without a number is a child of the line above")
            << "0 @I1@ INDI\n1 NAME A\nplain text\n1 SEX M\n0 TRLR" << 0 << false << "1/1f 3/1"
            << 3LL;
        QTest::newRow("a negative level is a child of the line above")
            << "0 @I1@ INDI\n1 NAME A\n-1 X\n1 SEX M\n0 TRLR" << 0 << true << "1/1+ 2/2 3/1" << 3LL;
        QTest::newRow("a byte-order mark before the header line")
            << QString(QChar(0xFEFF)) + "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n0 TRLR" << 0 << false
            << "1/1f" << 2LL;
        QTest::newRow("bytes of another encoding before the header line on the first line")
            << QString::fromUtf8("\xC3\xAF\xC2\xBB\xC2\xBF"
                                 "0 HEAD\n1 CHAR UTF-8\n0 TRLR")
            << 0 << false << "1/1" << 1LL;
        QTest::newRow("text before the header line on the first line is a text")
            << "xyz 0 HEAD\n1 CHAR UTF-8\n0 TRLR" << 0 << false << "" << 0LL;
        QTest::newRow("a mistyped line is the line it stands for")
            << "0 @I1@ INDI\nl BIRT\n2 DATE 1900\n1 SEX M\n0 TRLR" << 0 << false << "1/1f 3/1"
            << 3LL;
        QTest::newRow("no trailer: the last line is a plain row")
            << "0 HEAD\n1 CHAR UTF-8" << 0 << false << "1/1" << 1LL;
        QTest::newRow("no trailer: a folder whose block ends the lines")
            << "0 HEAD\n1 GEDC\n2 VERS 5.5" << 0 << false << "1/1f" << 2LL;
        QTest::newRow("no trailer: shift reaches the last line")
            << "0 HEAD\n1 GEDC\n2 VERS 5.5" << 0 << true << "1/1+ 2/2" << 2LL;
        QTest::newRow("nested blocks end together")
            << "0 HEAD\n1 GEDC\n2 VERS 5.5\n3 X\n0 TRLR" << 0 << true << "1/1+ 2/2+ 3/3" << 3LL;
    }
    void walk() {
        QFETCH(QString, text);
        QFETCH(int, row);
        QFETCH(bool, shift);
        QFETCH(QString, rows);
        QFETCH(qint64, result);
        const QStringList lines = linesOf(text);
        TreeRows tree = topRows(lines);
        const qint64 opened = tree.at(row).line;
        QCOMPARE(openRow(tree, lines, row, [shift] { return shift; }), result);
        QVERIFY(tree.at(row).expanded);
        QList<TreeRow> below;
        for (qsizetype r = row + 1;
             r < tree.count() && tree.at(r).line > opened && tree.at(r).depth > tree.at(row).depth;
             ++r)
            below.append(tree.at(r));
        QCOMPARE(rowsText(below), rows);
    }

    // The header's line is the header's row, whatever bytes of another encoding stand before it
    // on the first line or what type its end names.
    void firstLineHoldingTheHeaderIsItsRow_data() {
        QTest::addColumn<QString>("first");
        QTest::newRow("byte-order mark") << QString(QChar(0xFEFF)) + "0 HEAD";
        QTest::newRow("bytes before it, a record type at its end")
            << QStringLiteral("\u00FF\u00FF0 HEAD @I1@ INDI");
    }
    void firstLineHoldingTheHeaderIsItsRow() {
        QFETCH(QString, first);
        const QStringList lines = linesOf(first + "\n1 CHAR UTF-8\n0 @I1@ INDI\n0 TRLR");
        const TreeRows tree = topRows(lines);
        QCOMPARE(tree.at(0).type, RowType::HEAD);
        QCOMPARE(tree.at(1).type, RowType::INDI);
    }

    void manyTopRowsTakeTheirTypesInOrder() {
        // Enough rows to be read in parts; rows of level 1 take the type of the row above, the
        // first of them none.
        const QStringList kinds{"1 NOTE x", "0 @I@ INDI", "0 HEAD", "0 @F@ FAM",
                                "1 SEX M",  "0 @S@ SOUR", "text",   "0 @L@ _LOC"};
        QStringList texts;
        QList<TopRow> top;
        for (qsizetype i = 0; i < 200'000; ++i) {
            texts.append(kinds.at((i * 7 + i / 3) % kinds.size()));
            top.append(TopRow{i, i % 5 != 0});
        }
        const LineStore lines = texts;
        const std::shared_ptr<const LineOutline> outline = LineOutline::of(lines);
        top.append(TopRow{lines.size() + 3, false});
        TreeRows rows;
        rows.reset(*outline, top);
        QCOMPARE(rows.count(), top.size());
        std::optional<RowType> above;
        for (qsizetype r = 0; r < top.size(); ++r) {
            const RowType expected = rowTypeBelow(*outline, top.at(r).line, above);
            above = expected;
            if (rows.at(r).type != expected || rows.at(r).line != top.at(r).line ||
                rows.at(r).folder != top.at(r).folder)
                QFAIL(qPrintable(QStringLiteral("row %1 differs").arg(r)));
        }
        QCOMPARE(rows.at(0).type, RowType::NoRecordRow);
        QCOMPARE(rows.rowOfLine(lines.size() - 1), lines.size() - 1);
    }

    void aStoppedBuildLeavesNoRow() {
        // Rows of a build before, then a build that finds its stop raised (the program's end
        // begun while a large file's view is built): it ends by PassStopped and shows nothing.
        QStringList texts;
        QList<TopRow> top;
        for (qsizetype i = 0; i < 100'000; ++i) {
            texts.append(i % 2 == 0 ? QStringLiteral("0 @I@ INDI") : QStringLiteral("1 SEX M"));
            top.append(TopRow{i, false});
        }
        const std::shared_ptr<const LineOutline> outline = LineOutline::of(texts);
        TreeRows rows;
        rows.reset(*outline, top);
        QCOMPARE(rows.count(), top.size());
        const std::atomic<bool> stop = true;
        QVERIFY_THROWS_EXCEPTION(PassStopped, rows.reset(*outline, top, StopFlags(&stop)));
        QCOMPARE(rows.count(), 0);
    }

    void keysAreReadForEveryFolder() {
        // Released after the first folder: the folders inserted later stay closed.
        const QStringList lines =
            linesOf(QStringLiteral("0 @I1@ INDI\n1 NAME A\n2 GIVN A\n1 BIRT\n2 DATE 1900\n0 TRLR"));
        TreeRows tree = topRows(lines);
        int asked = 0;
        openRow(tree, lines, 0, [&asked] { return ++asked == 1; });
        QCOMPARE(asked, 2);
        QCOMPARE(rowsText(tree), QStringLiteral("0/0+ 1/1+ 2/2 3/1f 5/0f"));
    }

    void closeAndReopen() {
        const QStringList lines = linesOf(kPerson);
        TreeRows tree = topRows(lines);
        openRow(tree, lines, 1, [] { return true; });
        QCOMPARE(rowsText(tree), QStringLiteral("0/0f 1/0+ 2/1+ 3/2 4/2 5/1 6/0f"));
        // Closing the record takes its nested rows with it.
        tree.setExpanded(1, false);
        tree.removeChildren(*LineOutline::of(lines), 1);
        QCOMPARE(rowsText(tree), QStringLiteral("0/0f 1/0f 6/0f"));
        // Opening it again is a fresh walk, one level only without a key.
        QCOMPARE(openRow(tree, lines, 1), 5);
        QCOMPARE(rowsText(tree), QStringLiteral("0/0f 1/0+ 2/1f 5/1 6/0f"));
        QCOMPARE(openRow(tree, lines, 2), 4);
        QCOMPARE(rowsText(tree), QStringLiteral("0/0f 1/0+ 2/1+ 3/2 4/2 5/1 6/0f"));
        QCOMPARE(tree.rowOfLine(5), 5);
        QCOMPARE(tree.rowOfLine(6), 6);
        QCOMPARE(tree.rowOfLine(7), -1);
    }

    void editedTextDecidesTheLevel() {
        // A row whose text now names level 2 opens its block one level deeper.
        QStringList lines =
            linesOf(QStringLiteral("0 @I1@ INDI\n1 NAME A\n2 GIVN A\n3 X\n2 SURN B\n0 TRLR"));
        TreeRows tree = topRows(lines);
        openRow(tree, lines, 0);
        lines[1] = QStringLiteral("2 NAME A");
        QCOMPARE(openRow(tree, lines, 1), 1);
        QCOMPARE(rowsText(tree), QStringLiteral("0/0+ 1/1+ 5/0f"));
    }

    void negativeLevelIsText() {
        // A record line edited to a negative level is a text: it opens no block of its own, and
        // the records after it stay rows of their own.
        QStringList lines = linesOf(QStringLiteral("0 @I1@ INDI\n1 NAME A\n0 @I2@ INDI\n0 TRLR"));
        TreeRows tree = topRows(lines);
        lines[0] = QStringLiteral("-1 X");
        openRow(tree, lines, 0);
        QCOMPARE(rowsText(tree), QStringLiteral("0/0+ 2/0f 3/0f"));
        QCOMPARE(tree.rowOfLine(2), 1);
        QCOMPARE(tree.rowOfLine(3), 2);
    }
};

KVR_TEST(TreeWalkTest)
#include "TreeWalkTest.moc"
