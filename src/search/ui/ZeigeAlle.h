#pragma once

#include <QList>
#include <QWidget>

class HitGrip;
class HitListModel;
class QCloseEvent;
class QLabel;
class LoadedTextView;
class QListView;

namespace kvr {
class LineStore;
class LoadedText;
struct PatternHits;
} // namespace kvr

/// The hit list: the count of hits, the matching lines, and below them the file's text as it
/// was loaded; selecting a hit scrolls the text to its line. The grip between list and text
/// moves the border. One instance at a time, reached through instance().
class ZeigeAlle : public QWidget {
    Q_OBJECT
public:
    /// The open hit list, or a new, empty one.
    static ZeigeAlle* instance();
    /// The open hit list, or null.
    static ZeigeAlle* openInstance();

    /// The count of hits; disabled, so drawn greyed.
    QLabel* AnzahlFundstellen = nullptr;
    QListView* FundstellenListBox = nullptr;
    HitListModel* Fundstellen = nullptr;
    /// The grip between list and text.
    HitGrip* Canvas1 = nullptr;
    /// The file's text as it was loaded, laid out only where it is in sight.
    LoadedTextView* TextArea1 = nullptr;
    /// The grab point of the current drag, from the grip's top edge.
    qint64 alty = 0;

    /// Removes every row and the count, so a search that fails shows no earlier result.
    void clearHits();
    /// With hits among lines: their rows, the count, text, the file as loaded (shared, not
    /// copied), row 0 selected. Without: the no-hits row and its count; the text stays as it
    /// was. The count also names the lines that could not be searched, when there are any, and
    /// says up to which line a partial result goes.
    void showHits(const kvr::LineStore& lines, const kvr::LoadedText& text,
                  const kvr::PatternHits& hits);
    /// Scrolls the text so that the line of the selected hit (the current one of several) is
    /// its first visible line; an empty selection leaves the text where it is.
    void FundstellenListBox_Change();
    /// Moves the border between list and text by d pixels (down when positive), when the list
    /// stays higher than 150 and the text higher than 100; otherwise the step is dropped.
    void hoeheanpassen(qint64 d);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZeigeAlle();

    void CreateControls();
    void layoutControls();
    /// Places the count: on one line as wide as it needs, up to the window's right margin;
    /// wrapped there when longer. Returns how much taller than its design place it is.
    int layoutCount();
    void Canvas1_MouseDown(int y);
    void Canvas1_MouseDrag(int y);

    /// How far the border has been moved from its design place.
    int border_ = 0;
};
