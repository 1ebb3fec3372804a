#pragma once
#include "core/Text.h"
