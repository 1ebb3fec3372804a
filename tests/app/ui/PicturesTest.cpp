#include "KvrTest.h"

#include "app/SplitterCursors.h"
#include "app/ui/ProgramPictures.h"

#include <QBitmap>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

bool bitAt(const std::array<std::uint8_t, 32>& rows, int row, int column) {
    const std::uint8_t byte = rows[std::size_t(2 * row + column / 8)];
    return (byte >> (7 - column % 8)) & 1;
}

const char* const kBases[] = {"button_de", "button_us", "button_ru",   "button_es",
                              "button_fr", "button_it", "button_nl",   "button_pl",
                              "button_pt", "button_tr", "Head",        "Check",
                              "Convert",   "Personen",  "Lupe_Button", "Kalvora"};

const QIcon& pictureOf(ProgramPictures& pictures, int index) {
    using Accessor = const QIcon& (ProgramPictures::*)();
    static constexpr Accessor accessors[] = {
        &ProgramPictures::button_de,  &ProgramPictures::button_us, &ProgramPictures::button_ru,
        &ProgramPictures::button_es,  &ProgramPictures::button_fr, &ProgramPictures::button_it,
        &ProgramPictures::button_nl,  &ProgramPictures::button_pl, &ProgramPictures::button_pt,
        &ProgramPictures::button_tr,  &ProgramPictures::Head,      &ProgramPictures::Check,
        &ProgramPictures::Convert,    &ProgramPictures::Personen,  &ProgramPictures::Lupe_Button,
        &ProgramPictures::ProgramLogo};
    return (pictures.*accessors[index])();
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyPictureIsBuilt() {
        ProgramPictures pictures;
        for (int index = 0; index < 16; ++index) {
            const QIcon& icon = pictureOf(pictures, index);
            QVERIFY2(!icon.isNull(), kBases[index]);
            QVERIFY(!icon.pixmap(QSize(16, 16)).isNull());
        }
        const int builds = pictures.builds();
        QCOMPARE(builds, 16);
        for (int index = 0; index < 16; ++index)
            pictureOf(pictures, index);
        QCOMPARE(pictures.builds(), builds);
    }

    void missingFilesAreLookedForAgain() {
        QTemporaryDir folder;
        ProgramPictures pictures(folder.path());
        QVERIFY(pictures.Head().isNull());
        QVERIFY(pictures.Head().isNull());
        QCOMPARE(pictures.builds(), 2);

        // Only the double-scale file present: the picture is made from it.
        QVERIFY(QFile::copy(QStringLiteral(":/pictures/Head@2x.png"),
                            folder.filePath(QStringLiteral("Head@2x.png"))));
        const QIcon& head = pictures.Head();
        QVERIFY(!head.isNull());
        const qint64 key = head.cacheKey();

        // Once built it is kept: the files are not read again.
        QVERIFY(QFile::remove(folder.filePath(QStringLiteral("Head@2x.png"))));
        QCOMPARE(pictures.Head().cacheKey(), key);
        QCOMPARE(&pictures.Head(), &head);
        QCOMPARE(pictures.builds(), 3);
    }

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
        ProgramPictures pictures;
        const QCursor& vertical = pictures.CursorResizeVertical();
        QCOMPARE(&pictures.CursorResizeVertical(), &vertical);
        QCOMPARE(vertical.hotSpot(), QPoint(8, 7));
        QCOMPARE(pictures.CursorResizeHorizontal().hotSpot(), QPoint(8, 7));
        const QBitmap image = vertical.bitmap();
        QCOMPARE(image.size(), QSize(16, 16));
        // Format_Mono keeps the leftmost pixel in the most significant bit: row 6 is the bar.
        const QImage pixels = image.toImage();
        QVERIFY(pixels.pixelIndex(8, 6) != pixels.pixelIndex(0, 6));
        QCOMPARE(pixels.pixelIndex(0, 6), pixels.pixelIndex(8, 7));
    }
};

KVR_TEST(PicturesTest)
#include "PicturesTest.moc"
