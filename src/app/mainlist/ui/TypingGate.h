#pragma once

#include <QObject>

class TreeListView;

/// The one place where text typed into the main list's editor is taken into its line before a
/// command reads or writes the lines, as the list commits its editor for every caller: while an
/// editor is open, an application-wide filter takes its text in, as Return does, before any
/// input that may start a command reaches an object outside the editor (a press of a mouse
/// button, a key, one the editor leaves to the list among them, a shortcut, a drop, a file the
/// system hands over, the close of the list's window or a close the user asks for). When the text
/// cannot be taken in, the input is dropped after the notice that told why, and the command does
/// not run. A modal dialog's input (a notice that came by itself, a command's own question) and a
/// scroll bar take nothing in; Esc in the editor discards the text. Once the program's end has
/// begun nothing is taken in: the end closes the list's window whatever the editor holds.
class TypingGate : public QObject {
public:
    /// Watches the application's input for view's editor. The view owns the gate and ends it
    /// first as it goes, before any part of the view is destroyed: the filter sees every event
    /// of the application, those that the view's own destruction sends too.
    explicit TypingGate(TreeListView& view);
    ~TypingGate() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Whether event, sent to watched, may start a command.
    bool mayStartCommand(const QObject* watched, const QEvent* event) const;

    TreeListView& view_;
    /// The text is being taken in: what its notice's loop delivers passes.
    bool takingIn_ = false;
};
