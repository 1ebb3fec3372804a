#pragma once
#include "app/Access.h"
#include "core/ui/Box.h"
