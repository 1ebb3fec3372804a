/*
 * Checks three helpers of the start window. The welcome rows pass a text with <CR> markers through
 * makeWelcomeText and compare the line end it settles on and the lines it splits into; the loading
 * rows fix the limits of the progress value; the last test picks a file out of a drop. The three
 * share no state.
 */
#include "KvrTest.h"

#include "app/LoadingProgress.h"
#include "app/WelcomeText.h"

#include <limits>

using namespace kvr;

class WelcomeTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The lineEnd column is what replaces a marker, previous is the line end in force before the
    // call, and zeilenende is the one expected afterwards.
    void welcome_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("lineEnd");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("zeilenende");
        QTest::addColumn<QStringList>("lines");
        const QString german = QStringLiteral("Ziehen Sie eine GEDCOM-Datei in dieses "
                                              "Fenster.<CR><CR>Alternativ können Sie ...");
        const QStringList three{"Ziehen Sie eine GEDCOM-Datei in dieses Fenster.", "",
                                "Alternativ können Sie ..."};
        // In this row and the next two, previous differs from lineEnd, so a result that merely
        // kept the old line end would fail.
        QTest::newRow("LF") << german << "\n"
                            << "\r\n"
                            << "\n"
                            << three;
        QTest::newRow("CR LF") << german << "\r\n"
                               << "\n"
                               << "\r\n"
                               << three;
        QTest::newRow("CR") << german << "\r"
                            << "\n"
                            << "\r" << three;
        // With neither a marker nor a line break in the text there is nothing to derive a line end
        // from, so previous stays, and the "\r\n" on offer is not used.
        QTest::newRow("no marker keeps the line end") << "Nur eine Zeile"
                                                      << "\r\n"
                                                      << "\r"
                                                      << "\r" << QStringList{"Nur eine Zeile"};
        QTest::newRow("empty text is one empty line") << ""
                                                      << "\n"
                                                      << "\n"
                                                      << "\n"
                                                      << QStringList{""};
        // The text has "\n", "\r\n" and a marker that turns into "\n". The pair is the line end
        // reported, although a single "\n" stands before it, yet the text is split at all three.
        QTest::newRow("CR LF in the text comes first") << "a\nb\r\nc<CR>d"
                                                       << "\n"
                                                       << ""
                                                       << "\r\n"
                                                       << QStringList{"a", "b", "c", "d"};
        // "\n\r" counts as one break, so "a" and "b" are neighbours. After "b" a lone "\n" and
        // then a pair follow, which gives the one empty line.
        QTest::newRow("LF CR is one line end") << "a\n\rb\n\n\rc"
                                               << "\n"
                                               << ""
                                               << "\n\r" << QStringList{"a", "b", "", "c"};
        QTest::newRow("four lines from three markers") << "a<CR>b<CR>c<CR>d"
                                                       << "\n"
                                                       << ""
                                                       << "\n"
                                                       << QStringList{"a", "b", "c", "d"};
        // A break at the end opens one more line, which is empty; it is not dropped.
        QTest::newRow("marker at the end") << "a<CR>"
                                           << "\r\n"
                                           << ""
                                           << "\r\n"
                                           << QStringList{"a", ""};
    }
    void welcome() {
        QFETCH(QString, entry);
        QFETCH(QString, lineEnd);
        QFETCH(QString, previous);
        QFETCH(QString, zeilenende);
        QFETCH(QStringList, lines);
        const WelcomeText welcome = makeWelcomeText(entry, lineEnd, previous);
        QCOMPARE(welcome.Zeilenende, zeilenende);
        QCOMPARE(welcome.GEDCOMzeilen, lines);
        // No marker may survive in the joined text, and below, no line may keep a piece of its
        // line end, such as the "\r" of a pair split at "\n".
        QVERIFY(!welcome.Dateiinhalt.contains(QStringLiteral("<CR>")));
        for (const QString& line : welcome.GEDCOMzeilen)
            QVERIFY(!line.contains(u'\r') && !line.contains(u'\n'));
    }

    // The expected value is the quotient, but never less than the current one and never more than
    // an int holds.
    void loadingBar_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("divisor");
        QTest::addColumn<int>("shown");
        QTest::newRow("quotient") << 0 << 250LL << 10LL << 25;
        QTest::newRow("never down") << 30 << 250LL << 10LL << 30;
        // Dividing by 0 would be undefined, so the value is taken undivided: 250.
        QTest::newRow("divisor 0 counts as 1") << 0 << 250LL << 0LL << 250;
        // The quotient needs 64 bits; narrowing it without a limit could turn it negative, so the
        // largest int is expected.
        QTest::newRow("beyond an int")
            << 0 << std::numeric_limits<qint64>::max() << 1LL << std::numeric_limits<int>::max();
        // 250 / -10 is -25, which is below the current 5, so the bar stays where it is.
        QTest::newRow("negative divisor") << 5 << 250LL << -10LL << 5;
    }
    void loadingBar() {
        QFETCH(int, current);
        QFETCH(qint64, value);
        QFETCH(qint64, divisor);
        QFETCH(int, shown);
        QCOMPARE(loadingBarValue(current, value, divisor), shown);
    }

    // The order of the drop decides among local files, and a web address ahead of them is passed
    // over. Without a local file the result is an empty string; QCOMPARE treats null and empty
    // strings as equal, so only emptiness is tested.
    void firstLocalFileOfADrop() {
        const QList<QUrl> urls{QUrl(QStringLiteral("https://example.org/a.ged")),
                               QUrl::fromLocalFile(QStringLiteral("/tmp/first.ged")),
                               QUrl::fromLocalFile(QStringLiteral("/tmp/second.ged"))};
        QCOMPARE(firstLocalFile(urls), QStringLiteral("/tmp/first.ged"));
        QCOMPARE(firstLocalFile({QUrl(QStringLiteral("https://example.org/a.ged"))}), QString());
        QCOMPARE(firstLocalFile({}), QString());
    }
};

KVR_TEST(WelcomeTextTest)
#include "WelcomeTextTest.moc"
