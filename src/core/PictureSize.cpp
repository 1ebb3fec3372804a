/*
 * Fits a requested size into what an offscreen picture may have, logging a side of 0 or above the
 * limit; a negative side becomes 1 unlogged. Clamping in 64 bits first keeps the int casts from
 * overflowing.
 */
#include "core/PictureSize.h"

#include "core/FlowLog.h"

#include <algorithm>

namespace kvr {

QSize pictureSizeUsed(qint64 width, qint64 height) {
    if (width == 0)
        appendFlowLog(QStringLiteral(" +++ MyNewPicture: X=0 +++"));
    if (height == 0)
        appendFlowLog(QStringLiteral(" +++ MyNewPicture: Y=0 +++"));
    if (width > kPictureSideLimit)
        appendFlowLog(QStringLiteral(" +++ MyNewPicture: X>32000 +++"));
    if (height > kPictureSideLimit)
        appendFlowLog(QStringLiteral(" +++ MyNewPicture: Y>32000 +++"));
    return QSize(int(std::clamp<qint64>(width, 1, kPictureSideLimit)),
                 int(std::clamp<qint64>(height, 1, kPictureSideLimit)));
}

} // namespace kvr
