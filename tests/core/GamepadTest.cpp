// Gamepads: the stick mapping, the button and axis numbering through SDL's
// controller mapping (virtual pads), raw devices, and plugging in and out.
#include <gtest/gtest.h>

#include "core/Gamepad.h"
#include "support/VirtualPads.h"

#include <SDL.h>

#include <vector>

namespace {

// Checks how raw stick values become floats and how SDL devices reach the game's gamepads. Most
// tests attach a virtual pad, call Gamepad::OpenAll to bind it to a player slot, set its inputs,
// and call SampleGamepads to copy them into that slot. That order matters, since a sample is what
// moves the button states on by one frame. The slots are global, so the fixture empties them after
// each test, and the simulated pad's test does the same for its own.
TEST(StickMapping, DeadZoneAndScale)
{
    struct Case {
        int32_t raw;
        float mapped;
    };
    // Values up to 2000 either way read as 0, and the rest is divided by 32767 - 2000 = 30767. So
    // 2001 gives 1/30767, and -32768 gives -30768/30767 = -1.0000325, slightly past -1 and not
    // clamped.
    const Case cases[] = {
        {0, 0.0f},     {2000, 0.0f},          {-2000, 0.0f}, {2001, 1.0f / 30767.0f}, {-2001, -1.0f / 30767.0f},
        {32767, 1.0f}, {-32768, -1.0000325f}, {1500, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MapStickAxis(c.raw), c.mapped, 1e-7f) << c.raw;
}

TEST(StickMapping, YPointsUp)
{
    // No device is needed here: the raw axes are set by hand and read back through the stick
    // functions.
    Gamepad pad(0);
    struct Case {
        int32_t rawY;
        float y;
    };
    // The raw y axis grows downwards and the mapped one upwards, so the sign flips: -32768 becomes
    // +1.0000325.
    for (const Case& c : {Case{-32768, 1.0000325f}, Case{32767, -1.0f}, Case{1500, 0.0f}}) {
        pad.axes[Gamepad::LeftY] = c.rawY;
        pad.axes[Gamepad::RightY] = c.rawY;
        EXPECT_NEAR(pad.LeftStick().y, c.y, 1e-6f) << c.rawY;
        EXPECT_NEAR(pad.RightStick().y, c.y, 1e-6f) << c.rawY;
    }
    // A zero stays a positive zero.
    pad.axes[Gamepad::LeftY] = 0;
    // Plainly negating 0 would give -0.0, which compares equal to 0, so the sign bit is tested
    // instead.
    EXPECT_FALSE(std::signbit(pad.LeftStick().y));
}

// SDL's game-controller layer with virtual pads, the four gamepads re-read
// around every test.
class VirtualPads : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    static void TearDownTestSuite()
    {
        // The gamepads let go of their SDL handles while the subsystem that owns them is still
        // running.
        Gamepad::CloseAll();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void SetUp() override { Gamepad::OpenAll(); }
    void TearDown() override
    {
        // The test's own handles are closed first, then the devices are detached, and only then
        // are the gamepads opened and sampled again, which leaves them without a device.
        for (SDL_Joystick* handle : handles)
            SDL_JoystickClose(handle);
        handles.clear();
        // Detaching moves the remaining devices down, so index 0 is valid until none is left.
        while (SDL_NumJoysticks() > 0)
            SDL_JoystickDetachVirtual(0);
        Gamepad::OpenAll();
        SampleGamepads();
        // Plugging in and out queues device events, which must not reach the next test.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // Attaches a virtual pad and remembers its handle for TearDown. The default type lets SDL
    // treat it as a game controller; an unknown type leaves it a plain joystick.
    SDL_Joystick* Attach(SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMECONTROLLER)
    {
        SDL_Joystick* handle = AttachVirtualPad("Test Pad", type);
        handles.push_back(handle);
        return handle;
    }

    // Unplugs a pad in the middle of a test. The handle must also leave the list, or TearDown
    // would pass it to SDL_JoystickClose.
    void Detach(SDL_Joystick* handle)
    {
        DetachPad(handle);
        std::erase(handles, handle);
    }

    // Handles of the pads still attached, closed by TearDown.
    std::vector<SDL_Joystick*> handles;
};

// With nothing attached, a sample must clear both this frame's and the previous frame's buttons in
// every slot.
TEST_F(VirtualPads, NoDeviceReadsCentredAndReleased)
{
    SampleGamepads();
    for (const Gamepad& pad : Gamepads()) {
        EXPECT_FALSE(pad.HasController());
        EXPECT_EQ(pad.LeftStick().x, 0.0f);
        EXPECT_EQ(pad.LeftStick().y, 0.0f);
        EXPECT_EQ(pad.RightStick().x, 0.0f);
        EXPECT_EQ(pad.RightStick().y, 0.0f);
        for (int b = 0; b < Gamepad::ButtonCount; ++b) {
            EXPECT_FALSE(pad.buttons[b]);
            EXPECT_FALSE(pad.previousButtons[b]);
        }
    }
}

TEST_F(VirtualPads, ButtonsAndAxesComeInTheGamesNumbering)
{
    SDL_Joystick* v = Attach();
    // A slot takes up a newly attached device only when the gamepads are opened again.
    Gamepad::OpenAll();
    Gamepad& pad = Gamepads()[0];
    ASSERT_TRUE(pad.HasController());
    EXPECT_NE(pad.controller, nullptr);

    struct Case {
        SDL_GameControllerButton sdl;
        int game;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Gamepad::DpadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Gamepad::DpadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Gamepad::DpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Gamepad::DpadRight},
        {SDL_CONTROLLER_BUTTON_START, Gamepad::Start},
        {SDL_CONTROLLER_BUTTON_A, Gamepad::A},
        {SDL_CONTROLLER_BUTTON_B, 11},
    };
    // Buttons go down one at a time and every game button is checked, so one that landed on a
    // second or wrong number would show. Each is released before the next case.
    for (const Case& c : cases) {
        SDL_JoystickSetVirtualButton(v, c.sdl, 1);
        SampleGamepads();
        for (int b = 0; b < Gamepad::ButtonCount; ++b)
            EXPECT_EQ(pad.buttons[b], b == c.game) << "SDL button " << c.sdl << ", game button " << b;
        SDL_JoystickSetVirtualButton(v, c.sdl, 0);
        SampleGamepads();
    }

    SDL_JoystickSetVirtualAxis(v, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualAxis(v, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualAxis(v, SDL_CONTROLLER_AXIS_RIGHTX, 20000);
    SDL_JoystickSetVirtualAxis(v, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SampleGamepads();
    EXPECT_NEAR(pad.LeftStick().x, -1.0000325f, 1e-6f);
    EXPECT_NEAR(pad.LeftStick().y, 1.0000325f, 1e-6f);
    // The axes array keeps raw values; dead zone and scaling apply only when a stick is read, so
    // 20000 stays 20000.
    EXPECT_EQ(pad.axes[Gamepad::RightX], 20000);
    EXPECT_EQ(pad.axes[Gamepad::RightTrigger], 32767);
    // A virtual trigger rests at raw -32768, which the mapping reads as 0.
    SDL_JoystickSetVirtualAxis(v, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    SampleGamepads();
    EXPECT_EQ(pad.axes[Gamepad::RightTrigger], 0);
}

TEST_F(VirtualPads, InputIsReadInTheSampleAfterItWasSet)
{
    SDL_Joystick* v = Attach();
    Gamepad::OpenAll();
    SDL_JoystickSetVirtualButton(v, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(v, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // No event pump in between: the sample itself brings SDL up to date.
    SampleGamepads();
    EXPECT_TRUE(Gamepads()[0].IsDown(Gamepad::A));
    EXPECT_NEAR(Gamepads()[0].LeftStick().x, 1.0f, 1e-6f);
}

TEST_F(VirtualPads, AHeldButtonIsNewlyPressedOnlyInItsFirstFrame)
{
    SDL_Joystick* v = Attach();
    Gamepad::OpenAll();
    const Gamepad& pad = Gamepads()[0];
    const std::vector<int> held = {1, 1, 1, 0, 1};
    // A press is new only when the frame before was up: frames 0 and 4 here. Frames 1 and 2 are
    // merely held.
    const std::vector<bool> newly = {true, false, false, false, true};
    for (size_t frame = 0; frame < held.size(); ++frame) {
        SDL_JoystickSetVirtualButton(v, SDL_CONTROLLER_BUTTON_A, static_cast<Uint8>(held[frame]));
        SampleGamepads();
        EXPECT_EQ(pad.IsNewlyPressed(Gamepad::A), newly[frame]) << "frame " << frame;
        EXPECT_EQ(pad.IsDown(Gamepad::A), held[frame] == 1) << "frame " << frame;
    }
    // A number that is no button reads as released.
    EXPECT_FALSE(pad.IsDown(-1));
    EXPECT_FALSE(pad.IsDown(16));
}

TEST_F(VirtualPads, AnUnmappedDeviceIsReadRaw)
{
    SDL_Joystick* v = Attach(SDL_JOYSTICK_TYPE_UNKNOWN);
    Gamepad::OpenAll();
    Gamepad& pad = Gamepads()[0];
    ASSERT_TRUE(pad.HasController());
    // Without a controller mapping the slot counts as connected but has no SDL controller, only
    // the joystick.
    EXPECT_EQ(pad.controller, nullptr);
    SDL_JoystickSetVirtualAxis(v, 3, 12345);
    SDL_JoystickSetVirtualButton(v, 7, 1);
    SampleGamepads();
    // Raw inputs keep the device's own numbers: axis 3 stays 3 and button 7 stays 7.
    EXPECT_EQ(pad.axes[3], 12345);
    for (int b = 0; b < Gamepad::ButtonCount; ++b)
        EXPECT_EQ(pad.buttons[b], b == 7) << b;
}

TEST_F(VirtualPads, ReopeningKeepsTheSameHandle)
{
    Attach();
    Gamepad::OpenAll();
    SDL_GameController* first = Gamepads()[0].controller;
    // Opening may be repeated every frame: 100 more calls leave the slot with the controller it
    // had first.
    for (int frame = 0; frame < 100; ++frame)
        Gamepad::OpenAll();
    EXPECT_EQ(Gamepads()[0].controller, first);
}

TEST_F(VirtualPads, PlugAndUnplugKeepPlayerIndexEqualToDeviceIndex)
{
    SDL_Joystick* first = Attach();
    Gamepad::OpenAll();
    EXPECT_TRUE(Gamepads()[0].HasController());
    EXPECT_FALSE(Gamepads()[1].HasController());

    SDL_Joystick* second = Attach();
    Gamepad::OpenAll();
    EXPECT_TRUE(Gamepads()[1].HasController());
    // Only the second pad is pressed, which shows which slot reads which device.
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_A, 1);
    SampleGamepads();
    EXPECT_FALSE(Gamepads()[0].IsDown(Gamepad::A));
    EXPECT_TRUE(Gamepads()[1].IsDown(Gamepad::A));

    // The first pad goes: the second one becomes device 0 and so player 1's.
    Detach(first);
    Gamepad::OpenAll();
    SampleGamepads();
    EXPECT_TRUE(Gamepads()[0].HasController());
    EXPECT_FALSE(Gamepads()[1].HasController());
    EXPECT_TRUE(Gamepads()[0].IsDown(Gamepad::A));
    // The instance id stays with a device while its index changes, so this proves that slot 0 now
    // reads the second pad.
    EXPECT_EQ(SDL_JoystickInstanceID(Gamepads()[0].joystick), SDL_JoystickInstanceID(second));

    Detach(second);
    Gamepad::OpenAll();
    SampleGamepads();
    for (const Gamepad& pad : Gamepads())
        EXPECT_FALSE(pad.HasController());
    // The button was still held when the pad went away, and must not stay down.
    EXPECT_FALSE(Gamepads()[0].IsDown(Gamepad::A));
}

TEST_F(VirtualPads, ShuttingDownLeavesNoHandleBehind)
{
    Attach();
    Gamepad::OpenAll();
    ASSERT_TRUE(Gamepads()[0].HasController());
    Gamepad::CloseAll();
    // The pad is still plugged in; the slot reads as empty because its handles were dropped.
    EXPECT_FALSE(Gamepads()[0].HasController());
    EXPECT_EQ(Gamepads()[0].controller, nullptr);
    // Opening again after a restart of the subsystem finds the pad afresh.
    Gamepad::OpenAll();
    EXPECT_TRUE(Gamepads()[0].HasController());
}

TEST(SimulatedPad, IsSampledLikeADevice)
{
    // Needs no SDL device: while simulated is set, samples take their values from simulatedInput.
    Gamepad& pad = Gamepads()[2];
    pad.simulated = true;
    pad.simulatedInput.axes[Gamepad::RightTrigger] = 30000;
    pad.simulatedInput.buttons[Gamepad::Start] = true;
    SampleGamepads();
    EXPECT_TRUE(pad.HasController());
    EXPECT_EQ(pad.axes[Gamepad::RightTrigger], 30000);
    EXPECT_TRUE(pad.IsNewlyPressed(Gamepad::Start));
    // The button is still held, so this second sample ends the new press.
    SampleGamepads();
    EXPECT_FALSE(pad.IsNewlyPressed(Gamepad::Start));
    // The slot is shared with other tests, so simulation is switched off, its input cleared and
    // one more sample taken to empty it.
    pad.simulated = false;
    pad.simulatedInput = SimulatedInput{};
    SampleGamepads();
    EXPECT_FALSE(pad.HasController());
    EXPECT_EQ(pad.axes[Gamepad::RightTrigger], 0);
}

}  // namespace
