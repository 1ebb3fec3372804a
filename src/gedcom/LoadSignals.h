#pragma once

#include <QString>

#include <atomic>

namespace kvr {

/// What the GUI thread and the worker that reads a file tell each other: the main window's load
/// or the batch conversion.
struct LoadSignals {
    /// The user aborted reading a file: set on the GUI thread (the main window, the conversion
    /// window), read on the worker by the ANSEL conversion and the encoding search, and by the
    /// main window when its load ends. The main window clears it when it starts a load, the
    /// conversion run before each file.
    std::atomic<bool> EinlesenAbbrechen = false;
    /// Name of the row chosen in the encoding question (see gedcom/decoding/TextEncodings.h);
    /// empty means ANSEL. Cleared by the encoding search before it asks, set on the GUI thread
    /// while the worker waits for the answer.
    QString GewaehlteKodierung;
    /// The encoding question was cancelled (its cancel button or its close box) or could not be
    /// asked (no question given, the load being stopped).
    bool EncodingAbfrageAbbruch = false;
};

/// The signals of the running program's load.
LoadSignals& loadSignals();

} // namespace kvr
