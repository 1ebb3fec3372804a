#include "app/ui/Window1.h"

// The file commands and the analysis start: reading a file into the lines, writing the lines,
// and the launch of a run. The find-next keys belong to the search.

void Window1::Oeffnen(const QString&) {}

void Window1::Sichern(const QString&) {}

void Window1::StartAnalyse() {}

bool Window1::TasteWeiter(const QString&) {
    return false;
}
