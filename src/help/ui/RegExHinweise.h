#pragma once

#include "preferences/WindowSlot.h"

#include <QWidget>

class QLabel;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace kvr::help {
class LogoCanvas;
} // namespace kvr::help

/// The help on regular expressions for the search window: the table of special characters, a
/// note on the colouring of the search field and example searches, on three pages. Its texts are
/// German in every language; it handles no keys. One instance at a time, reached through
/// RegExHinweise::instance() (RegExHinweiseInstance() for the search window).
class RegExHinweise : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 750;
    static constexpr int kHeight = 450;
    /// Window slot of the saved rectangle.
    static constexpr kvr::WindowSlot kFensternummer = kvr::WindowSlot::RegExHelp;

    /// The open help window, or a new one (not shown yet).
    static RegExHinweise* instance();

    /// The pages "Zeichenerklärung", "Hinweise" and "Beispiele".
    QTabWidget* TabPanel1 = nullptr;
    /// The special characters and their meanings.
    QTableWidget* ListBox1 = nullptr;
    /// The note.
    QLabel* StaticText1 = nullptr;
    /// The examples.
    QLabel* StaticText2 = nullptr;
    /// The logo on the examples page.
    kvr::help::LogoCanvas* Canvas2 = nullptr;
    /// The logo on the note page.
    kvr::help::LogoCanvas* Canvas1 = nullptr;
    /// Redraws Canvas1 once, 100 ms after the window opened.
    QTimer* Timer1 = nullptr;

    void Timer1_Action();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    RegExHinweise();

    void CreateControls();
    void TabPanel1_Open();
    void Event_Open();
};

/// The open help window on regular expressions, or a new one.
QWidget* RegExHinweiseInstance();
