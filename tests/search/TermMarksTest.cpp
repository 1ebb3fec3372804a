/*
 * Checks the colour given to each character of a search term, and whether the term counts as
 * holding a special character. letters() turns the colour list into a string, so that one
 * comparison covers both the colours and their number.
 */
#include "KvrTest.h"

#include "search/TermMarks.h"

namespace {

/// The colours of a term as letters: k black, b blue, r red.
QString letters(const QList<kvr::TermColour>& colours) {
    QString out;
    for (kvr::TermColour colour : colours) {
        switch (colour) {
        case kvr::TermColour::Black:
            out += u'k';
            break;
        case kvr::TermColour::Blue:
            out += u'b';
            break;
        case kvr::TermColour::Red:
            out += u'r';
            break;
        }
    }
    return out;
}

} // namespace

class TermMarksTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void colours_data() {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("colours");
        QTest::addColumn<bool>("special");
        QTest::newRow("empty") << QString() << QString() << false;
        QTest::newRow("letters only")
            << QStringLiteral("Meier") << QStringLiteral("kkkkk") << false;
        QTest::newRow("unescaped point") << QStringLiteral("a.b") << QStringLiteral("krk") << true;
        // Both characters are black, as in "Meier", yet the term counts as special: the flag
        // cannot be derived from the colours.
        QTest::newRow("escaped point") << QStringLiteral("\\.") << QStringLiteral("kk") << true;
        // The first backslash escapes the second, which leaves the bracket unescaped and blue.
        // With three, the third escapes the bracket and all four stay black.
        QTest::newRow("two backslashes, bracket")
            << QStringLiteral("\\\\(") << QStringLiteral("kkb") << true;
        QTest::newRow("three backslashes, bracket")
            << QStringLiteral("\\\\\\(") << QStringLiteral("kkkk") << true;
        // Before a letter the backslash itself is red, while before a point it is black.
        QTest::newRow("backslash before a letter")
            << QStringLiteral("\\d") << QStringLiteral("rk") << true;
        QTest::newRow("special first, every bracket")
            << QStringLiteral("^(x)[y]{2}$") << QStringLiteral("rbkbbkbbkbr") << true;
        QTest::newRow("ampersand and bar")
            << QStringLiteral("a&b|c") << QStringLiteral("krkrk") << true;
    }
    void colours() {
        QFETCH(QString, term);
        QFETCH(QString, colours);
        QFETCH(bool, special);
        QCOMPARE(letters(kvr::termColours(term)), colours);
        QCOMPARE(kvr::holdsSpecialCharacter(term), special);
    }
};

KVR_TEST(TermMarksTest)
#include "TermMarksTest.moc"
