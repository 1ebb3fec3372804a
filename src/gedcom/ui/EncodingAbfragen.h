#pragma once

#include "preferences/WindowSlot.h"

#include <QDialog>
#include <QPoint>
#include <QRect>

class QComboBox;
class QLabel;
class QPushButton;

/// The encoding question: asks for the character encoding of a file whose CHAR line settled
/// nothing. OK stores the chosen name in GewaehlteKodierung (empty for ANSEL); the cancel button
/// and the close box set EncodingAbfrageAbbruch.
class EncodingAbfragen : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 163;
    /// Slot of the window in the window-position arrays.
    static constexpr kvr::WindowSlot Fensternummer = kvr::WindowSlot::EncodingQuestion;

    explicit EncodingAbfragen(QWidget* parent = nullptr);

    /// Top-left corner against a reference rectangle: 20 below its top, centred horizontally
    /// (the half difference truncated toward zero).
    static QPoint placement(const QRect& reference);
    /// Moves the window to its placement against reference.
    void placeAgainst(const QRect& reference);

    QLabel* StaticText1;
    QLabel* StaticText2;
    QPushButton* PushButton1;
    QPushButton* PushButton2;
    QComboBox* PopupMenu1;

    void PushButton1_Action();
    void PushButton2_Action();

    void reject() override;
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Wraps a text wider than its label and makes the label, and the question, as much taller
    /// as its lines need; the controls below move down.
    void fitLabelsToTexts();

    bool answered = false;
};

/// The open encoding question, or a new one.
EncodingAbfragen* EncodingAbfragenInstance();

/// Shows the encoding question modally against reference and returns when it has closed; from
/// another thread it waits for the GUI thread to do so.
void EncodingAbfragenZeigen(const QRect& reference);
