#include "KvrTest.h"

#include "gedcom/Document.h"
#include "gedcom/LoadedText.h"
#include "search/AllHits.h"
#include "search/LineReplacement.h"

#include <QRegularExpression>
#include <QSignalSpy>

namespace {

const QStringList kLines = {
    QStringLiteral("0 HEAD Meier"),           // 0
    QStringLiteral("0 @I1@ INDI"),            // 1
    QStringLiteral("1 NAME Hans /MEIER/"),    // 2
    QStringLiteral("1 NAME Eva /meier/"),     // 3
    QStringLiteral("2 NOTE Meier and Meier"), // 4
    QStringLiteral("0 TRLR"),                 // 5
};

} // namespace

class LineReplacementTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plainIgnoresCaseAndSparesLineZero() {
        kvr::Document document;
        document.setLines(kLines);
        const kvr::Replacement replacement = kvr::replaceText(document.lines(), u"Meier", u"Maier");
        QCOMPARE(replacement.changed(), 3);
        kvr::applyReplacement(document, replacement);
        QCOMPARE(document.line(0), QStringLiteral("0 HEAD Meier"));
        QCOMPARE(document.line(2), QStringLiteral("1 NAME Hans /Maier/"));
        QCOMPARE(document.line(3), QStringLiteral("1 NAME Eva /Maier/"));
        QCOMPARE(document.line(4), QStringLiteral("2 NOTE Maier and Maier"));
        QVERIFY(document.ContentsChanged());
    }

    void nothingChangedLeavesTheDocument_data() {
        QTest::addColumn<QString>("find");
        QTest::newRow("only in line 0") << QStringLiteral("HEAD");
        // An empty term could match at every position, so it is defined to change nothing.
        QTest::newRow("empty term") << QString();
        QTest::newRow("absent") << QStringLiteral("Schulz");
    }
    void nothingChangedLeavesTheDocument() {
        QFETCH(QString, find);
        kvr::Document document;
        document.setLines(kLines);
        QSignalSpy edits(&document, &kvr::Document::linesReplaced);
        const kvr::Replacement replacement = kvr::replaceText(document.lines(), find, u"X");
        QCOMPARE(replacement.changed(), 0);
        // Applying a replacement without changes must be harmless: no edit signal and no changed
        // flag.
        kvr::applyReplacement(document, replacement);
        QCOMPARE(edits.count(), 0);
        QVERIFY(!document.ContentsChanged());
        QCOMPARE(document.lines(), kLines);
    }

    // Only the lines that change are written, in one edit; every other line keeps sharing the
    // document's text.
    void manyLinesChangeOnlyTheHits_data() {
        QTest::addColumn<bool>("pattern");
        QTest::newRow("plain") << false;
        QTest::newRow("pattern") << true;
    }
    void manyLinesChangeOnlyTheHits() {
        QFETCH(bool, pattern);
        QStringList lines{QStringLiteral("0 HEAD Meier")};
        // The hits are the multiples of 250 from 250 to 19750, which makes 79 lines.
        for (int i = 1; i < 20000; ++i)
            lines.append(i % 250 == 0 ? QStringLiteral("1 NAME Eva /Meier/ %1").arg(i)
                                      : QStringLiteral("1 NOTE line %1").arg(i));
        kvr::Document document;
        document.setLines(lines);
        // Checked before the edit so that the 79 lines owned afterwards can be put down to the
        // replacement alone.
        QCOMPARE(document.lines().ownedLineCount(), 0);
        QSignalSpy edits(&document, &kvr::Document::linesReplaced);
        const kvr::Replacement replacement =
            pattern ? kvr::replacePattern(document.lines(),
                                          kvr::replacementPattern(u"/meier/"_qs, true), u"/Maier/")
                    : kvr::replaceText(document.lines(), u"/meier/", u"/Maier/");
        QCOMPARE(replacement.changed(), 79);
        kvr::applyReplacement(document, replacement);
        QCOMPARE(document.lines().ownedLineCount(), 79);
        QCOMPARE(edits.count(), 1);
        // The single edit spans the first to the last hit, 19750 - 250 + 1 = 19501 lines,
        // including the unchanged ones between. The explicit qsizetype keeps the variants the same
        // type as the signal's arguments.
        QCOMPARE(edits.first(), (QVariantList{qsizetype(250), qsizetype(19501), qsizetype(19501)}));
        QVERIFY(document.ContentsChanged());
        for (int i = 0; i < 20000; ++i) {
            QString expected = lines.at(i);
            if (i > 0)
                expected.replace(QStringLiteral("/Meier/"), QStringLiteral("/Maier/"));
            QCOMPARE(document.line(i), expected);
        }
    }

    void caseOnlyChangeCounts() {
        kvr::Document document;
        document.setLines({QStringLiteral("0 HEAD"), QStringLiteral("1 NAME Meier")});
        // The term is found without regard to case, but whether the line changed is judged with
        // it, so Meier to MEIER counts.
        QCOMPARE(kvr::replaceText(document.lines(), u"meier", u"MEIER").changed(), 1);
    }

    void patternOverLines_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<QString>("with");
        QTest::addColumn<int>("changed");
        QTest::addColumn<QString>("line3");
        QTest::newRow("case counts") << QStringLiteral("Meier") << false << QStringLiteral("Maier")
                                     << 1 << QStringLiteral("1 NAME Eva /meier/");
        QTest::newRow("case ignored") << QStringLiteral("Meier") << true << QStringLiteral("Maier")
                                      << 3 << QStringLiteral("1 NAME Eva /Maier/");
        QTest::newRow("anchored at the line's start")
            << QStringLiteral("^1 NAME (\\w+)") << false << QStringLiteral("1 GIVN \\1") << 2
            << QStringLiteral("1 GIVN Eva /meier/");
    }
    void patternOverLines() {
        QFETCH(QString, pattern);
        QFETCH(bool, ignoreCase);
        QFETCH(QString, with);
        QFETCH(int, changed);
        QFETCH(QString, line3);
        kvr::Document document;
        document.setLines(kLines);
        const kvr::ReplacementPattern expression = kvr::replacementPattern(pattern, ignoreCase);
        QVERIFY(expression.isValid());
        const kvr::Replacement replacement =
            kvr::replacePattern(document.lines(), expression, with);
        QCOMPARE(replacement.changed(), changed);
        kvr::applyReplacement(document, replacement);
        QCOMPARE(document.line(0), kLines.at(0));
        QCOMPARE(document.line(3), line3);
    }

    void badPatternIsRefused() {
        // The group is never closed, so the expression cannot compile; this shows in isValid and
        // not as an exception.
        QVERIFY(!kvr::replacementPattern(QStringLiteral("("), true).isValid());
    }

    void replacementText_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("with");
        QTest::addColumn<QString>("result");
        QTest::newRow("group reference")
            << QStringLiteral("1 NAME Anna /Berg/") << QStringLiteral("(\\w+) /(\\w+)/")
            << QStringLiteral("\\2, \\1") << QStringLiteral("1 NAME Berg, Anna");
        // Group 2 does not exist, so its reference is copied as written. The \1 after it gives a,
        // and the unmatched b follows.
        QTest::newRow("missing group stays literal")
            << QStringLiteral("ab") << QStringLiteral("(a)") << QStringLiteral("\\2\\1")
            << QStringLiteral("\\2ab");
        // There is no group 12, so \12 is read as group 1 followed by the digit 2: a, then 2, then
        // the unmatched b.
        QTest::newRow("two digits only where that group exists")
            << QStringLiteral("ab") << QStringLiteral("(a)") << QStringLiteral("\\12")
            << QStringLiteral("a2b");
        QTest::newRow("dollar is literal") << QStringLiteral("ab") << QStringLiteral("(a)")
                                           << QStringLiteral("$1") << QStringLiteral("$1b");
        // The group exists but matched nothing, so it gives empty text instead of staying literal
        // like a missing group.
        QTest::newRow("group that took no part") << QStringLiteral("b") << QStringLiteral("(a)?b")
                                                 << QStringLiteral("[\\1]") << QStringLiteral("[]");
        QTest::newRow("every match") << QStringLiteral("a-a-a") << QStringLiteral("a")
                                     << QStringLiteral("b") << QStringLiteral("b-b-b");
        // A surrogate without its partner is not valid UTF-16. It must still pass through
        // unchanged, or a replacement would damage text it did not match.
        QTest::newRow("lone surrogate kept")
            << QStringLiteral("1 NOTE ") + QChar(0xDC80) + QStringLiteral(" Meier")
            << QStringLiteral("Meier") << QStringLiteral("Maier")
            << QStringLiteral("1 NOTE ") + QChar(0xDC80) + QStringLiteral(" Maier");
        // Here the lone surrogate is itself matched by the dot and has to reach the result through
        // the group reference.
        QTest::newRow("lone surrogate inside a group")
            << QStringLiteral("x") + QChar(0xDC80) + QStringLiteral("y") << QStringLiteral("x(.)y")
            << QStringLiteral("<\\1>") << QStringLiteral("<") + QChar(0xDC80) + QStringLiteral(">");
    }
    void replacementText() {
        QFETCH(QString, line);
        QFETCH(QString, pattern);
        QFETCH(QString, with);
        QFETCH(QString, result);
        // The result is optional. The substitute text equals no expected value, so a missing
        // result fails the row.
        QCOMPARE(kvr::replaceMatches(line, kvr::replacementPattern(pattern, false), with)
                     .value_or(u"undecided"_qs),
                 result);
    }

    void allLinesHolding() {
        kvr::Document document;
        document.setLines(kLines);
        QCOMPARE(kvr::linesHolding(document.lines(), u"meier").lines, (QList<qint64>{0, 2, 3, 4}));
        QCOMPARE(kvr::linesHolding(document.lines(), u"").lines, QList<qint64>());
        const QRegularExpression pattern(QStringLiteral("^1 NAME"));
        QCOMPARE(kvr::linesMatching(document.lines(), pattern).lines, (QList<qint64>{2, 3}));
    }

    void loadedTextKeepsRemovedLines() {
        kvr::Document document;
        document.setLines({QStringLiteral("0 HEAD"), QStringLiteral("0 TRLR")});
        QCOMPARE(document.loadedText().joined(), QStringLiteral("0 HEAD\n0 TRLR"));
        // A lone \r ends a line and \r\n ends one line, not two, so the text has four lines, the
        // second of them empty.
        document.setDateiinhalt(QStringLiteral("0 HEAD\r\r0 TRLR\r\n1 X"), {0, 2});
        const kvr::LoadedText text = document.loadedText();
        QCOMPARE(text.lineCount(), 4);
        QCOMPARE(text.joined(), QStringLiteral("0 HEAD\n\n0 TRLR\n1 X"));
        QCOMPARE(text.line(1), QStringLiteral(""));
        QCOMPARE(document.textLineOf(1), 2);
        QCOMPARE(document.textLineOf(2), 3);
    }
};

KVR_TEST(LineReplacementTest)
#include "LineReplacementTest.moc"
