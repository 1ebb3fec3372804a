#pragma once

#include <QWidget>

/// The information window on the GEDCOM-L addendum. One instance at a time, reached through
/// HinweisGEDCOM_LInstance() (app/ui/ProgramWindows.h).
class HinweisGEDCOM_L : public QWidget {
    Q_OBJECT
public:
    HinweisGEDCOM_L();
};
