#pragma once
#include "core/Text.h"
#include "views/Rows.h"
