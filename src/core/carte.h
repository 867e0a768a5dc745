#pragma once
// The card code lives with the rules; the engine reads it under its old name.
#include "rules/carte.h"
