#pragma once

#include <QRect>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

namespace kvr {

class AnalysisRun;
class Document;
class LineStore;
struct RecordIndex;

/// What find-next takes from the search window. The main window keeps it; the search window
/// writes it whenever its term or options change and when it closes.
struct FindNextOptions {
    /// The term the search window holds, none while it is closed: the find-next keys take it
    /// when it differs from the term of the search in progress.
    std::optional<QString> term;
    /// The term is a regular expression.
    bool pattern = false;
    /// A regular expression ignores case ("A=a"); a closed search window's option is set, as
    /// it is in a new one.
    bool ignoreCase = true;
};

/// What the windows below the main window need of it: its document, its list, its loading
/// page, its find-next and the results window's latest run. The application object installs
/// the main window's side with installMainWindowAccess. Every call but isOpen and document goes
/// to the open main window, or to a new one when none is open; a window that must not open one
/// asks isOpen first.
class MainWindowAccess {
public:
    virtual ~MainWindowAccess() = default;

    // The main window and its list.
    /// The main window is open.
    virtual bool isOpen() const = 0;
    /// The document the main window shows, whether it is open or not.
    virtual std::shared_ptr<Document> document() = 0;
    /// Opens a main window when none is open.
    virtual void open() = 0;
    /// Brings the main window to the front.
    virtual void bringToFront() = 0;
    /// Raises the open main window above the other windows, the focus left where it is.
    virtual void raiseAbove() {}
    /// The open main window's frame on the screen, its title bar included; empty while none is
    /// open.
    virtual QRect frameRect() const { return {}; }
    /// Rebuilds everything derived from the document's lines: rows, tables, person windows.
    virtual void rebuild() = 0;
    /// The text typed into the main list's editor and not yet taken in goes into its line, as
    /// the typing gate takes it before an input: every command that reads, saves, replaces or
    /// drops the lines passes here first, whatever started it (an input, a timer, a posted
    /// call). False when the line refused the text, whose notice told why: the command then does
    /// not run. True without an open main window, which has no editor.
    virtual bool takeInTyping() { return true; }
    /// The view of the lines of index (the lines its outline holds) in the main window, made now,
    /// before the document takes them: a shortage throws here, with the main window as it was. The
    /// step it gives shows them once the document holds those lines and that index
    /// (Document::setIndex): as rebuild does, without indexing the lines anew, by steps that cannot
    /// fail.
    virtual std::function<void()> prepareIndexed(const RecordIndex& index) = 0;
    /// Selects the main list's row of a line index in decimal, opening the rows on the way.
    virtual void jumpToLine(const QString& lineIndex) = 0;
    /// Makes run the main window's latest run.
    virtual void setLatestRun(std::shared_ptr<AnalysisRun> run) = 0;

    // The loading page, which also shows a conversion's progress.
    /// A file is being loaded.
    virtual bool isLoading() = 0;
    /// Shows the loading page with its bar at 0 of maximum.
    virtual void showLoadingPage(int maximum) = 0;
    /// The position the loading page's bar takes at its next tick.
    virtual void setLoadingProgress(qint64 value) = 0;
    /// Shows the list again in place of the loading page.
    virtual void hideLoadingPage() = 0;

    // Find-next.
    /// The term of the search in progress: a text, or a pattern with the pattern option.
    virtual QString searchTerm() = 0;
    virtual void setSearchTerm(const QString& term) = 0;
    /// The search window's term and options as find-next takes them.
    virtual FindNextOptions findNextOptions() = 0;
    virtual void setFindNextOptions(const FindNextOptions& options) = 0;
    /// The next find-next starts at line 0.
    virtual void restartFindNext() = 0;
    /// Find-next goes on from a hit it found while no search window was open.
    virtual bool findNextUnderway() = 0;
    /// Find-next from the line after the last hit.
    virtual void findNext() = 0;
    /// The notice that the engine refuses a search pattern.
    virtual void showBadPattern() = 0;
};

/// Installs access (again, when a caller replaced it).
void installMainWindowAccess(std::shared_ptr<MainWindowAccess> access);

/// The installed access; until one is installed, a stand-in for a main window that is not open,
/// with a document of its own and no effect.
MainWindowAccess& mainWindowAccess();

} // namespace kvr
