#pragma once

#include <QSize>

namespace kvr {

/// Largest side of an offscreen picture.
constexpr qint64 kPictureSideLimit = 32000;

/// The size an offscreen picture is made with: each side raised to 1 and lowered to 32000. A
/// requested side of 0 or above 32000 is noted in the flow log (the time mark is kept).
QSize pictureSizeUsed(qint64 width, qint64 height);

} // namespace kvr
