/*
 * Checks the storage that puts many short texts side by side in common blocks and hands them out
 * as ordinary strings. Texts must come back unit for unit, those already shared must keep their
 * data, and a change to one must not reach the next in its block. The strings also have to outlive
 * the object that made them.
 */
#include "KvrTest.h"

#include "core/SharedTextBlocks.h"

#include <vector>

using namespace kvr;

class SharedTextBlocksTest : public QObject {
    Q_OBJECT
private slots:
    void textsAreKeptAsGiven_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("inABlock");
        QTest::newRow("short") << "abc" << true;
        // The number appended has up to three digits (0 to 199), so the longest text here has
        // exactly kLongestKept units. The next row is over the bound even before its number.
        QTest::newRow("near the longest kept")
            << QString(SharedTextBlocks::kLongestKept - 3, u'x') << true;
        QTest::newRow("too long") << QString(SharedTextBlocks::kLongestKept + 1, u'x') << false;
        // Half a surrogate pair doesn't survive a conversion to UTF-8 and back, so this row shows
        // that the UTF-16 units are kept.
        QTest::newRow("lone surrogate") << QString(QChar(0xDC00)) << true;
    }
    void textsAreKeptAsGiven() {
        QFETCH(QString, text);
        QFETCH(bool, inABlock);
        SharedTextBlocks blocks;
        // Texts enough to fill several blocks, each beside the others.
        std::vector<QString> kept;
        for (int i = 0; i < 200; ++i)
            kept.push_back(blocks.keep(text + QString::number(i)));
        for (int i = 0; i < 200; ++i) {
            QCOMPARE(kept[std::size_t(i)], text + QString::number(i));
            // The unit after the text must be a null, although another text may follow in the
            // block.
            QCOMPARE(kept[std::size_t(i)].utf16()[kept[std::size_t(i)].size()], u'\0');
        }
        // A string in a block shares its data with others and so is not detached; one too long for
        // a block owns its data alone.
        QCOMPARE(kept[0].isDetached(), !inABlock);
    }

    void sharedTextsStayShared() {
        SharedTextBlocks blocks;
        const QString table = QStringLiteral("a text of a table");
        const QString held = table + QLatin1Char('!');
        // Comparing addresses, not contents: an equal copy elsewhere would fail.
        QCOMPARE(blocks.keep(table).constData(), table.constData());
        QCOMPARE(blocks.keep(held).constData(), held.constData());
        QVERIFY(blocks.keep(QString()).isNull());
        QCOMPARE(blocks.joined({u"(", u"Zeile", u" ", u"12", u") ", u"x"}), u"(Zeile 12) x");
    }

    // A text changed after it was kept changes alone, also when it is the last of its block.
    void changedTextsLeaveTheirNeighbours() {
        std::vector<QString> kept;
        {
            SharedTextBlocks blocks;
            for (const char* text : {"one", "two", "three"})
                kept.push_back(blocks.copy(QString::fromLatin1(text)));
            // Appending in place would run over "two", the next text copied.
            kept[0] += QStringLiteral(" more");
            QCOMPARE(kept[1], u"two");
        }
        // Without "three", the text "two" is the last one still held, and the object that made the
        // blocks is already gone. Appending and replacing must still leave the first text alone.
        kept.erase(kept.begin() + 2);
        kept[1] += QStringLiteral(" and a longer text after it");
        kept[1].replace(0, 3, QStringLiteral("TWO"));
        QCOMPARE(kept[0], u"one more");
        QCOMPARE(kept[1], u"TWO and a longer text after it");
    }
};

KVR_TEST(SharedTextBlocksTest)

#include "SharedTextBlocksTest.moc"
