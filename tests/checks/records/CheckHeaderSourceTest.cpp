#include "HeaderHarness.h"
#include "KvrTest.h"

#include "CheckHarness.h"

using namespace kvr;
using namespace kvr::test;

namespace {

const QString kRequired =
    QStringLiteral("0 HEAD\n1 SUBM @U1@\n1 CHAR ASCII\n1 GEDC\n2 VERS 5.5.1\n2 FORM L\n");

} // namespace

class CheckHeaderSourceTest : public QObject {
    Q_OBJECT
private slots:
    void source_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<int>("release");
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        // The source lines start at line 7; a trailer follows them unless a row ends the file.

        QTest::newRow("no identifier") << "1 SOUR" << true << 0 << none;
        QTest::newRow("one-word identifier") << "1 SOUR PAF" << true << 0 << none;
        QTest::newRow("identifier with a blank inside")
            << "1 SOUR My Program" << true << 0 << QStringList{"569[]@7"};
        QTest::newRow("identifier with a blank at its end")
            << "1 SOUR PAF " << true << 0 << QStringList{"569[]@7"};
        QTest::newRow("a second SOUR counts on")
            << "1 SOUR A\n2 VERS 1\n1 SOUR B\n2 VERS 2" << true << 0
            << QStringList{"472[SOUR]@9", "474[SOUR/VERS]@10"};

        QTest::newRow("three VERS lines") << "1 SOUR A\n2 VERS 1\n2 VERS 2\n2 VERS 3" << true << 0
                                          << QStringList{"474[SOUR/VERS]@9", "474[SOUR/VERS]@10"};
        // 474 repeats both tags as the file spells them, here Sour and Name.
        QTest::newRow("two NAME and two CORP lines")
            << "1 Sour A\n2 NAME a\n2 Name b\n2 CORP c\n2 CORP d" << true << 0
            << QStringList{"474[Sour/Name]@9", "474[Sour/CORP]@11"};
        // A repeated DATA gives 472, unlike VERS, NAME and CORP, whose repeats give 474 together
        // with the parent.
        QTest::newRow("two DATA lines")
            << "1 SOUR A\n2 DATA a\n2 DATA b" << true << 0 << QStringList{"472[DATA]@9"};
        QTest::newRow("user tag with sub-lines, then CORP")
            << "1 SOUR A\n2 _X a\n3 VERS b\n4 C\n2 CORP c\n3 PHON 1" << true << 0
            << QStringList{"536[PHON]@12"};
        QTest::newRow("other tag below SOUR")
            << "1 SOUR A\n2 DATE x\n3 TIME y\n2 VERS 1" << true << 0 << QStringList{"181[DATE]@8"};
        QTest::newRow("a level-3 line below VERS is reported and passed over")
            << "1 SOUR A\n2 VERS 1\n3 ZZZZ\n2 NAME a\n2 NAME b" << true << 0
            << QStringList{"561[VERS]@8", "474[SOUR/NAME]@11"};

        QTest::newRow("address with sub-lines") << "1 SOUR A\n2 CORP C\n3 ADDR street\n4 CONT x\n"
                                                   "3 PHON 1\n3 EMAIL e\n3 FAX f\n3 WWW w"
                                                << true << 0 << none;
        QTest::newRow("the address lines are checked")
            << "1 SOUR A\n2 CORP C\n3 ADDR a\n4 CITY x\n4 CITY y\n4 ZZZZ\n3 PHON 1" << true << 0
            << QStringList{"252[CITY]@11", "195[ZZZZ]@12"};
        QTest::newRow("two ADDR lines")
            << "1 SOUR A\n2 CORP C\n3 ADDR a\n3 ADDR b" << true << 0 << QStringList{"252[ADDR]@10"};
        QTest::newRow("four PHON lines")
            << "1 SOUR A\n2 CORP C\n3 ADDR a\n3 PHON 1\n3 PHON 2\n3 PHON 3\n3 PHON 4" << true << 0
            << QStringList{"239[PHON]@13"};
        // EMAIL, FAX and WWW are counted separately: there are twelve lines in all, yet just the
        // fourth of each kind is reported.
        QTest::newRow("four EMAIL, FAX and WWW lines in 5.5.1")
            << "1 SOUR A\n2 CORP C\n3 ADDR a\n3 EMAIL 1\n3 EMAIL 2\n3 EMAIL 3\n3 EMAIL 4\n"
               "3 FAX 1\n3 FAX 2\n3 FAX 3\n3 FAX 4\n3 WWW 1\n3 WWW 2\n3 WWW 3\n3 WWW 4"
            << true << 0 << QStringList{"239[EMAIL]@13", "239[FAX]@17", "239[WWW]@21"};
        QTest::newRow("EMAIL, FAX and WWW in 5.5")
            << "1 SOUR A\n2 CORP C\n3 EMAIL e\n3 FAX f\n3 WWW w" << false << 0
            << QStringList{"493[EMAIL]@9", "493[FAX]@10", "493[WWW]@11"};
        // 536 is decided when the address block ends, so it names the block's last line, 10, and
        // comes once for both PHON lines.
        QTest::newRow("PHON without ADDR") << "1 SOUR A\n2 CORP C\n3 PHON 1\n3 PHON 2\n2 NAME n"
                                           << true << 0 << QStringList{"536[PHON]@10"};
        // The messages come in a fixed order, PHON, EMAIL, FAX, WWW, whatever the order in the
        // file, and they all name the block's last line.
        QTest::newRow("every address part without ADDR in 5.5.1")
            << "1 SOUR A\n2 CORP C\n3 WWW w\n3 FAX f\n3 EMAIL e\n3 PHON 1" << true << 0
            << QStringList{"536[PHON]@12", "536[EMAIL]@12", "536[FAX]@12", "536[WWW]@12"};
        // In 5.5 an EMAIL is refused with 493 and does not ask for an ADDR as well.
        QTest::newRow("PHON without ADDR in 5.5")
            << "1 SOUR A\n2 CORP C\n3 PHON 1\n3 EMAIL e" << false << 0
            << QStringList{"493[EMAIL]@10", "536[PHON]@10"};
        QTest::newRow("PHON with an empty ADDR")
            << "1 SOUR A\n2 CORP C\n3 ADDR\n3 PHON 1" << true << 0 << QStringList{"536[PHON]@10"};
        QTest::newRow("PHON with an ADDR of blanks") << "1 SOUR A\n2 CORP C\n3 ADDR   \n3 PHON 1"
                                                     << true << 0 << QStringList{"536[PHON]@10"};
        // Whether an ADDR is filled depends on its value alone. An address that starts with the
        // tag's letters, contains them or equals the tag still counts, so the value must not be
        // found by searching for the tag.
        QTest::newRow("ADDR value starting with the tag's letters")
            << "1 SOUR A\n2 CORP C\n3 ADDR Addressweg 5\n3 PHON 1" << true << 0 << none;
        QTest::newRow("ADDR value holding the tag in small letters")
            << "1 SOUR A\n2 CORP C\n3 ADDR c/o addr office\n3 PHON 1" << true << 0 << none;
        QTest::newRow("ADDR value that is the tag itself")
            << "1 SOUR A\n2 CORP C\n3 addr ADDR\n3 PHON 1" << true << 0 << none;
        // One filled ADDR is enough for the PHON, though the second is empty; just the repeat is
        // reported.
        QTest::newRow("two ADDR lines, one of them empty")
            << "1 SOUR A\n2 CORP C\n3 ADDR a\n3 ADDR\n3 PHON 1" << true << 0
            << QStringList{"252[ADDR]@10"};
        // Releases 1 and 2 accept a PHON without an ADDR, which release 0 reports with 536.
        QTest::newRow("PHON without ADDR under R1")
            << "1 SOUR A\n2 CORP C\n3 PHON 1" << true << 1 << none;
        QTest::newRow("PHON without ADDR under R2")
            << "1 SOUR A\n2 CORP C\n3 PHON 1" << true << 2 << none;
        // 536 writes PHON in capitals although the file has phon, unlike 474, which keeps the
        // file's spelling.
        QTest::newRow("tags in small letters")
            << "1 sour A\n2 corp C\n3 phon 1" << true << 0 << QStringList{"536[PHON]@9"};
        QTest::newRow("other tag below CORP") << "1 SOUR A\n2 CORP C\n3 ADDR a\n3 NAME n\n4 X"
                                              << true << 0 << QStringList{"181[NAME]@10"};
        // The marker #end leaves out the trailer, so the address block ends with the file; 536 has
        // to come all the same.
        QTest::newRow("CORP address runs to the end of the file")
            << "1 SOUR A\n2 CORP C\n3 PHON 1\n#end" << true << 0 << QStringList{"536[PHON]@9"};
        QTest::newRow("CORP as the last line") << "1 SOUR A\n2 CORP C\n#end" << true << 0 << none;

        QTest::newRow("publication dates")
            << "1 SOUR A\n2 DATA d\n3 DATE 1 JAN 2000\n3 DATE\n3 DATE 2000" << true << 0
            << QStringList{"514[]@11"};
        // Three DATE lines are allowed below DATA. For the fourth, the bad value (514) is reported
        // before the excess (475).
        QTest::newRow("a fourth DATE below DATA")
            << "1 SOUR A\n2 DATA d\n3 DATE 1 JAN 2000\n3 DATE 2 JAN 2000\n3 DATE 3 JAN 2000\n"
               "3 DATE x"
            << true << 0 << QStringList{"514[]@12", "475[DATA/DATE]@12"};
        QTest::newRow("a fourth COPR below DATA")
            << "1 SOUR A\n2 DATA d\n3 COPR a\n3 COPR b\n3 COPR c\n3 Copr d" << true << 0
            << QStringList{"475[DATA/Copr]@12"};
        QTest::newRow("other tag below DATA")
            << "1 SOUR A\n2 DATA d\n3 TEXT t\n4 CONT x\n3 DATE 1 JAN 2000" << true << 0
            << QStringList{"181[TEXT]@9"};
        QTest::newRow("DATA cut off at the end of the file")
            << "1 SOUR A\n2 DATA d\n3 DATE 1 JAN 2000\n#end" << true << 0 << none;

        QTest::newRow("copyright continuations in 5.5.1")
            << "1 SOUR A\n2 DATA d\n3 COPR c\n4 CONT x\n4 CONC y" << true << 0 << none;
        // 5.5 refuses CONT and CONC below COPR line by line, whereas 5.5.1 accepts them.
        QTest::newRow("copyright continuations in 5.5")
            << "1 SOUR A\n2 DATA d\n3 COPR c\n4 CONT x\n4 CONC y" << false << 0
            << QStringList{"326[]@10", "326[]@11"};
        QTest::newRow("line below a continuation in 5.5.1")
            << "1 SOUR A\n2 DATA d\n3 COPR c\n4 CONT x\n5 Y\n4 CONC y" << true << 0
            << QStringList{"561[CONT]@10"};
        QTest::newRow("line below a continuation in 5.5")
            << "1 SOUR A\n2 DATA d\n3 COPR c\n4 CONT x\n5 Y" << false << 0
            << QStringList{"326[]@10", "561[CONT]@10"};
        QTest::newRow("other tag below COPR") << "1 SOUR A\n2 DATA d\n3 COPR c\n4 NOTE x\n4 CONT y"
                                              << true << 0 << QStringList{"181[NOTE]@10"};
        QTest::newRow("COPR below DATA and a level-1 COPR")
            << "1 SOUR A\n2 DATA d\n3 COPR c\n1 COPR x" << true << 0 << none;
    }
    void source() {
        QFETCH(QString, source);
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        QFETCH(QStringList, expected);
        const QString end = QStringLiteral("\n#end");
        // chopped() removes the marker together with its newline, so the last source line is also
        // the last line of the file. Without the marker the trailer follows.
        const QString fixture = source.endsWith(end) ? kRequired + source.chopped(end.size())
                                                     : kRequired + source + "\n0 TRLR";
        HeaderHarness h(fixtureLines(fixture), {gedcom551, release});
        h.checker.CheckHeader();
        QCOMPARE(h.compact(), expected);
    }
};

KVR_TEST(CheckHeaderSourceTest)
#include "CheckHeaderSourceTest.moc"
