#pragma once

#include "i18n/Languages.h"

#include <QIcon>
#include <QString>

#include <array>

/// The program's pictures, each built on first use and kept. A picture is read from its image
/// files (one per display scale: "Head.png", "Head@2x.png", …) in the picture folder; while none
/// of them exists it stays null and is looked for again on the next call.
class ProgramPictures {
public:
    /// The pictures compiled into the program.
    static constexpr char kResourceFolder[] = ":/pictures";

    explicit ProgramPictures(QString folder = QString::fromLatin1(kResourceFolder));

    /// The flag of a language by its flag code ("button_" + code); a null picture for a code
    /// that no language of kvr::i18n::kLanguages has.
    const QIcon& flag(QStringView code);
    const QIcon& Head();
    const QIcon& Check();
    const QIcon& Convert();
    const QIcon& Personen();
    const QIcon& Lupe_Button();
    const QIcon& ProgramLogo();

    /// Number of times image files were looked for (each picture build counts once).
    int builds() const { return builds_; }

private:
    enum Picture {
        HeadPicture,
        CheckPicture,
        ConvertPicture,
        PersonenPicture,
        LupePicture,
        LogoPicture,
        PictureCount
    };
    const QIcon& picture(Picture which);
    const QIcon& build(QIcon& slot, const QString& base, int scales);

    QString folder_;
    std::array<QIcon, PictureCount> slots_;
    std::array<QIcon, kvr::i18n::kLanguages.size()> flags_;
    int builds_ = 0;
};

/// The pictures of the running program (kept by the application object; a process-wide set
/// while there is none).
ProgramPictures& Pictures();
