#pragma once

#include <QByteArrayView>
#include <QString>

#include <atomic>

namespace VariablenUndMethoden {

enum class AnselStatus {
    Complete, ///< the whole input is converted
    Aborted,  ///< EinlesenAbbrechen stopped the conversion; the text is incomplete
    Failed,   ///< no memory for the text, or a failure that has been reported
};

struct AnselResult {
    QString text;
    AnselStatus status = AnselStatus::Complete;
};

/// Scale of the conversion's progress: bytes consumed, 0 to this value.
constexpr int kAnselProgressScale = 10000;

/// Converts ANSEL bytes to text: a byte of 0xE0 or above is a combining mark read together with
/// the byte after it. A code without a table entry gives the character of its last byte (so a
/// mark that the table does not combine with the letter is dropped); a mark at the very end
/// gives the character of itself. Stops while EinlesenAbbrechen is set. Publishes the bytes
/// consumed on progress (0 to kAnselProgressScale) once per 64 KiB. Without memory for the text
/// it beeps and shows the notice entry::kOutOfMemory; any other failure goes to the error report.
AnselResult ANSELToUTF8(QByteArrayView input, std::atomic<int>* progress = nullptr);
/// As ANSELToUTF8 on the bytes with each line end as TextLines reads it made one CR, read so on
/// the way without a copy of them; a failure, no memory among them, is thrown on to the load
/// that converts.
AnselResult ANSELToUTF8NormalisingLineEnds(QByteArrayView input,
                                           std::atomic<int>* progress = nullptr);

} // namespace VariablenUndMethoden
