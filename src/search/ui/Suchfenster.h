#pragma once

#include <QWidget>

class QCheckBox;
class QCloseEvent;
class QLineEdit;
class QPushButton;

/// The search window: the term, the regular-expression option, the case option "A=a" and the
/// search button. It searches nothing itself: the search button hands the term to the main
/// window's find-next. One instance at a time, reached through instance(); created hidden, so
/// that find-next can read its controls without showing it.
class Suchfenster : public QWidget {
    Q_OBJECT
public:
    /// The open search window, or a new one, created hidden.
    static Suchfenster* instance();

    /// The search term.
    QLineEdit* TextField1 = nullptr;
    /// "Suchen", then "Weiter" once a search has run; the default button.
    QPushButton* PushButton1 = nullptr;
    /// The term is a regular expression.
    QCheckBox* CheckBox1 = nullptr;
    /// "A=a": a regular expression ignores case.
    QCheckBox* CheckBox2 = nullptr;

    /// Every change of the term, typed or set: find-next starts again at line 0.
    void TextField1_TextChange();
    /// Stores the term in the main window and runs its find-next; an empty term gets a notice.
    void PushButton1_Action();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Suchfenster();

    void CreateControls();
    void PushButton1_Open();
    void CheckBox1_Open();
    void CheckBox1_Close();
    void Event_Open();
    void Event_Close();
};
