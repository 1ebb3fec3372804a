#include "core/ui/PlainText.h"

#include <QTextDocument>

namespace kvr::ui {

QString plainToolTip(const QString& text) {
    if (text.isEmpty())
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

} // namespace kvr::ui
