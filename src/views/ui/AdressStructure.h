#pragma once

#include "preferences/WindowSlot.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kvr {
struct AddressFields;
} // namespace kvr

/// The address viewer: one address structure in fields beside labels that name their tags. The
/// header information window opens and fills it. One instance at a time, reached through
/// AdressStructureInstance().
class AdressStructure : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 613;
    static constexpr int kHeight = 613;
    /// Window slot of the saved rectangle.
    static constexpr kvr::WindowSlot kFensternummer = kvr::WindowSlot::AddressViewer;

    AdressStructure();

    /// Puts address into the fields, replacing what they held.
    void showAddress(const kvr::AddressFields& address);

    // The labels: ADDR, CONT, ADR1, ADR2, CITY, STATE, POST, CTRY, three PHONE, ADR3, three
    // EMAIL, three FAX and three WWW.
    QLabel* StaticText(int number) const;
    /// The read-only field number (1 to 20): ADDR 1, ADR1 2, ADR2 3, ADR3 11, CITY 4, STAE 5,
    /// POST 6, CTRY 7, PHON 8 to 10, EMAIL 12 to 14, FAX 15 to 17, WWW 18 to 20.
    QLineEdit* TextField(int number) const;
    /// The CONT lines; the user may edit them.
    QPlainTextEdit* TextArea1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void Event_Open();

    QLabel* staticTexts_[21] = {};
    QLineEdit* textFields_[20] = {};
    bool closing_ = false;

    friend AdressStructure* AdressStructureInstance();
};

/// The open address viewer, or a new one, shown with empty fields.
AdressStructure* AdressStructureInstance();
