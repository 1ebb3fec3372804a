#include "HeaderHarness.h"
#include "KvrTest.h"

#include "CheckHarness.h"
#include "checks/values/CharacterSetValue.h"

using namespace kvr;
using namespace kvr::test;

namespace {

const QString kGedc551 = QStringLiteral("1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED");
const QString kGedc55 = QStringLiteral("1 GEDC\n2 VERS 5.5\n2 FORM LINEAGE-LINKED");

/// A header with a submitter on line 2; the tail starts at line 3.
QString withSubmitter(const QString& tail) {
    return headerFixture(QStringLiteral("1 SUBM @U1@\n") + tail);
}

} // namespace

class CheckHeaderBranchesTest : public QObject {
    Q_OBJECT
private slots:
    void characterSet_data() {
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QStringList>("expected");
        const QStringList none;

        // The values are accepted without regard to case, so ansel and Unicode pass as well.
        for (const char* value : {"ANSEL", "UNICODE", "UTF-8", "ASCII", "ansel", "Unicode"})
            QTest::addRow("%s", value)
                << "1 CHAR " + QString::fromLatin1(value) + "\n" + kGedc551 << none;
        // nulSeparatedUnicode() supplies the word with NULs between its letters, as UTF-16 read
        // byte by byte leaves it. Blanks in their place, as in a row further down, are refused.
        QTest::newRow("UNICODE as single bytes of UTF-16")
            << "1 CHAR " + nulSeparatedUnicode().toString() + "\n" + kGedc55 << none;
        QTest::newRow("UNICODE with 5.5") << "1 CHAR UNICODE\n" + kGedc55 << none;
        QTest::newRow("ANSI") << "1 CHAR ANSI\n" + kGedc551 << QStringList{"CHARSET:314[]@3"};
        QTest::newRow("IBMPC") << "1 CHAR IBMPC\n" + kGedc551
                               << QStringList{"CHARSET:315[IBMPC]@3"};
        QTest::newRow("UTF8 without the hyphen")
            << "1 CHAR UTF8\n" + kGedc551 << QStringList{"CHARSET:315[UTF8]@3"};
        QTest::newRow("value with a blank")
            << "1 CHAR IBM WINDOWS\n" + kGedc551 << QStringList{"CHARSET:315[IBM WINDOWS]@3"};
        QTest::newRow("no value") << "1 CHAR\n" + kGedc551 << QStringList{"CHARSET:315[]@3"};
        QTest::newRow("tag and value in small letters")
            << "1 char ibmpc\n" + kGedc551 << QStringList{"CHARSET:315[ibmpc]@3"};
        QTest::newRow("UNICODE without NULs between its letters is no UNICODE")
            << "1 CHAR U N I C O D E\n" + kGedc551 << QStringList{"CHARSET:315[U N I C O D E]@3"};

        // 431 comes from the closing rule: a CHAR with UTF-8 just sets a marker, which is weighed
        // against the GEDC version after the lines are read. Of the versions tried, 5.5.1 and
        // 5.5.5 pass, while 5.5, 5.5.1 with a trailing blank and a missing version do not.
        QTest::newRow("UTF-8 with 5.5")
            << "1 CHAR UTF-8\n" + kGedc55 << QStringList{"CHARSET:431[]@3"};
        QTest::newRow("utf-8 in small letters sets the marker")
            << "1 CHAR utf-8\n" + kGedc55 << QStringList{"CHARSET:431[]@3"};
        QTest::newRow("UTF-8 with 5.5.1 and a trailing blank")
            << "1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1 \n2 FORM L" << QStringList{"CHARSET:431[]@3"};
        QTest::newRow("UTF-8 with 5.5.5") << "1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.5\n2 FORM L" << none;
        QTest::newRow("version tag in small letters")
            << "1 CHAR UTF-8\n1 GEDC\n2 vers 5.5.1\n2 FORM L" << none;
        QTest::newRow("UTF-8 without VERS")
            << "1 CHAR UTF-8\n1 GEDC\n2 FORM L" << QStringList{"476[]@4", "CHARSET:431[]@3"};
        QTest::newRow("UTF-8 without VERS and FORM")
            << "1 CHAR UTF-8\n1 GEDC" << QStringList{"476[]@4", "477[]@4", "CHARSET:431[]@3"};
        QTest::newRow("ANSEL, then a second CHAR with UTF-8")
            << "1 CHAR ANSEL\n" + kGedc55 + "\n1 CHAR UTF-8"
            << QStringList{"472[CHAR]@7", "CHARSET:431[]@3"};
        QTest::newRow("the marker stays after a later ANSEL")
            << "1 CHAR UTF-8\n1 CHAR ANSEL\n" + kGedc55
            << QStringList{"472[CHAR]@4", "CHARSET:431[]@3"};
        // For CHAR the repeat is reported before the value; for DATE it is the other way round.
        QTest::newRow("a repeated CHAR is judged too")
            << "1 CHAR ANSEL\n1 CHAR ANSI\n" + kGedc551
            << QStringList{"472[CHAR]@4", "CHARSET:314[]@4"};
        QTest::newRow("UTF-8 after the GEDC structure")
            << kGedc55 + "\n1 CHAR UTF-8" << QStringList{"CHARSET:431[]@6"};

        QTest::newRow("two VERS below CHAR")
            << "1 CHAR ANSEL\n2 VERS a\n2 VERS b\n" + kGedc551 << QStringList{"474[CHAR/VERS]@5"};
        QTest::newRow("user tag, then two VERS below CHAR")
            << "1 CHAR ANSEL\n2 _X\n2 VERS a\n2 VERS b\n" + kGedc551
            << QStringList{"474[CHAR/VERS]@6"};
        QTest::newRow("a level-3 line below VERS is reported and passed over")
            << "1 CHAR ANSEL\n2 VERS a\n3 X\n2 VERS b\n" + kGedc551
            << QStringList{"561[VERS]@4", "474[CHAR/VERS]@6"};
        // The VERS counter runs on over the whole header and does not restart with a CHAR, so one
        // VERS below each of two CHAR lines is already a repeat.
        QTest::newRow("VERS of a second CHAR counts on")
            << "1 CHAR ANSEL\n2 VERS a\n1 CHAR ANSEL\n2 VERS b\n" + kGedc551
            << QStringList{"472[CHAR]@5", "474[CHAR/VERS]@6"};
        QTest::newRow("other tag below CHAR")
            << "1 CHAR ANSEL\n2 FORM x\n" + kGedc551 << QStringList{"181[FORM]@4"};
        QTest::newRow("CHAR as the last line")
            << kGedc551 + "\n1 CHAR IBMPC\n2 VERS 1" << QStringList{"CHARSET:315[IBMPC]@6"};
    }
    void characterSet() {
        QFETCH(QString, tail);
        QFETCH(QStringList, expected);
        HeaderHarness h(fixtureLines(withSubmitter(tail)));
        h.checker.CheckHeader();
        QCOMPARE(h.compact(), expected);
    }

    void gedcomVersionAndForm_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        // CHAR UTF-8 on line 3 shows which version text the closing rule saw.
        QTest::newRow("VERS and FORM") << withSubmitter("1 CHAR UTF-8\n" + kGedc551) << none;
        QTest::newRow("any FORM value")
            << withSubmitter("1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n2 FORM whatever") << none;
        QTest::newRow("layout with a level-3 VERS below FORM")
            << withSubmitter(
                   "1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.5\n2 FORM LINEAGE-LINKED\n3 VERS 5.5.5")
            << QStringList{"474[GEDC/VERS]@7"};
        // The empty result also proves that the level-3 version was taken over, since UTF-8
        // without a version would give 431.
        QTest::newRow("the first VERS may stand at level 3")
            << withSubmitter("1 CHAR UTF-8\n1 GEDC\n2 FORM LINEAGE-LINKED\n3 VERS 5.5.1") << none;
        QTest::newRow("GEDC without sub-lines")
            << withSubmitter("1 CHAR ASCII\n1 GEDC") << QStringList{"476[]@4", "477[]@4"};
        // 476 and 477 look at the header as a whole, so what the first GEDC supplied also serves
        // the second.
        QTest::newRow("second GEDC without sub-lines")
            << withSubmitter("1 CHAR ASCII\n" + kGedc551 + "\n1 GEDC")
            << QStringList{"472[GEDC]@7"};
        QTest::newRow("repeated VERS and FORM keep the first version")
            << withSubmitter("1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n2 FORM L\n2 VERS 5.5\n2 FORM X")
            << QStringList{"474[GEDC/VERS]@7", "474[GEDC/FORM]@8"};
        QTest::newRow("a second GEDC does not replace the version")
            << withSubmitter("1 CHAR UTF-8\n" + kGedc55 + "\n1 GEDC\n2 VERS 5.5.1")
            << QStringList{"472[GEDC]@7", "474[GEDC/VERS]@8", "CHARSET:431[]@3"};
        QTest::newRow("a user tag passes over the level-3 lines below it")
            << withSubmitter("1 CHAR ASCII\n1 GEDC\n2 VERS 5.5.1\n2 _X\n3 FORM L")
            << QStringList{"477[]@4"};
        QTest::newRow("other tag at level 3")
            << withSubmitter("1 CHAR ASCII\n" + kGedc551 + "\n3 ZZZZ")
            << QStringList{"195[ZZZZ]@7"};
        QTest::newRow("GEDC as the last line")
            << "0 HEAD\n1 SUBM @U1@\n1 CHAR ASCII\n1 GEDC\n2 VERS 5.5.1" << QStringList{"477[]@4"};
    }
    void gedcomVersionAndForm() {
        QFETCH(QString, fixture);
        QFETCH(QStringList, expected);
        HeaderHarness h(fixtureLines(fixture));
        h.checker.CheckHeader();
        QCOMPARE(h.compact(), expected);
    }

    void transmissionDate_data() {
        QTest::addColumn<QString>("dateLines");
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        // The date lines start at line 7.
        QTest::newRow("exact date") << "1 DATE 12 MAR 2023" << none;
        QTest::newRow("no value") << "1 DATE" << none;
        QTest::newRow("date and tag in small letters") << "1 date 1 jan 2000" << none;
        QTest::newRow("ISO form") << "1 DATE 2023-03-12" << QStringList{"515[]@7"};
        // 515 covers the year as well as the form of the date: 1899 fails in an otherwise
        // well-formed value.
        QTest::newRow("year before 1900") << "1 DATE 1 JAN 1899" << QStringList{"515[]@7"};
        QTest::newRow("second DATE with an invalid value")
            << "1 DATE 1 JAN 2000\n1 DATE 2000" << QStringList{"515[]@8", "472[DATE]@8"};
        QTest::newRow("time value not examined") << "1 DATE 1 JAN 2000\n2 TIME 99:99" << none;
        QTest::newRow("two TIME lines")
            << "1 DATE 1 JAN 2000\n2 TIME 10:00\n2 TIME 11:00" << QStringList{"474[DATE/TIME]@9"};
        QTest::newRow("TIME of a second DATE counts on")
            << "1 DATE 1 JAN 2000\n2 TIME 10:00\n1 DATE 2 JAN 2000\n2 TIME 11:00"
            << QStringList{"472[DATE]@9", "474[DATE/TIME]@10"};
        QTest::newRow("a level-3 line below TIME is reported and passed over")
            << "1 DATE 1 JAN 2000\n2 TIME a\n3 X\n2 TIME b"
            << QStringList{"561[TIME]@8", "474[DATE/TIME]@10"};
        QTest::newRow("other tag below DATE")
            << "1 DATE 1 JAN 2000\n2 ZZZZ\n2 TIME a" << QStringList{"195[ZZZZ]@8"};
    }
    void transmissionDate() {
        QFETCH(QString, dateLines);
        QFETCH(QStringList, expected);
        HeaderHarness h(
            fixtureLines(withSubmitter("1 CHAR ASCII\n" + kGedc551 + "\n" + dateLines)));
        h.checker.CheckHeader();
        QCOMPARE(h.compact(), expected);
    }

    void stoppedRunSkipsTheClosingRule() {
        std::stop_source source;
        // The stop is requested before the check starts. The same header gives CHARSET:431[]@3 in
        // a run that is not stopped, so the empty list shows that the closing rule was left out.
        source.request_stop();
        HeaderHarness h(fixtureLines(withSubmitter("1 CHAR UTF-8\n" + kGedc55)), {true, 0},
                        source.get_token());
        h.checker.CheckHeader();
        QCOMPARE(h.compact(), QStringList{});
    }
};

KVR_TEST(CheckHeaderBranchesTest)
#include "CheckHeaderBranchesTest.moc"
