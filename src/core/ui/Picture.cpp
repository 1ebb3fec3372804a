#include "core/ui/Picture.h"

#include "core/ErrorKinds.h"
#include "core/ErrorReport.h"
#include "core/PictureSize.h"

namespace VariablenUndMethoden {

QImage MyNewPicture(qint64 width, qint64 height, qint64) {
    QImage picture;
    kvr::guarded(QStringLiteral("VariablenUndMethoden/MyNewPicture"), [&] {
        const QSize size = kvr::pictureSizeUsed(width, height);
        picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
        if (picture.isNull())
            throw kvr::OutOfMemoryException(QStringLiteral("No picture of %1 x %2 pixels")
                                                .arg(size.width())
                                                .arg(size.height()));
        // A new image holds whatever its memory held before: it starts transparent, so that a
        // canvas shows only what is drawn into it.
        picture.fill(Qt::transparent);
    });
    return picture;
}

} // namespace VariablenUndMethoden
