#pragma once

#include "core/StopFlags.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kvr {

// Encodings are named by the rows of the encoding question; the CHAR keywords map onto the same
// names. "MacRoman" and "CodePage437" are the names that the question does not offer.
inline const QString kEncodingUtf8 = QStringLiteral("UTF-8");
inline const QString kEncodingUtf16 = QStringLiteral("UNICODE");
inline const QString kEncodingAscii = QStringLiteral("ASCII");
inline const QString kEncodingAnsel = QStringLiteral("Ansel");
inline const QString kEncodingLatin1 = QStringLiteral("ISOLatin1");
inline const QString kEncodingLatin2 = QStringLiteral("ISOLatin2");
inline const QString kEncodingMacRoman = QStringLiteral("MacRoman");
/// Code page 1252, the ANSI code page of Windows.
inline const QString kEncodingWindowsAnsi = QStringLiteral("WindowsANSI");
/// Code page 437 of the IBM PC, with the bytes below 0x80 as ASCII.
inline const QString kEncodingCodePage437 = QStringLiteral("CodePage437");

/// The 32 names that the encoding question offers, in their order.
const QStringList& encodingQuestionNames();
/// Row of "WindowsANSI", selected whenever the question is shown.
constexpr int kPreselectedEncodingRow = 4;

/// The name of the question's row that equals name ignoring case; empty when there is none.
QString encodingQuestionName(QStringView name);

/// Whether bytes in the named encoding can be decoded by decodeBytes (every name but ANSEL,
/// unknown names and those whose converter is missing).
bool hasDecoder(QStringView name);

/// Decodes bytes in one encoding; its state is its own, so each thread needs its own.
using TextDecoder = std::function<QString(QByteArrayView bytes)>;
/// The decoder of the named encoding, as decodeBytes uses it; null when hasDecoder(name) is
/// false.
TextDecoder textDecoder(QStringView name);

/// Decodes bytes in the named encoding; nothing when hasDecoder(name) is false. An initial
/// byte-order mark stays as U+FEFF. UTF-8 goes through the strict lossless decoder, "ASCII"
/// through ISO 8859-1 so that no byte is lost.
std::optional<QString> decodeBytes(QStringView name, QByteArrayView bytes);

/// decodeBytes in parts that end after a CR or LF byte, stop looked at before each, so that the
/// decoding of a large text ends soon after a stop: throws PassStopped once it is raised. The
/// text is the same, as a line end's byte ends a character in every encoding but UTF-16, which
/// is decoded whole.
std::optional<QString> decodeBytes(QStringView name, QByteArrayView bytes, const StopFlags& stop);

} // namespace kvr
