/*
 * Checks that decodeUtf8Lossless decodes valid UTF-8 as usual and keeps each byte of an invalid
 * sequence as a lone surrogate, 0xDC00 plus the byte. The rows show single cases, and
 * everyByteSurvives uses encodeBack to turn a decoded text into its bytes again.
 */
#include "KvrTest.h"

#include "gedcom/decoding/Utf8Decoder.h"

using kvr::decodeUtf8Lossless;

namespace {

/// Encodes text as UTF-8, turning each lone U+DC80..U+DCFF back into its byte.
QByteArray encodeBack(const QString& text) {
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // A low surrogate that follows a high one belongs to a character such as U+1F600 and must
        // not be taken for a kept byte.
        const bool paired = QChar::isHighSurrogate(u) && i + 1 < text.size() &&
                            QChar::isLowSurrogate(text[i + 1].unicode());
        if (paired) {
            out += text.mid(i, 2).toUtf8();
            ++i;
        } else if (u >= 0xDC80 && u <= 0xDCFF) {
            // U+DCFC gives back 0xFC.
            out += char(u - 0xDC00);
        } else {
            out += QString(QChar(u)).toUtf8();
        }
    }
    return out;
}

} // namespace

class Utf8DecoderTest : public QObject {
    Q_OBJECT
private slots:
    void decode_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, const char* hex, const char16_t* expected) {
            QTest::newRow(name) << QByteArray::fromHex(hex) << QStringView(expected).toString();
        };
        row("ASCII", "302048454144", u"0 HEAD");
        row("two bytes", "c3a4", u"\u00E4");
        row("three bytes", "e282ac", u"\u20AC");
        row("four bytes", "f09f9880", u"\U0001F600");
        row("highest code point", "f48fbfbf", u"\U0010FFFF");
        row("byte-order mark stays", "efbbbf30", u"\uFEFF0");
        row("stray continuation byte", "4180", u"A\xDC80");
        // Each byte of a rejected sequence is kept by itself, so two bytes give two surrogates and
        // not one replacement character.
        row("overlong two bytes", "c080", u"\xDCC0\xDC80");
        row("overlong three bytes", "e080af", u"\xDCE0\xDC80\xDCAF");
        row("overlong four bytes", "f08fbfbf", u"\xDCF0\xDC8F\xDCBF\xDCBF");
        row("encoded surrogate", "eda080", u"\xDCED\xDCA0\xDC80");
        row("above U+10FFFF", "f4908080", u"\xDCF4\xDC90\xDC80\xDC80");
        // The expected text is split so that the hex escape does not take in the letter A.
        row("lead byte F8", "f841",
            u"\xDCF8"
            u"A");
        row("truncated at the end", "e282", u"\xDCE2\xDC82");
        row("truncated by a letter", "e28241",
            u"\xDCE2\xDC82"
            u"A");
        // Only the first C3 is invalid; decoding resumes at the second, which forms U+00E4 with
        // A4.
        row("truncated by a new lead byte", "c3c3a4", u"\xDCC3\u00E4");
        row("Latin-1 text", "4dfc6c6c6572", u"M\xDCFCller");
    }
    void decode() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QCOMPARE(decodeUtf8Lossless(bytes), expected);
    }

    void everyByteSurvives() {
        QByteArray bytes;
        for (int b = 0; b < 256; ++b)
            bytes += char(b);
        // Puts valid characters, an encoded surrogate, an overlong form, a value above U+10FFFF
        // and a cut sequence between the two runs of all byte values.
        bytes += QByteArray::fromHex("c3a4e282acf09f9880eda080c080f4908080e282");
        for (int b = 255; b >= 0; --b)
            bytes += char(b);
        QCOMPARE(encodeBack(decodeUtf8Lossless(bytes)), bytes);
    }
};

KVR_TEST(Utf8DecoderTest)
#include "Utf8DecoderTest.moc"
