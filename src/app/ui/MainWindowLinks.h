#pragma once

// How the windows below the main window reach it: the results window through MainWindowLink,
// a change of language through MainWindowTexts, the tool and view windows through
// MainWindowAccess. They go to the open main window, or to a new one where the window asks for
// one, and to the document it shows.

/// Installs the main window's side of the three interfaces (again, when a caller replaced them).
void installMainWindowLinks();
