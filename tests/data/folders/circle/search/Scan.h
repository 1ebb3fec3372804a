#pragma once
#include "views/Rows.h"
