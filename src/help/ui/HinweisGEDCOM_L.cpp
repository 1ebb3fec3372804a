#include "help/ui/HinweisGEDCOM_L.h"

#include "core/TextEntries.h"
#include "i18n/LanguageTable.h"

#include <QPointer>

HinweisGEDCOM_L::HinweisGEDCOM_L() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("HinweisGEDCOM_L"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kvr::languageTable().LanguageString(kvr::entry::kGedcomLNote));
    resize(600, 400);
}

QWidget* HinweisGEDCOM_LInstance() {
    static QPointer<HinweisGEDCOM_L> window;
    if (!window)
        window = new HinweisGEDCOM_L;
    return window;
}
