#pragma once

#include <atomic>

namespace kvr {

/// Which of the program's windows are open. Set by the windows themselves on the GUI thread;
/// AnalyseFensterOffen is also read by the analysis threads.
struct WindowFlags {
    /// The results window is open; clearing it stops a running analysis. Read from any thread.
    std::atomic<bool> AnalyseFensterOffen = false;
    bool InfoOffen = false;
    bool InfoPersonOffen = false;
    bool PersonenlisteOffen = false;
    bool SuchfensterOffen = false;
    bool Window1Offen = false;
};

/// The flags of the running program.
WindowFlags& windowFlags();

} // namespace kvr
