#pragma once

#include "preferences/WindowSlot.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace kvr::help {
class LogoCanvas;
class PressableLabel;
} // namespace kvr::help

/// The about window: the logo, the author line with the build date, the author's address, the
/// thanks with the thanked person's address, and OK. The two addresses open on a press. Its
/// texts are set when it opens and kept until it closes. One instance at a time, reached
/// through AboutWindow::instance() (AboutWindowInstance() for the menu).
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 335;
    static constexpr int kHeight = 477;
    /// Window slot of the saved rectangle.
    static constexpr kvr::WindowSlot kFensternummer = kvr::WindowSlot::About;

    /// The open about window, or a new one (not shown yet).
    static AboutWindow* instance();

    QPushButton* PushButton1 = nullptr;
    /// The thanks line.
    QLabel* StaticText4 = nullptr;
    /// What the person thanked contributed.
    QLabel* StaticText5 = nullptr;
    /// The host of the person thanked; a press opens it.
    kvr::help::PressableLabel* StaticText6 = nullptr;
    kvr::help::LogoCanvas* Canvas1 = nullptr;
    /// The author line.
    QLabel* StaticText7 = nullptr;
    /// The author's address; a press opens it.
    kvr::help::PressableLabel* StaticText8 = nullptr;

    void PushButton1_Action();
    void StaticText6_MouseDown();
    void StaticText8_MouseDown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    AboutWindow();

    void CreateControls();
    void PushButton1_Open();
    void StaticText4_Open();
    void StaticText5_Open();
    void StaticText7_Open();
    void Event_Open();
};

/// The open about window, or a new one.
QWidget* AboutWindowInstance();
