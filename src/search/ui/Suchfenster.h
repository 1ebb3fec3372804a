#pragma once

#include <QWidget>

class QCheckBox;
class QCloseEvent;
class QLabel;
class QPushButton;
class RegExBadge;
class TermField;

/// The search window: the term, the replacement, the regular-expression option, the case option
/// "A=a", and the buttons for find-next ("Suchen", then "Weiter"), the list of all hits
/// ("Zeige alle") and replace-all ("Ersetze alle"). Find-next is the main window's: the search
/// button hands the term to it, and the window writes its term and options to the main
/// window's find-next options as they change. One instance at a time, reached through
/// instance(); created hidden.
class Suchfenster : public QWidget {
    Q_OBJECT
public:
    /// The open search window, or a new one, created hidden.
    static Suchfenster* instance();

    /// The search term, coloured as a regular expression while CheckBox1 is checked.
    TermField* TextField1 = nullptr;
    /// "Suchen", then "Weiter" once a search has run; Return and Enter press it from every
    /// control of the window.
    QPushButton* PushButton1 = nullptr;
    /// The term is a regular expression.
    QCheckBox* CheckBox1 = nullptr;
    /// "A=a": a regular expression ignores case.
    QCheckBox* CheckBox2 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    /// "Zeige alle": every matching line in the hit list.
    QPushButton* PushButton2 = nullptr;
    /// The help on regular expressions.
    QPushButton* PushButton3 = nullptr;
    /// Shown over PushButton3 while the term holds special characters; a click opens the help.
    RegExBadge* RoundRectangle1 = nullptr;
    /// "RegEx" on the badge.
    QLabel* StaticText3 = nullptr;
    /// "Ersetze alle".
    QPushButton* PushButton4 = nullptr;
    /// The replacement text.
    TermField* TextField2 = nullptr;

    /// "Zeige alle" is running or ended with a result: "Suchen" stores the term but does not
    /// search. Every early end of "Zeige alle" clears it.
    bool ZA = false;

    /// Every change of the term, typed or set: find-next starts again at line 0; in
    /// regular-expression mode the badge and background show whether it holds special
    /// characters.
    void TextField1_TextChange();
    /// Stores the term in the main window and runs its find-next; an empty term gets a notice.
    void PushButton1_Action();
    /// Lists every line that matches the term in the hit list and closes this window.
    void PushButton2_Action();
    /// Shows the help on regular expressions.
    void PushButton3_Action();
    /// Replace-all over lines 1 to the last, in one edit batch of the document, which the main
    /// list follows.
    void Ersetze();
    /// Find-next found a line ("Weiter" on the search button) or none ("Suchen").
    void showFound(bool found);

protected:
    void closeEvent(QCloseEvent* event) override;
    /// Return and Enter that a control leaves alone (the check boxes, the other buttons).
    void keyPressEvent(QKeyEvent* event) override;

private:
    Suchfenster();

    void CreateControls();
    void openControls();
    /// Widens the controls whose captions need more than their design width: the bottom row's
    /// buttons widen to the left, pushing the ones before them; the first check box pushes the
    /// second.
    void fitToTexts();
    void CheckBox1_Open();
    /// Writes the term and the options to the open main window's find-next options.
    void writeFindNextOptions();
    /// The term as it stands now: its options written, its pattern marked; restart starts
    /// find-next again at line 0, else find-next goes on from its last hit.
    void showTerm(bool restart);
    /// Leaves find-next to the main window as a new search window would find it: without a
    /// term of this window, with its pattern option, case ignored, from line 0.
    void leaveFindNext();
    void Event_Open();
    void Event_Close();
    /// Replace-all with the term as a regular expression, then the notice of the changed lines.
    void replaceByPattern(const QString& pattern, const QString& with);
};

/// Search and replace: the open search window, or a new one, created hidden.
QWidget* SuchfensterInstance();
/// The open search window, or null when none is open.
Suchfenster* openSuchfenster();
