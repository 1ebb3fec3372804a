#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

namespace kvr {

class Document;

/// What the tool and view windows need of the main window: its document, its list, its loading
/// page and its find-next. The application object installs the main window's side with
/// installMainWindowAccess. Every call but isOpen and document goes to the open main window, or
/// to a new one when none is open; a window that must not open one asks isOpen first.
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
    /// Rebuilds everything derived from the document's lines: rows, tables, person windows.
    virtual void rebuild() = 0;

    // The loading page, which also shows a conversion's progress.
    /// A file is being loaded.
    virtual bool isLoading() = 0;
    /// Shows the loading page with its bar at 0 of maximum.
    virtual void showLoadingPage(int maximum) = 0;
    /// The position the loading page's bar takes at its next tick.
    virtual void setLoadingProgress(qint64 value) = 0;
    /// Shows the list again in place of the loading page.
    virtual void hideLoadingPage() = 0;

    // Find-next, whose term and options the main window keeps while the search window is closed.
    /// The term of find-next: a text, or a pattern with the regular-expression option.
    virtual QString searchTerm() = 0;
    virtual void setSearchTerm(const QString& term) = 0;
    /// The search window's regular-expression option while that window is closed.
    virtual bool regexOption() = 0;
    virtual void setRegexOption(bool pattern) = 0;
    /// The next find-next starts at line 0.
    virtual void restartFindNext() = 0;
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
