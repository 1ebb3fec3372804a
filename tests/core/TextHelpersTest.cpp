/*
 * Checks the text helpers in two ways: tables of fixed inputs and results, and random texts
 * compared with Qt's own case-insensitive functions. A slot whose name ends in _data builds the
 * rows, and the slot without that ending runs once for each row and fetches its columns. Field
 * numbers and text positions count from 1, and a search that finds nothing gives 0. The random
 * generators have fixed seeds, so a failing round comes back on the next run.
 */
#include "KvrTest.h"

#include "core/TextHelpers.h"

#include <QRandomGenerator>

using namespace kvr;
using namespace Qt::StringLiterals;

class TextHelpersTest : public QObject {
    Q_OBJECT
private slots:
    void nthField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first") << "1 NAME Anton"
                               << " " << 1 << "1";
        QTest::newRow("second") << "1 NAME Anton"
                                << " " << 2 << "NAME";
        // A field number past the last and the number 0 both give an empty text, so the result
        // alone can't tell them from a field that is there but empty.
        QTest::newRow("past the last") << "1 NAME"
                                       << " " << 3 << "";
        QTest::newRow("zero") << "1 NAME"
                              << " " << 0 << "";
        // Two separators in a row enclose an empty field: "a  b" splits into "a", "" and "b", so b
        // is field 3.
        QTest::newRow("empty fields") << "a  b"
                                      << " " << 2 << "";
        QTest::newRow("separator ignores case") << "xCHARy"
                                                << "char" << 2 << "y";
        QTest::newRow("multi-character") << "a|#|b|#|c"
                                         << "|#|" << 3 << "c";
    }
    void nthField() {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(int, field);
        QFETCH(QString, expected);
        QCOMPARE(NthField(text, separator, field), expected);
    }

    void countAndInStr() {
        QCOMPARE(CountFields(u"a b c", u" "), 3);
        // An empty text still counts as one field, which is empty.
        QCOMPARE(CountFields(u"", u" "), 1);
        QCOMPARE(InStr(u"0 HEAD", u"head"), 3);
        QCOMPARE(InStr(u"0 HEAD", u"x"), 0);
        // The start position limits the search but not the counting: from position 3 of "abab" the
        // b is reported at 4, its place in the whole text.
        QCOMPARE(InStr(u"abab", u"b", 3), 4);
        // A start beyond the end of the text counts as not found.
        QCOMPARE(InStr(u"ab", u"b", 5), 0);
    }

    void replace() {
        // Replace changes the first match only, found ignoring case; the later X keeps its place
        // and its case.
        QCOMPARE(Replace(QStringLiteral("aXbXc"), u"x", u"-"), QStringLiteral("a-bXc"));
        QCOMPARE(ReplaceAll(QStringLiteral("aXbxc"), u"x", u"-"), QStringLiteral("a-b-c"));
        // Inserted text is not searched again: each of the three a becomes aa, which makes six. A
        // search that went over its own insertions would not end here.
        QCOMPARE(ReplaceAll(QStringLiteral("aaa"), u"a", u"aa"), QStringLiteral("aaaaaa"));
    }

    void trim() {
        QCOMPARE(Trim(u" \t\r\n x \n"), QStringLiteral("x"));
        const QString bom = QString(QChar(0xFEFF)) + QStringLiteral(" x");
        // U+FEFF is not among the trimmed characters, and it shields the blank behind it, so the
        // text comes back unchanged.
        QCOMPARE(Trim(bom), bom);
    }

    void val_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("integer");
        QTest::newRow("plain") << "42" << 42.0 << qint64(42);
        // Leading blanks are skipped, and reading stops at the first character that can't continue
        // the number.
        QTest::newRow("blanks") << "   7 x" << 7.0 << qint64(7);
        // The integer is cut towards zero: -12.7 gives -12, not -13.
        QTest::newRow("sign") << "-12.7" << -12.7 << qint64(-12);
        QTest::newRow("fraction only") << ".03" << 0.03 << qint64(0);
        QTest::newRow("no number") << "abc" << 0.0 << qint64(0);
        QTest::newRow("empty") << "" << 0.0 << qint64(0);
        // 1e20 lies beyond the largest qint64, about 9.2e18, so the integer stops at that limit
        // instead of wrapping round.
        QTest::newRow("saturates")
            << "99999999999999999999" << 1e20 << std::numeric_limits<qint64>::max();
        // 400 nines exceed even a double, whose limit is about 1.8e308; the value then is the
        // largest finite double, not infinity.
        QTest::newRow("saturates far")
            << QString(400, QLatin1Char('9')) << std::numeric_limits<double>::max()
            << std::numeric_limits<qint64>::max();
        QTest::newRow("sign without digits") << "-x" << 0.0 << qint64(0);
        // Blanks are skipped before the sign but not after it, so no digit follows the minus and
        // the result is 0.
        QTest::newRow("sign then blank") << "- 5" << 0.0 << qint64(0);
        QTest::newRow("trailing point") << "12.x" << 12.0 << qint64(12);
        QTest::newRow("plus") << "+.5" << 0.5 << qint64(0);
        QTest::newRow("tab before") << "\t3" << 3.0 << qint64(3);
        // The second point ends the number: "12.03.1850" is read as 12.03.
        QTest::newRow("date") << "12.03.1850" << 12.03 << qint64(12);
        QTest::newRow("dashes") << "1850-03" << 1850.0 << qint64(1850);
        QTest::newRow("saturates low")
            << "-99999999999999999999" << -1e20 << std::numeric_limits<qint64>::min();
    }
    void val() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(qint64, integer);
        // qFuzzyCompare can't compare usefully with 0, which several rows expect, so 1 is added on
        // both sides.
        QVERIFY(qFuzzyCompare(1.0 + Val(text), 1.0 + value));
        QCOMPARE(ValInt(text), integer);
    }

    void fillVars() {
        QCOMPARE(
            FillVars(QStringLiteral("a <VAR1> b <VAR2>"), QStringLiteral("x"), QStringLiteral("y")),
            QStringLiteral("a x b y"));
        // A value that looks like a placeholder is not filled in turn: the <VAR2> put in for
        // <VAR1> stays, and z goes to the one that stood in the template.
        QCOMPARE(FillVars(QStringLiteral("<VAR1> <VAR2>"), QStringLiteral("<VAR2>"),
                          QStringLiteral("z")),
                 QStringLiteral("<VAR2> z"));
        // Each placeholder is filled once, at its first place, whatever their order in the text;
        // the second <VAR1> stays as it is.
        QCOMPARE(FillVars(QStringLiteral("<VAR2>-<VAR1>-<VAR1>"), QStringLiteral("1"),
                          QStringLiteral("2")),
                 QStringLiteral("2-1-<VAR1>"));
        QCOMPARE(
            FillVars(QStringLiteral("<var1> and <Var2>"), QStringLiteral("x"), QStringLiteral("y")),
            QStringLiteral("x and y"));
    }

    // The case-ignoring tests and searches agree with Qt's case folding, also where a
    // non-ASCII character folds to an ASCII letter or a surrogate stands alone.
    void noCaseAgreesWithQt() {
        // U+212A folds to k and U+017F to s, so both must match ASCII letters. 0xD801 and the two
        // 0xDC units are surrogate halves, which random order leaves alone or joins into a pair.
        const char16_t pool[] = {u'a',   u'A',   u'k',   u'K',   u's',   u'S',   u'i',
                                 u'I',   u'@',   u' ',   u'/',   u'1',   0x212A, 0x017F,
                                 0x00DF, 0x1E9E, 0x0130, 0x0131, 0x00C4, 0x00E4, 0x03A3,
                                 0x03C2, 0x03C3, 0xD801, 0xDC00, 0xDC37, 0xFEFF};
        const int poolSize = int(std::size(pool));
        QRandomGenerator random(42);
        auto randomText = [&](int maxLength) {
            QString text;
            // The upper bound is exclusive, so the added 1 lets maxLength itself occur; 0 gives an
            // empty text.
            const int length = random.bounded(maxLength + 1);
            for (int k = 0; k < length; ++k)
                text.append(QChar(pool[random.bounded(poolSize)]));
            return text;
        };
        for (int round = 0; round < 20000; ++round) {
            const QString s = randomText(7);
            const QString find = randomText(3);
            QCOMPARE(StartsWithNoCase(s, find), s.startsWith(find, Qt::CaseInsensitive));
            QCOMPARE(EndsWithNoCase(s, find), s.endsWith(find, Qt::CaseInsensitive));
            // Where find is longer than s it is cut to the same length, so that the characters and
            // not just the lengths decide.
            QCOMPARE(EqualsNoCase(s, find.left(s.size())),
                     s.compare(find.left(s.size()), Qt::CaseInsensitive) == 0);
            QCOMPARE(EqualsNoCase(find, s), find.compare(s, Qt::CaseInsensitive) == 0);
            if (find.isEmpty())
                continue;
            // indexOf counts from 0 and gives -1 for no match; adding 1 turns that into InStr's
            // positions from 1 and its 0.
            for (qsizetype start = 1; start <= s.size(); ++start)
                QCOMPARE(InStr(s, find, start),
                         s.indexOf(find, start - 1, Qt::CaseInsensitive) + 1);
        }
    }

    // Long finds (beyond a few units) are sought by a scan that never steps back; it finds
    // what comparing ignoring case at every position finds, also among near matches, case
    // variants and surrogates alone or in pairs.
    void longFindAgreesWithComparison() {
        // Groups of one character's case variants.
        const QList<QStringList> groups = {{u"a"_s, u"A"_s},
                                           {u"k"_s, u"K"_s, QString(QChar(0x212A))},
                                           {u"s"_s, u"S"_s, QString(QChar(0x017F))},
                                           {u"\U00010400"_s, u"\U00010428"_s},
                                           {QString(QChar(0xDC00))},
                                           {QString(QChar(0xD801))},
                                           {u" "_s}};
        QRandomGenerator random(7);
        const auto anyOf = [&](qsizetype count) { return random.bounded(int(count)); };
        // The characters of groups in random variants, one in twenty from another group.
        const auto spell = [&](const QList<int>& chosen) {
            QString text;
            for (int group : chosen) {
                // Only the loop's copy of the group changes, so chosen stays as it was for the
                // next spelling. The strays turn some pieces into near matches.
                if (anyOf(20) == 0)
                    group = anyOf(groups.size());
                text += groups[group][anyOf(groups[group].size())];
            }
            return text;
        };
        for (int round = 0; round < 3000; ++round) {
            QList<int> chosen;
            // Draws n once, from 17 to 24 characters; a surrogate pair takes two units, so find
            // has at least 17 units.
            for (qsizetype n = 17 + anyOf(8); chosen.size() < n;)
                chosen.append(anyOf(groups.size()));
            const QString find = spell(chosen);
            QString s;
            // Joins one to six pieces, each either the whole of chosen spelt anew or its tail from
            // a random place. A tail running into the next piece gives partial matches that
            // overlap a full one.
            for (int piece = anyOf(6); piece >= 0; --piece)
                s += spell(anyOf(2) ? chosen : chosen.mid(anyOf(chosen.size())));
            for (qsizetype start = 1; start <= s.size(); ++start) {
                // The expected result comes from the plain slow way: compare at each position from
                // start on and stop at the first hit; 0 remains if there is none.
                qsizetype expected = 0;
                for (qsizetype at = start - 1; expected == 0 && at < s.size(); ++at)
                    if (QStringView(s).sliced(at).startsWith(find, Qt::CaseInsensitive))
                        expected = at + 1;
                QCOMPARE(InStr(s, find, start), expected);
            }
        }
    }
};

KVR_TEST(TextHelpersTest)
#include "TextHelpersTest.moc"
