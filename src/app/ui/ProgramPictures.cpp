#include "app/ui/ProgramPictures.h"

#include "app/ui/App.h"

#include <QFileInfo>

namespace {

struct PictureFiles {
    const char* base;
    int scales;
};

constexpr PictureFiles kFiles[] = {
    {"button_de", 2}, {"button_us", 2}, {"button_ru", 2},   {"button_es", 2},
    {"button_fr", 2}, {"button_it", 2}, {"button_nl", 2},   {"button_pl", 2},
    {"button_pt", 2}, {"button_tr", 2}, {"Head", 3},        {"Check", 3},
    {"Convert", 3},   {"Personen", 3},  {"Lupe_Button", 3}, {"Kalvora", 3},
};

} // namespace

ProgramPictures::ProgramPictures(QString folder) : folder_(std::move(folder)) {}

const QIcon& ProgramPictures::picture(Picture which) {
    QIcon& slot = slots_[std::size_t(which)];
    if (!slot.isNull())
        return slot;
    ++builds_;
    const PictureFiles& files = kFiles[which];
    QIcon icon;
    for (int scale = 1; scale <= files.scales; ++scale) {
        const QString name = QLatin1String(files.base) +
                             (scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale)) +
                             QStringLiteral(".png");
        const QString path = folder_ + QLatin1Char('/') + name;
        if (QFileInfo::exists(path))
            icon.addFile(path);
    }
    slot = icon;
    return slot;
}

const QIcon& ProgramPictures::button_de() {
    return picture(De);
}
const QIcon& ProgramPictures::button_us() {
    return picture(Us);
}
const QIcon& ProgramPictures::button_ru() {
    return picture(Ru);
}
const QIcon& ProgramPictures::button_es() {
    return picture(Es);
}
const QIcon& ProgramPictures::button_fr() {
    return picture(Fr);
}
const QIcon& ProgramPictures::button_it() {
    return picture(It);
}
const QIcon& ProgramPictures::button_nl() {
    return picture(Nl);
}
const QIcon& ProgramPictures::button_pl() {
    return picture(Pl);
}
const QIcon& ProgramPictures::button_pt() {
    return picture(Pt);
}
const QIcon& ProgramPictures::button_tr() {
    return picture(Tr);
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
