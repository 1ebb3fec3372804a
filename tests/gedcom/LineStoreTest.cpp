/*
 * Checks LineStore and the decoding that fills it. The decoding tests compare the lines and the
 * count of removed blank lines with a plain reference that decodes the whole text at once, using
 * inputs whose line ends and multi-byte characters fall across block and chunk borders. The
 * editing tests run small scripted steps on a store and compare it with an expected list. They
 * also demand that copies keep their lines, and that an edit whose allocation fails changes
 * nothing.
 */
#include "KvrTest.h"
#include "TextLinesOf.h"

#include "gedcom/decoding/ChunkedDecoding.h"
#include "gedcom/decoding/FileDecoding.h"
#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/decoding/Utf8Decoder.h"
#include "gedcom/LineStore.h"
#include "gedcom/OpenSteps.h"
#include "gedcom/Utf8Save.h"

#include <QRandomGenerator>
#include <QScopeGuard>

#include <new>

using namespace kvr;

namespace {

/// The lines as the whole-text chain gives them: the text decoded, its lines as opening finds
/// them, blank lines removed.
QStringList wholeTextLines(const QByteArray& bytes, bool utf8, qsizetype* blankLines = nullptr) {
    // The reference for the decoding tests. Latin-1 turns each byte into one character, so it
    // serves for the inputs that are not read as UTF-8.
    QStringList lines =
        test::textLinesOf(utf8 ? decodeUtf8Lossless(bytes) : QString::fromLatin1(bytes));
    // Works in place and returns how many lines went, which must equal the decoding's own
    // blankLines.
    const qsizetype removed = RemoveBlankLines(lines);
    if (blankLines)
        *blankLines = removed;
    return lines;
}

// The side under test: the file's bytes go in, and the decoding picks the encoding from the
// header.
VariablenUndMethoden::FileDecoding decoded(const QByteArray& bytes) {
    return VariablenUndMethoden::DecodeFileText(bytes, {});
}

/// A text of about size bytes made of pieces that put line ends, blanks and multi-byte
/// characters (and bytes that are not UTF-8) at every place, so that chunk boundaries fall
/// next to each of them.
QByteArray mixedText(const QByteArray& header, qsizetype size, quint32 seed) {
    // Pieces also combine: the lone "\xC3" followed by "\x80\x80" gives one valid character and
    // one stray byte. Chance thus makes both broken and whole sequences.
    static const char* const pieces[] = {"1 NOTE ",
                                         "abc",
                                         "\r\n",
                                         "\n\r",
                                         "\n\n",
                                         "\r",
                                         "\n",
                                         "\r\r\n",
                                         "   ",
                                         "\t",
                                         "\xC3\xA4",
                                         "\xE2\x82\xAC",
                                         "\xF0\x9D\x84\x9E",
                                         "\xFF",
                                         "\xC3",
                                         "\x80\x80"};
    // A fixed seed gives the same text on each run, so a failing row can be repeated.
    QRandomGenerator random(seed);
    QByteArray text = header;
    while (text.size() < size)
        text += pieces[random.bounded(int(std::size(pieces)))];
    return text;
}

/// One edit as words: "replace I TEXT", "replaceRange I N TEXTS…", "replaceAt I… TEXTS…" (as
/// many indexes as texts), "insert I TEXTS…", "remove I N", "drop I N".
void applyStep(LineStore& store, const QString& step) {
    // Words part at single blanks, so a text in a step cannot hold one. For replaceAt this number
    // is just the first of several indexes.
    const QStringList words = step.split(u' ');
    const qsizetype at = words.at(1).toLongLong();
    if (words.at(0) == u"replace") {
        store.replace(at, words.at(2));
    } else if (words.at(0) == u"replaceRange") {
        store.replace(at, words.at(2).toLongLong(), words.mid(3));
    } else if (words.at(0) == u"replaceAt") {
        // Half of the words after the name are indexes: "replaceAt 0 1 2 P Q R" has 7 words, (7 -
        // 1) / 2 = 3, so the texts start at word 4.
        const qsizetype count = (words.size() - 1) / 2;
        QList<qsizetype> indexes;
        for (qsizetype k = 1; k <= count; ++k)
            indexes.append(words.at(k).toLongLong());
        store.replaceAt(indexes, words.mid(1 + count));
    } else if (words.at(0) == u"insert") {
        store.insert(at, words.mid(2));
    } else if (words.at(0) == u"remove") {
        store.remove(at, words.at(2).toLongLong());
    } else {
        // Other names end up here as a drop, so a new kind of step needs its own branch above.
        store.dropFront(at, words.at(2).toLongLong());
    }
}

} // namespace

class LineStoreTest : public QObject {
    Q_OBJECT
private slots:
    void linesAsTheWholeTextChainGivesThem_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("CR LF") << QByteArray("0 HEAD\r\n1 CHAR UTF-8\r\n0 TRLR\r\n");
        QTest::newRow("LF CR") << QByteArray("0 HEAD\n\r1 CHAR UTF-8\n\r0 TRLR");
        QTest::newRow("LF runs next to a CR vanish")
            << QByteArray("0 HEAD\n1 CHAR UTF-8\n\n\r\n\n1 A\r\n\n\r1 B");
        // Without a CR nearby each LF ends a line of its own, and the empty lines between count as
        // removed blank lines.
        QTest::newRow("a lone LF run ends as many lines")
            << QByteArray("0 HEAD\n1 CHAR UTF-8\n\n\n   \n1 A\n\t\n1 B\n\n\n");
        QTest::newRow("a blank first line goes as every other")
            << QByteArray("  \n1 CHAR UTF-8\n\n1 A\n \n");
        QTest::newRow("only blank lines") << QByteArray("\n\n \r\n\t\n");
        QTest::newRow("no line end") << QByteArray("0 HEAD 1 CHAR UTF-8");
        // The bytes ED A0 80 would encode a lone surrogate, which UTF-8 forbids, while the four
        // bytes after them are a valid character that takes two UTF-16 units.
        QTest::newRow("lone surrogates and a mark") << QByteArray(
            "\xEF\xBB\xBF"
            "0 HEAD\n1 CHAR UTF-8\n1 NOTE \xFF\xC3\n1 NOTE \xED\xA0\x80\xF0\x9D\x84\x9E");
        QTest::newRow("empty") << QByteArray();
    }
    void linesAsTheWholeTextChainGivesThem() {
        QFETCH(QByteArray, bytes);
        qsizetype blankLines = 0;
        const QStringList expected = wholeTextLines(bytes, true, &blankLines);
        const VariablenUndMethoden::FileDecoding result = decoded(bytes);
        QCOMPARE(result.lines.toStringList(), expected);
        QCOMPARE(result.blankLines, blankLines);
    }

    // The header selects the decoder. With CHAR ASCII the bytes above 127 are expected as ISO
    // 8859-1 characters, although the reported encoding is ASCII.
    void chunkBoundaries_data() {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<bool>("utf8");
        for (quint32 seed = 1; seed <= 4; ++seed) {
            QTest::addRow("UTF-8, seed %u", seed)
                << QByteArray("0 HEAD\n1 CHAR UTF-8\n") << seed << true;
            QTest::addRow("ISO 8859-1, seed %u", seed)
                << QByteArray("0 HEAD\n1 CHAR ASCII\n") << seed << false;
        }
    }
    void chunkBoundaries() {
        QFETCH(QByteArray, header);
        QFETCH(quint32, seed);
        QFETCH(bool, utf8);
        // Larger than a few chunks of the parallel decoding.
        const QByteArray bytes = mixedText(header, qsizetype(5) << 20, seed);
        qsizetype blankLines = 0;
        const QStringList expected = wholeTextLines(bytes, utf8, &blankLines);
        const VariablenUndMethoden::FileDecoding result = decoded(bytes);
        QCOMPARE(result.encoding, utf8 ? kEncodingUtf8 : kEncodingAscii);
        // The sizes are compared first, so the loop below stays within both lists.
        QCOMPARE(result.lines.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            // Stops at the first difference and names its index, counted from 0, instead of
            // printing lists of this size.
            if (result.lines.at(i) != expected.at(i))
                QFAIL(qPrintable(QStringLiteral("line %1 differs").arg(i)));
        }
        QCOMPARE(result.blankLines, blankLines);
    }

    // Each run comes to 300,000 bytes or more: "\r\n" 150,000 times is 300,000, and the four-byte
    // mix 80,000 times is 320,000.
    void longRunsOfLineEnds_data() {
        QTest::addColumn<QByteArray>("run");
        QTest::addColumn<int>("repeats");
        QTest::newRow("LF") << QByteArray("\n") << 300'000;
        QTest::newRow("CR LF") << QByteArray("\r\n") << 150'000;
        QTest::newRow("CR") << QByteArray("\r") << 300'000;
        QTest::newRow("LF CR LF LF") << QByteArray("\n\r\n\n") << 80'000;
    }
    void longRunsOfLineEnds() {
        QFETCH(QByteArray, run);
        QFETCH(int, repeats);
        // Runs longer than the blocks the decoding finds its lines in.
        const QByteArray bytes = "0 HEAD\n1 CHAR UTF-8\n1 NOTE a" + run.repeated(repeats) +
                                 "1 NOTE b" + run.repeated(repeats) + "0 TRLR";
        qsizetype blankLines = 0;
        const QStringList expected = wholeTextLines(bytes, true, &blankLines);
        const VariablenUndMethoden::FileDecoding result = decoded(bytes);
        QCOMPARE(result.lines.toStringList(), expected);
        QCOMPARE(result.blankLines, blankLines);
    }

    // The count of a chunk's lines, given its bytes in parts, gives the bound of the whole,
    // wherever a part ends: within a run of line ends, between a line's text and its end, within
    // blanks.
    void lineBoundInParts_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("lines") << QByteArray("0 HEAD\n1 CHAR UTF-8\n0 TRLR\n");
        QTest::newRow("runs of CR and LF") << QByteArray("a\r\n\r\nb\n\r\rc");
        QTest::newRow("blank lines") << QByteArray(" \t\n x \n\n\t\r\n");
        QTest::newRow("no line end") << QByteArray("0 HEAD 1 CHAR UTF-8");
        QTest::newRow("empty") << QByteArray();
    }
    void lineBoundInParts() {
        QFETCH(QByteArray, bytes);
        const qsizetype whole = lineBound(QString::fromLatin1(bytes), true);
        // Cuts at 0 and at the full size make one part empty, which must not disturb the count.
        for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
            LineBoundCount count;
            count.add(QByteArrayView(bytes).first(cut));
            count.add(QByteArrayView(bytes).sliced(cut));
            QCOMPARE(count.bound(), whole);
        }
        // The hardest split: CR and LF of one line end arrive in separate calls, so the counter
        // has to remember what came before.
        LineBoundCount byteByByte;
        for (qsizetype i = 0; i < bytes.size(); ++i)
            byteByByte.add(QByteArrayView(bytes).sliced(i, 1));
        QCOMPARE(byteByByte.bound(), whole);
    }

    void chunkLinesBeyondTheirPlace_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("fits");
        QTest::newRow("line ends of CR and LF bytes")
            << QByteArray("0 HEAD\r\n1 A\r\r\n\n\n0 TRLR\n") << true;
        QTest::newRow("blank lines take no room")
            << QByteArray("\n\n0 HEAD\n \t \n\n\t\r\n1 A \n  \n0 TRLR") << true;
        // Two LF bytes promise few lines, but each x becomes a CR and "1 AxBxCxD" turns into four
        // lines, six in all. The decoding must then give no result.
        QTest::newRow("more lines than CR and LF bytes")
            << QByteArray("0 HEAD\n1 AxBxCxD\n0 TRLR") << false;
    }
    void chunkLinesBeyondTheirPlace() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, fits);
        // A decoding that turns "x" into CR finds more lines than the bytes' line ends give.
        const ChunkCodec crForX{[] {
            // Writes one UTF-16 unit per byte and returns the number written. The cast to uchar
            // keeps bytes above 127 from turning negative before they widen.
            return [](QByteArrayView block, char16_t* out, qsizetype) {
                for (qsizetype i = 0; i < block.size(); ++i)
                    out[i] = block[i] == 'x' ? u'\r' : char16_t(uchar(block[i]));
                return block.size();
            };
        }};
        const std::optional<SplitLines> split = decodeInChunks(bytes, crForX);
        QCOMPARE(split.has_value(), fits);
        if (fits) {
            QStringList lines = test::textLinesOf(QString::fromLatin1(bytes));
            RemoveBlankLines(lines);
            QCOMPARE(split->lines.toStringList(), lines);
        }
    }

    void undecodableBytesSurviveTheSave() {
        const QByteArray bytes("0 HEAD\r\n1 CHAR UTF-8\r\n1 NOTE \xFF\xC3(\xED\xA0\x80\r\n");
        const VariablenUndMethoden::FileDecoding result = decoded(bytes);
        // Shows that the line really carries bytes that could not be decoded; otherwise the
        // equality below would prove little.
        QVERIFY(holdsUndecodableByte(result.lines.at(2)));
        // The save puts a byte-order mark in front, which the input lacks. After it, each byte
        // must come back, the last line end included.
        QCOMPARE(Utf8SaveBytes(result.lines, u"\r\n"), "\xEF\xBB\xBF" + bytes);
    }

    void edits_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("replace a buffer line") << "replace 1 X" << QStringList{"a", "X", "c", "d"};
        QTest::newRow("replace an edited line twice")
            << "replace 1 X|replace 1 Y" << QStringList{"a", "Y", "c", "d"};
        QTest::newRow("replace two by three")
            << "replaceRange 1 2 X Y Z" << QStringList{"a", "X", "Y", "Z", "d"};
        QTest::newRow("replace two by one") << "replaceRange 0 2 X" << QStringList{"X", "c", "d"};
        // Index 4 is the size of the store and so a valid place to insert: the texts go behind the
        // last line.
        QTest::newRow("insert at the end")
            << "insert 4 X Y" << QStringList{"a", "b", "c", "d", "X", "Y"};
        QTest::newRow("remove") << "remove 1 2" << QStringList{"a", "d"};
        // "a" loses its one character and stays as an empty line, "..c" becomes "c", and dropping
        // 9 from the one-character "d" empties it. A drop never removes the line itself.
        QTest::newRow("drop the front of a buffer line and an edited one")
            << "drop 0 1|replace 2 ..c|drop 2 2|drop 3 9" << QStringList{"", "b", "c", ""};
    }
    void edits() {
        QFETCH(QString, edit);
        QFETCH(QStringList, expected);
        const QStringList original{"a", "b", "c", "d"};
        LineStore store(original);
        // Taken before the first step, so the store's edits have to part from whatever the two
        // share.
        const LineStore snapshot = store;
        for (const QString& step : edit.split(u'|'))
            applyStep(store, step);
        QCOMPARE(store.toStringList(), expected);
        // A copy taken before the edits keeps the lines as they were.
        QCOMPARE(snapshot.toStringList(), original);
    }

    // An edit whose allocation fails, any one of them, on a store shared with a copy or its
    // own, leaves the store and the copy as they were; the same edit then goes through whole.
    void failedAllocationKeepsTheStore_data() {
        edits_data();
        QTest::newRow("replace lines of the buffer and edited ones at once")
            << "replace 2 X|replaceAt 0 1 2 P Q R" << QStringList{"P", "Q", "R", "d"};
    }
    void failedAllocationKeepsTheStore() {
        QFETCH(QString, edit);
        QFETCH(QStringList, expected);
        // The last step is the one made to fail; the steps before it just bring the store into its
        // state.
        QStringList steps = edit.split(u'|');
        const QString last = steps.takeLast();
        int allocations = 0;
        int failAt = 0;
        // The count is at least 1 when compared, so with failAt at 0 the probe counts and throws
        // nothing.
        setLineStoreAllocationProbe([&] {
            if (++allocations == failAt)
                throw std::bad_alloc();
        });
        // A failed check returns early from the test; the guard removes the probe then too, before
        // its captured locals are gone.
        const auto restore = qScopeGuard([] { setLineStoreAllocationProbe(nullptr); });
        for (const bool shared : {false, true}) {
            // The probe is active here as well, so failAt has to be 0 whenever a store is
            // prepared.
            const auto prepared = [&] {
                LineStore store(QStringList{"a", "b", "c", "d"});
                for (const QString& step : steps)
                    applyStep(store, step);
                return store;
            };
            // A first run without failure counts the allocations of the edit; the loop below then
            // lets each of them fail in turn.
            LineStore counted = prepared();
            const LineStore countedCopy = shared ? counted : LineStore();
            allocations = 0;
            failAt = 0;
            applyStep(counted, last);
            QCOMPARE(counted.toStringList(), expected);
            const int total = allocations;
            for (int k = 1; k <= total; ++k) {
                LineStore store = prepared();
                const QStringList before = store.toStringList();
                const LineStore copy = shared ? store : LineStore();
                allocations = 0;
                failAt = k;
                QVERIFY_THROWS_EXCEPTION(std::bad_alloc, applyStep(store, last));
                QCOMPARE(store.toStringList(), before);
                if (shared)
                    QCOMPARE(copy.toStringList(), before);
                // The retry runs on the very store that just failed, so damage inside it that
                // equal lines would hide can still show.
                failAt = 0;
                applyStep(store, last);
                QCOMPARE(store.toStringList(), expected);
            }
        }
    }

    void longLinesAndIteration() {
        // Three characters above the limit for one span; the line must still read back as one line
        // of full length.
        const QString longLine(LineStore::kMaxSpanLength + 3, u'x');
        LineStore store(QStringList{"0 HEAD", longLine, "  0 TRLR"});
        QCOMPARE(store.at(1).size(), longLine.size());
        store.dropFront(2, 2);
        QStringList seen;
        for (const QStringView line : store)
            seen.append(line.left(6).toString());
        QCOMPARE(seen, QStringList({"0 HEAD", "xxxxxx", "0 TRLR"}));
        // The left store has an edited line and the right one is freshly built, so equality must
        // go by the lines and not by how they are stored.
        QVERIFY(store == LineStore(QStringList{"0 HEAD", longLine, "0 TRLR"}));
    }
};

KVR_TEST(LineStoreTest)
#include "LineStoreTest.moc"
