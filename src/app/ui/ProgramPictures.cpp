/*
 * Loads icons on demand and keeps each in a slot of its own. The named accessors pass through
 * picture(), a known language code through flag(), and both hand their slot to build(), which
 * fills it if it is still null. The references returned point into the object and are valid as
 * long as it lives.
 */
#include "app/ui/ProgramPictures.h"

#include "app/ui/App.h"

#include <QFileInfo>

namespace {

struct PictureFiles {
    const char* base;
    int scales;
};

// Indexed by the Picture enum, so both must keep the same order: LupePicture is 4 and finds
// "Lupe_Button".
constexpr PictureFiles kFiles[] = {
    {"Head", 3}, {"Check", 3}, {"Convert", 3}, {"Personen", 3}, {"Lupe_Button", 3}, {"Kalvora", 3},
};

/// The flags have files for two display scales.
constexpr int kFlagScales = 2;

} // namespace

ProgramPictures::ProgramPictures(QString folder) : folder_(std::move(folder)) {}

const QIcon& ProgramPictures::picture(Picture which) {
    const PictureFiles& files = kFiles[which];
    return build(slots_[std::size_t(which)], QLatin1String(files.base), files.scales);
}

const QIcon& ProgramPictures::flag(QStringView code) {
    for (std::size_t i = 0; i < kvr::i18n::kLanguages.size(); ++i) {
        if (kvr::i18n::kLanguages[i].flagCode == code)
            return build(flags_[i], QStringLiteral("button_") + code.toString(), kFlagScales);
    }
    static const QIcon none;
    return none;
}

const QIcon& ProgramPictures::build(QIcon& slot, const QString& base, int scales) {
    if (!slot.isNull())
        return slot;
    ++builds_;
    QIcon icon;
    for (int scale = 1; scale <= scales; ++scale) {
        const QString name = base + (scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale)) +
                             QStringLiteral(".png");
        const QString path = folder_ + QLatin1Char('/') + name;
        // A QIcon stops being null once a file name is added, even for a missing file. The test
        // keeps the slot null in that case, so the next call tries again.
        if (QFileInfo::exists(path))
            icon.addFile(path);
    }
    slot = icon;
    return slot;
}

const QIcon& ProgramPictures::Head() {
    return picture(HeadPicture);
}
const QIcon& ProgramPictures::Check() {
    return picture(CheckPicture);
}
const QIcon& ProgramPictures::Convert() {
    return picture(ConvertPicture);
}
const QIcon& ProgramPictures::Personen() {
    return picture(PersonenPicture);
}
const QIcon& ProgramPictures::Lupe_Button() {
    return picture(LupePicture);
}
const QIcon& ProgramPictures::ProgramLogo() {
    return picture(LogoPicture);
}

ProgramPictures& Pictures() {
    if (App* app = AppInstance())
        return app->pictures();
    static ProgramPictures fallback;
    return fallback;
}
