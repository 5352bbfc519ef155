// Gamepad reads for the menus and screens.
#include "menus/PadButtons.h"

bool PadHeld(int pad, int button)
{
    (void)pad;
    (void)button;
    return false;
}

bool PadPressed(int pad, int button)
{
    (void)pad;
    (void)button;
    return false;
}

PadSticks ReadPadSticks(int pad)
{
    (void)pad;
    return PadSticks{};
}

void ReopenPads()
{
}
