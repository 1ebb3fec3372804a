#pragma once

#include "gedcom/LineOutline.h"

#include <QString>

#include <functional>

namespace kvr {

/// What the launcher needs of the analysis results window. Selecting or ticking an option runs
/// that option's action, as a click does: a grammar option stores the grammar and starts a run,
/// the addendum box stores the release of the selected popup row and selects the 5.5.1 option.
class ResultsWindow {
public:
    virtual ~ResultsWindow() = default;
    /// A run of this window is in progress.
    virtual bool running() const = 0;
    virtual void show() = 0;
    /// Closes the window without asking (it asks only during a run).
    virtual void close() = 0;
    virtual void setTitle(const QString& title) = 0;
    /// The GEDCOM 5.5 option (RadioButton1) and the 5.5.1 option (RadioButton2).
    virtual bool gedcom55Selected() const = 0;
    virtual bool gedcom551Selected() const = 0;
    virtual void selectGedcom55() = 0;
    virtual void selectGedcom551() = 0;
    /// Selects a row of the release popup (0 empty, 1 "R1", 2 "R2"); runs nothing.
    virtual void selectReleaseRow(int row) = 0;
    /// Ticks the addendum box.
    virtual void checkAddendum() = 0;
};

/// The results window's accessors: the open one (null when none is open; a window closed while
/// a notice of its options showed is none), and a new one (null while the program has no results
/// window).
struct ResultsWindows {
    std::function<ResultsWindow*()> open;
    std::function<ResultsWindow*()> create;
};

/// Starts an analysis of the outline's lines (the document's outline, which the run reads too):
/// brings a window with a run in progress to the front; otherwise closes an idle window, and
/// with at least four lines opens a new one titled with fileName whose options, set from the
/// header as the outline reads it, start exactly one run. Fewer lines give the notice
/// entry::kNoGedcomFile.
void LaunchAnalysis(const ResultsWindows& windows, const LineOutline& outline,
                    const QString& fileName);

} // namespace kvr
