#pragma once
#include "analysis/run/CheckThread.h"
