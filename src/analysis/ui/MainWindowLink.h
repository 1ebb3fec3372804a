#pragma once

#include <QString>

#include <memory>

namespace kvr {
class AnalysisRun;
class Document;
} // namespace kvr

/// What the results window needs of the main window. The main window's side installs it with
/// Analyse::setMainWindowLink; until then the results window reaches no main window.
class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;
    /// The main window is open.
    virtual bool isOpen() const = 0;
    /// The document the main window shows, whether it is open or not.
    virtual kvr::Document& document() = 0;
    /// Selects the main list's row of a line index in decimal, opening the rows on the way; a
    /// main window is opened when none is.
    virtual void jumpToLine(const QString& lineIndex) = 0;
    /// Brings the main window to the front.
    virtual void bringToFront() = 0;
    /// Rebuilds the main list and the tables from the document's lines.
    virtual void rebuild() = 0;
    /// Makes run the main window's latest run.
    virtual void setLatestRun(std::shared_ptr<kvr::AnalysisRun> run) = 0;
};
