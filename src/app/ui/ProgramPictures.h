#pragma once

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

    const QIcon& button_de();
    const QIcon& button_us();
    const QIcon& button_ru();
    const QIcon& button_es();
    const QIcon& button_fr();
    const QIcon& button_it();
    const QIcon& button_nl();
    const QIcon& button_pl();
    const QIcon& button_pt();
    const QIcon& button_tr();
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
        De,
        Us,
        Ru,
        Es,
        Fr,
        It,
        Nl,
        Pl,
        Pt,
        Tr,
        HeadPicture,
        CheckPicture,
        ConvertPicture,
        PersonenPicture,
        LupePicture,
        LogoPicture,
        PictureCount
    };
    const QIcon& picture(Picture which);

    QString folder_;
    std::array<QIcon, PictureCount> slots_;
    int builds_ = 0;
};

/// The pictures of the running program (kept by the application object; a process-wide set
/// while there is none).
ProgramPictures& Pictures();
