#pragma once
#include "core/Text.h"
#include "i18n/Texts.h"
