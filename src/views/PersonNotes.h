#pragma once

#include "gedcom/Datensatz.h"
#include "views/PersonSources.h"

#include <QList>
#include <QString>

#include <array>

namespace kvr {

/// The text of the note that the line noteLine of level 1 or 2 begins, as the file reads mended:
/// its value with its CONT lines (each after a line end) and CONC lines (joined as written), or
/// the text of the NOTE record it points to. A pointer to a missing record passes the line over,
/// and the next line of the same level is read in its place; a line of a lower level ends the
/// search with an empty text.
QString collectNote(const PersonSources& sources, qint64 noteLine, qint64 level);

/// The notes area of one person: each note under its heading, the places and lengths of the
/// headings. A position counts one character per line end.
struct NotesText {
    QString text;
    QList<qint64> Start;
    QList<qint64> laenge;
};

/// The five headings, in the order of the sections: the person, the birth, the christening,
/// the death and the burial.
using NoteHeadings = std::array<QString, 5>;

/// The notes of person that are not empty, each as its heading, a line end and the note, the
/// sections parted by a line end.
NotesText composeNotes(const Datensatz& person, const NoteHeadings& headings);

} // namespace kvr
