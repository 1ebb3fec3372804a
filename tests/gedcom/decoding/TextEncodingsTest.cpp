/*
 * Checks the decoding of bytes by character set name, and the byte order and decoding of UTF-16.
 * Table rows pair short byte strings with the text they must give, and names that cannot be
 * decoded must be refused by hasDecoder and decodeBytes alike. Large texts are decoded both whole
 * and in parts, which must agree, and a stop flag must end the work with an exception. The names
 * offered by the encoding question are checked separately, since being offered and being decodable
 * are different things.
 */
#include "KvrTest.h"

#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/decoding/Utf16Decoding.h"

class TextEncodingsTest : public QObject {
    Q_OBJECT
private slots:
    void questionRowsDecode_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        // Each row decodes bytes on which its character set differs from its neighbours.
        const auto row = [](const char* name, const char* hex, const char16_t* expected) {
            // The view ends at the first zero code unit, so an expected text cannot contain
            // U+0000.
            QTest::newRow(name) << QString::fromLatin1(name) << QByteArray::fromHex(hex)
                                << QStringView(expected).toString();
        };
        // C3 A4 is a valid pair and gives one character. The second A4 has no lead byte and is
        // kept as U+DCA4.
        row("UTF-8", "c3a4a4", u"\u00E4\xDCA4");
        // There is no mark, and the zero bytes at odd offsets show little-endian order: A4 00 is
        // U+00A4 and 20 00 a space.
        row("UNICODE", "a4002000", u"\u00A4 ");
        row("ASCII", "a4e9", u"\u00A4\u00E9");
        row("WindowsANSI", "80a4", u"\u20AC\u00A4");
        // One byte can give more than one character: C0 becomes U+05DC followed by U+05B9, so five
        // bytes give six characters.
        row("MacHebrew", "e0a6c1c081", u"\u05D0\u20AA\u201E\u05DC\u05B9\uFB1F");
        row("MacGreek", "a4", u"\u039B");
        row("MacCentralEurRoman", "81", u"\u0100");
        row("MacTurkish", "da", u"\u011E");
        // 80 stays the control code U+0080 here, while the WindowsLatin1 row turns it into the
        // euro sign.
        row("ISOLatin1", "a480", u"\u00A4\u0080");
        row("ISOLatin2", "a1", u"\u0104");
        row("ISOLatin3", "a1", u"\u0126");
        row("ISOLatin4", "a2", u"\u0138");
        row("ISOLatin5", "d0", u"\u011E");
        row("ISOLatin6", "a4", u"\u012A");
        row("ISOLatin7", "a1", u"\u201D");
        row("ISOLatin8", "a1", u"\u1E02");
        row("ISOLatin9", "a4", u"\u20AC");
        row("ISOLatinArabic", "c7", u"\u0627");
        row("ISOLatinCyrillic", "b0", u"\u0410");
        row("ISOLatinGreek", "c1", u"\u0391");
        row("ISOLatinHebrew", "e0", u"\u05D0");
        row("DOSLatin1", "9b", u"\u00F8");
        row("DOSLatin2", "a4", u"\u0104");
        row("DOSLatinUS", "9b", u"\u00A2");
        row("WindowsCyrillic", "c0", u"\u0410");
        row("WindowsGreek", "c1", u"\u0391");
        row("WindowsHebrew", "e0", u"\u05D0");
        row("WindowsLatin1", "80a4", u"\u20AC\u00A4");
        row("WindowsLatin2", "a5", u"\u0104");
        row("WindowsLatin5", "d0", u"\u011E");
        row("MacRoman", "8aa4", u"\u00E4\u00A7");
        // The control codes that the converter's table moves stay as they are.
        row("CodePage437", "1a1c7f8281c4e1", u"\u001A\u001C\u007F\u00E9\u00FC\u2500\u00DF");
    }
    void questionRowsDecode() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QVERIFY(kvr::hasDecoder(name));
        const auto text = kvr::decodeBytes(name, bytes);
        QVERIFY(text.has_value());
        QCOMPARE(*text, expected);
        // Names are matched without regard to case.
        QCOMPARE(kvr::decodeBytes(name.toLower(), bytes), text);
    }

    // Decoded in parts, a text larger than a part is the one decoded whole: parts end after a
    // line end's byte, never within a character, also on a line longer than a part.
    void partsGiveTheWholeText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("UTF-8, CR+LF")
            << "UTF-8" << QByteArray("1 NAME J\xc3\xa4ger \xe2\x82\xac") << QByteArray("\r\n");
        // Each line ends in broken sequences: C3 without its second byte, then E2 82 without its
        // third. A part that ends after the CR must treat them just as the whole text does.
        QTest::newRow("UTF-8, invalid bytes, CR")
            << "UTF-8" << QByteArray("1 NOTE \xc3\xe2\x82") << QByteArray("\r");
        QTest::newRow("code page 1252, LF")
            << "WindowsANSI" << QByteArray("1 NOTE \x80\xa4") << QByteArray("\n");
        QTest::newRow("MacHebrew")
            << "MacHebrew" << QByteArray("1 NOTE \xe0\xa6") << QByteArray("\n");
        QTest::newRow("code page 437")
            << "CodePage437" << QByteArray("1 NOTE \x1a\x82") << QByteArray("\r\n");
        // A cut after its LF byte would split a code unit.
        QTest::newRow("UTF-16") << "UNICODE" << QByteArray::fromHex("310020004e00e400")
                                << QByteArray::fromHex("0a00");
        // Two-byte characters from an odd offset on: a cut at a round size falls within one.
        QTest::newRow("one line longer than a part")
            << "UTF-8" << QByteArray("1 NOTE ") + QByteArray("\xc3\xa4").repeated(3 << 19)
            << QByteArray();
    }
    void partsGiveTheWholeText() {
        QFETCH(QString, name);
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, lineEnd);
        QByteArray bytes;
        // Fills up to at least 3 << 20 = 3145728 bytes. The row with one long line has 7 + 2 *
        // 1572864 = 3145735 bytes, so it is added once and stays a single line.
        while (bytes.size() < (3 << 20))
            bytes += line + lineEnd;
        const std::optional<QString> whole = kvr::decodeBytes(name, bytes);
        // Without this check the comparison below would also pass if both calls returned no text.
        QVERIFY(whole.has_value());
        QCOMPARE(kvr::decodeBytes(name, bytes, {}), whole);

        // The flag is set before the call begins, so the decoding has to notice it and throw
        // instead of returning a text. The flag is passed by address and must outlive the call.
        const std::atomic<bool> stop = true;
        QVERIFY_THROWS_EXCEPTION(kvr::PassStopped, kvr::decodeBytes(name, bytes, {&stop}));
    }

    void rowsWithoutDecoder_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("ANSEL is converted elsewhere") << "Ansel";
        QTest::newRow("no converter") << "MacGeorgian";
        QTest::newRow("unknown name") << "EBCDIC";
        QTest::newRow("empty") << "";
    }
    void rowsWithoutDecoder() {
        QFETCH(QString, name);
        QVERIFY(!kvr::hasDecoder(name));
        // The bytes are plain ASCII, so a refusal can only be due to the name.
        QVERIFY(!kvr::decodeBytes(name, "abc").has_value());
    }

    void questionNames() {
        const QStringList& names = kvr::encodingQuestionNames();
        QCOMPARE(names.size(), 32);
        // The preselected row is an index into this list, so a change in the order of the names
        // has to move it too. The dialog's tests also count on 32 rows and on WindowsANSI.
        QCOMPARE(names.at(kvr::kPreselectedEncodingRow), u"WindowsANSI");
        QCOMPARE(names.first(), u"UTF-8");
        QCOMPARE(names.last(), u"WindowsLatin5");
        QCOMPARE(kvr::encodingQuestionName(u"ansel"), u"Ansel");
        // MacRoman can be decoded, as its row above shows, but the question does not offer it.
        QVERIFY(kvr::encodingQuestionName(u"MacRoman").isEmpty());
    }

    void utf16_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("littleEndian");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, const char* hex, bool le, const char16_t* text) {
            QTest::newRow(name) << QByteArray::fromHex(hex) << le << QStringView(text).toString();
        };
        row("mark, little-endian", "fffe30000d00", true, u"\uFEFF0\r");
        row("mark, big-endian", "feff0030000d", false, u"\uFEFF0\r");
        // With no mark the zero bytes decide. ASCII characters have a zero high byte; at odd
        // offsets it comes second, which means little-endian.
        row("no mark, zeros at odd offsets", "300020004800", true, u"0 H");
        row("no mark, zeros at even offsets", "003000200048", false, u"0 H");
        // With neither mark nor zeros little-endian is assumed: 0D 0A gives U+0A0D, where
        // big-endian would give U+0D0A.
        row("no zeros: little-endian", "0d0a410a", true, u"\u0A0D\u0A41");
        row("code unit with CR and LF bytes", "fffe0d0a0a0d", true, u"\uFEFF\u0A0D\u0D0A");
        // The byte left after the last full pair becomes one U+FFFD and is not dropped.
        row("odd length", "fffe300041", true, u"\uFEFF0\uFFFD");
        row("lone mark byte", "ff", true, u"\uFFFD");
        row("empty", "", true, u"");
    }
    void utf16() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, littleEndian);
        QFETCH(QString, expected);
        QCOMPARE(kvr::isLittleEndianUtf16(bytes), littleEndian);
        QCOMPARE(kvr::decodeUtf16(bytes), expected);
    }
};

KVR_TEST(TextEncodingsTest)
#include "TextEncodingsTest.moc"
