/*
 * Swaps a plural text entry for its singular when the count is 1, by searching a fixed table of
 * entry pairs from the front.
 */
#include "i18n/CountForms.h"

#include "core/TextEntries.h"

#include <array>

namespace kvr {

namespace {

/// A text of a count, for many and for one.
struct CountForm {
    qsizetype many;
    qsizetype one;
};

// The plural entry is the search key and the first match wins, so a second pair with the same
// plural would never be reached.
constexpr std::array kCountForms{
    CountForm{entry::kEmptyLinesRemoved, entry::kOneEmptyLineRemoved},
    CountForm{entry::kConvertFilesCount, entry::kConvertOneFileCount},
    CountForm{entry::kErrors, entry::kSeverityError},
    CountForm{entry::kNotes, entry::kSeverityNote},
    CountForm{entry::kAnalysisFinishedWithErrors, entry::kAnalysisFinishedWithOneError},
    CountForm{entry::kAnalysisFinishedWithNotes, entry::kAnalysisFinishedWithOneNote},
    CountForm{entry::kAnalysisStopped, entry::kAnalysisStoppedOneError},
    CountForm{entry::kAnalysisStoppedLeftOut, entry::kAnalysisStoppedOneErrorLeftOut},
    CountForm{entry::kAnalysisStoppedNotes, entry::kAnalysisStoppedOneNote},
    CountForm{entry::kAnalysisStoppedNotesLeftOut, entry::kAnalysisStoppedOneNoteLeftOut},
    CountForm{entry::kLinesChanged, entry::kOneLineChanged},
    CountForm{entry::kLinesNotSearched, entry::kOneLineNotSearched},
    CountForm{entry::kMatches, entry::kMatch},
    CountForm{entry::kEditedLinesNotCorrected, entry::kEditedLineNotCorrected},
};

} // namespace

qsizetype countEntry(qsizetype manyEntry, qint64 count) {
    // Zero takes the plural too: countEntry(entry::kMatches, 0) gives kMatches, while a count of 1
    // gives kMatch.
    if (count != 1)
        return manyEntry;
    for (const CountForm& form : kCountForms) {
        if (form.many == manyEntry)
            return form.one;
    }
    // An entry without a pair keeps its one wording even for a count of 1.
    return manyEntry;
}

} // namespace kvr
