#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

namespace kvr {

/// The rows of the given-name column for one surname's entry of the index: one row per pair of
/// fields ("given names key|#|index"), an unpaired last field dropped, sorted by the whole
/// text as the index compares surnames (case ignored, so "Ä" after "Z" and "12" before "3").
/// The entry is split once.
QStringList givenNameRows(QStringView entry);

/// The person a given-name row names: its second field's leading number, truncated; 0 when it
/// names none.
qint64 personOfRow(QStringView row);

/// The text colour of a given-name row, by the person's sex ("M" or "F", case ignored).
enum class RowSex { Male, Female, Other };
RowSex rowSexOf(QStringView sex);

/// Whether the text on the surname selection bar is black (else white): the bar's colour has a
/// brightness (red + green + blue) × 2 / 3 above 250.
bool barTextIsBlack(int red, int green, int blue);

/// A press and a release of the given-name column make a click when they lie less than 5 px
/// apart on both axes.
bool isClick(int pressX, int pressY, int releaseX, int releaseY);

/// The list index of the row at y of a list view scrolled to scrollValue (a negative value
/// counts as 0): y / rowHeight truncated toward zero, plus the scroll value.
qint64 rowAt(qint64 y, qint64 rowHeight, qint64 scrollValue);

/// The page step of a list scroll bar height pixels high: its whole rows.
int listPageStep(double height, double rowHeight);

/// The label of a failure while the given-name column is built: the step and the values the
/// routine worked on, one per line.
QString givenNameBuildLabel(int step, qint64 x, qint64 y, qint64 scrollValue, qint64 counter);

} // namespace kvr
