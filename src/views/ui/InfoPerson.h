#pragma once

#include "preferences/WindowSlot.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QTextEdit;

namespace kvr {
class Document;
namespace ui {
class WholeTextTip;
} // namespace ui
} // namespace kvr

/// The person details: one person's name, events, occupation and religion, parents, partners
/// and children, and notes. A click on a parent or on a row of the list shows that person in
/// the same window. One instance at a time, reached through instance() (InfoPersonInstance()
/// for the other windows); the main window closes it whenever it rebuilds its tables.
class InfoPerson : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 400;
    static constexpr int kMaximumSize = 3000;
    /// Window slot of the saved rectangle.
    static constexpr kvr::WindowSlot kFensternummer = kvr::WindowSlot::PersonDetails;

    /// A hidden window on document's persons, opened and placed at its saved rectangle.
    explicit InfoPerson(std::shared_ptr<kvr::Document> document);

    /// The open window (also while an error report hides it), or a new hidden one.
    static InfoPerson* instance();

    /// Shows the person with this index number (1-based, as in the person list).
    void Aufbauen(qint64 index);
    /// Shows the person whose cross-reference stands between the first "(" of text and the
    /// ")" after it; any other text changes nothing.
    void PersonWechseln(const QString& text);
    /// Shows again the person shown, found by its cross-reference in the persons read anew
    /// after an edit of the lines; a window whose person the edit took away closes.
    void followIndex();

    /// The partner and child entries of the person shown.
    QStringList Partner;
    QStringList Kinder;
    /// Where each bold heading of the notes begins, and its length.
    QList<qint64> Start;
    QList<qint64> laenge;
    /// The person last asked for.
    qint64 NeuePerson = 0;

    // Controls.
    QLabel* StaticText12 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText11 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText10 = nullptr;
    QLabel* StaticText5 = nullptr;
    QLabel* StaticText8 = nullptr;
    QLabel* StaticText13 = nullptr;
    QLabel* StaticText9 = nullptr;
    QLabel* StaticText14 = nullptr;
    QListWidget* Listbox1 = nullptr;
    QTextEdit* TextArea1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void Event_Open();
    void Event_Close();
    void fillList();
    void BemerkungAusgeben(qint64 index);
    void Hervorhebung();

    std::shared_ptr<kvr::Document> document_;
    /// The cross-reference of the person shown.
    QString shownReference_;
    /// The tips of the name and the parents.
    std::vector<kvr::ui::WholeTextTip*> wholeTextTips_;
    bool closing_ = false;
};

/// The person details.
QWidget* InfoPersonInstance();
