#pragma once

#include "app/AnalysisLauncher.h"

/// The analysis results window: the open one or a new one; null while the program has no
/// results window.
kvr::ResultsWindow* AnalyseInstance();
