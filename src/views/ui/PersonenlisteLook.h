#pragma once

#include "views/GivenNameRows.h"
#include "views/PersonListState.h"

#include <QColor>
#include <QFont>

/// The colours and the font of the person list's two columns.
namespace personenliste {

inline const QColor kListBackground(200, 200, 200);
inline const QColor kBand(158, 238, 255);
inline const QColor kText(0, 0, 0);

/// The text colour of a given-name row.
inline QColor sexColour(kvr::RowSex sex) {
    switch (sex) {
    case kvr::RowSex::Male:
        return QColor(0, 0, 255);
    case kvr::RowSex::Female:
        return QColor(255, 0, 0);
    case kvr::RowSex::Other:
        break;
    }
    return QColor(50, 150, 0);
}

/// The list font at size pixels; 0 keeps the default size.
inline QFont listFont(qint64 size) {
    QFont font(kvr::personListState().ListenSchrift);
    font.setStyleHint(QFont::SansSerif);
    if (size > 0)
        font.setPixelSize(int(size));
    return font;
}

/// The list font at the list size.
inline QFont listFont() {
    return listFont(kvr::personListState().ListenSchriftgroesse);
}

} // namespace personenliste
