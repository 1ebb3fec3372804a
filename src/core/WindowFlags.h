#pragma once

#include <atomic>

namespace kvr {

/// Which of the program's windows are open. Set by the windows themselves and read on the GUI
/// thread.
struct WindowFlags {
    /// The results window is open. The window clears it when it closes (and then stops its run);
    /// the status window closes on its next tick once it is clear.
    std::atomic<bool> AnalyseFensterOffen = false;
    bool InfoOffen = false;
    bool InfoPersonOffen = false;
    bool PersonenlisteOffen = false;
    bool SuchfensterOffen = false;
    /// The hit list is open.
    bool ZeigeAlleOffen = false;
    bool Window1Offen = false;
};

/// The flags of the running program.
WindowFlags& windowFlags();

} // namespace kvr
