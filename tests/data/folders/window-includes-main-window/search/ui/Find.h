#pragma once
#include "core/Text.h"
#include "app/ui/Window1.h"
