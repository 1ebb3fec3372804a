/*
 * Checks that authorLine puts the part of a long date after its first comma, cut at a second one
 * and trimmed, behind a fixed prefix. QTest runs the test once for each data row.
 */
#include "KvrTest.h"

#include "help/AboutTexts.h"

class AboutTextsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void authorLine_data() {
        QTest::addColumn<QString>("longDate");
        QTest::addColumn<QString>("line");
        QTest::newRow("German") << "Mittwoch, 16. Dezember 2026"
                                << "Kalvora team 16. Dezember 2026";
        QTest::newRow("two commas: the year is lost") << "Wednesday, December 16, 2026"
                                                      << "Kalvora team December 16";
        // Without a comma there is no field to take, so the prefix stands alone with its trailing
        // blank.
        QTest::newRow("no comma") << "16 December 2026"
                                  << "Kalvora team ";
        QTest::newRow("blanks and tabs around the field") << "Mi,\t 16.12.2026 \t"
                                                          << "Kalvora team 16.12.2026";
    }
    void authorLine() {
        QFETCH(QString, longDate);
        QFETCH(QString, line);
        QCOMPARE(kvr::help::authorLine(longDate), line);
    }
};

KVR_TEST(AboutTextsTest)
#include "AboutTextsTest.moc"
