#pragma once
#include "ui/MainWindowLinks.h"
