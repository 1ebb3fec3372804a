/*
 * Answers each request for the results window with null, which callers must expect.
 */
#include "app/ui/AnalyseWindow.h"

kvr::ResultsWindow* AnalyseInstance() {
    return nullptr;
}
