/*
 * Asks BackLinks::has() whether the record at a line names a given pointer under a given tag. The
 * tests build a LineOutline from plain strings, pass it on with a list of record lines and a
 * callback, and then query by zero-based line index. Two of them vary the list or the callback's
 * result while the expected answers stay the same, so neither may show in what has() returns.
 */
#include "KvrTest.h"

#include "analysis/xref/BackLinks.h"

using namespace kvr;

namespace {

using Tag = BackLinks::Tag;

/// count families; family k, at line 2 * k, has the child "@Ik@".
QStringList manyFamilies(qsizetype count) {
    QStringList lines;
    for (qsizetype k = 0; k < count; ++k) {
        lines << QStringLiteral("0 @F%1@ FAM").arg(k) << QStringLiteral("1 CHIL @I%1@").arg(k);
    }
    return lines;
}

} // namespace

/// The back-links a record holds: read once, in parts, answered for any record asked.
class BackLinksTest : public QObject {
    Q_OBJECT

private slots:
    void answers_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("given");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("expected");
        // The positions matter to answers(): the family opens at index 0 and the individual at 7,
        // so the CHIL @I6@ at index 8 lies outside the family.
        const QStringList family{"0 @F1@ FAM",  "1 HUSB @I1@", "1 wife @i2@",
                                 "2 CHIL @I9@", "1 CHIL @I3@", "1 CHIL @I4@",
                                 "1 CHIL @I5@", "0 @I1@ INDI", "1 CHIL @I6@"};
        for (const bool given : {true, false}) {
            const char* how = given ? "read before" : "read when asked";
            QTest::addRow("%s: husband", how)
                << family << given << int(Tag::HusbandOrWife) << "@I1@" << true;
            QTest::addRow("%s: tag and field ignoring case", how)
                << family << given << int(Tag::HusbandOrWife) << "@I2@" << true;
            QTest::addRow("%s: other tag", how)
                << family << given << int(Tag::CHIL) << "@I1@" << false;
            QTest::addRow("%s: last of several children", how)
                << family << given << int(Tag::CHIL) << "@i5@" << true;
            QTest::addRow("%s: level 2 does not count", how)
                << family << given << int(Tag::CHIL) << "@I9@" << false;
            QTest::addRow("%s: the next record's line does not count", how)
                << family << given << int(Tag::CHIL) << "@I6@" << false;
            QTest::addRow("%s: field as written", how)
                << family << given << int(Tag::CHIL) << "I3" << false;
            // A mistyped level is read as the line it stands for; a text belongs to the line above
            // it and ends nothing.
            const QStringList broken{"0 @F1@ FAM",  "1 HUSB @I1@", "Ehe geschlossen in Bonn",
                                     "l CHIL @I3@", "0-3 Jahre",   "1 CHIL @I4@",
                                     "0 @I1@ INDI"};
            // The text at index 4 begins with the digit 0 yet opens no record, so the CHIL at
            // index 5 still belongs to the family at 0.
            QTest::addRow("%s: a child after a text", how)
                << broken << given << int(Tag::CHIL) << "@I4@" << true;
            QTest::addRow("%s: a child of a mistyped level", how)
                << broken << given << int(Tag::CHIL) << "@I3@" << true;
        }
    }
    void answers() {
        QFETCH(QStringList, lines);
        QFETCH(bool, given);
        QFETCH(int, tag);
        QFETCH(QString, reference);
        QFETCH(bool, expected);
        const auto outline = LineOutline::of(lines);
        // With record 0 left out of the list, has() must still give the same answer for it. Index
        // 7 is the individual in the first set of lines but one past the end of the seven broken
        // lines, so the constructor has to accept such an entry.
        const BackLinks links(*outline, given ? std::vector<qint64>{0, 7} : std::vector<qint64>{7},
                              [] { return false; });
        QCOMPARE(links.has(0, Tag(tag), reference), expected);
    }

    void recordsOutsideTheLines() {
        const auto outline = LineOutline::of(QStringList{"0 @F1@ FAM", "1 CHIL @I1@"});
        const BackLinks links(*outline, {0}, [] { return false; });
        QVERIFY(!links.has(-1, Tag::CHIL, u"@I1@"));
        QVERIFY(!links.has(2, Tag::CHIL, u"@I1@"));
        QVERIFY(!links.has(1, Tag::CHIL, u"@I1@"));
    }

    void manyRecordsInParts_data() {
        QTest::addColumn<bool>("stopAtOnce");
        QTest::newRow("read to the end") << false;
        QTest::newRow("stopped: answered when asked") << true;
    }
    void manyRecordsInParts() {
        QFETCH(bool, stopAtOnce);
        constexpr qsizetype kFamilies = 20000;
        const auto outline = LineOutline::of(manyFamilies(kFamilies));
        std::vector<qint64> records;
        // Given in reverse order, each twice.
        for (qsizetype k = kFamilies; k-- > 0;)
            records.insert(records.end(), 2, 2 * k);
        const BackLinks links(*outline, records, [&] { return stopAtOnce; });
        for (qsizetype k = 0; k < kFamilies; k += 997) {
            const QString child = QStringLiteral("@I%1@").arg(k);
            QVERIFY(links.has(2 * k, Tag::CHIL, child));
            QVERIFY(!links.has(2 * k, Tag::FAMC, child));
            QVERIFY(!links.has(2 * ((k + 1) % kFamilies), Tag::CHIL, child));
        }
    }
};

KVR_TEST(BackLinksTest)
#include "BackLinksTest.moc"
