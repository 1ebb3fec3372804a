#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace kvr {

/// The welcome text as the main window shows it when no file is loaded.
struct WelcomeText {
    /// The text with every "<CR>" turned into the platform line end.
    QString Dateiinhalt;
    /// The first line end found, tested in the order CR LF, LF CR, CR, LF; the previous value
    /// when the text holds none.
    QString Zeilenende;
    /// The text split at every line end.
    QStringList GEDCOMzeilen;
};

/// Splits text at every line end (CR LF, LF CR, CR, LF, each one break); a text without one is
/// a single line, an empty text a single empty line.
QStringList splitAtAnyLineEnd(QStringView text);

/// The welcome text made from a text table entry with "<CR>" markers.
WelcomeText makeWelcomeText(const QString& entry, const QString& lineEnd,
                            const QString& previousZeilenende);

class Document;

/// Puts the welcome text (entry::kWelcomeDropHint of the current texts) with its line end in place
/// of the document's lines; they are then no file to save and hold no unsaved changes. Made in
/// full before it is put in place: short of memory, it throws EditShortage and the lines, their
/// changed state and the text as loaded stay.
void InstallWelcomeText(Document& document);

} // namespace kvr
