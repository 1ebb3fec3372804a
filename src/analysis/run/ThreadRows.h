#pragma once

namespace kvr {

/// The progress rows of the check threads, in the order of their findings; each row has its own
/// ready flag. analysis/CheckRows.h tells each row's thread, caption, place and catalogue.
enum ThreadRow : int {
    kRowAT_Zeichen = 0,
    kRowEncoding = 1,
    kRowFAM = 2,
    kRowGegenseitigeVerweise = 3,
    kRowIndividualTags = 4,
    kRowLOC = 5,
    kRowNoData = 6,
    kRowNOTE = 7,
    kRowOBJE = 8,
    kRowREPO = 9,
    kRowSOUR = 10,
    kRowSUBM = 11,
    kRowSUBN = 12,
    kRowFamRecords = 13,
    kRowIndividualRecords = 14,
    kRowLocRecords = 15,
    kRowMultimediaRecords = 16,
    kRowNoteRecords = 17,
    kRowRepositoryRecords = 18,
    kRowSourceRecords = 19,
    kRowSubmitterRecords = 20,
    kRowSubmissionRecords = 21,
    /// Not a row: the number of check rows, rows 0 to kThreadRowCount - 1.
    kThreadRowCount
};

} // namespace kvr
