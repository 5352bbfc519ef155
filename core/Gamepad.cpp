// Gamepads: opening the device at each index, sampling, the stick mapping.
#include "core/Gamepad.h"

namespace {

constexpr int32_t DeadZone = 2000;
// 32767 - 2000, so a full positive push maps to exactly 1. The negative end, -32768, gives -30768
// / 30767, a hair beyond -1.
constexpr float StickScale = 30767.0f;

// The game's button numbers in SDL's controller terms; 15 has no button.
constexpr SDL_GameControllerButton MappedButtons[Gamepad::ButtonCount] = {
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_INVALID,
};

bool JoysticksRunning()
{
    return SDL_WasInit(SDL_INIT_JOYSTICK) != 0;
}

// A simulated pad wins over a device, and the controller mapping over the raw joystick. b is not
// checked here: callers must keep it within 0 to 15.
bool ReadButton(const Gamepad& pad, int b)
{
    if (pad.simulated)
        return pad.simulatedInput.buttons[b];
    if (pad.controller != nullptr) {
        const SDL_GameControllerButton button = MappedButtons[b];
        return button != SDL_CONTROLLER_BUTTON_INVALID && SDL_GameControllerGetButton(pad.controller, button) != 0;
    }
    // A raw device may have fewer buttons than the game numbers; the missing ones read as
    // released.
    if (pad.joystick != nullptr && b < SDL_JoystickNumButtons(pad.joystick))
        return SDL_JoystickGetButton(pad.joystick, b) != 0;
    return false;
}

int32_t ReadAxis(const Gamepad& pad, int a)
{
    if (pad.simulated)
        return pad.simulatedInput.axes[a];
    // SDL's controller axes are numbered as the game reads them.
    if (pad.controller != nullptr)
        return SDL_GameControllerGetAxis(pad.controller, static_cast<SDL_GameControllerAxis>(a));
    if (pad.joystick != nullptr && a < SDL_JoystickNumAxes(pad.joystick))
        return SDL_JoystickGetAxis(pad.joystick, a);
    return 0;
}

StickValue MapStick(int32_t rawX, int32_t rawY)
{
    StickValue value;
    value.x = MapStickAxis(rawX);
    const float y = MapStickAxis(rawY);
    // SDL's y grows downwards and the game's upwards. The test keeps a centred stick at plain 0
    // instead of -0.
    value.y = y != 0.0f ? -y : 0.0f;
    return value;
}

}  // namespace

std::array<Gamepad, MaxPlayers>& Gamepads()
{
    // Gamepad cannot be copied, so the elements are built in place. The list must hold one entry
    // per player, because there is no default constructor to fill a gap.
    static std::array<Gamepad, MaxPlayers> pads{Gamepad(0), Gamepad(1), Gamepad(2), Gamepad(3)};
    return pads;
}

void ResetGamepadsForTests()
{
    for (Gamepad& pad : Gamepads()) {
        pad.simulated = false;
        pad.joystick = nullptr;
        pad.controller = nullptr;
        pad.simulatedInput = SimulatedInput{};
        for (int a = 0; a < Gamepad::AxisCount; ++a)
            pad.axes[a] = 0;
        for (int b = 0; b < Gamepad::ButtonCount; ++b)
            pad.buttons[b] = pad.previousButtons[b] = false;
    }
}

// Subtracting the dead zone makes the output start from 0 at its edge instead of jumping: 2000
// gives 0, 2001 gives about 0.00003, and 17383 gives about 0.5.
float MapStickAxis(int32_t raw)
{
    if (raw > DeadZone)
        return static_cast<float>(raw - DeadZone) / StickScale;
    if (raw < -DeadZone)
        return static_cast<float>(raw + DeadZone) / StickScale;
    return 0.0f;
}

void Gamepad::Close()
{
    // A controller handle owns its joystick reference.
    if (controller != nullptr)
        SDL_GameControllerClose(controller);
    else if (joystick != nullptr)
        SDL_JoystickClose(joystick);
    // Both are cleared, so a second Close does nothing.
    controller = nullptr;
    joystick = nullptr;
}

void Gamepad::Open()
{
    if (simulated)
        return;
    // Once SDL's joysticks have shut down the old handles are no longer valid, so they are
    // forgotten without being closed.
    if (!JoysticksRunning()) {
        controller = nullptr;
        joystick = nullptr;
        return;
    }
    if (index >= SDL_NumJoysticks()) {
        Close();
        return;
    }
    // The same device at this index keeps its handle, so nothing is opened twice.
    const SDL_JoystickID device = SDL_JoystickGetDeviceInstanceID(index);
    // Device indices shift when a pad is unplugged, but an instance ID stays with its device. If
    // device 0 goes, the former device 1 moves to index 0: pad 0 sees another ID and reopens, and
    // pad 1 then closes its own handle. SDL counts opens, so the device stays open for pad 0.
    if (joystick != nullptr && SDL_JoystickGetAttached(joystick) && SDL_JoystickInstanceID(joystick) == device)
        return;
    Close();
    if (SDL_IsGameController(index)) {
        controller = SDL_GameControllerOpen(index);
        joystick = controller != nullptr ? SDL_GameControllerGetJoystick(controller) : nullptr;
    }
    // Reached for a device without a mapping and also when opening it as a controller failed. If
    // the raw open fails too, joystick stays null and the pad counts as unconnected.
    if (joystick == nullptr) {
        controller = nullptr;
        joystick = SDL_JoystickOpen(index);
    }
}

void Gamepad::OpenAll()
{
    for (Gamepad& pad : Gamepads())
        pad.Open();
}

void Gamepad::CloseAll()
{
    for (Gamepad& pad : Gamepads()) {
        if (JoysticksRunning())
            pad.Close();
        pad.controller = nullptr;
        pad.joystick = nullptr;
    }
}

// Call once per frame: a second call would copy the new state over the previous one, and
// IsNewlyPressed would miss the press.
void Gamepad::UpdateButtons()
{
    for (int b = 0; b < ButtonCount; ++b) {
        previousButtons[b] = buttons[b];
        buttons[b] = ReadButton(*this, b);
    }
}

void Gamepad::SampleAxes()
{
    for (int a = 0; a < AxisCount; ++a)
        axes[a] = ReadAxis(*this, a);
}

StickValue Gamepad::LeftStick() const
{
    return MapStick(axes[LeftX], axes[LeftY]);
}

StickValue Gamepad::RightStick() const
{
    return MapStick(axes[RightX], axes[RightY]);
}

bool Gamepad::IsDown(int button) const
{
    // The range test comes first and guards the array access; IsNewlyPressed relies on it too
    // before it reads previousButtons.
    return button >= 0 && button < ButtonCount && buttons[button];
}

bool Gamepad::IsNewlyPressed(int button) const
{
    return IsDown(button) && !previousButtons[button];
}

// The controller update also refreshes the joysticks, so one of the two calls is enough. It must
// precede the sampling loop, or the pads would copy older values.
void SampleGamepads()
{
    // Brings SDL's pad state up to this moment, so the frame reads the input it has now.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0)
        SDL_GameControllerUpdate();
    else if (JoysticksRunning())
        SDL_JoystickUpdate();
    for (Gamepad& pad : Gamepads()) {
        pad.UpdateButtons();
        pad.SampleAxes();
    }
}
