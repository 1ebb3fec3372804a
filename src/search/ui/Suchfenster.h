#pragma once

#include "search/AllHits.h"

#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

class BackgroundScan;
class QCheckBox;
class QCloseEvent;
class QLabel;
class QPushButton;
class RegExBadge;
class TermField;

namespace kvr {
class Document;
class LineStore;
class LoadedText;
struct Replacement;
struct ScanProgress;
} // namespace kvr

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
    /// A scan still running ends first, while the window is whole; nothing of it is shown.
    ~Suchfenster() override;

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
    /// search. Every early end of "Zeige alle" clears it, a stopped or given-up one too.
    bool ZA = false;

    /// The undecided lines at which show-all gives up.
    qint64 undecidedLinesToGiveUp = kvr::kUndecidedLinesToGiveUp;
    /// How long a show-all or replace-all is waited for before it shows its progress and lets
    /// the windows answer.
    std::chrono::milliseconds scanMoment{300};

    /// A show-all or replace-all is running: past a moment, its progress and a button that stops
    /// it, over the top of the hit list or the bottom row of this window. Esc in either window
    /// stops it as the button does, keeping what it found, and the window stays; closing this
    /// window stops it too, and so does closing the hit list, which drops a show-all.
    bool scanning() const;

    /// Every change of the term, typed or set: find-next starts again at line 0; in
    /// regular-expression mode the badge and background show whether it holds special
    /// characters.
    void TextField1_TextChange();
    /// Stores the term in the main window and runs its find-next; an empty term gets a notice.
    void PushButton1_Action();
    /// Lists every line that matches the term in the hit list and closes this window; a scan
    /// that is stopped or gives up at too many lines the engine could not decide lists the hits
    /// found so far, called partial, and the window stays open.
    void PushButton2_Action();
    /// Shows the help on regular expressions.
    void PushButton3_Action();
    /// Replace-all over lines 1 to the last, in one edit batch of the document, which the main
    /// list follows. It changes nothing when it stops before the last line (at a line the engine
    /// could not decide, or on request), when the lines changed while it ran, and in the welcome
    /// text; a notice says why.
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
    /// The hits of a show-all scan, which searched lines, into the hit list with text, the file
    /// as loaded, and the notices of lines the engine could not decide.
    void endShowAll(const kvr::LineStore& lines, const kvr::LoadedText& text,
                    const kvr::PatternHits& hits);
    /// Starts the scan that makes by replace the replacement of lines, the lines of shown, into
    /// result, and puts it in place when it has ended.
    void startReplacement(
        const std::shared_ptr<kvr::Document>& shown, const kvr::LineStore& lines,
        const std::shared_ptr<kvr::Replacement>& result,
        std::function<kvr::Replacement(const kvr::LineStore&, kvr::ScanProgress&)> replace,
        bool byPattern);
    /// Puts replacement, made from before, into document, or tells why nothing changed; a
    /// replacement by a pattern tells the number of lines changed.
    void endReplacement(kvr::Document& document, const kvr::LineStore& before,
                        const kvr::Replacement& replacement, bool byPattern);
    /// The window is closing while a scan may end, with the program when the main window has
    /// gone: then nothing is shown or replaced.
    bool programEnds() const;

    BackgroundScan* scan_ = nullptr;
    bool closing_ = false;
};

/// Search and replace: the open search window, or a new one, created hidden.
QWidget* SuchfensterInstance();
/// The open search window, or null when none is open.
Suchfenster* openSuchfenster();
