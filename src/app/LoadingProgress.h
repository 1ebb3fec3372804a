#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <QUrl>

namespace kvr {

/// The value the main window's timer gives the loading bar: the larger of the bar's current
/// value and value / divisor (a divisor of 0 counts as 1), within the range of an int.
int loadingBarValue(int current, qint64 value, qint64 divisor);

/// The path of the first local file among dropped urls, or an empty text when none is one.
QString firstLocalFile(const QList<QUrl>& urls);

} // namespace kvr
