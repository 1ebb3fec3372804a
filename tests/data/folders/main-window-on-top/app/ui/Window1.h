#pragma once
#include "app/mainlist/ui/Rows.h"
#include "search/ui/Find.h"
