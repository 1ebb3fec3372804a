#pragma once

#include <QImage>

namespace VariablenUndMethoden {

/// A new offscreen picture of width x height (each side kept within 1 to 32000, zero or
/// over-large requests noted in the flow log), ARGB32 premultiplied and fully transparent. A
/// picture that cannot be made is reported and a null image returned.
QImage MyNewPicture(qint64 width, qint64 height, qint64 depth = 32);

} // namespace VariablenUndMethoden
