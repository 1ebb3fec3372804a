#pragma once
#include "core/Text.h"
#include "Documents.h"
