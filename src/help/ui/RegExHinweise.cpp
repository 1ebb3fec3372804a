#include "help/ui/RegExHinweise.h"

#include <QPointer>

QWidget* RegExHinweiseInstance() {
    static QPointer<QWidget> window;
    if (!window) {
        window = new QWidget(nullptr, Qt::Window);
        window->setObjectName(QStringLiteral("RegExHinweise"));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->resize(600, 400);
    }
    return window;
}
