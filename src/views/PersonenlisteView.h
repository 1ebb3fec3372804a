#pragma once

#include <QString>
#include <QtGlobal>

/// What the surname index's rebuilds do to the person list window, one call per change, in the
/// order the rebuilds make them. The person list window implements it; the rebuilds call it on
/// the GUI thread only.
class PersonenlisteView {
public:
    virtual ~PersonenlisteView() = default;

    /// Drops PL_VornamenPicture; with repaint, Canvas2 repaints with its background erased.
    virtual void dropGivenNamePicture(bool repaint) = 0;
    /// Drops the picture NachnamenBox.
    virtual void dropSurnameBox() = 0;
    /// Empties the text of StaticText1.
    virtual void clearCaption() = 0;
    /// Sets the position of ScrollBar1 (the surname list).
    virtual void setSurnameScrollPosition(qint64 position) = 0;
    /// Sets the maximum of ScrollBar1.
    virtual void setSurnameScrollMaximum(qint64 maximum) = 0;
    /// Sets the position of ScrollBar2 (the given-name list).
    virtual void setGivenNameScrollPosition(qint64 position) = 0;
    /// Width of text on the drawing surface of Local, in pixels.
    virtual double widthOnLocal(const QString& text) = 0;
    /// Sets PosIndexnummer, the width the given-name list gives to person numbers.
    virtual void setPosIndexnummer(qint64 width) = 0;
    /// Enables or disables letter button Buchstaben(button), 0 to 30.
    virtual void setLetterButtonEnabled(int button, bool enabled) = 0;
    /// The text of the filter field TextField1.
    virtual QString filterText() = 0;
    /// Sets NoChange: while it is set, moving ScrollBar1 redraws nothing.
    virtual void setNoChange(bool noChange) = 0;
    /// Height of Canvas1, and of one row of the lists (the list font size + 5), in pixels.
    virtual double surnameCanvasHeight() = 0;
    virtual double rowHeight() = 0;
    /// Makes PL_NachnamenPicture a new picture of the size of Canvas1; returns whether the
    /// picture could be made.
    virtual bool newSurnamePicture() = 0;
    /// Sets the font of PL_NachnamenPicture's drawing surface to the list font and size.
    virtual void setSurnamePictureFont() = 0;
    /// Asks Canvas1 and then Canvas2 to repaint with the background erased.
    virtual void repaintLists() = 0;
    /// Shows text as the program's modal notice.
    virtual void showNotice(const QString& text) = 0;
    /// Draws the surname list from index first on.
    virtual void Changed(qint64 first) = 0;
    /// Arms the one-shot timer Timer1, which completes a full build once AufbauBeendet is set.
    virtual void startCompletionTimer() = 0;
    /// Switches Timer1 off: the build it waits for was stopped.
    virtual void stopCompletionTimer() = 0;
};
