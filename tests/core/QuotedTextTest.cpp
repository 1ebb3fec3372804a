/*
 * Checks how quoteFileText shortens long text: up to 300 UTF-16 units pass unchanged, and longer
 * text is cut and ends in an ellipsis. The cut never splits a surrogate pair.
 */
#include "KvrTest.h"

#include "core/QuotedText.h"

using namespace kvr;

class QuotedTextTest : public QObject {
    Q_OBJECT
private slots:
    void quote_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QChar ellipsis(0x2026);
        // This character takes two UTF-16 units.
        const QString pair = QString::fromUcs4(U"\U0001F600");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("a GEDCOM line at its longest") << QString(255, u'a') << QString(255, u'a');
        QTest::newRow("300 units stay whole") << QString(300, u'a') << QString(300, u'a');
        QTest::newRow("301 units are cut") << QString(301, u'a') << QString(300, u'a') + ellipsis;
        QTest::newRow("a megabyte is cut")
            << QString(1000000, u'b') << QString(300, u'b') + ellipsis;
        // The pair fills units 300 and 301, so it is dropped whole and only 299 units remain
        // before the ellipsis.
        QTest::newRow("a pair across the cut stays out")
            << QString(299, u'a') + pair + "z" << QString(299, u'a') + ellipsis;
        // Here 298 + 2 makes exactly 300, so the pair stays and only the "z" is lost.
        QTest::newRow("a pair before the cut stays in")
            << QString(298, u'a') + pair + "z" << QString(298, u'a') + pair + ellipsis;
    }
    void quote() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(quoteFileText(text), expected);
    }
};

KVR_TEST(QuotedTextTest)
#include "QuotedTextTest.moc"
