#include "KvrTest.h"

#include "app/ui/ProgramPictures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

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
};

KVR_TEST(PicturesTest)
#include "PicturesTest.moc"
