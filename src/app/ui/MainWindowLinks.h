#pragma once

// How the windows below the main window reach it: the results, tool and view windows through
// MainWindowAccess, a change of language through MainWindowTexts. They go to the open main
// window, or to a new one where the window asks for one, and to the document it shows.

/// Installs the main window's side of the two interfaces (again, when a caller replaced them).
void installMainWindowLinks();
