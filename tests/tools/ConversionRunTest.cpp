#include "KvrTest.h"

#include "ConversionFixture.h"

#include "gedcom/LoadSignals.h"
#include "i18n/GermanTexts.h"
#include "tools/ConversionRun.h"

using namespace kvr;

class ConversionRunTest : public QObject {
    Q_OBJECT
private slots:
    void init() { VariablenUndMethoden::LanguageStringsBelegen(); }

    void countSentences_data() {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("0") << qint64(0) << "Keine Datei gesichert";
        QTest::newRow("1") << qint64(1) << "Eine Datei gesichert";
        QTest::newRow("3") << qint64(3) << "Drei Dateien gesichert";
        QTest::newRow("10") << qint64(10) << "Zehn Dateien gesichert";
        QTest::newRow("11") << qint64(11) << "11 Dateien gesichert";
        QTest::newRow("12") << qint64(12) << "12 Dateien gesichert";
    }
    void countSentences() {
        QFETCH(qint64, count);
        QFETCH(QString, sentence);
        QCOMPARE(countSentence(count), sentence);
    }

    void runInOrderWithLineEndsAndClosingLines() {
        test::ConversionFixture fixture;
        const QStringList files = {
            fixture.putSource(QStringLiteral("a.ged"), "0 HEAD\r\n1 CHAR ANSI\r\n0 TRLR"),
            fixture.putSource(QStringLiteral("b.ged"), "not a GEDCOM file\n"),
            fixture.putSource(QStringLiteral("c.ged"), "0 HEAD\r1 CHAR UTF-8\r0 TRLR\r")};
        QStringList events;
        RunHooks hooks;
        hooks.file = fixture.hooks();
        hooks.fileStarts = [&](qsizetype k, qsizetype n) {
            events.append(QStringLiteral("%1/%2").arg(k).arg(n));
        };
        hooks.lineEndFound = [&](const QString& end) { events.append(end); };
        loadSignals().EinlesenAbbrechen = true;
        QCOMPARE(runConversion(files, fixture.folders(), ConversionOptions(), hooks), qint64(2));
        QCOMPARE(events, (QStringList{"1/3", "\r\n", "2/3", "\n", "3/3", "\r"}));
        QCOMPARE(fixture.protocol->mid(fixture.protocol->size() - 3),
                 (QStringList{"------", "*** Konvertierung abgeschlossen ***",
                              "Zwei Dateien gesichert"}));
    }

    void stopEndsBeforeTheNextFile() {
        test::ConversionFixture fixture;
        const QStringList files = {fixture.putSource(QStringLiteral("a.ged"), "0 HEAD\n")};
        std::stop_source stop;
        stop.request_stop();
        RunHooks hooks;
        hooks.file = fixture.hooks();
        QCOMPARE(
            runConversion(files, fixture.folders(), ConversionOptions(), hooks, stop.get_token()),
            qint64(0));
        QVERIFY(fixture.protocol->isEmpty());
    }
};

KVR_TEST(ConversionRunTest)
#include "ConversionRunTest.moc"
