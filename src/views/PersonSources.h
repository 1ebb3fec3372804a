#pragma once

#include "gedcom/LineOutline.h"
#include "gedcom/RecordDictionary.h"
#include "views/MendedLine.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

namespace kvr {

class Document;

/// What the person details read of a loaded file: the outline of its lines and the dictionaries
/// that lead from a record key to the record's level-0 line. The details read the file as it
/// reads mended (MendedLine): a mistyped line as the line it stands for, a text as a part of the
/// line above it, which ends no record, no event and no note. The end of the lines ends every
/// record.
struct PersonSources {
    std::shared_ptr<const LineOutline> outline;
    /// lineIndex(RecordType::FAM).
    const RecordDictionary& families;
    /// lineIndex(RecordType::INDI).
    const RecordDictionary& persons;
    /// lineIndex(RecordType::NOTE).
    const RecordDictionary& notes;

    qint64 lineCount() const { return outline->size(); }
    /// Line index as the file reads mended; no line for a text and past the last line.
    MendedLine lineAt(qint64 index) const { return MendedLine(*outline, index); }
    /// The level of line index (as settled); nothing for a text and past the last line.
    std::optional<qint64> levelAt(qint64 index) const;
    /// The level-0 line of the record that key names ("@F1@ FAM"), or -1 when there is none.
    static qint64 recordLine(const RecordDictionary& dictionary, QStringView key);
};

PersonSources personSourcesOf(const Document& document);

/// The record key a pointer names: "@", the text between its first and second "@", "@", a blank
/// and type ("FAM", "INDI", "NOTE").
QString pointerKey(QStringView pointer, QStringView type);

} // namespace kvr
