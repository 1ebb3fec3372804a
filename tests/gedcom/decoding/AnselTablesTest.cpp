/*
 * Checks the tables that link ANSEL codes and Unicode: a hash from character to code, a hash from
 * code to character, and a flat array indexed by the code. A code is either one byte or a mark
 * byte times 256 plus the letter, so 0xE241 is the mark E2 before an A. Fixed samples and counts
 * pin down the contents, and the other tests hold the tables against each other and against Qt's
 * canonical decomposition. All of them read shared tables, which init() builds anew before each
 * run.
 */
#include "KvrTest.h"

#include "gedcom/decoding/AnselTables.h"

#include <map>

namespace {

// Combining mark of each ANSEL mark byte that writes a canonical decomposition.
const std::map<int, char16_t> kMarks{
    {0xE1, u'\u0300'}, {0xE2, u'\u0301'}, {0xE3, u'\u0302'}, {0xE4, u'\u0303'}, {0xE5, u'\u0304'},
    {0xE6, u'\u0306'}, {0xE7, u'\u0307'}, {0xE8, u'\u0308'}, {0xE9, u'\u030C'}, {0xEA, u'\u030A'},
    {0xEE, u'\u030B'}, {0xF0, u'\u0327'}, {0xF1, u'\u0328'}, {0xF2, u'\u0323'}, {0xF3, u'\u0324'},
    {0xF4, u'\u0325'}, {0xF7, u'\u0326'}, {0xF9, u'\u032E'}};

// The codes that do not write their character's decomposition, with the mark the character
// really carries (0 for none).
const std::map<int, char16_t> kExceptions{// hook above
                                          {0xFE59, u'\u0309'},
                                          {0xFE61, u'\u0309'},
                                          {0xFE65, u'\u0309'},
                                          {0xFE69, u'\u0309'},
                                          {0xFE6F, u'\u0309'},
                                          {0xFE75, u'\u0309'},
                                          {0xFE79, u'\u0309'},
                                          // caron drawn as an apostrophe
                                          {0xFE4C, u'\u030C'},
                                          {0xFE64, u'\u030C'},
                                          {0xFE6C, u'\u030C'},
                                          {0xFE74, u'\u030C'},
                                          // cedilla drawn as a comma below
                                          {0xF744, u'\u0327'},
                                          {0xF747, u'\u0327'},
                                          {0xF74B, u'\u0327'},
                                          {0xF74C, u'\u0327'},
                                          {0xF74E, u'\u0327'},
                                          {0xF752, u'\u0327'},
                                          {0xF764, u'\u0327'},
                                          {0xF76B, u'\u0327'},
                                          {0xF76C, u'\u0327'},
                                          {0xF76E, u'\u0327'},
                                          {0xF772, u'\u0327'},
                                          // L and l with middle dot
                                          {0xE74C, 0},
                                          {0xE76C, 0}};

} // namespace

// In these tests 0 stands for "no entry". That works because code 0 has no entry and no code leads
// to the character 0.
class AnselTablesTest : public QObject {
    Q_OBJECT
private slots:
    // Must run before any table is read. It also keeps the entry that rebuildGivesFreshEqualTables
    // adds from reaching another test.
    void init() { VariablenUndMethoden::ANSELCodesBelegen(); }

    void counts() {
        // The reverse table is the larger one because several codes may read as the same
        // character: 0x41, 0xEB41 and 0xEC41 all give A, while the forward table can hold only one
        // code for it.
        QCOMPARE(kvr::ansel::codeTables().ANSELCodes.size(), 472);
        QCOMPARE(kvr::ansel::codeTables().ANSELNachUnicode.size(), 575);
        int flatEntries = 0;
        // Counts the filled places of the flat array, which has to come to the same number as the
        // reverse hash.
        for (char16_t c : kvr::ansel::toUnicode())
            flatEntries += c != 0;
        QCOMPARE(flatEntries, 575);
    }

    void reverseSamples_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("codePoint"); // 0: no entry
        QTest::newRow("0 absent") << 0 << 0;
        QTest::newRow("question mark") << 0x3F << 0x3F;
        QTest::newRow("A") << 0x41 << 0x41;
        QTest::newRow("DEL") << 0x7F << 0x7F;
        QTest::newRow("M acute") << 0xE24D << 0x1E3E;
        QTest::newRow("m acute") << 0xE26D << 0x1E3F;
        // The halves of a ligature mark, EB and EC, add nothing to the character: the pair reads
        // as the bare letter.
        QTest::newRow("ligature first A") << 0xEB41 << 0x41;
        QTest::newRow("ligature second A") << 0xEC41 << 0x41;
        QTest::newRow("ligature first z") << 0xEB7A << 0x7A;
        QTest::newRow("ligature second z") << 0xEC7A << 0x7A;
        QTest::newRow("ligature before digit") << 0xEB30 << 0;
        // 0x40 lies just before A, so this row checks the lower edge of the letters.
        QTest::newRow("ligature before @") << 0xEC40 << 0;
        QTest::newRow("capital eth") << 0xA3 << 0xD0;
        QTest::newRow("small d stroke") << 0xB3 << 0x111;
        QTest::newRow("small eth") << 0xBA << 0xF0;
        // 0xBA appears on both sides with different meanings: as a code it is the small eth,
        // U+00F0, and as a code point it is the ordinal sign, which has the code 0xCE.
        QTest::newRow("masculine ordinal") << 0xCE << 0xBA;
        QTest::newRow("sharp s") << 0xCF << 0xDF;
        QTest::newRow("a hook above") << 0xFE61 << 0x1EA3;
        QTest::newRow("d apostrophe") << 0xFE64 << 0x10F;
        // The caron has two spellings: D takes the mark E9, while the small d in the row above
        // takes FE, the apostrophe form.
        QTest::newRow("D caron") << 0xE944 << 0x10E;
        QTest::newRow("K comma below") << 0xF74B << 0x136;
        QTest::newRow("C cedilla") << 0xF043 << 0xC7;
        QTest::newRow("0xAF") << 0xAF << 0;
        QTest::newRow("0xBB") << 0xBB << 0;
        QTest::newRow("0x80") << 0x80 << 0;
        QTest::newRow("0xA0") << 0xA0 << 0;
        QTest::newRow("0xD0") << 0xD0 << 0;
        QTest::newRow("0xDF") << 0xDF << 0;
        QTest::newRow("grave before digit") << 0xE131 << 0;
        QTest::newRow("mark byte alone") << 0xE1 << 0;
    }

    void reverseSamples() {
        QFETCH(int, code);
        QFETCH(int, codePoint);
        const auto& reverse = kvr::ansel::codeTables().ANSELNachUnicode;
        QCOMPARE(reverse.contains(code), codePoint != 0);
        // value() gives 0 for a missing key, so the same column serves for codes with and without
        // an entry. contains() above tells a missing key from one stored with 0.
        QCOMPARE(reverse.value(code), codePoint);
        QCOMPARE(int(kvr::ansel::toUnicode()[code]), codePoint);
    }

    void oneByteGapsHaveNoEntry() {
        for (int code = 0xC7; code <= 0xCD; ++code)
            QVERIFY2(!kvr::ansel::codeTables().ANSELNachUnicode.contains(code),
                     qPrintable(QString::number(code)));
    }

    void forwardSamples() {
        const auto& forward = kvr::ansel::codeTables().ANSELCodes;
        // U+00B2 is written as a question mark. That goes one way only, as code 0x3F reads back as
        // the question mark itself.
        QCOMPARE(forward.value(0xB2), 0x3F);
        QCOMPARE(forward.value(0x3F), 0x3F);
        QVERIFY(!forward.contains(0x110));
        QVERIFY(!forward.contains(0));
        // The grave mark E1 and the A, 0xE1 * 256 + 0x41.
        QCOMPARE(forward.value(0xC0), 0xE141);
        QCOMPARE(forward.value(0x111), 0xB3);
        QCOMPARE(forward.value(0xF0), 0xBA);
    }

    // Writing a character and reading its code again must give the same character. It follows that
    // no two characters share a code, apart from the one left out below.
    void everyForwardEntryReadsBack() {
        const auto& forward = kvr::ansel::codeTables().ANSELCodes;
        const auto& reverse = kvr::ansel::codeTables().ANSELNachUnicode;
        for (auto it = forward.cbegin(); it != forward.cend(); ++it) {
            // Its code 0x3F belongs to the question mark, so it cannot read back as itself.
            if (it.key() == 0xB2)
                continue;
            QCOMPARE(reverse.value(it.value()), it.key());
        }
    }

    void unusedMarkBytesHaveNoEntry() {
        // The bytes from E0 to FF that are neither in kMarks nor the ligature halves EB and EC nor
        // FE. A byte given entries later has to leave this list.
        for (int mark : {0xE0, 0xED, 0xEF, 0xF5, 0xF6, 0xF8, 0xFA, 0xFB, 0xFC, 0xFD, 0xFF}) {
            for (int second = 0; second <= 0xFF; ++second) {
                const int code = mark * 256 + second;
                QVERIFY2(!kvr::ansel::codeTables().ANSELNachUnicode.contains(code),
                         qPrintable(QString::number(code, 16)));
                QCOMPARE(kvr::ansel::toUnicode()[code], u'\0');
            }
        }
    }

    void flatTableMatchesReverse() {
        const auto& reverse = kvr::ansel::codeTables().ANSELNachUnicode;
        const auto& flat = kvr::ansel::toUnicode();
        // Goes through every value two bytes can form, so the array needs all 65536 places; codes
        // without an entry must hold 0 there and not be left undefined.
        for (int code = 0; code < 65536; ++code)
            QCOMPARE(int(flat[code]), reverse.value(code, 0));
    }

    // Takes each marked letter apart with Qt and compares the parts with its code. For 0xE24D the
    // character is U+1E3E, which decomposes into M and U+0301, and these match the low byte 4D and
    // the mark listed for E2.
    void twoByteEntriesWriteTheirDecomposition() {
        int exceptions = 0;
        int twoByte = 0;
        const auto& reverse = kvr::ansel::codeTables().ANSELNachUnicode;
        for (auto it = reverse.cbegin(); it != reverse.cend(); ++it) {
            const int code = it.key();
            const int mark = code >> 8;
            // One-byte codes have 0 as their high byte and drop out here. The ligature halves are
            // left out because their characters carry no mark to compare.
            if (mark < 0xE0 || mark == 0xEB || mark == 0xEC)
                continue;
            ++twoByte;
            const QChar base(char16_t(code & 0xFF));
            const QString decomposed =
                QString(QChar(char16_t(it.value()))).normalized(QString::NormalizationForm_D);
            const QString label = QString::number(code, 16);
            QVERIFY2(base.isLetter(), qPrintable(label));
            auto exception = kExceptions.find(code);
            if (exception == kExceptions.end()) {
                QVERIFY2(kMarks.count(mark), qPrintable(label));
                // Compares the whole string, so a character that decomposes into more than one
                // mark would fail as well.
                QCOMPARE(decomposed, QString(base) + QChar(kMarks.at(mark)));
                continue;
            }
            ++exceptions;
            // These characters have no canonical decomposition, and form D leaves them as the one
            // character they are.
            if (exception->second == 0)
                QCOMPARE(decomposed.size(), 1);
            else
                QCOMPARE(decomposed, QString(base) + QChar(exception->second));
        }
        QCOMPARE(twoByte, 306);
        // Every code listed in kExceptions must have been met; one that is no longer in the table
        // would otherwise go unnoticed.
        QCOMPARE(exceptions, int(kExceptions.size()));
        QCOMPARE(exceptions, 24);
    }

    void rebuildGivesFreshEqualTables() {
        // Copies, not references: with references, the comparison after the rebuild would hold
        // each table against itself.
        const QHash<int, int> forward = kvr::ansel::codeTables().ANSELCodes;
        const QHash<int, int> reverse = kvr::ansel::codeTables().ANSELNachUnicode;
        // A code with no entry of its own, since E0 is among the unused mark bytes. If the rebuild
        // only filled in entries without emptying the table first, this one would remain and the
        // last comparison would fail.
        kvr::ansel::codeTables().ANSELNachUnicode.insert(0xE0E0, 1);
        VariablenUndMethoden::ANSELCodesBelegen();
        QCOMPARE(kvr::ansel::codeTables().ANSELCodes, forward);
        QCOMPARE(kvr::ansel::codeTables().ANSELNachUnicode, reverse);
    }
};

KVR_TEST(AnselTablesTest)
#include "AnselTablesTest.moc"
