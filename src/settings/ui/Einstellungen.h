#pragma once

#include "preferences/WindowSlot.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTableWidget;

/// The settings window: the two options, and the colours of the main list per record type, one
/// type at a time through the colour dialog or all at once through two presets. It keeps no data
/// of its own: every change goes to the settings model at once and the preferences file takes it
/// at exit. One instance at a time, reached through Einstellungen::instance()
/// (EinstellungenInstance() for the other windows).
class Einstellungen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 269;
    static constexpr int kHeight = 359;
    /// Window slot of the saved rectangle.
    static constexpr kvr::WindowSlot kFensternummer = kvr::WindowSlot::Settings;

    /// The colour the user chose in a dialog that started at start; none when cancelled.
    using ColourChoice = std::function<std::optional<QColor>(const QColor& start)>;

    Einstellungen();

    /// The open window, or a new one, shown.
    static Einstellungen* instance();

    QCheckBox* CheckBox1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    /// The colour list: a row per record type, its name and its six shades.
    QTableWidget* Listbox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;

    /// Asks for a colour; the colour dialog titled "Select a Color" unless a test replaces it.
    ColourChoice chooseColour;

    /// A click on a cell of the colour list: the type named in column 0 of row gets the base
    /// colour the user chooses, with its shades; the lists are repainted unless row is no row.
    void Listbox1_CellClick(int row);
    /// The colourful preset: the start-up colours.
    void PushButton1_Action();
    /// The grey preset.
    void PushButton2_Action();
    /// Stores the box's state into AnalyseAutostart.
    void CheckBox1_Action();
    /// Stores the box's state into NurEbeneNull.
    void CheckBox2_Action();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void CheckBox1_Open();
    void GroupBox1_Open();
    void PushButton1_Open();
    void PushButton2_Open();
    void Listbox1_Open();
    void CheckBox2_Open();
    /// Widens the controls whose captions need more than their design width, and the colour
    /// list so that its columns and rows show whole; the controls after a grown one move, and
    /// the group box and the window grow with what they hold.
    void fitToTexts();
    void Event_Open();
    /// Repaints the colour list in the colours now in force.
    void repaintLists();
};

/// The settings.
QWidget* EinstellungenInstance();
