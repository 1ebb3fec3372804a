/*
 * Pins down the sort key that Sortierwert() makes from a date text, and that odd input neither
 * fails nor writes to Ablaufprotokoll. A plain date gives year, month and day as eight digits,
 * with zeros for a missing month or day, so keys sort as text. A ReportFixture is set up before
 * the call in both tests.
 */
#include "KvrTest.h"
#include "ReportFixture.h"

#include "core/ReportBuffers.h"
#include "views/DateSortKey.h"

using VariablenUndMethoden::Sortierwert;

class DateSortKeyTest : public QObject {
    Q_OBJECT
private slots:
    void keys_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        // Records the keys exactly, special cases included. Eight digits are read as day, month,
        // year: "12031850" gives 18500312, and "18500312" gives 03125018. FROM with TO takes the
        // later date, BET with AND the earlier. A year of five digits becomes 9999, and a few
        // ranges give keys longer than eight digits.
        const char* const table[][2] = {
            {"12 MAR 1850", "18500312"},
            {"12.03.1850", "18500312"},
            {"12/03/1850", "18500312"},
            {"1. Januar 1850", "18500101"},
            {"12. Oktober 1850", "18501012"},
            {"12.Mar.1850", "18500312"},
            {"12031850", "18500312"},
            {"18500312", "03125018"},
            {"1850-03-12", "18500312"},
            {"12-03-1850", "00000000"},
            {"ABT 12-03-1850", "18500312"},
            {"MAR 1850", "18500300"},
            {"3.1850", "18500300"},
            {"1850", "18500000"},
            {"ABT 1850", "18500000"},
            {"BEF 12 MAR 1850", "18500312"},
            {"INT 1850 (text)", "18500000"},
            {"BET 1850 AND 1860", "18500000"},
            {"zwischen 1850 und 1860", "18500000"},
            {"FROM 1850 TO 1860", "18600000"},
            {"from 12 Jan 1850 to 3 Feb 1851", "18510203"},
            {"FROM 12 JAN 1850 TO 3 JAN 1851", "318515100"},
            {"12 MAR 1750/51", "17500312"},
            {"1750/51", "00515000"},
            {"1850-1860", "18505000"},
            {"1850?", "18500000"},
            {"185?", "18500000"},
            {"12 MAR 1850 ?", "18500312"},
            {"??.03.1850", "18500300"},
            {"12.03.18501", "99990312"},
            {"12.03.1850-1860", "99990312"},
            {"12 MAR", "00000000"},
            {"12.03.50", "00000000"},
            {"850", "08500000"},
            {"ABT 850", "00000000"},
            {"12.3.185", "01850312"},
            {"@#DJULIAN@ 12 MAR 1750", "17500312"},
            {"@#DJULIAN@ 1750", "17500700"},
            {"44 B.C.", "00000000"},
            {"1850 bis 1861", "185018616100"},
            // Beyond the worked keys: empty text, letters outside ASCII, over-long digit runs.
            {"", "00000000"},
            {"12. März 1850", "18500312"},
            {"12 déc 1850", "18501212"},
            {"Sunday 1850", "00000000"},
            {"99999999999999999999999", "99990000"},
            {"12.03.99999999999999999999999", "99990312"},
        };
        // The row for the empty text needs a name of its own, since its text would leave the name
        // empty.
        for (const auto& row : table)
            QTest::newRow(row[0][0] ? row[0] : "empty")
                << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
    }
    void keys() {
        QFETCH(QString, text);
        QFETCH(QString, key);
        kvr::test::ReportFixture fixture;
        QCOMPARE(Sortierwert(text), key);
        QVERIFY(kvr::reportBuffers().Ablaufprotokoll.isEmpty());
    }

    void garbageYieldsAKey_data() {
        QTest::addColumn<QString>("text");
        // The length is given so that all seven characters are taken: four that are no plain text,
        // a blank and "12".
        QTest::newRow("binary") << QString::fromLatin1("\x01\x02\xff\xfe 12", 7);
        // The second half of a surrogate pair without its first is not valid UTF-16, yet a QString
        // can hold it.
        QTest::newRow("lone surrogate") << QString(QChar(0xDC81)) + QStringLiteral("1850");
        QTest::newRow("emoji") << QStringLiteral("😀 1850");
        QTest::newRow("dots and dashes") << QStringLiteral("..--//..-.-./");
        // Far more digits than an integer type can hold, so a conversion to a number has to cope
        // with overflow.
        QTest::newRow("long") << QString(100000, QLatin1Char('9'));
        QTest::newRow("signs") << QStringLiteral("-5-3-1");
    }
    void garbageYieldsAKey() {
        QFETCH(QString, text);
        kvr::test::ReportFixture fixture;
        const QString key = Sortierwert(text);
        // Only a lower bound, because keys() also expects longer keys, such as the twelve digits
        // for "1850 bis 1861".
        QVERIFY(key.size() >= 8);
        QVERIFY(kvr::reportBuffers().Ablaufprotokoll.isEmpty());
    }
};

KVR_TEST(DateSortKeyTest)
#include "DateSortKeyTest.moc"
