#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;

/// The language chooser: the languages the program carries (`kLanguages`), the one in force
/// selected.
/// Applying a language loads and saves its text; cancelling changes nothing. Shown modally,
/// one at a time, reached through SprachwahlInstance().
class Sprachwahl : public QDialog {
    Q_OBJECT
public:
    explicit Sprachwahl(QWidget* parent = nullptr);

    QPushButton* PushButton2 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QTableWidget* Listbox1 = nullptr;

    /// Cancel's caption from the current texts.
    void PushButton2_Open();
    /// Closes the chooser; nothing is applied.
    void PushButton2_Action();
    /// Applies the language named by PushButton1's caption, when the program carries its text.
    void PushButton1_Action();
    /// Fills the rows, takes the focus and selects the row of the language in force.
    void Listbox1_Open();
    /// Puts the selected row's language name on PushButton1; an empty selection keeps it.
    void Listbox1_Change();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
};

/// The open chooser, or a new one.
Sprachwahl* SprachwahlInstance();
