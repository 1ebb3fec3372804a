/*
 * Specialised readers for fields and tag lists are run side by side with the general functions
 * NthField and inList, which serve as the reference. Where a fixed answer is listed as well, it is
 * checked on the specialised side. Most inputs are edge cases: doubled, leading or missing blanks,
 * tags that recur in the value, and texts that cross a comma of the list. A change to either side
 * that alters an answer shows up as a mismatch.
 */
#include "KvrTest.h"

#include "analysis/run/TagField.h"
#include "checks/CheckLine.h"
#include "core/TextHelpers.h"
#include "LineFormReading.h"

using namespace kvr;

/// The field readers of the cross-reference check give what the general field and list
/// functions give.
class TagFieldTest : public QObject {
    Q_OBJECT

private slots:
    void fieldsAsSplitAtBlanks_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("three fields") << "1 FAMC @F1@";
        QTest::newRow("two blanks") << "1 FAMC  @F1@";
        QTest::newRow("no blank") << "TRLR";
        QTest::newRow("leading blank") << " 0 HEAD";
        QTest::newRow("trailing blanks") << "0 @I1@ INDI  ";
        QTest::newRow("empty") << "";
        QTest::newRow("tag repeated in the value") << "1 NOTE a NOTE b NOTE c";
        QTest::newRow("tag in other letter case") << "1 note x NOTE y";
        // The second field is empty here, so the separator built from it is two blanks. Splitting
        // "1  x  y" at that gives "1", "x" and "y", and the field after the tag is "x".
        QTest::newRow("empty tag") << "1  x  y";
        QTest::newRow("tag and one blank") << "1 GEDC ";
        QTest::newRow("tag at the end only") << "1 SOUR";
    }
    void fieldsAsSplitAtBlanks() {
        QFETCH(QString, line);
        // Field numbers count from 1. Both 0 and numbers beyond the last field are asked for too,
        // since the two readers must also agree there.
        for (qsizetype n = 0; n <= 5; ++n)
            QCOMPARE(blankField(line, n).toString(), NthField(line, u" ", n));
        const QStringView tag = NthFieldView(line, u" ", 2);
        // The tag counts as a separator only with a blank on both sides. "1 NOTE a NOTE b NOTE c"
        // splits at " NOTE " into "1", "a", "b" and "c", so field 2 is "a" and not the whole rest.
        const QString separator = QStringLiteral(" ") + tag.toString() + QStringLiteral(" ");
        QCOMPARE(fieldAfterTag(line, tag).toString(), NthField(line, separator, 2));
        // After the line's own tag, the field is the rest up to the next separator.
        const QStringView rest = kvr::test::restOfLine(line);
        // A null rest is left out of the comparison, while a rest that is merely empty is still
        // compared.
        if (!rest.isNull())
            QCOMPARE(untilTagSeparator(rest, tag).toString(), fieldAfterTag(line, tag).toString());
    }

    void listMembership_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("member");
        QTest::newRow("tag") << "SOUR" << true;
        QTest::newRow("small letters") << "sour" << true;
        // Membership means occurring anywhere in the joined text, regardless of letter case. "AM"
        // is found inside "FAM" and "M,F" across the comma of "FAM,FAMC"; only the empty text is
        // refused although it occurs everywhere.
        QTest::newRow("part of a tag") << "AM" << true;
        QTest::newRow("across a comma") << "SUBM,SUBN" << true;
        QTest::newRow("short across a comma") << "M,F" << true;
        QTest::newRow("a comma") << "," << true;
        QTest::newRow("longer than any tag") << "FAMILY" << false;
        QTest::newRow("not in the list") << "HUSB" << false;
        QTest::newRow("underscore part") << "_L" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("digit") << "1" << false;
        QTest::newRow("whole list")
            << "FAM,FAMC,FAMS,INDI,OBJE,NOTE,REPO,SOUR,SUBM,SUBN,_LOC" << true;
    }
    void listMembership() {
        QFETCH(QString, text);
        QFETCH(bool, member);
        const QStringView joined = u"FAM,FAMC,FAMS,INDI,OBJE,NOTE,REPO,SOUR,SUBM,SUBN,_LOC";
        const TagList list(joined);
        QCOMPARE(list.contains(text), member);
        QCOMPARE(list.contains(text), inList(joined, text));
    }

    void listMembershipBeyondAscii() {
        // Letters outside ASCII compare as the general test compares them.
        const QStringView joined = u"FAM,SOUR,_LOC";
        const TagList list(joined);
        // No fixed answers are listed, since case folding decides them: the long s U+017F folds to
        // a plain s, while the fullwidth S U+FF33 folds only to its own small form. The list has
        // to follow inList in each case.
        for (const QString& text : {QStringLiteral("\u017FOUR"), QStringLiteral("\u00C4M"),
                                    QStringLiteral("\uFF33OUR"), QStringLiteral("_\u0131OC")})
            QCOMPARE(list.contains(text), inList(joined, text));
    }
};

KVR_TEST(TagFieldTest)
#include "TagFieldTest.moc"
