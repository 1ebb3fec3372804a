/*
 * Checks the lists that checkCatalogue builds for the rows of the check list. Most tests hand it a
 * table whose entries are their own numbers, so an expected list can be written as text numbers
 * plus a flag for the closing "...". One data-driven test fixes content and order per row, a
 * second walks the whole row range for the "..." rule, and a third uses the German texts to look
 * at the markers.
 */
#include "KvrTest.h"

#include "analysis/CheckCatalogue.h"
#include "analysis/run/ThreadRows.h"
#include "i18n/GermanTexts.h"

using namespace kvr;

namespace {

/// A table whose entry n reads "#n", so a list shows which entries it took.
TextTable numberedTexts() {
    // Sized up front, because the loop assigns by index and an index past the end is not allowed.
    QStringList texts(kTextTableSize);
    for (qsizetype i = 0; i < kTextTableSize; ++i)
        texts[i] = QStringLiteral("#%1").arg(i);
    return std::make_shared<const QStringList>(texts);
}

QStringList numbered(std::initializer_list<int> entries, bool more) {
    QStringList list;
    for (const int entry : entries)
        list.append(QStringLiteral("#%1").arg(entry));
    // The "..." goes last, so numbered({267}, true) gives "#267", "...".
    if (more)
        list.append(QStringLiteral("..."));
    return list;
}

} // namespace

class CheckCatalogueTest : public QObject {
    Q_OBJECT

private slots:
    void rows_data() {
        QTest::addColumn<qint64>("row");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("0 at-signs") << qint64(0) << numbered({358, 524, 525, 356, 523}, false);
        QTest::newRow("1 encodings") << qint64(1) << numbered({510}, false);
        // Repeats are part of the expected list: 566 has to come out three times in a row, so a
        // catalogue that dropped duplicates would fail here.
        QTest::newRow("3 cross-references, 566 three times")
            << qint64(3)
            << numbered({337, 338, 339, 289, 580, 527, 567, 528, 547, 529, 568, 566, 566, 566, 195,
                         575, 576, 244},
                        false);
        QTest::newRow("6 no data") << qint64(6) << numbered({574, 511, 517}, false);
        QTest::newRow("11 submitter") << qint64(11) << numbered({325}, false);
        QTest::newRow("13 families")
            << qint64(13)
            << numbered({183, 179, 185, 186, 187, 188, 337, 338, 339, 377, 513,
                         378, 379, 380, 381, 160, 234, 383, 192, 193, 194},
                        true);
        QTest::newRow("14 individuals, 211 twice")
            << qint64(14) << numbered({211, 179, 578, 577, 541, 211, 208, 191, 210, 212}, true);
        QTest::newRow("15 places, the longest")
            << qint64(15)
            << numbered({512, 171, 533, 174, 172, 149, 488, 489, 490, 491, 285, 286, 337,
                         338, 339, 548, 270, 271, 155, 549, 153, 287, 151, 152, 150},
                        true);
        QTest::newRow("18 repositories, 240 twice")
            << qint64(18) << numbered({240, 239, 252, 240, 536, 283}, true);
        QTest::newRow("21 submissions") << qint64(21) << numbered({267}, true);
        // Besides the rows without entries this covers both edges, -1 and kThreadRowCount, which
        // have to give an empty list too. The int cast keeps the braced list to one element type,
        // which its deduction needs.
        for (const qint64 row : {2, 5, 7, 8, 9, 12, -1, int(kThreadRowCount), 1000})
            QTest::addRow("%lld empty", row) << row << QStringList();
    }
    void rows() {
        QFETCH(qint64, row);
        QFETCH(QStringList, expected);
        QCOMPARE(checkCatalogue(row, numberedTexts()), expected);
    }

    // Rows below 13 end with a text, the record threads' rows with "...".
    void onlyTheRecordRowsCloseWithMore() {
        for (qint64 row = 0; row < kThreadRowCount; ++row) {
            const QStringList list = checkCatalogue(row, numberedTexts());
            // An empty list has no last entry to look at, so such rows are passed over before
            // last() is called.
            if (list.isEmpty())
                continue;
            QCOMPARE(list.last() == QStringLiteral("..."), row >= 13);
            // The count catches a "..." in the middle or a second one, which the look at the last
            // entry would miss.
            QCOMPARE(list.count(QStringLiteral("...")), row >= 13 ? 1 : 0);
        }
    }

    // The texts are shown as they stand: markers are not filled.
    void markersStayUnfilled() {
        QStringList texts(kTextTableSize);
        i18n::writeGermanTexts(texts);
        const QStringList list = checkCatalogue(3, std::make_shared<const QStringList>(texts));
        // Index 4 is the fifth entry of row 3, which rows_data lists as 337, 338, 339, 289, 580.
        QCOMPARE(list.at(4), i18n::germanText(580));
        QVERIFY(list.at(4).contains(QStringLiteral("<VAR1>")));
        QVERIFY(list.at(4).contains(QStringLiteral("<VAR2>")));
    }
};

KVR_TEST(CheckCatalogueTest)
#include "CheckCatalogueTest.moc"
