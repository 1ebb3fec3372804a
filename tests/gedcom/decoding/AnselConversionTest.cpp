/*
 * Feeds ANSEL bytes to the two conversions and checks the text, the status and the progress they
 * report. In ANSEL a mark comes before its letter, so most cases turn on what a mark does with the
 * byte behind it: a letter, another mark, a line end or nothing. The variant that normalises line
 * ends is measured against the plain conversion of a copy prepared beforehand. The abort flag and
 * the notice and beep handlers are shared state; init() and cleanup() put them back around each
 * run, because a flag left set would abort the next conversion.
 */
#include "KvrTest.h"
#include "TextLinesOf.h"

#include "core/Beep.h"
#include "core/Notice.h"
#include "gedcom/decoding/AnselConversion.h"
#include "gedcom/LoadSignals.h"
#include "i18n/LanguageTable.h"

using namespace VariablenUndMethoden;

// Stands at global scope with the full name, because the macro specialises a template of Qt.
Q_DECLARE_METATYPE(VariablenUndMethoden::AnselStatus)

class AnselConversionTest : public QObject {
    Q_OBJECT
private slots:
    void init() { kvr::loadSignals().EinlesenAbbrechen = false; }
    // The handlers set in noMemoryForTheText refer to its locals. They are removed here and not at
    // the end of that test, because a failed check leaves the test early.
    void cleanup() {
        kvr::loadSignals().EinlesenAbbrechen = false;
        setNoticeHandler({});
        kvr::setBeepHandler({});
    }

    void convert_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, const char* hex, const char16_t* expected) {
            QTest::newRow(name) << QByteArray::fromHex(hex) << QStringView(expected).toString();
        };
        row("letters", "414243", u"ABC");
        row("CR stays", "410d42", u"A\rB");
        // The pair E2 41, acute and A, becomes one composed character and not a letter with a
        // combining mark.
        row("mark and letter", "e241", u"\u00C1");
        row("diaeresis", "e861", u"\u00E4");
        row("one-byte code", "a1", u"\u0141");
        row("mark not combined with the letter is dropped", "e15a", u"Z");
        // E8 is used up as the second byte of the pair begun by E2. The pair has no entry, so E2
        // is dropped, E8 gives the character of its own value, and the A stands alone instead of
        // becoming an umlaut.
        row("two marks before a letter", "e2e841",
            u"\u00E8"
            u"A");
        // A single byte without an entry keeps its value as code point.
        row("one-byte code without entry", "80", u"\u0080");
        // Does not go through row(), whose expected text ends at the first zero character and
        // would be empty.
        QTest::newRow("zero byte") << QByteArray(1, '\0') << QString(QChar(0));
        row("first ligature half", "eb41", u"A");
        row("second ligature half", "ec61", u"a");
        row("question mark", "3f", u"?");
        // The mark and the CR have no entry as a pair. The mark goes, but the line end must stay,
        // or two lines would run together.
        row("mark before a line end", "e20d41", u"\rA");
        // With no byte left to pair with, a mark is not dropped but kept under its own value.
        row("trailing mark", "41e2", u"A\u00E2");
        row("lone mark", "e8", u"\u00E8");
        row("mark at the very end after a pair", "e241fe", u"\u00C1\u00FE");
    }
    void convert() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        // Starts at a value that a finished conversion does not leave behind, so the check below
        // shows that progress was really written.
        std::atomic<int> progress = -1;
        const AnselResult result = ANSELToUTF8(bytes, &progress);
        QCOMPARE(result.status, AnselStatus::Complete);
        QCOMPARE(result.text, expected);
        QCOMPARE(progress.load(), kAnselProgressScale);
    }

    void lineEndsNormalisedOnTheWay_data() {
        QTest::addColumn<QByteArray>("bytes");
        const auto row = [](const char* name, const char* hex) {
            QTest::newRow(name) << QByteArray::fromHex(hex);
        };
        row("CR LF", "410d0a42");
        row("LF alone", "410a42");
        row("LF run", "410a0a0a42");
        row("LF run before a CR", "410a0a0d42");
        row("LF CR", "0a0d41");
        row("LF first", "0a41");
        row("LF last", "410a");
        row("LF run after a CR at the end", "410d0a0a");
        row("mark before a CR LF", "41e20d0a42");
        row("mark before an LF", "41e20a42");
        // The mark keeps the CR and the LF from being neighbours in the bytes, although a mark
        // before a line end leaves no character of its own.
        row("mark between a CR and an LF", "410de20a42");
        row("mark before an LF run before a CR", "e20a0a0d41");
        row("mark and LF at the very end", "41e20a");
        row("lone mark", "e2");
        row("only LFs", "0a0a");
    }
    void lineEndsNormalisedOnTheWay() {
        // The same text as converting a copy whose line ends were each made one CR first.
        QFETCH(QByteArray, bytes);
        const QByteArray normalised = kvr::test::lineEndsAsCr(bytes);
        std::atomic<int> progress = -1;
        const AnselResult result = ANSELToUTF8NormalisingLineEnds(bytes, &progress);
        QCOMPARE(result.status, AnselStatus::Complete);
        // Only the agreement of the two ways is checked here; that the plain conversion itself is
        // right rests on convert().
        QCOMPARE(result.text, ANSELToUTF8(normalised).text);
        QCOMPARE(progress.load(), kAnselProgressScale);
    }

    void emptyInput() {
        std::atomic<int> progress = -1;
        const AnselResult result = ANSELToUTF8({}, &progress);
        QCOMPARE(result.status, AnselStatus::Complete);
        QVERIFY(result.text.isEmpty());
        // Empty input is complete at once and leaves the progress untouched, so a caller can't
        // wait for the full scale to appear.
        QCOMPARE(progress.load(), -1);
    }

    void largeInputIsWhole() {
        // Pairs across the progress blocks: every pair must stay one character.
        QByteArray bytes;
        // Repeats the three bytes 62 E2 41. A block whose size is no multiple of three would, at
        // its first or second end, fall between E2 and 41. A pair cut there would come out as two
        // characters, and the total would exceed 70000.
        for (int i = 0; i < 70000; ++i)
            bytes += i % 2 ? QByteArray("\xE2\x41") : QByteArray("b");
        const AnselResult result = ANSELToUTF8(bytes);
        QCOMPARE(result.status, AnselStatus::Complete);
        QCOMPARE(result.text.size(), 70000);
        QCOMPARE(result.text.count(u'\u00C1'), 35000);
        QCOMPARE(result.text.count(u'b'), 35000);
    }

    void abortedConversion() {
        kvr::loadSignals().EinlesenAbbrechen = true;
        const AnselResult aborted = ANSELToUTF8("0 HEAD\r1 CHAR ANSEL");
        QCOMPARE(aborted.status, AnselStatus::Aborted);
        // The conversion reads the flag but does not reset it; that is left to the caller.
        QVERIFY(kvr::loadSignals().EinlesenAbbrechen);

        // Once the flag is cleared, a conversion runs to the end again.
        kvr::loadSignals().EinlesenAbbrechen = false;
        const AnselResult whole = ANSELToUTF8("0 HEAD\r1 CHAR ANSEL");
        QCOMPARE(whole.status, AnselStatus::Complete);
        QCOMPARE(whole.text, u"0 HEAD\r1 CHAR ANSEL");
    }

    void noMemoryForTheText() {
        QStringList notices;
        int beeps = 0;
        setNoticeHandler([&notices](const QString& text) { notices.append(text); });
        kvr::setBeepHandler([&beeps] { ++beeps; });
        // A view longer than any text can be: the reservation fails before a byte is read.
        static const char byte = 'A';
        // The view claims 2^61 bytes but has a single one behind it, so the test holds only as
        // long as memory is reserved before reading. The shift needs a 64-bit qsizetype.
        const QByteArrayView huge(&byte, qsizetype(1) << 61);
        const AnselResult result = ANSELToUTF8(huge);
        QCOMPARE(result.status, AnselStatus::Failed);
        QVERIFY(result.text.isEmpty());
        QCOMPARE(beeps, 1);
        QCOMPARE(notices, QStringList{kvr::languageTable().LanguageString(30)});

        // Opening a file makes it the load's failure, which the load tells once.
        QVERIFY_THROWS_EXCEPTION(std::bad_alloc, ANSELToUTF8NormalisingLineEnds(huge));
        // Unchanged counts show that this variant only throws, without a beep or a notice of its
        // own.
        QCOMPARE(beeps, 1);
        QCOMPARE(notices.size(), 1);
    }
};

KVR_TEST(AnselConversionTest)
#include "AnselConversionTest.moc"
