#pragma once

#include "help/DoubleClickTicks.h"

#include <QWidget>

class QTableWidget;
class QTextEdit;

/// The information window on the GEDCOM-L addendum: the information text of the language in
/// force with its web addresses marked (a double click on one opens it), and the list of the
/// programs that take part (a click on a link cell opens the program's site). The text can be
/// read and selected, never changed. One instance at a time, reached through
/// HinweisGEDCOM_LInstance().
class HinweisGEDCOM_L : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    HinweisGEDCOM_L();

    /// The information text as shown: entry::kGedcomLInfo with its "<CR>" markers as line breaks.
    QString Info;
    /// Tells a double click in the text from a single press.
    kvr::help::DoubleClickTicks clicks;

    /// The information text.
    QTextEdit* TextArea1 = nullptr;
    /// The programs: name, author or contact, link.
    QTableWidget* Listbox1 = nullptr;

    /// Puts Info back, marked again, when the text differs from it (letter case ignored).
    void TextArea1_TextChange();
    /// A mouse press in the text: the second of a double click opens the address at the caret.
    void TextArea1_MouseDown();
    /// A click in a cell of the list: one in the link column opens that link.
    void Listbox1_CellClick(int row, int column);
    /// Opens the address at the caret of area; whether one was opened.
    static bool GetURL(QTextEdit* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void TextArea1_Open();
    void Listbox1_Open();
    void Event_Open();

    bool shownOnce_ = false;
};

/// The open information window on the GEDCOM-L addendum, or a new one.
QWidget* HinweisGEDCOM_LInstance();
