#pragma once

#include "preferences/WindowSlot.h"
#include "views/PersonenlisteView.h"

#include <QFont>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QColor;
class QFrame;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QScrollBar;
class QTimer;
class QToolButton;

namespace kvr {
class Document;
class SurnameIndexController;
namespace ui {
class Anchors;
class BusyWheel;
} // namespace ui
} // namespace kvr

class ListCanvas;

/// The person list: the surnames of the loaded file with their numbers of persons, a letter
/// bar that scrolls to a letter's surnames and a given-name filter; a chosen surname lists its
/// persons by given names, a hover box shows a person's dates, a splitter moves the boundary
/// of the two columns and both follow the window's size. Its surname index is built by a
/// SurnameIndexController, whose full builds run on a worker; Timer1 and the build's end
/// complete the window's side. One instance at a time, reached through instance()
/// (PersonenlisteInstance() for the other windows). The given-name column, the splitter and
/// the relayout have member files of their own.
class Personenliste : public QWidget, public PersonenlisteView {
    Q_OBJECT
public:
    static constexpr int kWidth = 304;
    static constexpr int kHeight = 495;
    static constexpr int kMinimumHeight = 400;
    /// Window slot of the saved rectangle.
    static constexpr kvr::WindowSlot kFensternummer = kvr::WindowSlot::PersonList;

    /// A hidden window on document's persons, opened: its columns laid out, a full build
    /// started and its saved rectangle taken. document must hold at least one person.
    explicit Personenliste(std::shared_ptr<const kvr::Document> document);
    ~Personenliste() override;

    /// The open window, or a new hidden one; null when the loaded file has no person.
    static Personenliste* instance();
    /// instance() asked for by the user: an open window whose last full build failed builds
    /// its list again.
    static Personenliste* requested();

    /// The index and its full build.
    const kvr::SurnameIndexController& index() const { return *controller_; }
    /// A full build has ended and the window shows its index.
    bool AufbauBeendet() const;

    // The pictures and measures of the surname list.
    /// The measuring picture: 1 × 1, its font the list font at the size of the opening.
    QImage Local;
    QFont LocalFont;
    /// The surname list's rows; twice the size of Canvas1 after a full build.
    QImage PL_NachnamenPicture;
    QFont NachnamenFont;
    /// The given-name list's rows.
    QImage PL_VornamenPicture;
    /// The bar over the chosen surname, at row NachnamenBoxPos.
    QImage NachnamenBox;
    qint64 NachnamenBoxPos = 0;
    /// Where the count column of the surname rows ends.
    qint64 maxlaenge = 0;
    /// Where the person-number column of the given-name rows ends.
    qint64 PosIndexnummer = 0;
    /// While set, moving ScrollBar1 redraws nothing.
    bool NoChange = false;

    // The given-name list.
    /// The chosen surname's rows, "given names key|#|index", sorted.
    QStringList liste;
    /// The chosen surname, an index into the surname index; a rebuild or a click below the
    /// last surname can leave it outside, which counts as no surname chosen.
    qint64 VornamenAuswahl = 0;
    /// The person last opened in the person details from this list, 0 for none; its row is
    /// marked.
    qint64 AngezeigtePerson = 0;
    /// Where the last press on Canvas2 went down.
    qint64 Startx = 0;
    qint64 Starty = 0;
    /// Where the press of the splitter drag took hold, in Canvas3's coordinates.
    qint64 altx = 0;

    // Controls.
    ListCanvas* Canvas1 = nullptr;
    ListCanvas* Canvas3 = nullptr;
    QFrame* Separator1 = nullptr;
    kvr::ui::BusyWheel* ProgressWheel1 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    ListCanvas* Canvas2 = nullptr;
    QScrollBar* ScrollBar2 = nullptr;
    QLabel* StaticText1 = nullptr;
    QToolButton* alle = nullptr;
    QFrame* Box = nullptr;
    QLabel* Datum = nullptr;
    QToolButton* Suchbutton = nullptr;
    QTimer* Timer1 = nullptr;
    QLineEdit* TextField1 = nullptr;
    /// Letter button index (0 to 30), the group's id.
    QToolButton* Buchstaben(int index) const { return buchstaben_.at(std::size_t(index)); }
    QButtonGroup* BuchstabenGroup = nullptr;

    /// The height of a row of both lists.
    double rowHeight() override;

    /// Scrolls the surname list to the first surname that begins with button's caption; "?"
    /// to the top. No match scrolls to the last page.
    void Buchstaben_Action(int button);
    /// Rebuilds the full index and shows the surname list from the top once the build ends.
    void alle_Action();
    /// Follows the persons read anew after an edit of the lines: the list is built again as
    /// "alle" builds it, no surname chosen; a file left without persons closes the window.
    void followIndex();
    /// Runs the given-name filter on the text of TextField1.
    void filter();
    /// Draws the rows in view from list index first into PL_NachnamenPicture; repaints Canvas1.
    void Changed(qint64 first) override;

    /// A release on the surname list at x, y (Canvas1's coordinates); third -1 chooses the
    /// surname there: marks it, lists its persons and opens a single person at once. Another
    /// third rebuilds the list of the chosen surname, its bar without text at row y. (-1, -1)
    /// only redraws the given-name rows. A release above the list's first row is ignored.
    void VornamenAufbauen(qint64 x, qint64 y, qint64 third);
    /// Draws the given-name rows in view from list index first into PL_VornamenPicture, in the
    /// persons' sex colours, the shown person marked; repaints Canvas2. Nothing without a
    /// picture or rows.
    void VornameChanged(qint64 first);
    /// Opens person index in the person details window, showing the window first when it is
    /// hidden, and marks it as the shown person. Nothing for an index that names no person, or
    /// while there is no details window.
    void showPerson(qint64 index);
    /// Moves the column boundary by d pixels (to the right when positive), widening the window
    /// by as much; a step that would put the splitter's left at 100 or less or the window below
    /// its minimum width is refused whole.
    void breiteanpassen(qint64 d);
    /// The relayout of both columns while the window is resized, and once a resize has ended
    /// (also the surname picture at the canvas's size and the splitter's height): scroll
    /// steps and ranges, the rows in view redrawn into canvas-sized pictures (a given-name
    /// picture only while a surname's persons are shown).
    void Event_Resizing();
    void Event_Resized();
    /// The pause after a resize step at whose end Event_Resized runs.
    static constexpr int kResizeEndMs = 150;

    // PersonenlisteView.
    void dropGivenNamePicture(bool repaint) override;
    void dropSurnameBox() override;
    void clearCaption() override;
    void setSurnameScrollPosition(qint64 position) override;
    void setSurnameScrollMaximum(qint64 maximum) override;
    void setGivenNameScrollPosition(qint64 position) override;
    double widthOnLocal(const QString& text) override;
    void setPosIndexnummer(qint64 width) override;
    void setLetterButtonEnabled(int button, bool enabled) override;
    QString filterText() override;
    void setNoChange(bool noChange) override;
    double surnameCanvasHeight() override;
    bool newSurnamePicture() override;
    void setSurnamePictureFont() override;
    void repaintLists() override;
    void showNotice(const QString& text) override;
    void startCompletionTimer() override;
    void stopCompletionTimer() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void createLetterButton(int index);
    void openHandlers();
    /// Widens the buttons of the given-name row to their captions.
    void fitFilterRow();
    void Event_Open();
    void Event_CancelClose();
    void Event_Close();
    void Timer1_Action();
    /// Runs step of the build's completion; a failure stops the timer and the wheel before its
    /// notice. Returns whether step completed; after false nothing of the window is touched.
    bool completionTick(const std::function<void()>& step);
    /// The window's side of an ended full build: one notice at most, none after a shortage
    /// told during the build, whose notice has said that it could not be done.
    void completeBuild();
    void onBuildEnded();
    void Canvas1_Paint(QPainter& painter);
    void Canvas1_MouseWheel(QWheelEvent& event);
    void ScrollBar1_ValueChanged(int value);
    void Canvas1_MouseUp(const QMouseEvent& event);
    /// Draws the rows of liste in view from list index first onto PL_VornamenPicture, filled
    /// grey first; a row whose index names no person is left out.
    void drawGivenNameRows(qint64 first);
    /// The bar over surname row of the index, in the colour highlight, with its count and name.
    void drawSurnameBar(qsizetype row, const QColor& highlight);
    void Canvas2_Paint(QPainter& painter);
    void Canvas2_MouseDown(const QMouseEvent& event);
    void Canvas2_MouseUp(const QMouseEvent& event);
    void Canvas2_MouseMove(const QMouseEvent& event);
    void Canvas2_MouseWheel(QWheelEvent& event);
    void Canvas2_MouseEnter();
    void Canvas2_MouseExit();
    void ScrollBar2_ValueChanged(int value);
    void Canvas3_MouseEnter();
    void Canvas3_MouseExit();
    void Canvas3_MouseDown(const QMouseEvent& event);
    void Canvas3_MouseDrag(const QMouseEvent& event);
    void Canvas3_MouseUp(const QMouseEvent& event);
    /// Both relayouts; ended adds what only the end of a resize does.
    void relayout(bool ended);
    /// The scroll bar range of a list of rows in a canvas height pixels high.
    void setListRange(QScrollBar* bar, qsizetype rows, int height);
    bool TextField1_KeyDown(const QKeyEvent& event);
    /// Measures maxlaenge from the index's largest count, in the surname picture's font.
    void measureCountColumn();
    /// A list the pointer enters takes the focus, unless the filter field holds it.
    void takeFocusFromPointer(QWidget* canvas);

    std::shared_ptr<const kvr::Document> document_;
    /// The document's count of summary changes that the list shows (Document::summariesVersion).
    quint64 shownSummaries_ = 0;
    kvr::SurnameIndexController* controller_ = nullptr;
    kvr::ui::Anchors* anchors_ = nullptr;
    /// Separator1 inside Canvas3, placed in window coordinates.
    kvr::ui::Anchors* separatorAnchors_ = nullptr;
    std::array<QToolButton*, 31> buchstaben_{};
    /// Timer1 has fired and waits for the build's end.
    bool completionWaiting_ = false;
    /// alle waits for the build's end.
    bool alleWaiting_ = false;
    /// A filter stopped the build whose end the window was waiting for.
    bool completionDropped_ = false;
    /// Wheel steps below one row, carried to the next wheel event (surname and given-name
    /// lists).
    int wheelRemainder_ = 0;
    int givenNameWheelRemainder_ = 0;
    /// A splitter drag runs: its press was taken.
    bool splitterDragging_ = false;
    /// Where the splitter stood and the pointer was on the screen at the drag's press.
    qint64 splitterPressLeft_ = 0;
    qint64 splitterPressScreenX_ = 0;
    /// The filter field held the focus when the pointer left the window.
    bool filterHadFocus_ = false;
    /// Runs Event_Resized once no resize step came for kResizeEndMs.
    QTimer* resizeEnd_ = nullptr;
    bool closing_ = false;
};

/// The person list, created hidden; null when the loaded file has no person.
QWidget* PersonenlisteInstance();
