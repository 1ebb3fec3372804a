#pragma once

#include <QObject>

class QLabel;

namespace kvr::ui {

/// Gives a label a tooltip with its whole text while the label is too small to show all of it
/// (too narrow for one line, or too low for the lines a wrapping label needs), and none while
/// the text fits. Follows the label's size by itself; refresh() after each new text.
class WholeTextTip : public QObject {
public:
    /// Installs a tip, owned by label, on label.
    static WholeTextTip* install(QLabel* label);

    /// Sets or clears the tooltip for the text the label shows now.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WholeTextTip(QLabel* label);

    QLabel* label_;
};

/// Lets a wrapping label of fixed height show only the lines that fit whole: its contents end
/// below the last of them, so the text is clipped there and no top of a further line shows.
void showWholeLinesOnly(QLabel& label);

/// Whether label shows its whole text at its present size.
bool showsWholeText(const QLabel& label);

} // namespace kvr::ui
