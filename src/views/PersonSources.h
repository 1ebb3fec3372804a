#pragma once

#include "gedcom/LineStore.h"
#include "gedcom/RecordDictionary.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace kvr {

class Document;

/// What the person details read of a loaded file: its lines and the dictionaries that lead from
/// a record key to the record's level-0 line. The end of the lines ends every record; a line
/// without a level number (levelNumber) is a text among its record's lines, which the details
/// pass over as if it were not there: it ends no record, no event and no note.
struct PersonSources {
    const LineStore& lines;
    /// lineIndex(RecordType::FAM).
    const RecordDictionary& families;
    /// lineIndex(RecordType::INDI).
    const RecordDictionary& persons;
    /// lineIndex(RecordType::NOTE).
    const RecordDictionary& notes;

    /// Line index, or an empty text past the last line.
    QStringView lineAt(qint64 index) const;
    /// The level of line index (levelNumber); nothing for a line without a level number and
    /// past the last line.
    std::optional<qint64> levelAt(qint64 index) const;
    /// The level-0 line of the record that key names ("@F1@ FAM"), or -1 when there is none.
    static qint64 recordLine(const RecordDictionary& dictionary, QStringView key);
};

PersonSources personSourcesOf(const Document& document);

/// The record key a pointer line names: "@", the text between its first and second "@", "@",
/// a blank and type ("FAM", "INDI", "NOTE").
QString pointerKey(QStringView line, QStringView type);

} // namespace kvr
