#pragma once
#include "core/Text.h"
#include "gedcom/LineStore.h"
