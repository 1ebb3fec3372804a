/*
 * Checks the splitter cursors in two steps: the bit rows unpacked from their records, and the
 * finished cursors that are handed out by reference. The hot spot is stored as row 7 and column 8,
 * which becomes QPoint(8, 7) because a point takes the column first.
 */
#include "KvrTest.h"

#include "core/ui/SplitterCursors.h"

#include <QBitmap>

namespace {

// Each of the 16 rows takes two bytes, leftmost pixel in the top bit. Row 6, column 8 is byte 13,
// shifted by 7. Row and column must be 0 to 15.
bool bitAt(const std::array<std::uint8_t, 32>& rows, int row, int column) {
    const std::uint8_t byte = rows[std::size_t(2 * row + column / 8)];
    return (byte >> (7 - column % 8)) & 1;
}

} // namespace

class SplitterCursorsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cursorBits_data() {
        QTest::addColumn<bool>("vertical");
        QTest::newRow("vertical") << true;
        QTest::newRow("horizontal") << false;
    }

    void cursorBits() {
        QFETCH(bool, vertical);
        const kvr::CursorBits bits = kvr::unpackCursor(vertical ? kvr::resizeVerticalRecord()
                                                                : kvr::resizeHorizontalRecord());
        QCOMPARE(bits.hotRow, 7);
        QCOMPARE(bits.hotColumn, 8);
        if (vertical) {
            // Row 7 is the gap between the bars: white across the mask.
            QCOMPARE(bits.image[14], std::uint8_t(0));
            QCOMPARE(bits.image[15], std::uint8_t(0));
            // Bytes 14 and 15 are row 7; 0x7F leaves only column 0 out of the mask.
            QCOMPARE(bits.mask[14], std::uint8_t(0x7F));
            QCOMPARE(bits.mask[15], std::uint8_t(0xFF));
            QVERIFY(bitAt(bits.image, 6, 8) && bitAt(bits.image, 8, 8));
            // The arrow's tip at the top.
            QVERIFY(bitAt(bits.image, 1, 8));
            QVERIFY(!bitAt(bits.image, 1, 7));
        } else {
            // Column 8 lies between the bars in columns 7 and 9.
            for (int row = 2; row <= 14; ++row) {
                QVERIFY(bitAt(bits.image, row, 7));
                QVERIFY(!bitAt(bits.image, row, 8));
                QVERIFY(bitAt(bits.image, row, 9));
                QVERIFY(bitAt(bits.mask, row, 8));
            }
        }
    }

    void cursorsAreBuiltOnce() {
        const QCursor& vertical = kvr::ui::resizeVerticalCursor();
        // Equal addresses show that the second call returned the same object, not an equal copy.
        QCOMPARE(&kvr::ui::resizeVerticalCursor(), &vertical);
        QCOMPARE(vertical.hotSpot(), QPoint(8, 7));
        QCOMPARE(kvr::ui::resizeHorizontalCursor().hotSpot(), QPoint(8, 7));
        const QBitmap image = vertical.bitmap();
        QCOMPARE(image.size(), QSize(16, 16));
        // Format_Mono keeps the leftmost pixel in the most significant bit: row 6 is the bar.
        const QImage pixels = image.toImage();
        // The pixels are compared with each other, not with 0 or 1, since the colour table decides
        // which index means a set bit. Column 0 lies outside the bar.
        QVERIFY(pixels.pixelIndex(8, 6) != pixels.pixelIndex(0, 6));
        // The gap at the hot spot has the same colour as the ground beside the bar.
        QCOMPARE(pixels.pixelIndex(0, 6), pixels.pixelIndex(8, 7));
    }
};

KVR_TEST(SplitterCursorsTest)
#include "SplitterCursorsTest.moc"
