#pragma once
#include <QString>
#include <core/Text.h>
#include <views/SurnameIndex.h>
