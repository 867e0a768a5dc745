#pragma once
// The holding maps live with the rules; the engine reads them under their old name.
#include "rules/mappa_semi.h"
