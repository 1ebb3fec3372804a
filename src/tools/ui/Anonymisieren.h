#pragma once

#include "tools/Anonymiser.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kvr {
class Document;
} // namespace kvr

namespace kvr::ui {
class BusyWheel;
} // namespace kvr::ui

/// The anonymisation window: the choice of what to replace in the main window's lines, and the
/// button that replaces it. Modeless, one instance at a time, reached through
/// AnonymisierenInstance(); the choices are not stored, each new window starts with the
/// layout's.
class Anonymisieren : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 545;
    static constexpr int kHeight = 465;
    /// Window slot of the saved rectangle.
    static constexpr int kFensternummer = 14;

    Anonymisieren();

    // Controls, in their focus order after the description.
    QLabel* Label1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QLineEdit* TextField1 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    QCheckBox* CheckBox7 = nullptr;
    QPushButton* PushButton1 = nullptr;
    kvr::ui::BusyWheel* ProgressWheel1 = nullptr;

    /// What the controls choose now.
    kvr::AnonymiseOptions options() const;

    /// The run: anonymises the main window's document as the controls choose, rebuilds the
    /// main window's views and closes. After a failure the views are rebuilt all the same and
    /// the window stays open with its button back.
    void PushButton1_Action();

    /// The replacement the run applies (tests put a failing one in place).
    std::function<void(kvr::Document&, const kvr::AnonymiseOptions&)> anonymiseLines =
        kvr::anonymise;

    /// Esc does nothing: the window has no cancel button.
    void reject() override {}

    /// The open window that is not closing, or a new one (not yet shown).
    static Anonymisieren* instance();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void Event_Open();
    void Event_Close();

    bool closing_ = false;
};
