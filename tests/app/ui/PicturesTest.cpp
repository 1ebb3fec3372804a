/*
 * Checks that ProgramPictures yields a usable icon from each getter and builds it on first request
 * only. One table pairs getters with names, and the first test walks it twice, comparing the build
 * counter after each pass. The second test points the class at an empty temporary folder to show
 * that a failed look is repeated while a successful one is kept.
 */
#include "KvrTest.h"

#include "app/ui/ProgramPictures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

/// Each picture: the base of its file names and its getter.
struct PictureCase {
    // Used here only to name the picture when a check fails; no file is opened by it.
    QString base;
    std::function<const QIcon&(ProgramPictures&)> get;
};

QList<PictureCase> pictureCases() {
    QList<PictureCase> cases;
    for (const kvr::i18n::Language& language : kvr::i18n::kLanguages) {
        const QStringView code = language.flagCode;
        // The lambda keeps a view, not a copy, so the language table's text must outlive the
        // returned list.
        cases.append(
            {QStringLiteral("button_") + code.toString(),
             [code](ProgramPictures& pictures) -> const QIcon& { return pictures.flag(code); }});
    }
    cases.append({QStringLiteral("Head"), &ProgramPictures::Head});
    cases.append({QStringLiteral("Check"), &ProgramPictures::Check});
    cases.append({QStringLiteral("Convert"), &ProgramPictures::Convert});
    cases.append({QStringLiteral("Personen"), &ProgramPictures::Personen});
    cases.append({QStringLiteral("Lupe_Button"), &ProgramPictures::Lupe_Button});
    cases.append({QStringLiteral("Kalvora"), &ProgramPictures::ProgramLogo});
    return cases;
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyPictureIsBuilt() {
        ProgramPictures pictures;
        const QList<PictureCase> cases = pictureCases();
        for (const PictureCase& picture : cases) {
            const QIcon& icon = picture.get(pictures);
            QVERIFY2(!icon.isNull(), qPrintable(picture.base));
            QVERIFY(!icon.pixmap(QSize(16, 16)).isNull());
        }
        const int builds = pictures.builds();
        // One build per case: a getter that built twice, or two cases sharing a picture, would
        // break the equality.
        QCOMPARE(builds, int(cases.size()));
        for (const PictureCase& picture : cases)
            picture.get(pictures);
        QCOMPARE(pictures.builds(), builds);
        // A code of no language gives a null icon; asked last, it cannot disturb the counts above.
        QVERIFY(pictures.flag(u"xx").isNull());
    }

    void missingFilesAreLookedForAgain() {
        QTemporaryDir folder;
        ProgramPictures pictures(folder.path());
        QVERIFY(pictures.Head().isNull());
        QVERIFY(pictures.Head().isNull());
        // Failed tries count too, so two calls give 2.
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
        // Two failed tries plus one successful build make 3; the later calls add none.
        QCOMPARE(pictures.builds(), 3);
    }
};

KVR_TEST(PicturesTest)
#include "PicturesTest.moc"
