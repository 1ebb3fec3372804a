#pragma once

#include "core/TextTable.h"

#include <QString>

namespace kvr {

/// Field separator of a message's export form.
inline const QString kMessageSeparator = QStringLiteral("|#|");

/// How grave a finding is; the run's closing message has none.
enum class Severity {
    None,
    Error,
    Note,
};

/// What a message stands for, so readers never decide by a translated text.
enum class MessageKind : quint8 {
    Finding,       ///< an error or note of a check
    Closing,       ///< the closing message of a run
    Cancelled,     ///< the note that a run was cancelled
    HeaderMissing, ///< the finding that the file has no header record
};

/// The repair the results list offers for a finding, named by the check that made it: a DATE
/// value rejected by the exact, period or value date check, an AGE value, blanks at a line end.
enum class Repair : quint8 {
    None,
    DateExact,
    DatePeriod,
    DateValue,
    Age,
    TrailingBlanks,
};

/// The text entry of a message whose text was made from no entry of the text table.
inline constexpr qint32 kNoTextEntry = -1;

/// One message as a check made it. Severity words and the line part are put in only where
/// the message is shown or exported, from the text table of its run.
struct Message {
    QString source;
    Severity severity = Severity::None;
    /// The line number the message is about; -1 for none.
    qint64 line = -1;
    QString text;
    MessageKind kind = MessageKind::Finding;
    Repair repair = Repair::None;
    /// The number of the text entry the message's text was made from, which names the rule
    /// that found it; kNoTextEntry for none. With kind and repair a byte each it takes the
    /// room they left: a message is no larger for it.
    qint32 textEntry = kNoTextEntry;
};

} // namespace kvr

// A message moves in memory as its bytes: the lists holding many grow without moving each one.
Q_DECLARE_TYPEINFO(kvr::Message, Q_RELOCATABLE_TYPE);

namespace kvr {

/// The word a severity is shown with: "Fehler" or "Hinweis" in the table's language, empty for
/// none.
QString severityWord(Severity severity, const TextTable& texts);
/// "(Zeile n) " in the table's language for a line number; empty for none.
QString linePart(qint64 line, const TextTable& texts);
/// The export form: source|#|severity word|#|line part + text.
QString exportForm(const Message& message, const TextTable& texts);

} // namespace kvr
