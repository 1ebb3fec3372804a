#pragma once
#include "gedcom/decoding/Decoder.h"
