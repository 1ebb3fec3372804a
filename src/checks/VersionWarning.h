#pragma once

namespace kvr {

/// The results window's warning that the file was not written after GEDCOM 5.5.1: its label
/// and the Label8Visible state that the window's timer applies while a run goes on.
class VersionWarning {
public:
    virtual ~VersionWarning() = default;
    /// Sets Label8Visible and the label's visibility together.
    virtual void setLabel8Visible(bool visible) = 0;
};

} // namespace kvr
