// The demonstration-mode flag.
#include "gameplay/players/DemoMode.h"

bool DemoMode = false;
