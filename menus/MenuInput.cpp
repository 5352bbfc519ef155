// The pad half of the menu input and the per-frame input step.
#include "gameplay/match/Arena.h"
#include "menus/MenuSystem.h"
#include "menus/Menus.h"
#include "menus/PadButtons.h"

namespace {

constexpr float StickThreshold = 0.5f;

bool StickNext(const MenuPadInput& in)
{
    return in.leftY < -StickThreshold || in.leftX > StickThreshold || in.rightY < -StickThreshold ||
           in.rightX > StickThreshold;
}

bool StickPrevious(const MenuPadInput& in)
{
    return in.leftY > StickThreshold || in.leftX < -StickThreshold || in.rightY > StickThreshold ||
           in.rightX < -StickThreshold;
}

bool Within(float value)
{
    return value >= -StickThreshold && value <= StickThreshold;
}

MenuPadInput ReadPad(int pad)
{
    MenuPadInput in;
    in.startPressed = PadPressed(pad, PadButtonStart);
    in.upPressed = PadPressed(pad, PadButtonUp);
    in.downPressed = PadPressed(pad, PadButtonDown);
    in.leftPressed = PadPressed(pad, PadButtonLeft);
    in.rightPressed = PadPressed(pad, PadButtonRight);
    in.aPressed = PadPressed(pad, PadButtonA);
    const PadSticks sticks = ReadPadSticks(pad);
    in.leftX = sticks.leftX;
    in.leftY = sticks.leftY;
    in.rightX = sticks.rightX;
    in.rightY = sticks.rightY;
    return in;
}

}  // namespace

void UpdatePadMenuInput(int pad, const MenuPadInput& in)
{
    if (pad < 0 || pad >= MenuPadCount)
        return;
    if (in.startPressed && GameStarted) {
        if (!AnyMenuOpen())
            OpenPauseMenu();
        else
            PopMenu();
    }
    if (!AnyMenuOpen())
        return;

    uint8_t& latch = MenuStickLatch[pad];
    if (StickNext(in) && latch) {
        MoveNext();
        latch = 0;
    } else if (StickPrevious(in) && latch) {
        MovePrevious();
        latch = 0;
    }
    if (Within(in.leftX) && Within(in.leftY) && Within(in.rightX) && Within(in.rightY))
        latch = 1;

    // Each step re-checks: a callback may have closed the last menu.
    if (in.upPressed || in.leftPressed)
        MovePrevious();
    if (in.downPressed || in.rightPressed)
        MoveNext();
    if (in.aPressed)
        ActivateSelected();
}

void UpdateMenuInput()
{
    for (int pad = 0; pad < MenuPadCount; ++pad)
        UpdatePadMenuInput(pad, ReadPad(pad));
    UpdateKeyMenuInput();
}
