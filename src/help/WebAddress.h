#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>

#include <optional>

namespace kvr::help {

/// address as the system may open it: an http or https address with a host that parses in
/// strict mode. Anything else (another scheme, no host, a malformed address) gives none.
std::optional<QUrl> openableWebAddress(const QString& address);

/// The address a link cell of the program list opens: its text as it stands when it begins with
/// "http" (any case), else "https://" followed by it.
QString linkCellAddress(QStringView cell);

/// The word around caret (0-based, between two characters) in text: the characters before and
/// after it up to the nearest "<", ">" or character below 33 on either side. Punctuation that
/// touches the word belongs to it.
QStringView wordAtCaret(QStringView text, qsizetype caret);

/// The address a double click at caret in text opens: the word there when it begins with
/// "http://" or "https://" (any case) and is openable; otherwise none.
std::optional<QUrl> addressAtCaret(QStringView text, qsizetype caret);

} // namespace kvr::help
