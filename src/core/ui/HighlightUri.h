#pragma once

class QTextEdit;

namespace VariablenUndMethoden {

/// Marks every http:// and https:// address of the text area pure blue and underlined; the rest
/// of the text gets the area's own colour without underline, and the selection is put back.
/// The text is not changed.
void HighlightURI(QTextEdit* area);

} // namespace VariablenUndMethoden
