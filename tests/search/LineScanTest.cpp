/*
 * Checks the search for a term or a regular expression in a document's lines, and the text handed
 * to the regex engine. Qt Test runs each test slot once per row of the slot named like it with
 * "_data". The two find tests search one shared document and compare the hit, written as text by
 * shown(), with the row's expectation. The last test builds its subject straight from a string and
 * needs no document.
 */
#include "KvrTest.h"

#include "gedcom/Document.h"
#include "search/LineScan.h"
#include "search/RegexSubject.h"

#include <QRegularExpression>

namespace {

const QStringList kLines = {
    QStringLiteral("0 HEAD"),               // 0
    QStringLiteral("0 @I1@ INDI"),          // 1
    QStringLiteral("1 NAME Anna /Berg/"),   // 2
    QStringLiteral("2 NOTE berg and Berg"), // 3
    QStringLiteral("1 NOTE ") + QChar(0xDC80) + QStringLiteral("x") + QChar(0xD83D) +
        QChar(0xDE00) + QStringLiteral("y"), // 4: an undecodable byte and a pair
    QStringLiteral("0 TRLR"),                // 5
};

/// "line:start:length", or "none".
QString shown(const kvr::LineHit& hit) {
    if (!hit.found())
        return QStringLiteral("none");
    return QStringLiteral("%1:%2:%3").arg(hit.line).arg(hit.start).arg(hit.length);
}

} // namespace

class LineScanTest : public QObject {
    Q_OBJECT
    kvr::Document document;

private Q_SLOTS:
    void initTestCase() { document.setLines(kLines); }

    void termIgnoresCase_data() {
        QTest::addColumn<QString>("term");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<QString>("hit");
        QTest::newRow("lower case finds upper") << "indi" << 0LL << "1:7:4";
        QTest::newRow("first occurrence on the line") << "BERG" << 3LL << "3:7:4";
        QTest::newRow("from a later line") << "berg" << 4LL << "none";
        QTest::newRow("from before the first line") << "head" << -5LL << "0:2:4";
        QTest::newRow("from past the last line") << "TRLR" << 99LL << "none";
        QTest::newRow("empty term finds nothing") << "" << 0LL << "none";
    }
    void termIgnoresCase() {
        QFETCH(QString, term);
        QFETCH(qint64, from);
        QFETCH(QString, hit);
        QCOMPARE(shown(kvr::findTerm(document, from, term)), hit);
    }

    void patternSearchesEachLine_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<QString>("hit");
        QTest::newRow("case counts") << "indi" << false << 0LL << "none";
        QTest::newRow("A=a") << "indi" << true << 0LL << "1:7:4";
        QTest::newRow("anchored at each line's start") << "^2" << false << 0LL << "3:0:1";
        QTest::newRow("anchored at each line's end") << "Berg$" << false << 0LL << "3:16:4";
        QTest::newRow("a dot for one letter") << "B.rg/" << false << 0LL << "2:13:5";
        // A hit of length 0 still counts as found, so a length of 0 cannot stand for "none".
        QTest::newRow("empty match at the start") << "x*" << false << 2LL << "2:0:0";
        // A lone surrogate is matched as U+FFFD; a pair stays one character.
        QTest::newRow("across a lone surrogate") << "E .x" << false << 0LL << "4:5:4";
        QTest::newRow("over a pair") << "x.y" << false << 0LL << "4:8:4";
    }
    void patternSearchesEachLine() {
        QFETCH(QString, pattern);
        QFETCH(bool, ignoreCase);
        QFETCH(qint64, from);
        QFETCH(QString, hit);
        const QRegularExpression expression(pattern, ignoreCase
                                                         ? QRegularExpression::CaseInsensitiveOption
                                                         : QRegularExpression::NoPatternOption);
        // An invalid QRegularExpression matches nothing, so without this check a mistyped pattern
        // could pass a row that expects "none".
        QVERIFY(expression.isValid());
        QCOMPARE(shown(kvr::findPattern(document, from, expression)), hit);
    }

    void subjectCopiesOnlyALineWithALoneSurrogate_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("subject");
        const QString pair = QString(QChar(0xD83D)) + QChar(0xDE00);
        QTest::newRow("plain") << "1 NAME Anna"
                               << "1 NAME Anna";
        QTest::newRow("pair") << pair << pair;
        QTest::newRow("lone low") << QString(QChar(0xDC80)) + u'a' << QStringLiteral("\uFFFDa");
        QTest::newRow("lone high at the end")
            << QStringLiteral("a") + QChar(0xD83D) << QStringLiteral("a\uFFFD");
        // Only the first high surrogate is lone; the second forms a pair with the low one and
        // stays as it is.
        QTest::newRow("two highs before a low")
            << QString(QChar(0xD83D)) + pair << QStringLiteral("\uFFFD") + pair;
    }
    void subjectCopiesOnlyALineWithALoneSurrogate() {
        QFETCH(QString, line);
        QFETCH(QString, subject);
        const kvr::RegexSubject made(line);
        QCOMPARE(made.view().toString(), subject);
        // Equal pointers mean that the view reads the line's own buffer; a line with a lone
        // surrogate must give a different one, since its text was replaced in a copy.
        QCOMPARE(made.view().data() == line.constData(), !kvr::hasLoneSurrogate(line));
    }
};

KVR_TEST(LineScanTest)
#include "LineScanTest.moc"
