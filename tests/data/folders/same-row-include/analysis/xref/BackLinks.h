#pragma once
#include "analysis/lines/LineChecks.h"
#include "analysis/run/CheckThread.h"
