#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace kvr {

/// The count text of a surname row: the number of its persons, "×" and a blank ("27× ").
QString countText(qsizetype persons);

/// The text whose width places a count: the number in brackets ("(27)"), so that the count
/// ends close to the count column's edge.
QString countPlacement(qsizetype persons);

/// The text whose width, plus 3, is the count column's width (maxlaenge): one "8" per digit of
/// the largest number of persons in counts, in brackets ("(88)" for 12).
QString countColumnSample(const QList<qsizetype>& counts);

/// The rows a surname list view draws from the scroll position first: list indexes from
/// max(0, first) to the last that reaches into a canvas canvasHeight high (one more than fits
/// whole), at most surnames - 1. An empty range (to < from) when no row is left.
struct RowRange {
    qsizetype from = 0;
    qsizetype to = -1;
};
RowRange rowsInView(qint64 first, double canvasHeight, double rowHeight, qsizetype surnames);

/// The scroll bar's maximum of a surname list: surnames less the rows that fit, plus 1, cut
/// toward zero, and at least 0.
qint64 surnameScrollRange(qsizetype surnames, double canvasHeight, double rowHeight);

} // namespace kvr
