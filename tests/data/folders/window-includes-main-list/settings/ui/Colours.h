#pragma once
#include "app/mainlist/ui/Rows.h"
