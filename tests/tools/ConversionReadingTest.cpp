#include "KvrTest.h"

#include "ConversionFixture.h"
#include "ReportFixture.h"

#include "gedcom/LoadSignals.h"
#include "i18n/GermanTexts.h"
#include "tools/ConversionReading.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace kvr;

namespace {

ConversionOptions optionsWith(bool skipAnsel, bool ansiForUnknown) {
    ConversionOptions options;
    options.skipAnsel = skipAnsel;
    options.ansiForUnknown = ansiForUnknown;
    options.addNote = false;
    return options;
}

QByteArray header(const QByteArray& charLine) {
    return "0 HEAD\n1 SOUR X\n" + charLine + "\n0 @I1@ INDI\n0 TRLR\n";
}

const QString kRecognised = QStringLiteral("Datei als GEDCOM-Datei erkannt");
const QString kNotGedcom = QStringLiteral("Datei ist keine GEDCOM-Datei (Zeile '0 HEAD' fehlt)");

} // namespace

class ConversionReadingTest : public QObject {
    Q_OBJECT
private slots:
    void init() { VariablenUndMethoden::LanguageStringsBelegen(); }

    void decisions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("gedOnly");
        QTest::addColumn<bool>("skipAnsel");
        QTest::addColumn<bool>("ansiForUnknown");
        QTest::addColumn<QStringList>("protocol");
        QTest::addColumn<bool>("written");

        const QString x = QStringLiteral("x.ged");
        const QStringList loaded = {QStringLiteral("------"),
                                    QStringLiteral("Datei 'x.ged' geladen"), kRecognised};
        const auto row = [&](const char* tag, const QByteArray& content, bool skipAnsel, bool ansi,
                             const QStringList& lines, bool written) {
            QTest::newRow(tag) << x << content << true << skipAnsel << ansi << loaded + lines
                               << written;
        };
        row("ANSEL skipped", header("1 CHAR ANSEL"), true, true,
            {QStringLiteral("Kodierung ANSEL nicht bearbeitet")}, false);
        row("ANSEL converted", header("1 CHAR ANSEL"), false, true,
            {QStringLiteral("Kodierung ANSEL erkannt ..."), QStringLiteral("... und konvertiert")},
            true);
        row("UNICODE", header("1 CHAR UNICODE"), true, true,
            {QStringLiteral("Kodierung UNICODE erkannt und konvertiert")}, true);
        row("UTF-8", header("1 CHAR UTF-8"), true, false,
            {QStringLiteral("Kodierung UTF-8 erkannt. Konvertierung nicht erforderlich")}, true);
        row("ASCII", header("1 CHAR ASCII"), true, false,
            {QStringLiteral("Kodierung ASCII erkannt und konvertiert")}, true);
        row("ANSI in small letters", header("1 char ansi"), true, false,
            {QStringLiteral("Kodierung ANSI erkannt und konvertiert")}, true);
        row("WINDOWS", header("1 CHAR WINDOWS"), true, false,
            {QStringLiteral("Kodierung WINDOWS als ANSI erkannt und konvertiert")}, true);
        row("IBM WINDOWS", header("1 CHAR IBM WINDOWS"), true, false,
            {QStringLiteral("Kodierung WINDOWS als ANSI erkannt und konvertiert")}, true);
        row("IBMPC", header("1 CHAR IBMPC"), true, false,
            {QStringLiteral("Kodierung IBMPC als ANSI erkannt und konvertiert")}, true);
        row("IBM PC taken as ANSI", header("1 CHAR IBM PC"), true, true,
            {QStringLiteral(
                "Kodierung unbekannt (1 CHAR IBM PC). ANSI angenommen und konvertiert")},
            true);
        row("UTF8 skipped", header("1 CHAR UTF8"), true, false,
            {QStringLiteral("Kodierung unbekannt. Datei wunschgemäß nicht bearbeitet")}, false);
        row("MACINTOSH taken as ANSI", header(" 1 CHAR MACINTOSH"), true, true,
            {QStringLiteral(
                "Kodierung unbekannt ( 1 CHAR MACINTOSH). ANSI angenommen und konvertiert")},
            true);
        row("long unknown value cut", header("1 CHAR " + QByteArray(300, 'x')), true, true,
            {QStringLiteral("Kodierung unbekannt (1 CHAR %1...). ANSI angenommen und konvertiert")
                 .arg(QString(193, u'x'))},
            true);
        row("char in a NAME line before CHAR",
            "0 HEAD\n1 SOUR X\n2 NAME Richard /Roe/\n1 CHAR UTF-8\n0 TRLR\n", true, true,
            {QStringLiteral("Kodierung UTF-8 erkannt. Konvertierung nicht erforderlich")}, true);
        row("no CHAR taken as ANSI", "0 HEAD\n1 SOUR X\n0 @I1@ INDI\n", true, true,
            {QStringLiteral("Kodierung nicht angegeben. ANSI angenommen und konvertiert")}, true);
        row("no CHAR skipped", "0 HEAD\n1 SOUR X\n0 @I1@ INDI\n", true, false,
            {QStringLiteral("Kodierung nicht angegeben. Datei wunschgemäß nicht bearbeitet")},
            false);
        row("header only", "0 HEAD\n1 SOUR X\n2 VERS 1\n", true, true, {}, false);
        row("10 HEADING", "10 HEADING\n1 CHAR ASCII\n", true, true,
            {QStringLiteral("Kodierung ASCII erkannt und konvertiert")}, true);

        const QStringList notGedcom = {QStringLiteral("------"),
                                       QStringLiteral("Datei 'x.ged' geladen"), kNotGedcom};
        QTest::newRow("no line end")
            << x << QByteArray("0 HEAD") << true << true << true << notGedcom << false;
        QTest::newRow("HEAD without level") << x << QByteArray("HEAD\n1 CHAR ASCII\n") << true
                                            << true << true << notGedcom << false;
        QTest::newRow("empty") << x << QByteArray() << true << true << true << notGedcom << false;
        QTest::newRow("binary") << x << QByteArray("\x00\x01\xFF\x0A\x00", 5) << true << true
                                << true << notGedcom << false;
        QTest::newRow("other extension filtered")
            << QStringLiteral("notes.txt") << header("1 CHAR ASCII") << true << true << true
            << QStringList() << false;
        QTest::newRow("other extension taken")
            << QStringLiteral("notes.txt") << QByteArray("hello\nworld\n") << false << true << true
            << QStringList{QStringLiteral("------"), QStringLiteral("Datei 'notes.txt' geladen"),
                           kNotGedcom}
            << false;
    }
    void decisions() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, gedOnly);
        QFETCH(bool, skipAnsel);
        QFETCH(bool, ansiForUnknown);
        QFETCH(QStringList, protocol);
        QFETCH(bool, written);
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(name, content);
        ConversionOptions options = optionsWith(skipAnsel, ansiForUnknown);
        options.gedOnly = gedOnly;

        const FileOutcome outcome =
            GEDCOMdateiLaden(file, fixture.folders(), options, fixture.hooks());

        if (written)
            protocol.append(QStringLiteral("Datei '%1' gesichert")
                                .arg(name.chopped(4) + QStringLiteral("_UTF-8") + name.right(4)));
        QCOMPARE(*fixture.protocol, protocol);
        QCOMPARE(outcome.saved, written);
        QCOMPARE(QDir(fixture.target.path()).isEmpty(), !written);
    }

    // The copy of a file: "0 HEAD", the CHAR line, "1 NOTE " + payload and "0 TRLR", each
    // followed by the line end.
    void bytes_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("copy");
        const auto file = [](const QByteArray& charValue, const QByteArray& payload,
                             const QByteArray& end = "\r\n") {
            return "0 HEAD" + end + "1 CHAR " + charValue + end + "1 NOTE " + payload + end +
                   "0 TRLR" + end;
        };
        const auto utf8 = [&](const QByteArray& payload, const QByteArray& end = "\r\n") {
            return file("UTF-8", payload, end);
        };
        QTest::newRow("E4 under ANSI") << file("ANSI", "J\xE4") << utf8("J\xC3\xA4");
        QTest::newRow("80 under ANSI") << file("ANSI", "\x80") << utf8("\xE2\x82\xAC");
        QTest::newRow("unassigned 81 under ANSI") << file("ANSI", "\x81") << utf8("\xC2\x81");
        QTest::newRow("84 under IBMPC") << file("IBMPC", "\x84") << utf8("\xC3\xA4");
        QTest::newRow("E4 under ASCII") << file("ASCII", "\xE4") << utf8("\xC3\xA4");
        QTest::newRow("invalid UTF-8 byte kept") << file("UTF-8", "a\xFF"
                                                                  "b")
                                                 << utf8("a\xFF"
                                                         "b");
        QTest::newRow("UTF-8 mark kept")
            << "\xEF\xBB\xBF" + file("UTF-8", "\xC3\xA4") << "\xEF\xBB\xBF" + utf8("\xC3\xA4");
        QTest::newRow("ANSEL") << file("ANSEL", "\xE8"
                                                "a")
                               << utf8("\xC3\xA4");

        const QByteArray text = file("UNICODE", "\xE4");
        QByteArray le("\xFF\xFE");
        QByteArray be("\xFE\xFF");
        QByteArray bareBe;
        QByteArray bareLe;
        for (const char c : text) {
            le += QByteArray(1, c) + QByteArray(1, '\0');
            be += QByteArray(1, '\0') + QByteArray(1, c);
        }
        bareBe = be.sliced(2);
        bareLe = le.sliced(2);
        const QByteArray fromUnicode = file("UTF-8", "\xC3\xA4");
        QTest::newRow("UTF-16LE with mark") << le << "\xEF\xBB\xBF" + fromUnicode;
        QTest::newRow("UTF-16BE with mark") << be << "\xEF\xBB\xBF" + fromUnicode;
        QTest::newRow("UTF-16BE without mark") << bareBe << fromUnicode;
        QTest::newRow("UTF-16LE without mark") << bareLe << fromUnicode;
        QTest::newRow("UTF-16 odd last byte") << bareLe + "x" << fromUnicode + "\xEF\xBF\xBD";

        QTest::newRow("LF") << file("ASCII", "a", "\n") << utf8("a", "\n");
        QTest::newRow("CR") << file("ASCII", "a", "\r") << utf8("a", "\r");
        QTest::newRow("LF CR") << file("ASCII", "a", "\n\r") << utf8("a", "\n\r");
        QTest::newRow("lone LF stays in a CR LF line") << file("ASCII", "a\nb") << utf8("a\nb");
        QTest::newRow("blank lines kept") << QByteArray("0 HEAD\n\n1 CHAR ASCII\n\n0 TRLR")
                                          << QByteArray("0 HEAD\n\n1 CHAR UTF-8\n\n0 TRLR");
    }
    void bytes() {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, copy);
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(QStringLiteral("x.ged"), source);
        ConversionOptions options = optionsWith(false, true);
        options.utf8Suffix = false;
        GEDCOMdateiLaden(file, fixture.folders(), options, fixture.hooks());
        QCOMPARE(fixture.copy(QStringLiteral("x.ged")), copy);
    }

    void lineEnd_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("lineEnd");
        QTest::newRow("CR LF before LF CR") << QByteArray("0 HEAD\n\r1 X\r\n") << "\r\n";
        QTest::newRow("LF CR") << QByteArray("0 HEAD\n\r") << "\n\r";
        QTest::newRow("CR LF before LF") << QByteArray("0 HEAD\n1 X\r\n") << "\r\n";
        QTest::newRow("CR before LF") << QByteArray("0 HEAD\n1 X\r") << "\r";
        QTest::newRow("LF") << QByteArray("x\n") << "\n";
        QTest::newRow("none") << QByteArray("0 HEAD") << QString();
    }
    void lineEnd() {
        QFETCH(QByteArray, content);
        QFETCH(QString, lineEnd);
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(QStringLiteral("x.ged"), content);
        const FileOutcome outcome =
            GEDCOMdateiLaden(file, fixture.folders(), ConversionOptions(), fixture.hooks());
        QCOMPARE(outcome.lineEnd, lineEnd);
    }

    void anselAbortWritesNothing() {
        test::ConversionFixture fixture;
        const QString file = fixture.putSource(QStringLiteral("x.ged"), header("1 CHAR ANSEL"));
        ConversionHooks hooks = fixture.hooks();
        hooks.anselConverting = [](bool converting) {
            if (converting)
                loadSignals().EinlesenAbbrechen = true;
        };
        const FileOutcome outcome =
            GEDCOMdateiLaden(file, fixture.folders(), optionsWith(false, true), hooks);
        loadSignals().EinlesenAbbrechen = false;
        QCOMPARE(fixture.protocol->mid(2),
                 (QStringList{kRecognised, QStringLiteral("Kodierung ANSEL erkannt ..."),
                              QStringLiteral("Abbruch durch Benutzer.")}));
        QVERIFY(!outcome.saved);
        QVERIFY(QDir(fixture.target.path()).isEmpty());
    }

    void unreadableFilesAreReportedWithoutProtocol_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("too large") << "too large";
#ifdef Q_OS_UNIX
        QTest::newRow("pipe") << "pipe";
#endif
    }
    void unreadableFilesAreReportedWithoutProtocol() {
        QFETCH(QString, kind);
        test::ReportFixture report;
        VariablenUndMethoden::LanguageStringsBelegen();
        test::ConversionFixture fixture;
        QString file = fixture.source.filePath(QStringLiteral("x.ged"));
        if (kind == QLatin1String("too large")) {
            QFile sparse(fixture.putSource(QStringLiteral("x.ged"), "0 HEAD\n"));
            QVERIFY(sparse.resize(kMaximumConvertedFileSize + 1));
        }
#ifdef Q_OS_UNIX
        if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
#endif
        const FileOutcome outcome =
            GEDCOMdateiLaden(file, fixture.folders(), ConversionOptions(), fixture.hooks());
        QVERIFY(fixture.protocol->isEmpty());
        QVERIFY(!outcome.saved);
        const std::optional<QString> reported = nextQueuedErrorText();
        QVERIFY(reported);
        QVERIFY2(reported->contains(QStringLiteral("ConvertDialog/GEDCOMdateiLaden")),
                 qPrintable(*reported));
    }
};

KVR_TEST(ConversionReadingTest)
#include "ConversionReadingTest.moc"
