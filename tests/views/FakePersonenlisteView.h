/*
 * Stands in for the person list window in tests. Calls that act on the window become lines of text
 * in one list, so a test can compare what was asked for and in which order. Answers come from
 * public fields that the test sets beforehand, and reading the filter text, the canvas height or
 * the row height leaves no entry. The letter buttons are logged and also kept as state, so their
 * final setting can be checked apart from the calls.
 */
#pragma once

#include "views/PersonenlisteView.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kvr::test {

/// A person list window that records what it is asked to do, one text per call, and keeps the
/// state of its letter buttons.
class FakePersonenlisteView : public PersonenlisteView {
public:
    QStringList calls;
    // Indexed by button number, 0 to 30; all start disabled.
    std::array<bool, 31> buttons{};
    QString filter;
    double canvasHeight = 100;
    double listRowHeight = 17;
    // The answer of newSurnamePicture; set it to false to play a picture that could not be made.
    bool pictureMade = true;

    /// The calls from the first whose text starts with name, or none.
    QStringList callsFrom(const QString& name) const {
        // Matches by prefix, so "setSurnameScroll" finds the position and the maximum call alike,
        // and the arguments can be left out.
        for (qsizetype i = 0; i < calls.size(); ++i)
            if (calls.at(i).startsWith(name))
                return calls.mid(i);
        return {};
    }
    /// The buttons that are enabled, as "1 20 28".
    QString enabledButtons() const {
        QStringList out;
        for (int i = 0; i < int(buttons.size()); ++i)
            if (buttons[i])
                out.append(QString::number(i));
        return out.join(u' ');
    }

    void dropGivenNamePicture(bool repaint) override {
        // A bool argument is written as 1 or 0, so the entry reads "dropGivenNamePicture 1";
        // setNoChange does the same.
        calls.append(QStringLiteral("dropGivenNamePicture %1").arg(repaint));
    }
    void dropSurnameBox() override { calls.append(QStringLiteral("dropSurnameBox")); }
    void clearCaption() override { calls.append(QStringLiteral("clearCaption")); }
    void setSurnameScrollPosition(qint64 position) override {
        calls.append(QStringLiteral("setSurnameScrollPosition %1").arg(position));
    }
    void setSurnameScrollMaximum(qint64 maximum) override {
        calls.append(QStringLiteral("setSurnameScrollMaximum %1").arg(maximum));
    }
    void setGivenNameScrollPosition(qint64 position) override {
        calls.append(QStringLiteral("setGivenNameScrollPosition %1").arg(position));
    }
    double widthOnLocal(const QString& text) override {
        calls.append(QStringLiteral("widthOnLocal ") + text);
        // A fixed 6.5 per character keeps widths independent of fonts: "Anna" is 26 wide, "Karls"
        // 32.5.
        return 6.5 * double(text.size());
    }
    void setPosIndexnummer(qint64 width) override {
        calls.append(QStringLiteral("setPosIndexnummer %1").arg(width));
    }
    void setLetterButtonEnabled(int button, bool enabled) override {
        // A number outside 0 to 30 makes at() throw before the call is recorded; a negative one
        // turns into a huge index and throws too.
        buttons.at(size_t(button)) = enabled;
        calls.append(QStringLiteral("%1 %2").arg(enabled ? "enable" : "disable").arg(button));
    }
    QString filterText() override { return filter; }
    void setNoChange(bool noChange) override {
        calls.append(QStringLiteral("setNoChange %1").arg(noChange));
    }
    double surnameCanvasHeight() override { return canvasHeight; }
    double rowHeight() override { return listRowHeight; }
    bool newSurnamePicture() override {
        calls.append(QStringLiteral("newSurnamePicture"));
        return pictureMade;
    }
    void setSurnamePictureFont() override { calls.append(QStringLiteral("setSurnamePictureFont")); }
    void repaintLists() override { calls.append(QStringLiteral("repaintLists")); }
    void showNotice(const QString& text) override {
        calls.append(QStringLiteral("showNotice ") + text);
    }
    void Changed(qint64 first) override { calls.append(QStringLiteral("Changed %1").arg(first)); }
    void startCompletionTimer() override { calls.append(QStringLiteral("startCompletionTimer")); }
    void stopCompletionTimer() override { calls.append(QStringLiteral("stopCompletionTimer")); }
};

} // namespace kvr::test
