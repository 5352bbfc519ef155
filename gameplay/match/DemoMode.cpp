// The demonstration-mode flag.
#include "gameplay/match/DemoMode.h"

bool DemoMode = false;
