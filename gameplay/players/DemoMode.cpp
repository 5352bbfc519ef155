// The demonstration-mode flag.
#include "gameplay/players/DemoMode.h"

namespace {

struct DemoModeState {
    bool on = false;
};

// The function-local static is built on the first call, so callers running during static
// initialisation still find it ready.
DemoModeState& State()
{
    static DemoModeState state;
    return state;
}

}  // namespace

bool DemoModeOn()
{
    return State().on;
}

void SetDemoMode(bool on)
{
    State().on = on;
}

void ResetDemoMode()
{
    State() = DemoModeState{};
}
