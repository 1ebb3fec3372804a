#pragma once

#include <QWidget>

/// The person details: one person's record, relatives and notes.
class InfoPerson : public QWidget {
    Q_OBJECT
public:
    explicit InfoPerson(QWidget* parent = nullptr);

    /// The open window, or a new hidden one; null while the program has no such window.
    static InfoPerson* instance();

    /// Shows the person with this index number (1-based, as in the person list).
    void Aufbauen(qint64 index);
};
