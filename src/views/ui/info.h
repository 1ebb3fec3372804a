#pragma once

#include "preferences/WindowSlot.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kvr {
class Document;
namespace ui {
class Anchors;
} // namespace ui
struct HeaderFields;
} // namespace kvr

/// The header information window: the values of the loaded file's header beside captions that
/// name their tags, its note, and the button to the exporting program's address. One instance
/// at a time, reached through info::instance() (infoInstance() for the other windows).
class info : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 660;
    static constexpr int kHeight = 362;
    /// Window slot of the saved rectangle.
    static constexpr kvr::WindowSlot kFensternummer = kvr::WindowSlot::HeaderInfo;

    info();

    /// The open window, or a new one, shown.
    static info* instance();

    // What the last fill found of the exporting program; the address button reads it.
    /// Index of the first line of the maker's address; 0 when there is none.
    qint64 AdresseVorhanden = 0;
    QString name;
    QString corp;
    QString ver;

    // Controls. The captions, top to bottom and left to right.
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText14 = nullptr;
    QLabel* StaticText12 = nullptr;
    QLabel* StaticText6 = nullptr;
    QLabel* StaticText10 = nullptr;
    QLabel* StaticText17 = nullptr;
    QLabel* StaticText19 = nullptr;
    QLabel* StaticText15 = nullptr;
    QLabel* StaticText18 = nullptr;
    QLabel* StaticText20 = nullptr;
    QLabel* StaticText16 = nullptr;
    QLabel* StaticText21 = nullptr;
    /// The value label index (7 to 17).
    QLabel* Anzahl(int index) const;
    QPlainTextEdit* TextArea1 = nullptr;
    QPushButton* mehr = nullptr;

    /// Shows the header of document: first the window's opening state (the program details,
    /// the tooltips and colour the fill changes, an empty note), then "-" in every value label
    /// and mehr hidden, then what the header gives. mehr later reads its address from document.
    void showHeader(std::shared_ptr<const kvr::Document> document);

    /// Opens the address viewer in front with the exporting program's name, version and maker
    /// as its title and the maker's address in its fields.
    void mehr_Action();

    static QColor captionColour() { return QColor(0, 0, 255); }
    static QColor valueColour() { return QColor(0, 0, 0); }
    static QColor notAllowedColour() { return QColor(255, 0, 0); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    /// Widens the caption columns to their widest captions; the columns after a wider one
    /// move right and the window grows by as much.
    void fitToTexts(kvr::ui::Anchors& anchors);
    void Anzahl_Open(int index);
    void Event_Open();
    void Event_Close();
    void applyHeader(const kvr::HeaderFields& header);
    void setValueColour(int index, const QColor& colour);

    std::array<QLabel*, 11> anzahl_{};
    /// The tooltips the value labels were given when the window opened.
    std::array<QString, 11> openingToolTips_;
    std::shared_ptr<const kvr::Document> document_;
    bool closing_ = false;
};

/// The header information of the loaded file.
QWidget* infoInstance();
