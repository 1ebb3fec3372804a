#pragma once
#include "search/Scan.h"
