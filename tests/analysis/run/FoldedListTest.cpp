/*
 * Looks values up in one fixed list of tags and checks that a value is a member when its text
 * stands anywhere in the list's run of characters, whatever the case of its letters.
 */
#include "KvrTest.h"

#include "analysis/run/FoldedList.h"

using namespace kvr;

class FoldedListTest : public QObject {
    Q_OBJECT
private slots:
    void contains_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("member");
        QTest::newRow("whole entry") << "_UID" << true;
        QTest::newRow("lower case") << "_uid" << true;
        QTest::newRow("piece of an entry") << "_GOD" << true;
        // Entries are simply joined, so a match may run from one into the next.
        QTest::newRow("across two entries") << "_UID_WITN" << true;
        QTest::newRow("underscore alone") << "_" << true;
        QTest::newRow("not in the list") << "_NAMC" << false;
        QTest::newRow("empty") << "" << false;
        // Found as the beginning of the list, which goes on with _LOC.
        QTest::newRow("the whole list") << "_GODP_UID_WITN_SCHEMA" << true;
        QTest::newRow("longer than the list") << QString(100, u'_') << false;
        // LONG S folds onto "s".
        QTest::newRow("a character folding onto ASCII") << u"_\u017FCHEMA"_qs << true;
        QTest::newRow("other characters beyond ASCII") << u"_ÜID"_qs << false;
    }
    void contains() {
        QFETCH(QString, value);
        QFETCH(bool, member);
        static const FoldedList list(u"_GODP_UID_WITN_SCHEMA_LOC");
        QCOMPARE(list.contains(value), member);
    }
};

KVR_TEST(FoldedListTest)
#include "FoldedListTest.moc"
