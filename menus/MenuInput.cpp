// The pad half of the menu input and the per-frame input step.
#include "core/Gamepad.h"
#include "core/PlayerCount.h"
#include "gameplay/match/Arena.h"
#include "menus/MenuSystem.h"
#include "menus/MenuSystemState.h"

namespace {

// Samples each pad into plain values and turns them into calls on the shared menu stack, then lets
// the keys do the same. UpdateMenuInput drives this over the pads in index order, and
// UpdatePadMenuInput takes its values as an argument, so it can run without a real pad. The
// per-pad latch in MenuState carries the stick state from one frame to the next.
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
    // Both ends count as rest, matching the strict tests above: a value of exactly 0.5 moves
    // nothing and re-arms the latch.
    return value >= -StickThreshold && value <= StickThreshold;
}

MenuPadInput ReadPad(const Gamepad& pad)
{
    MenuPadInput in;
    in.startPressed = pad.IsNewlyPressed(Gamepad::Start);
    in.upPressed = pad.IsNewlyPressed(Gamepad::DpadUp);
    in.downPressed = pad.IsNewlyPressed(Gamepad::DpadDown);
    in.leftPressed = pad.IsNewlyPressed(Gamepad::DpadLeft);
    in.rightPressed = pad.IsNewlyPressed(Gamepad::DpadRight);
    in.aPressed = pad.IsNewlyPressed(Gamepad::A);
    const StickValue left = pad.LeftStick();
    const StickValue right = pad.RightStick();
    in.leftX = left.x;
    in.leftY = left.y;
    in.rightX = right.x;
    in.rightY = right.y;
    return in;
}

}  // namespace

void UpdatePadMenuInput(int pad, const MenuPadInput& in)
{
    if (!IsPlayerIndex(pad))
        return;
    // Runs before the open-menu check, so Start can open the first menu as well as close one.
    if (in.startPressed && GameStarted() && InstalledMenuHooks().togglePause != nullptr)
        InstalledMenuHooks().togglePause();
    if (!AnyMenuOpen())
        return;

    // Pushing leftY to -0.8 moves next once and clears the latch; holding it does nothing more
    // until the four axes are back within 0.5 of zero.
    uint8_t& latch = MenuState().stickLatch[pad];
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
    for (int pad = 0; pad < MaxPlayers; ++pad)
        UpdatePadMenuInput(pad, ReadPad(Gamepads()[pad]));
    UpdateKeyMenuInput();
}
