#pragma once
#include "analysis/lines/LineChecks.h"
