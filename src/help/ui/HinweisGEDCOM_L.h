#pragma once

#include <QWidget>

/// The information window on the GEDCOM-L addendum. One instance at a time, reached through
/// HinweisGEDCOM_LInstance().
class HinweisGEDCOM_L : public QWidget {
    Q_OBJECT
public:
    HinweisGEDCOM_L();
};

/// The open information window on the GEDCOM-L addendum, or a new one.
QWidget* HinweisGEDCOM_LInstance();
