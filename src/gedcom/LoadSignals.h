#pragma once

#include <QString>

#include <atomic>

namespace kvr {

/// What the GUI thread and the load worker tell each other while a file is read. One load runs
/// at a time; the main window resets the signals when it starts one.
struct LoadSignals {
    /// The user aborted reading a file; set by the load worker, read by it and the GUI thread.
    std::atomic<bool> EinlesenAbbrechen = false;
    /// Name of the row chosen in the encoding question (see gedcom/TextEncodings.h); empty means
    /// ANSEL. Set on the GUI thread while the load worker waits for the answer.
    QString GewaehlteKodierung;
    /// The encoding question was cancelled (its cancel button or its close box).
    bool EncodingAbfrageAbbruch = false;
};

/// The signals of the running program's load.
LoadSignals& loadSignals();

} // namespace kvr
